// Values shared by the engine and its callers: board limits, direction and start-cell tables,
// the colour palette, search results and move outcomes. Each table is the one copy code and tests read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kStoredSide = 10;   // Carre is always stored 10x10
inline constexpr int kDirNbreSize = 101; // DirNbre(0..100)
inline constexpr int kDirections = 8;
inline constexpr std::int16_t kNoCell = -20;            // CL, CC of an empty board
inline constexpr std::int16_t kNoWholeBoardSearch = 15; // CaseDepart when no whole-board search is pending

// The active board of a game mode 0..3: 10x10 in modes 0 and 2, 6x6 in modes 1 and 3.
constexpr int BoardSide(int mode) {
    return mode % 2 == 0 ? kStoredSide : 6;
}
// The number of cells of that board, NbCases: 100 or 36.
constexpr int BoardCells(int mode) {
    return BoardSide(mode) * BoardSide(mode);
}

struct Delta {
    int row;
    int col;
};
using DirectionTable = std::array<Delta, kDirections>;

// Tried in index order; the search's resume points are indices into these tables, so the order is fixed.
inline constexpr DirectionTable kStarTable{
    {{0, 3}, {2, 2}, {3, 0}, {2, -2}, {0, -3}, {-2, -2}, {-3, 0}, {-2, 2}}};
inline constexpr DirectionTable kKnightTable{
    {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};

struct Cell {
    int row;
    int col;
};

// One start cell per symmetry class (row <= column, top-left quarter), tried in index order.
inline constexpr std::array<Cell, 15> kStartCells10{{{0, 0},
                                                     {0, 1},
                                                     {0, 2},
                                                     {0, 3},
                                                     {0, 4},
                                                     {1, 1},
                                                     {1, 2},
                                                     {1, 3},
                                                     {1, 4},
                                                     {2, 2},
                                                     {2, 3},
                                                     {2, 4},
                                                     {3, 3},
                                                     {3, 4},
                                                     {4, 4}}};
inline constexpr std::array<Cell, 6> kStartCells6{{{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}}};

// Colours are 0xRRGGBB.
using Colour = std::uint32_t;
inline constexpr Colour kHeadFree = 0x0080FF;
inline constexpr Colour kHeadComplete = 0xF020FF;
inline constexpr Colour kHeadBlocked = 0xFF3C32;
inline constexpr Colour kFilledCell = 0x00407E;
inline constexpr Colour kHintPossible = 0x0000FF;
inline constexpr Colour kHintBlocking = 0xFF8000;
inline constexpr Colour kHintWinning = 0x5FB806;
inline constexpr Colour kNoFill = 0xFFE6C8; // the cell painter draws no fill for this value
inline constexpr Colour kWhiteText = 0xFFFFFF;
inline constexpr Colour kGridLines = 0xB3B3B3;

// Exit-count text colour RGB(240, Transp div 2, 140).
constexpr Colour ExitCountColour(int transp) {
    return (Colour{240} << 16) | (static_cast<Colour>((transp & 0xFF) / 2) << 8) | Colour{140};
}

// The letters are what the program shows and what files hold.
enum class SearchResult : char { Full = 'T', Blocked = 'B', Stopped = '?' };

constexpr std::string_view Letter(SearchResult result) {
    switch (result) {
    case SearchResult::Full:
        return "T";
    case SearchResult::Blocked:
        return "B";
    case SearchResult::Stopped:
        break;
    }
    return "?";
}

// What a move onto a cell did.
enum class MoveOutcome { Refused, Placed, DeadEnd, Complete };

// What a player's click on a cell did; the window turns it into a sound and a redraw. With the magic key a
// click on a number of the path takes the game back to it (TakenBack), and a click on the head asks for
// the look-ahead hints (HintsAsked).
enum class ClickOutcome { Refused, Placed, DeadEnd, Complete, TakenBack, HintsAsked };

// Bits of the modifier-key snapshot.
inline constexpr unsigned kShiftKey = 1U;
inline constexpr unsigned kControlKey = 2U;
inline constexpr unsigned kAltKey = 4U;

enum class TextColour : std::uint8_t { White, ExitCount };

// What the board redraw paints in one cell.
struct CellLook {
    Colour fill = kNoFill;
    std::string text;
    TextColour textColour = TextColour::ExitCount;
};

// Cells of rows and columns 0..size-1, row by row.
struct BoardLook {
    int size = 0;
    std::array<CellLook, kStoredSide * kStoredSide> cells{};

    CellLook& at(int row, int col) { return cells[static_cast<std::size_t>(row * kStoredSide + col)]; }
    const CellLook& at(int row, int col) const {
        return cells[static_cast<std::size_t>(row * kStoredSide + col)];
    }
};

// How a solver run ended, for the thread's end steps on the interface side.
struct SolverOutcome {
    SearchResult last = SearchResult::Stopped; // the last search step's result
    bool positionSolved = false;               // a position search ended on a full board: the game is saved
    std::string elapsedText;                   // 0000:00:00'00, for the solution-count tooltip
};

} // namespace engine
