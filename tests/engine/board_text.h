// Test boards drawn as rows of numbers (0 = empty cell), and a copy of the whole game state to compare.
#pragma once

#include "engine/engine.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace enginetest {

// Knight 6x6 positions whose search from the head takes thousands of steps: one ends in a complete
// board, the other runs out of moves.
inline constexpr const char* kKnightCompletes =
    "0 0 0 0 5 0\n0 0 6 0 0 3\n0 0 0 4 0 0\n0 0 0 0 2 0\n0 0 0 0 0 0\n0 0 0 0 0 1\n";
inline constexpr const char* kKnightExhausts =
    "0 0 0 0 0 0\n0 0 0 0 0 0\n8 0 0 0 4 0\n0 0 0 0 1 0\n0 7 0 3 0 5\n0 0 0 6 0 2\n";

// A new game in this mode with the drawing's numbers 1, 2, 3 … played in order as the player plays them.
// Fails the test when they are not a path of legal moves.
void PlayBoard(engine::Engine& game, int mode, std::string_view rows);

// A new game in this mode with the drawing's cells written as they are and nothing else set: for boards
// that no play produces.
void WriteBoard(engine::Engine& game, int mode, std::string_view rows);

// The active board as rows of numbers separated by single spaces.
std::string BoardText(const engine::Engine& game);

struct Snapshot {
    std::array<std::int16_t, 100> carre{};
    std::int16_t nombre = 0;
    std::int16_t cl = 0;
    std::int16_t cc = 0;
    std::array<std::int16_t, engine::kDirNbreSize> dirNbre{};
    std::array<std::int16_t, 100> cnbDir{};
    std::int16_t nbTerm = 0;
    std::int16_t nbIsolee = 0;
    std::int16_t caseDepart = 0;
    std::uint32_t nbSol = 0;
    engine::Colour coulCase = 0;
    std::int16_t thrAutRecNbre = 0;
    bool rechEnCours = false;
    std::int16_t thrAffParam = 0;

    bool operator==(const Snapshot&) const = default;
};

Snapshot TakeSnapshot(const engine::Engine& game);
void PrintTo(const Snapshot& snapshot, std::ostream* out);

} // namespace enginetest
