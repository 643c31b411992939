/*
 * Joins the configured server base, with its trailing slashes removed, to a path that begins with
 * a slash.
 */
#include "shell/web_addresses.h"

namespace shell {

QUrl WebAddress(const QString& path) {
    QString base = QStringLiteral(TESSARUNE_UPDATE_BASE_URL);
    while (base.endsWith(u'/')) base.chop(1);
    return QUrl(base + path);
}

} // namespace shell
