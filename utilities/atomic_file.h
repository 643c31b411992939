// Replacing a file in one piece.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Fncts {

// Replaces the file at `path` with `bytes` through a temporary file in its folder: the old file stays
// whole until the new one is complete, and is left as it was when anything fails (no folder, no
// right to write there, an existing file its player may not write, a full disk). A link is followed
// and its target replaced. The new file keeps the old one's permissions; a new one gets those the
// player's umask gives. False when the new file is not in place.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The temporary file of a write cut between its two steps (the program killed after the new file
// was complete, before it took the old one's place) stays beside the whole old file under the file's
// name, ".tessarune-tmp-" and six random letters or digits ("Tessarune Prefs.txt.tessarune-tmp-nG4BXu"),
// a name no player gives a copy. Removes the regular files of `folder` so named after one of `names`
// that belong to this user, never through a link, and nothing else: a player's copy
// ("Tessarune Prefs.txt.backup") stays. The number removed. Only for a folder where nothing else may be
// writing them at the same time.
int RemoveLeftoverTemporaries(const QString& folder, const QStringList& names);

} // namespace Fncts
