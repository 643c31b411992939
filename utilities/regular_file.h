// Reading files that come from outside the program: regular files only, never waiting on one, and
// never more than a cap. The saved-game reader and the preferences reader both read this way.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

namespace Fncts {

// The file at `path` opened for reading when it is a regular file (a link is followed); null for a
// folder, a FIFO, a device, a socket, a missing file or one that cannot be opened. A FIFO never holds
// the caller: the file is opened without blocking, and its type is checked on what was opened, not
// on what the path named a moment before.
std::unique_ptr<QIODevice> OpenRegularFile(const QString& path);

struct CappedRead {
    enum class End {
        Reached, // the whole content was read
        Cap,     // the device holds more than the cap; `bytes` is its first `maxBytes`
        Failed,  // a read failed; `bytes` is what came before the failure
    };
    QByteArray bytes;
    End end = End::Reached;
};

// Reads `device` to its end, but never more than `maxBytes` (whatever the device claims its size is).
CappedRead ReadAtMost(QIODevice& device, qsizetype maxBytes);

} // namespace Fncts
