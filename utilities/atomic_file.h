// Replacing a file in one piece.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Fncts {

// Replaces the file at `path` with `bytes`, or makes it where nothing is, so that the file there is at
// every moment the old one, whole, or the new one, whole and on the disk. False, the old file as it was
// and no temporary file left, when the new one is not in place: no folder, no right to write there, a
// full disk, an error while syncing, closing or renaming the new file, or a file it may not replace.
// - Links: a link is followed to the file it leads to, and a chain of links as long as the system
//   follows (40); a longer chain, or a loop, is replaced itself.
// - Refused: anything but a regular file (a folder, a FIFO, a device or a socket at the name, or at the
//   end of the links: it and the links stay as they were), a file its player may not write, and one
//   no one may write (made read-only), also for the administrator, whom the system lets write it.
// - Permissions: the new file keeps the old one's; a new one gets those the player's umask gives.
// - A kill: the new file is written beside the old one under a temporary name (see
//   RemoveLeftoverTemporaries), then renamed over it. Where the file system makes unnamed files and
//   /proc can name them, it gets that name only once whole and on the disk, so that only a kill just
//   before the rename leaves it; elsewhere it is named from its first byte, and a kill at any moment
//   before the rename leaves it, whole or cut short.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The temporary file of a write cut short (see above) stays beside the whole old file under the
// file's name, ".tessarune-tmp-" and six random letters or digits
// ("Tessarune Prefs.txt.tessarune-tmp-nG4BXu"), a name no player gives a copy. Removes the regular
// files of `folder` so named after one of `names` that belong to this user, never through a link, and
// nothing else: a player's copy ("Tessarune Prefs.txt.backup") stays. The number removed. Only for a
// folder where nothing else may be writing them at the same time.
int RemoveLeftoverTemporaries(const QString& folder, const QStringList& names);

} // namespace Fncts
