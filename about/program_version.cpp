/*
 * Fills the version record from the project's compile-time version macros and the build stamp; the
 * short version joins major, minor and patch with dots, so 1, 0 and 2 give "1.0.2".
 */
#include "about/program_version.h"

#include "about/build_stamp.h"

namespace about {

ProgramVersion thisBuild() {
    ProgramVersion version;
    version.MajorVersion = TESSARUNE_VERSION_MAJOR;
    version.MinorVersion = TESSARUNE_VERSION_MINOR;
    version.BugVersion = TESSARUNE_VERSION_PATCH;
    version.NonReleaseVersion = 0;
    version.StageCode = 3;
    version.ShortVersion = QStringLiteral("%1.%2.%3")
                               .arg(version.MajorVersion)
                               .arg(version.MinorVersion)
                               .arg(version.BugVersion);
    version.LongVersion = QStringLiteral("\u00A9 2026 Tessarune");
    version.PackageInfo = kProductName;
    // No-break spaces keep date, time and "UTC" together on one line wherever the text wraps.
    const QChar noBreakSpace(0x00A0);
    version.BuildStamp = QLatin1String(kBuildDate) + noBreakSpace + QLatin1String(kBuildTime) + noBreakSpace +
                         QStringLiteral("UTC");
    return version;
}

} // namespace about
