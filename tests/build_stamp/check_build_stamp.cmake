# The build stamp's rules (cmake/build_stamp.cmake) on a small game of three parts: main.cpp, a library
# that declares the stamp and links it, and a library that only the first one links. The stamp is the
# moment of the build in UTC, whatever the zone the build runs in; a build with nothing changed,
# configured again, runs nothing; a change to a library's source or to the game's own gives a new
# stamp, SOURCE_DATE_EPOCH's when it is set. A link the stamp's walk over the game's libraries cannot
# follow stops the configure.
#   cmake -DREPOSITORY=DIR -DSCRATCH=DIR -DGENERATOR=NAME -DCXX=COMPILER -P check_build_stamp.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${SCRATCH}")
# The builds run nine hours east of UTC, so that a stamp in local time shows on a machine kept in UTC.
# The zone is a POSIX rule, which needs no zone database.
set(ENV{TZ} "JST-9")
string(TIMESTAMP local "%H:%M")
string(TIMESTAMP utc "%H:%M" UTC)
if(local STREQUAL utc)
    message(FATAL_ERROR "TZ=$ENV{TZ} does not move the local time from UTC (${utc}): the zone is not tried")
endif()
set(source "${SCRATCH}/source")
set(build "${SCRATCH}/build")
file(WRITE "${source}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(StampedGame LANGUAGES CXX)
include(\"${REPOSITORY}/cmake/build_stamp.cmake\")
add_library(rules STATIC rules.cpp)
add_library(window STATIC window.cpp)
target_include_directories(window PUBLIC \"${REPOSITORY}\")
target_link_libraries(window PRIVATE rules INTERFACE stamp)
add_executable(game main.cpp)
target_link_libraries(game PRIVATE window)
tessarune_build_stamp(stamp FOR game)
")
file(WRITE "${source}/rules.cpp" "int rule() { return 1; }\n")
file(WRITE "${source}/window.cpp" "#include \"about/build_stamp.h\"
#include <string>
int rule();
std::string stamp() { return std::string(about::kBuildDate) + ' ' + about::kBuildTime; }
int checked() { return rule(); }
")
file(WRITE "${source}/main.cpp" "#include <cstdio>
#include <string>
std::string stamp();
int checked();
int main() { std::printf(\"%s\", stamp().c_str()); return checked() == 1 ? 0 : 1; }
")

function(fail what)
    message(SEND_ERROR "${what}")
endfunction()

function(configure)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${source}" -B "${build}" -G "${GENERATOR}"
                            "-DCMAKE_CXX_COMPILER=${CXX}" -DCMAKE_BUILD_TYPE=Release
                    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        message(FATAL_ERROR "configuring the small game failed:\n${output}")
    endif()
endfunction()

# Builds the game and gives the stamp it prints.
function(build_and_read out)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
                    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(failed)
        message(FATAL_ERROR "building the small game failed:\n${output}")
    endif()
    execute_process(COMMAND "${build}/game" RESULT_VARIABLE failed OUTPUT_VARIABLE printed)
    if(failed)
        message(FATAL_ERROR "the small game failed (${failed}): ${printed}")
    endif()
    set(${out} "${printed}" PARENT_SCOPE)
endfunction()

# The modification times, to the second, of what a build would write again.
function(written out)
    file(GLOB_RECURSE objects "${build}/*.o")
    set(times)
    foreach(file "${build}/game" "${build}/stamp.cpp" ${objects})
        file(TIMESTAMP "${file}" time "%s" UTC)
        list(APPEND times "${time} ${file}")
    endforeach()
    list(JOIN times "\n  " times)
    set(${out} "${times}" PARENT_SCOPE)
endfunction()

# 1. The clock's moment, taken when the game is built.
unset(ENV{SOURCE_DATE_EPOCH})
configure()
string(TIMESTAMP before "%Y-%m-%d %H:%M" UTC)
build_and_read(first)
string(TIMESTAMP after "%Y-%m-%d %H:%M" UTC)
if(NOT first MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]$"
   OR first STRLESS before OR first STRGREATER after)
    fail("the stamp \"${first}\" is not the moment of the build, between ${before} and ${after}")
endif()

# 2. Configured and built again with nothing changed: nothing is written, the stamp stays.
written(times)
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.1)
configure()
build_and_read(again)
written(times_again)
if(NOT times_again STREQUAL times)
    fail("a build with nothing changed wrote files; before:\n  ${times}\nafter:\n  ${times_again}")
endif()
if(NOT again STREQUAL first)
    fail("a build with nothing changed stamped \"${again}\" after \"${first}\"")
endif()

# 3. A source of a library the game reaches only through another one, then the game's own source, each
# changed and built with SOURCE_DATE_EPOCH set: each build is stamped with its moment.
foreach(change "rules.cpp|1000000000|2001-09-09 01:46" "main.cpp|1100000000|2004-11-09 11:33")
    string(REPLACE "|" ";" change "${change}")
    list(GET change 0 file)
    list(GET change 1 epoch)
    list(GET change 2 expected)
    file(APPEND "${source}/${file}" "// changed\n")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    build_and_read(stamp)
    if(NOT stamp STREQUAL expected)
        fail("after a change to ${file} with SOURCE_DATE_EPOCH=${epoch} \
the stamp is \"${stamp}\", not \"${expected}\"")
    endif()
endforeach()

# 4. A link the walk cannot follow stops the configure, naming what it met: a generator expression, a
# library of ours made only after the walk (its folder read later) or one whose links it does not read.
# The system's libraries, linked by name, flag or path, and a library imported later do not.
function(walk link before after expected)
    set(walked "${SCRATCH}/walk")
    file(REMOVE_RECURSE "${walked}")
    file(WRITE "${walked}/source/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(WalkedGame LANGUAGES CXX)
include(\"${REPOSITORY}/cmake/build_stamp.cmake\")
add_library(rules STATIC rules.cpp)
target_link_libraries(rules PRIVATE ${link})
${before}
add_subdirectory(game)
${after}
")
    file(WRITE "${walked}/source/game/CMakeLists.txt" "add_executable(game ../main.cpp)
target_link_libraries(game PRIVATE rules)
tessarune_build_stamp(stamp FOR game)
")
    file(WRITE "${walked}/source/rules.cpp" "")
    file(WRITE "${walked}/source/main.cpp" "int main() { return 0; }\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${walked}/source" -B "${walked}/build" -G "${GENERATOR}"
                            "-DCMAKE_CXX_COMPILER=${CXX}"
                    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected STREQUAL "")
        if(failed)
            fail("configuring a game that links ${link} failed:\n${output}")
        endif()
        return()
    endif()
    string(REGEX REPLACE "[ \t]*\n[ \t]*" " " output "${output}") # CMake wraps its messages
    string(FIND "${output}" "${expected}" found)
    if(NOT failed OR found EQUAL -1)
        fail("configuring a game that links ${link} did not stop on \"${expected}\":\n${output}")
    endif()
endfunction()

set(late "add_library(late STATIC rules.cpp)")
set(imported "add_library(late STATIC IMPORTED)
set_target_properties(late PROPERTIES IMPORTED_LOCATION \"${SCRATCH}/system/liblate.a\")")
walk("\"$<TARGET_NAME:late>\"" "${late}" "" "rules links \"$<TARGET_NAME:late>\", a generator expression")
walk("late" "" "${late}" "game links late, which was made only after the walk")
walk("late" "add_library(late OBJECT rules.cpp)" "" "rules links late, a library of type OBJECT_LIBRARY")
walk("m -lm \"${SCRATCH}/system/libz.a\"" "" "" "")
walk("late" "" "${imported}" "")
