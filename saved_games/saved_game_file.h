// Saved-game files on disk: the bounded read, and whether a save may replace a path. The read is
// Fncts::OpenRegularFile and Fncts::ReadAtMost, the write Fncts::WriteFileAtomically.
#pragma once

#include "saved_games/saved_game_format.h"

#include <QString>

namespace savedgames {

// ParseSavedGame on the first kMaxFileBytes of the file: Unreadable when the path names anything but
// a regular file (a folder, a FIFO, a device), is missing or cannot be read. Never waits on the file:
// a FIFO is refused at once.
ReadOutcome ReadSavedGameFile(const QString& path);

// Whether a save may put a new file at this path in place of what is there: false for a folder (or a
// link to one), a file that may not be written, and a folder that does not let us create the new file.
// A path where nothing exists yet gives true; its write reports its own failure.
bool CanReplace(const QString& path);

} // namespace savedgames
