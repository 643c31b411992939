// Game modes, the board array, new games and the checks of a loaded board.
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

Engine::Engine() {
    grid_.fill(kWall);
    state_.fill(kWallState);
}

std::int16_t Engine::Carre(int row, int col) const {
    if (!InStoredArray(row, col)) return 0;
    if (OnBoard(row, col)) return grid_[static_cast<std::size_t>(Index(row, col))];
    return outside_[static_cast<std::size_t>(StoredIndex(row, col))];
}

void Engine::SetCarre(int row, int col, std::int16_t value) {
    if (!InStoredArray(row, col)) return;
    if (!OnBoard(row, col)) {
        outside_[static_cast<std::size_t>(StoredIndex(row, col))] = value;
        return;
    }
    const std::size_t at = static_cast<std::size_t>(Index(row, col));
    // The filled flag follows the number; the exit counts wait for Avance, Recule or CptNbreDir.
    const int filledChange = (value != 0 ? kFilled : 0) - (grid_[at] != 0 ? kFilled : 0);
    grid_[at] = value;
    state_[at] = static_cast<std::int16_t>(state_[at] + filledChange);
}

std::int16_t Engine::CNbDir(int row, int col) const {
    if (!OnBoard(row, col)) return 0;
    return static_cast<std::int16_t>(state_[static_cast<std::size_t>(Index(row, col))] & (kFilled - 1));
}

bool Engine::ChgtModeJeu(int mode, int canvasWidth, int canvasHeight) {
    if (mode < 0 || mode > 3) return false;
    std::array<std::int16_t, kStoredSide * kStoredSide> values{};
    for (int r = 0; r < kStoredSide; ++r) {
        for (int c = 0; c < kStoredSide; ++c)
            values[static_cast<std::size_t>(StoredIndex(r, c))] = Carre(r, c);
    }

    mode_ = mode;
    table_ = mode / 2 == 0 ? kStarTable : kKnightTable;
    for (int d = 0; d < kDirections; ++d) {
        const Delta step = table_[static_cast<std::size_t>(d)];
        offset_[static_cast<std::size_t>(d)] = step.row * kStride + step.col;
    }
    maxLC_ = mode % 2 == 0 ? 9 : 5;
    nbCases_ = (maxLC_ + 1) * (maxLC_ + 1);
    const double side = (std::max(canvasWidth, 0) + std::max(canvasHeight, 0)) / 2.0 - 1.0;
    lhCase_ = side > 0 ? static_cast<int>(std::floor(side / (maxLC_ + 1))) : 0;

    // The numbers stay where they are; only which of them the active board holds changes.
    grid_.fill(kWall);
    state_.fill(kWallState);
    for (int r = 0; r < kStoredSide; ++r) {
        for (int c = 0; c < kStoredSide; ++c) {
            const std::size_t stored = static_cast<std::size_t>(StoredIndex(r, c));
            const std::int16_t value = values[stored];
            outside_[stored] = OnBoard(r, c) ? std::int16_t{0} : value;
            if (!OnBoard(r, c)) continue;
            grid_[static_cast<std::size_t>(Index(r, c))] = value;
            state_[static_cast<std::size_t>(Index(r, c))] =
                static_cast<std::int16_t>(value != 0 ? kFilled : 0);
        }
    }
    return true;
}

void Engine::InitCarre(bool full) {
    if (full) {
        CaseDepart = kNoWholeBoardSearch;
        CoulCase = kHeadFree;
        Nombre = 0;
        CL = kNoCell;
        CC = kNoCell;
        NbSol = 0;
        for (int r = 0; r < kStoredSide; ++r) {
            for (int c = 0; c < kStoredSide; ++c) {
                SetCarre(r, c, 0);
                DirNbre[static_cast<std::size_t>(StoredIndex(r, c))] = -1;
            }
        }
    } else {
        for (int r = 0; r < kStoredSide; ++r) {
            for (int c = 0; c < kStoredSide; ++c) {
                const int value = Carre(r, c);
                if (value <= Nombre) continue;
                if (value < kDirNbreSize) DirNbre[static_cast<std::size_t>(value)] = -1;
                SetCarre(r, c, 0);
            }
        }
    }
    DirNbre[kDirNbreSize - 1] = -1;
}

bool Engine::TrouveNbre(int n) {
    CL = kNoCell;
    CC = kNoCell;
    int empty = 0;
    for (int r = 0; r <= maxLC_ && mode_ >= 0; ++r) {
        for (int c = 0; c <= maxLC_; ++c) {
            const int value = Carre(r, c);
            if (value == 0) {
                ++empty;
            } else if (value == n) {
                CL = static_cast<std::int16_t>(r);
                CC = static_cast<std::int16_t>(c);
            }
        }
    }
    return empty + Nombre == nbCases_;
}

bool Engine::ControleCarre() {
    const bool countOk = TrouveNbre(1);
    if (CL == kNoCell || CC == kNoCell) {
        if (Nombre != 0 || !countOk) return false;
        for (int r = 0; r < kStoredSide; ++r) {
            for (int c = 0; c < kStoredSide; ++c) {
                if (Carre(r, c) != 0) return false;
            }
        }
        return true;
    }
    if (Nombre < 1 || Nombre > nbCases_) return false;
    int row = CL;
    int col = CC;
    for (int i = 1; i < Nombre; ++i) {
        const int d = DirNbre[static_cast<std::size_t>(i)];
        if (d < 0 || d >= kDirections) return false;
        // A path that left the active board would put the head where no move can reach it.
        if (!OnBoard(row + static_cast<int>(DL(d)), col + static_cast<int>(DC(d)))) return false;
        row += static_cast<int>(DL(d));
        col += static_cast<int>(DC(d));
        CL = static_cast<std::int16_t>(row);
        CC = static_cast<std::int16_t>(col);
        if (Carre(row, col) != i + 1) return false;
    }
    return countOk && Carre(row, col) == Nombre;
}

bool Engine::HeadHoldsNombre() const {
    return Nombre >= 1 && Nombre <= nbCases_ && OnBoard(CL, CC) && Carre(CL, CC) == Nombre;
}

bool Engine::SearchCanStart(int floor, int dir) const {
    if (mode_ < 0 || floor < 1 || floor > Nombre || Nombre > nbCases_ || !HeadHoldsNombre()) return false;
    if (dir < -1 || dir >= kDirections) return false;
    const int head = Index(CL, CC);
    if (dir >= 0 && grid_[static_cast<std::size_t>(head + offset_[static_cast<std::size_t>(dir)])] != 0) {
        return false;
    }
    // The search walks back along DirNbre down to floor: every link it may follow must be sound.
    int at = head;
    for (int k = Nombre - 1; k >= floor; --k) {
        const int d = DirNbre[static_cast<std::size_t>(k)];
        if (d < 0 || d >= kDirections) return false;
        at -= offset_[static_cast<std::size_t>(d)];
        if (at < 0 || at >= kGridCells || grid_[static_cast<std::size_t>(at)] != k) return false;
    }
    return true;
}

int Engine::ResumeDirection(int dir) const {
    if (dir < 0) return -1;
    if (dir < kDirections) {
        const int r = CL + static_cast<int>(DL(dir));
        const int c = CC + static_cast<int>(DC(dir));
        if (OnBoard(r, c) && Carre(r, c) == 0) return dir;
    }
    // A stored resume point that no longer leads to an empty cell is skipped like a refused direction,
    // with the same rule the search step applies to the last empty cell.
    return Nombre == nbCases_ - 1 ? DirSuivante(CL, CC, dir) : DirPossible(CL, CC, dir);
}

} // namespace engine
