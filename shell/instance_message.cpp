/*
 * Encodes paths handed to a running instance as UTF-8 strings each ended by NUL, with an empty
 * string closing the list, and decodes them back.
 */
#include "shell/instance_message.h"

#include <QDir>

namespace shell {

QByteArray EncodeHandOver(const QStringList& paths) {
    QByteArray bytes;
    for (const QString& path : paths) {
        // An empty path or one holding NUL would break the framing, so it is left out.
        if (path.isEmpty() || path.contains(QChar(0))) continue;
        bytes += path.toUtf8() + '\0';
    }
    // {"/a"} becomes "/a\0\0"; an empty list is a single NUL.
    return bytes + '\0';
}

std::optional<QStringList> DecodeHandOver(QByteArrayView bytes) {
    QStringList paths;
    qsizetype at = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf('\0', at);
        // Bytes without the closing empty string are refused as a whole.
        if (end < 0) return std::nullopt;
        if (end == at) return paths;
        const QString path = QString::fromUtf8(bytes.sliced(at, end - at));
        // Relative paths are skipped without refusing the message.
        if (QDir::isAbsolutePath(path)) paths.append(path);
        at = end + 1;
    }
}

} // namespace shell
