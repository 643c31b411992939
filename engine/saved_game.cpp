// Taking a game out of the engine for a saved-game file, and putting a checked one back.
#include "engine/engine.h"

#include <algorithm>

namespace engine {

// Copies the whole kStoredSide square together with the directions, the whole-board start and the
// solution count.
SavedGame Engine::Sauvegarde() const {
    SavedGame saved;
    saved.mode = mode_;
    for (int r = 0; r < kStoredSide; ++r) {
        for (int c = 0; c < kStoredSide; ++c) saved.at(r, c) = Carre(r, c);
    }
    saved.dirNbre = dirNbre_;
    saved.caseDepart = caseDepart_;
    saved.nbSol = nbSol_;
    return saved;
}

// Checks the value ranges, then rebuilds the game on a separate staging engine in the saved mode,
// so this engine is left untouched. ControleCarre on that copy gives the final answer. nombre is
// taken as the largest number on the board.
bool Engine::IsConsistent(const SavedGame& saved) {
    if (saved.mode < 0 || saved.mode > 3) return false;
    if (saved.caseDepart < 0 || saved.caseDepart > kNoWholeBoardSearch) return false;
    if (!std::ranges::all_of(saved.dirNbre, [](std::int16_t d) { return d >= -1 && d < kDirections; }))
        return false;

    Engine staging;
    staging.ChgtModeJeu(saved.mode);
    std::int16_t nombre = 0;
    for (int r = 0; r < kStoredSide; ++r) {
        for (int c = 0; c < kStoredSide; ++c) {
            const std::int16_t value = saved.at(r, c);
            // Each number must lie between 0 and the cell count of the saved mode.
            if (value < 0 || value > staging.nbCases_) return false;
            // A number the active board cannot show would be a game no move can continue.
            if (value != 0 && !staging.OnBoard(r, c)) return false;
            staging.SetCarre(r, c, value);
            nombre = std::max(nombre, value);
        }
    }
    staging.dirNbre_ = saved.dirNbre;
    staging.nombre_ = nombre;
    return staging.ControleCarre();
}

// Accepted only for the current mode. As in IsConsistent, nombre_ becomes the largest saved
// number. The head is then found on the board, and its colour reflects a full board and whether a
// move remains.
bool Engine::Restore(const SavedGame& saved) {
    if (saved.mode != mode_ || !IsConsistent(saved)) return false;
    EndReplay();
    nombre_ = 0;
    for (int r = 0; r < kStoredSide; ++r) {
        for (int c = 0; c < kStoredSide; ++c) {
            SetCarre(r, c, saved.at(r, c));
            nombre_ = std::max(nombre_, saved.at(r, c));
        }
    }
    dirNbre_ = saved.dirNbre;
    caseDepart_ = saved.caseDepart;
    nbSol_ = saved.nbSol;
    CptNbreDir();

    cl_ = kNoCell;
    cc_ = kNoCell;
    coulCase_ = kHeadFree;
    // An empty board has no head to find.
    if (nombre_ == 0) return true;
    TrouveNbre(nombre_);
    coulCase_ = HeadColour(nombre_ == nbCases_, DirSuivante(cl_, cc_, 0) >= 0);
    return true;
}

} // namespace engine
