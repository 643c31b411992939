// The program's one version record: the numbers of the project version, the texts the About window,
// the help dialog and the update check show or compare, and the build stamp.
#pragma once

#include <QString>

namespace about {

// The product name: the help dialog names it, and the version record carries it.
inline const QString kProductName = QStringLiteral("Tessarune");

struct ProgramVersion {
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
    int StageCode = 0;    // 3: final release
    QString ShortVersion; // "1.0.0": shown after "v." and compared with the version file's line
    QString LongVersion;  // "©", the year and the maker, continued by Localisation::Infos_StTextCopRight
    QString PackageInfo;  // the product name
    // The moment this program was built: "2026-03-14 09:26 UTC" with no-break spaces between date,
    // time and zone.
    QString BuildStamp;
};

// This build's record: the project version in CMake, and the build stamp written when the game is
// built.
ProgramVersion thisBuild();

} // namespace about
