// Move queries, exit counts, the player's move and the take-back of the last number.
#include "engine/engine.h"

#include "engine/texts.h"

#include <bit>

namespace engine {

int Engine::DirSuivante(int row, int col, int dir) const {
    for (int d = dir < 0 ? 0 : dir; d < kDirections; ++d) {
        const int r = row + static_cast<int>(DL(d));
        const int c = col + static_cast<int>(DC(d));
        if (OnBoard(r, c) && Carre(r, c) == 0) return d;
    }
    return -1;
}

int Engine::NbreDir(int row, int col) const {
    int count = 0;
    for (int d = 0; d < kDirections; ++d) {
        const int r = row + static_cast<int>(DL(d));
        const int c = col + static_cast<int>(DC(d));
        if (OnBoard(r, c) && Carre(r, c) == 0) ++count;
    }
    return count;
}

int Engine::DirPossible(int row, int col, int dir) const {
    if (NbIsolee != 0 || NbTerm >= 3) return -1;
    for (int d = dir < 0 ? 0 : dir; d < kDirections; ++d) {
        const int r = row + static_cast<int>(DL(d));
        const int c = col + static_cast<int>(DC(d));
        if (!OnBoard(r, c) || Carre(r, c) != 0) continue;
        if (NbTerm - (CNbDir(r, c) == 1 ? 1 : 0) < 2) return d;
    }
    return -1;
}

int Engine::DirPrise(int row, int col, int row2, int col2) const {
    for (int d = 0; d < kDirections; ++d) {
        if (row + DL(d) == row2 && col + DC(d) == col2 && Carre(row2, col2) == 0) return d;
    }
    return -1;
}

void Engine::CptNbreDir() {
    state_.fill(kWallState);
    int term = 0;
    int isolated = 0;
    for (int r = 0; r <= maxLC_ && mode_ >= 0; ++r) {
        for (int c = 0; c <= maxLC_; ++c) {
            const int count = NbreDir(r, c);
            const bool filled = Carre(r, c) != 0;
            state_[static_cast<std::size_t>(Index(r, c))] =
                static_cast<std::int16_t>(count + (filled ? kFilled : 0));
            if (filled) continue;
            if (count == 0)
                ++isolated;
            else if (count == 1)
                ++term;
        }
    }
    NbTerm = static_cast<std::int16_t>(term);
    NbIsolee = static_cast<std::int16_t>(isolated);
}

int Engine::Avance(int row, int col) {
    if (!OnBoard(row, col)) return -1;
    int tally = Tally();
    const int at = Index(row, col);
    const unsigned empty = (Rule() == 0 ? AvanceAt<0>(at, tally) : AvanceAt<1>(at, tally)) & 0xFFU;
    SetTally(tally);
    return empty != 0 ? std::countr_zero(empty) : -1;
}

void Engine::Recule(int row, int col) {
    if (!OnBoard(row, col)) return;
    int tally = Tally();
    if (Rule() == 0)
        ReculeAt<0>(Index(row, col), tally);
    else
        ReculeAt<1>(Index(row, col), tally);
    SetTally(tally);
}

MoveOutcome Engine::PlayCell(int row, int col) {
    if (!OnBoard(row, col) || Carre(row, col) != 0) return MoveOutcome::Refused;
    if (Nombre != 0) {
        if (!HeadHoldsNombre() || Nombre >= nbCases_) return MoveOutcome::Refused;
        const int d = DirPrise(CL, CC, row, col);
        if (d < 0) return MoveOutcome::Refused;
        DirNbre[static_cast<std::size_t>(Nombre)] = static_cast<std::int16_t>(d);
    }
    CL = static_cast<std::int16_t>(row);
    CC = static_cast<std::int16_t>(col);
    ++Nombre;
    SetCarre(row, col, Nombre);
    const int next = Avance(row, col);
    if (Nombre == nbCases_) {
        CoulCase = kHeadComplete;
        return MoveOutcome::Complete;
    }
    CoulCase = next < 0 ? kHeadBlocked : kHeadFree;
    return next < 0 ? MoveOutcome::DeadEnd : MoveOutcome::Placed;
}

std::vector<std::string> Engine::TakeBackLast() {
    std::vector<std::string> reports;
    if (Nombre < 1) return reports;
    const auto whereIs = [](int n) {
        return InternalErrorReport("EditRevenir, where is " + std::to_string(n) + " ?");
    };
    if (AffEnCours >= 0) {
        AffEnCours = -1;
        if (!TrouveNbre(nbCases_)) reports.push_back(whereIs(nbCases_));
    }
    if (!HeadHoldsNombre()) {
        reports.push_back(whereIs(Nombre));
        // Emptying whatever cell the head points at would cut the path (or write outside the board):
        // take back the cell that really holds the last number, or nothing.
        TrouveNbre(Nombre);
        if (!HeadHoldsNombre()) return reports;
    }

    SetCarre(CL, CC, 0);
    Recule(CL, CC);
    --Nombre;
    if (Nombre == 0) {
        CL = kNoCell;
        CC = kNoCell;
    } else {
        const int u = DirNbre[static_cast<std::size_t>(Nombre)];
        const bool linkSound = u >= 0 && u < kDirections &&
                               OnBoard(CL - static_cast<int>(DL(u)), CC - static_cast<int>(DC(u))) &&
                               Carre(CL - static_cast<int>(DL(u)), CC - static_cast<int>(DC(u))) == Nombre;
        if (linkSound) {
            CL = static_cast<std::int16_t>(CL - DL(u));
            CC = static_cast<std::int16_t>(CC - DC(u));
        } else {
            TrouveNbre(Nombre);
        }
    }
    DirNbre[static_cast<std::size_t>(Nombre)] = -1;
    CoulCase = kHeadFree;
    return reports;
}

void Engine::AbandonWholeBoardSearch() {
    CaseDepart = kNoWholeBoardSearch;
    NbSol = 0;
}

} // namespace engine
