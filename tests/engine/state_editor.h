// Write access to an engine's game fields, for tests only: boards that no play produces (a head off its
// number, a broken path, a suspended whole-board search, an inconsistent count). The program changes a
// game only through the engine's operations.
#pragma once

#include "engine/engine.h"

#include <array>
#include <cstdint>

namespace enginetest {

struct StateEditor {
    static std::int16_t& Nombre(engine::Engine& game) { return game.nombre_; }
    static std::int16_t& CL(engine::Engine& game) { return game.cl_; }
    static std::int16_t& CC(engine::Engine& game) { return game.cc_; }
    static std::array<std::int16_t, engine::kDirNbreSize>& DirNbre(engine::Engine& game) {
        return game.dirNbre_;
    }
    static std::int16_t& CaseDepart(engine::Engine& game) { return game.caseDepart_; }
    static std::uint32_t& NbSol(engine::Engine& game) { return game.nbSol_; }
    static engine::Colour& CoulCase(engine::Engine& game) { return game.coulCase_; }
    static std::int16_t& AffEnCours(engine::Engine& game) { return game.affEnCours_; }

    // Puts the head on (row, col).
    static void Head(engine::Engine& game, int row, int col) {
        game.cl_ = static_cast<std::int16_t>(row);
        game.cc_ = static_cast<std::int16_t>(col);
    }
};

} // namespace enginetest
