// Saved-game files on disk: the bounded read of a regular file, and whether a save may replace a path.
// The write itself is Fncts::WriteFileAtomically.
#pragma once

#include "saved_games/saved_game_format.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace savedgames {

// The first kMaxFileBytes of a regular file, or none when the path names anything else (a folder, a
// FIFO, a device), is missing or cannot be read. Never waits on the file: a FIFO is refused at once.
std::optional<QByteArray> ReadFileBytes(const QString& path);

// ReadFileBytes, then ParseSavedGame.
ReadOutcome ReadSavedGameFile(const QString& path);

// Whether a save may put a new file at this path in place of what is there: false for a folder (or a
// link to one), a file that may not be written, and a folder that does not let us create the new file.
// A path where nothing exists yet gives true; its write reports its own failure.
bool CanReplace(const QString& path);

} // namespace savedgames
