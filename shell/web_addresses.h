// The pages and the version file on the maker's web server. The server's base address is the build
// setting TESSARUNE_UPDATE_BASE_URL; the paths are fixed.
#pragma once

#include <QString>
#include <QUrl>

namespace shell {

inline const QString kHelpPagePath = QStringLiteral("/Kavo/PgAide/Tessarune_FAQ.html");
inline const QString kVersionFilePath = QStringLiteral("/Kavo/NtVers/Tessarune_V.txt");
inline const QString kPayPagePath = QStringLiteral("/site/PayPage.html?Tessarune");

// The base address followed by the path.
QUrl WebAddress(const QString& path);

} // namespace shell
