/*
 * Builds this program's version record and build stamp from values fixed when the build is
 * configured.
 */
#include "shell/version.h"

namespace shell {

AppVersion ThisVersion() {
    AppVersion version;
    version.MajorVersion = TESSARUNE_VERSION_MAJOR;
    version.MinorVersion = TESSARUNE_VERSION_MINOR;
    version.BugVersion = TESSARUNE_VERSION_PATCH;
    version.NonReleaseVersion = 0;
    // StageCode 3 marks a final release, so no non-release number goes with it.
    version.StageCode = 3;
    // With version 1.4.2 this gives "1.4.2".
    version.ShortVersion = QStringLiteral("%1.%2.%3")
                               .arg(version.MajorVersion)
                               .arg(version.MinorVersion)
                               .arg(version.BugVersion);
    version.LongVersion = QStringLiteral("\u00A9 2026 Tessarune");
    version.PackageInfo = kProductName;
    return version;
}

QString BuildStamp() {
    // No-break spaces keep the date, time and zone together on one line.
    const QChar noBreakSpace(0x00A0);
    return QStringLiteral(TESSARUNE_BUILD_DATE) + noBreakSpace + QStringLiteral(TESSARUNE_BUILD_TIME) +
           noBreakSpace + QStringLiteral("UTC");
}

} // namespace shell
