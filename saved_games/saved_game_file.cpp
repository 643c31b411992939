/*
 * Reads a saved-game file through the bounded regular-file reader and decides whether a save may
 * put a new file in place of what a path names.
 */
#include "saved_games/saved_game_file.h"

#include "utilities/regular_file.h"

#include <QFileInfo>

namespace savedgames {

ReadOutcome ReadSavedGameFile(const QString& path) {
    const std::unique_ptr<QIODevice> file = Fncts::OpenRegularFile(path);
    if (!file) return {std::nullopt, ReadError::Unreadable};
    // Nothing after line 15 is read, so what lies beyond the cap never matters.
    const Fncts::CappedRead read = Fncts::ReadAtMost(*file, kMaxFileBytes);
    // Only a failed read is refused here; a read stopped at the cap still goes to the parser,
    // which never needs more than kMaxFileBytes.
    if (read.end == Fncts::CappedRead::End::Failed) return {std::nullopt, ReadError::Unreadable};
    return ParseSavedGame(read.bytes);
}

bool CanReplace(const QString& path) {
    const QFileInfo target(path);
    // A link whose target is missing is not taken as empty and goes on to the checks below.
    if (!target.exists() && !target.isSymLink()) return true;
    if (target.isDir() || !target.isWritable()) return false;
    return QFileInfo(target.absolutePath()).isWritable();
}

} // namespace savedgames
