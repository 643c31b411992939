// Replacing a file in one piece.
#pragma once

#include <QByteArray>
#include <QString>

namespace Fncts {

// Replaces the file at `path` with `bytes` through a temporary file in its folder: the old file stays
// whole until the new one is complete, and is left as it was when anything fails (no folder, no
// right to write there, a full disk). A link is followed and its target replaced. False when the new
// file is not in place.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace Fncts
