// The fields a saved-game file holds, as a plain record: what the writer takes from a game and what the
// reader hands back to Engine::Restore once the file has been read.
#pragma once

#include "engine/board_types.h"

#include <array>
#include <cstdint>

namespace engine {

struct SavedGame {
    int mode = -1; // 0..3; -1 when no mode has been chosen yet
    // The whole stored 10x10 array, row by row, also in 6x6 modes.
    std::array<std::int16_t, kStoredSide * kStoredSide> carre{};
    // The whole chain, so that the resume point DirNbre(Nombre) of a suspended search survives.
    std::array<std::int16_t, kDirNbreSize> dirNbre{};
    std::int16_t caseDepart = kNoWholeBoardSearch;
    std::uint32_t nbSol = 0;

    std::int16_t& at(int row, int col) { return carre[static_cast<std::size_t>(row * kStoredSide + col)]; }
    std::int16_t at(int row, int col) const {
        return carre[static_cast<std::size_t>(row * kStoredSide + col)];
    }
    bool operator==(const SavedGame&) const = default;
};

} // namespace engine
