// The saved-game text: 15 lines ending in CR LF (mode, ten board rows, the direction chain, the start
// cell and the solution count of a whole-board search, "@@@"), its writer and its validating reader.
#pragma once

#include "engine/saved_game.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <string_view>

namespace savedgames {

inline constexpr int kFileLines = 15;
// The reader's limits: no valid file comes near them, and they bound what a hostile file can cost.
inline constexpr qsizetype kMaxLineBytes = 64 * 1024;
inline constexpr qsizetype kMaxFileBytes = 3 + kFileLines * (kMaxLineBytes + 2); // BOM, lines, CR LF

// Why a file was refused: the first rule it broke.
enum class ReadError {
    None,
    Unreadable,   // missing, not a regular file, or a failed read
    LineTooLong,  // a line of more than kMaxLineBytes
    MissingLine,  // fewer than 15 lines
    Mode,         // line 1: not 0..3
    BoardValue,   // lines 2-11, fields 1-10: not 0..NbCases of the file's mode
    RowEnd,       // lines 2-11, field 11: not "@"
    Direction,    // line 12, fields 1-101: not -1..7
    ChainEnd,     // line 12, field 102: not "@"
    CaseDepart,   // line 13: not 0..15
    NbSol,        // line 14: not an integer of at least 0
    EndMarker,    // line 15: not "@@@"
    Inconsistent, // the board fails the check along DirNbre, or holds numbers beyond the active board
};

struct ReadOutcome {
    std::optional<engine::SavedGame> game; // set exactly when error is None
    ReadError error = ReadError::None;
};

// The integer a field holds when it is exactly the text the number pattern gives for it: "7", "-1",
// "0"; never "07", "+7", "-0", "7.0", " 7" or "". Values outside 64 bits are refused.
std::optional<std::int64_t> CanonicalInteger(std::string_view field);

// The file's bytes: every line, the last included, ends with CR LF; every character is ASCII.
// A mode outside 0..3 is written 4.
QByteArray SavedGameText(const engine::SavedGame& game);

// Reads the text of a saved-game file: a leading UTF-8 byte-order mark is skipped, lines end with
// LF or CR LF, bytes of a line that are not UTF-8 are dropped before its rule applies, and nothing
// after line 15 is read. The game is checked as a whole (Engine::IsConsistent) before it is returned.
ReadOutcome ParseSavedGame(QByteArrayView bytes);

} // namespace savedgames
