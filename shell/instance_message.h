// The message a later copy of the game sends the running one: its document paths, each in UTF-8
// followed by one NUL byte, and an empty path to end the list. The running copy answers one NUL byte
// once it has the whole list.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <optional>

namespace shell {

// Empty paths and paths holding a NUL byte are left out: neither could be told from the list's end.
QByteArray EncodeHandOver(const QStringList& paths);

// The absolute paths of a whole message, or none while its end has not arrived. Relative paths are
// left out, bytes that are not UTF-8 become U+FFFD, and nothing after the end of the list is read.
std::optional<QStringList> DecodeHandOver(QByteArrayView bytes);

} // namespace shell
