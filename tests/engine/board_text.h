// Test boards drawn as rows of numbers (0 = empty cell), and how a test prints a whole game.
#pragma once

#include "engine/engine.h"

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

} // namespace enginetest

namespace engine {

// How GoogleTest shows an engine whose game differs from the expected one.
void PrintTo(const Engine& game, std::ostream* out);

} // namespace engine
