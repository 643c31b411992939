// What the About window shows of the program's version: the application's version data and the
// build stamp, which the shell holds.
#pragma once

#include <QString>

namespace about {

struct ProgramVersion {
    QString shortVersion; // the three numbers joined by full stops: "1.0.0"
    QString longVersion;  // the rights holder's line, continued by Localisation::Infos_StTextCopRight
    QString buildStamp;   // date, time and time zone of the build, separated by no-break spaces
};

} // namespace about
