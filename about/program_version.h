// What this build of the program is: its version texts and the fixed build stamp.
#pragma once

#include <QString>

namespace about {

struct ProgramVersion {
    QString shortVersion; // the three numbers joined by full stops: "1.0.0"
    QString longVersion;  // the rights holder's line, continued by Localisation::Infos_StTextCopRight
    QString buildStamp;   // date, time and time zone of the build, separated by no-break spaces
};

// The values this build was made with (the project version and the configure time, in UTC).
ProgramVersion thisBuild();

} // namespace about
