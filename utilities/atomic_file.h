// Replacing a file in one piece.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Fncts {

// Replaces the file at `path` with `bytes` through a temporary file in its folder: the old file stays
// whole until the new one is complete and on the disk, and is left as it was when anything fails (no
// folder, no right to write there, an existing file its player may not write, a full disk, an error
// while syncing or closing the new file). A link is followed, and a chain of links, to the file
// replaced; a chain longer than the system follows (a loop) is replaced itself. Only a regular file is
// replaced, or a new one made where nothing is: a folder, a FIFO, a device or a socket at the name, or a link
// to one, is refused, and it and the link stay as they were. The new file keeps the old one's permissions; a
// new one gets those the player's umask gives. False when the new file is not in place; no temporary file is
// then left, unless the program is killed. Where the file system allows it, the new file has no name until it
// is whole and on the disk; a write killed before then leaves nothing. Killed between the naming and the
// rename, or on a file system without unnamed files (anywhere before the rename), it leaves the temporary
// file described below.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The temporary file of a write cut short (see above) stays beside the whole old file under the
// file's name, ".tessarune-tmp-" and six random letters or digits
// ("Tessarune Prefs.txt.tessarune-tmp-nG4BXu"), a name no player gives a copy. Removes the regular
// files of `folder` so named after one of `names` that belong to this user, never through a link, and
// nothing else: a player's copy ("Tessarune Prefs.txt.backup") stays. The number removed. Only for a
// folder where nothing else may be writing them at the same time.
int RemoveLeftoverTemporaries(const QString& folder, const QStringList& names);

} // namespace Fncts
