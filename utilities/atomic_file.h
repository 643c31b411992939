// Replacing a file in one piece.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Fncts {

// Replaces the file at `path` with `bytes` through a temporary file in its folder: the old file stays
// whole until the new one is complete, and is left as it was when anything fails (no folder, no
// right to write there, a full disk). A link is followed and its target replaced. False when the new
// file is not in place.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The temporary file of a write cut between its two steps (the program killed after the new file
// was complete, before it took the old one's place) stays beside the whole old file under the file's
// name, a dot and six random letters ("Tessarune Prefs.txt.nGBNXu"). Removes the regular files of
// `folder` so named after one of `names`, never through a link, and nothing else; the number removed.
// Only for a folder where nothing else may be writing them at the same time.
int RemoveLeftoverTemporaries(const QString& folder, const QStringList& names);

} // namespace Fncts
