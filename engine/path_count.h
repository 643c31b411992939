// Counts the numberings of the whole board that start on one cell, with the search step itself: the check
// of the search against published counts of knight's paths.
#pragma once

#include "engine/engine.h"

#include <cstdint>

namespace engine {

// Leaves the engine with the number 1 alone on (row, col).
template <SearchHost Host> std::uint64_t CountNumberingsFrom(Engine& engine, int row, int col, Host& host) {
    engine.InitCarre(true);
    engine.CptNbreDir();
    if (engine.PlayCell(row, col) == MoveOutcome::Refused) return 0;
    int dir = engine.DirSuivante(row, col, 0);
    SearchControl control;
    control.ThrAutRecNbre = static_cast<std::int16_t>(engine.NbCases()); // no depth records to show
    control.RechEnCours = true;
    std::uint64_t count = 0;
    // Nothing clears this control's stop request: each search ends full or exhausted.
    while (engine.Algorithme(1, dir, control, host) == SearchResult::Full) {
        ++count;
        dir = -1;
    }
    return count;
}

} // namespace engine
