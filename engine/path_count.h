// Counts the numberings of the whole board that start on one cell, with the search step itself: the check
// of the search against published counts of knight's paths.
#pragma once

#include "engine/engine.h"

#include <cstdint>

namespace engine {

// Leaves the engine with the number 1 alone on (row, col) and RechEnCours False.
template <SearchHost Host> std::uint64_t CountNumberingsFrom(Engine& engine, int row, int col, Host& host) {
    engine.InitCarre(true);
    engine.CptNbreDir();
    if (engine.PlayCell(row, col) == MoveOutcome::Refused) return 0;
    int dir = engine.DirSuivante(row, col, 0);
    engine.ThrAutRecNbre = static_cast<std::int16_t>(engine.NbCases()); // no depth records to show
    engine.RechEnCours = true;
    std::uint64_t count = 0;
    while (engine.RechEnCours.load()) {
        const SearchResult result = engine.Algorithme(1, dir, host);
        if (result == SearchResult::Full) {
            ++count;
            dir = -1;
        } else if (result == SearchResult::Blocked) {
            break;
        }
    }
    engine.RechEnCours = false;
    return count;
}

} // namespace engine
