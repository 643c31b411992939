// The application's version data and the build's fixed stamp.
#pragma once

#include <QString>

namespace shell {

struct AppVersion {
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
    int StageCode = 0;    // 3: final release
    QString ShortVersion; // "1.0.0": shown after "v." and compared with the version file's line
    QString LongVersion;  // the copyright notice: "©", the years and the maker
    QString PackageInfo;  // the product name
};

// The data of this build, taken from the project version in CMake.
AppVersion ThisVersion();

// The product name the help dialog names.
inline const QString kProductName = QStringLiteral("Tessarune");

// When this program was built: "2026-03-14 09:26 UTC" with no-break spaces between date, time
// and zone. Fixed when the build is configured.
QString BuildStamp();

} // namespace shell
