#include "about/program_version.h"

namespace about {

ProgramVersion thisBuild() {
    const QChar noBreakSpace(0x00A0);
    ProgramVersion version;
    version.shortVersion = QStringLiteral(TESSARUNE_SHORT_VERSION);
    version.longVersion = QStringLiteral("\u00A9 %1 Tessarune").arg(QStringLiteral(TESSARUNE_BUILD_YEAR));
    version.buildStamp = QStringLiteral(TESSARUNE_BUILD_DATE) + noBreakSpace +
                         QStringLiteral(TESSARUNE_BUILD_TIME) + noBreakSpace + QStringLiteral("UTC");
    return version;
}

} // namespace about
