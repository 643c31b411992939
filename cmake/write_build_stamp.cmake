# Writes the build stamp's source: the moment of this build in UTC, to the minute, or the moment
# SOURCE_DATE_EPOCH gives when the build's environment sets it (string(TIMESTAMP) reads it, and
# fails on one that is not a number).
#   cmake -DOUTPUT=FILE.cpp -P cmake/write_build_stamp.cmake
# One reading of the clock for both parts, so that they cannot straddle a minute.
string(TIMESTAMP moment "%Y-%m-%d;%H:%M" UTC)
list(GET moment 0 date)
list(GET moment 1 time)
file(WRITE "${OUTPUT}" "// Written by cmake/write_build_stamp.cmake when the game was built.
#include \"about/build_stamp.h\"

const char about::kBuildDate[] = \"${date}\";
const char about::kBuildTime[] = \"${time}\";
")
