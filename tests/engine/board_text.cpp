/*
 * Builds test games from text drawings of rows of numbers and turns games back into text.
 * ParseRows turns a drawing into rows of integers, and PlayBoard and WriteBoard both start from a
 * fresh game through NewGame. PlayBoard then plays the numbers 1, 2, 3 … in order through
 * PlayCell, while WriteBoard writes every parsed cell directly with SetCarre. BoardText renders
 * the active board, and PrintTo dumps the whole stored state for GoogleTest failure messages.
 */
#include "tests/engine/board_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace enginetest {
namespace {

// Lines that yield no integer add no row, so "" gives no rows and rows may differ in length; a
// line stops at its first non-integer token, e.g. "1 0\n\n0 2" gives {{1,0},{0,2}}.
std::vector<std::vector<int>> ParseRows(std::string_view rows) {
    std::vector<std::vector<int>> cells;
    std::istringstream lines{std::string(rows)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream numbers(line);
        std::vector<int> row;
        for (int value = 0; numbers >> value;) row.push_back(value);
        if (!row.empty()) cells.push_back(row);
    }
    return cells;
}

// The mode is changed before the board is reset, and the exit counts are recounted last, on the
// reset board.
void NewGame(engine::Engine& game, int mode) {
    game.ChgtModeJeu(mode);
    game.InitCarre(true);
    game.CptNbreDir();
}

} // namespace

void PlayBoard(engine::Engine& game, int mode, std::string_view rows) {
    NewGame(game, mode);
    const auto cells = ParseRows(rows);
    // The highest number drawn decides how many numbers are played; zeros are never played.
    int highest = 0;
    for (const auto& row : cells) {
        for (const int value : row) highest = std::max(highest, value);
    }
    // Each number is looked for across the whole drawing, so a gap or a repeat fails the test
    // without stopping the play: with "1 3", 1 is played, 2 is reported found 0 times, and 3 is
    // still tried.
    for (int n = 1; n <= highest; ++n) {
        int found = 0;
        for (std::size_t r = 0; r < cells.size(); ++r) {
            for (std::size_t c = 0; c < cells[r].size(); ++c) {
                if (cells[r][c] != n) continue;
                ++found;
                // A refused move records a failure and the loop goes on; a repeated number is
                // played at each of its cells.
                if (game.PlayCell(static_cast<int>(r), static_cast<int>(c)) == engine::MoveOutcome::Refused) {
                    ADD_FAILURE() << "the drawing's number " << n << " is not a legal move";
                }
            }
        }
        if (found != 1) ADD_FAILURE() << "the drawing holds number " << n << ' ' << found << " times";
    }
}

// Every parsed cell is written, zeros included, narrowed to int16; cells past a short row or the
// last row keep what the reset game holds.
void WriteBoard(engine::Engine& game, int mode, std::string_view rows) {
    NewGame(game, mode);
    const auto cells = ParseRows(rows);
    for (std::size_t r = 0; r < cells.size(); ++r) {
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            game.SetCarre(static_cast<int>(r), static_cast<int>(c), static_cast<std::int16_t>(cells[r][c]));
        }
    }
}

std::string BoardText(const engine::Engine& game) {
    std::string text;
    // MaxLC is the highest index, so both loops include it; numbers are separated by one space
    // with none at the row's end.
    for (int r = 0; r <= game.MaxLC(); ++r) {
        for (int c = 0; c <= game.MaxLC(); ++c) {
            if (c > 0) text += ' ';
            text += std::to_string(game.Carre(r, c));
        }
        text += '\n';
    }
    return text;
}

} // namespace enginetest

namespace engine {

// Prints all kStoredSide cells rather than only the active board, and prints CoulCase in hex
// before switching the stream back to decimal.
void PrintTo(const Engine& game, std::ostream* out) {
    *out << "\nMode " << game.Mode() << "\nCarre:\n";
    for (int r = 0; r < kStoredSide; ++r) {
        for (int c = 0; c < kStoredSide; ++c) *out << ' ' << game.Carre(r, c);
        *out << '\n';
    }
    *out << "CNbDir:\n";
    for (int r = 0; r < kStoredSide; ++r) {
        for (int c = 0; c < kStoredSide; ++c) *out << ' ' << game.CNbDir(r, c);
        *out << '\n';
    }
    *out << "DirNbre:";
    for (int n = 0; n < kDirNbreSize; ++n) *out << ' ' << game.DirNbre(n);
    *out << "\nNombre " << game.Nombre() << " head " << game.CL() << ',' << game.CC() << " NbTerm "
         << game.NbTerm() << " NbIsolee " << game.NbIsolee() << " CaseDepart " << game.CaseDepart()
         << " NbSol " << game.NbSol() << " CoulCase " << std::hex << game.CoulCase() << std::dec << '\n';
}

} // namespace engine
