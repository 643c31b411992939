// Game modes, the board array, new games and the checks of a loaded board.
#include "engine/engine.h"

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

bool Engine::operator==(const Engine& other) const {
    if (mode_ != other.mode_ || grid_ != other.grid_ || outside_ != other.outside_) return false;
    // Only the active cells' state words are the game's: a wall cell's word moves with its neighbours
    // during play but is reset by a fresh count.
    for (int r = 0; r <= maxLC_ && mode_ >= 0; ++r) {
        for (int c = 0; c <= maxLC_; ++c) {
            const std::size_t at = static_cast<std::size_t>(Index(r, c));
            if (state_[at] != other.state_[at]) return false;
        }
    }
    return nombre_ == other.nombre_ && cl_ == other.cl_ && cc_ == other.cc_ && dirNbre_ == other.dirNbre_ &&
           nbTerm_ == other.nbTerm_ && nbIsolee_ == other.nbIsolee_ && caseDepart_ == other.caseDepart_ &&
           nbSol_ == other.nbSol_ && coulCase_ == other.coulCase_ && affEnCours_ == other.affEnCours_;
}

bool Engine::ChgtModeJeu(int mode) {
    if (mode < 0 || mode > 3) return false;
    std::array<std::int16_t, kStoredSide * kStoredSide> values{};
    for (int r = 0; r < kStoredSide; ++r) {
        for (int c = 0; c < kStoredSide; ++c)
            values[static_cast<std::size_t>(StoredIndex(r, c))] = Carre(r, c);
    }

    // Before the board changes size: the last number is looked for on the board the replay ran on.
    EndReplay();
    mode_ = mode;
    table_ = RuleTable(Rule());
    offset_ = RuleOffsets(Rule());
    maxLC_ = BoardSide(mode) - 1;
    nbCases_ = BoardCells(mode);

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
        EndReplay();
        caseDepart_ = kNoWholeBoardSearch;
        coulCase_ = kHeadFree;
        nombre_ = 0;
        cl_ = kNoCell;
        cc_ = kNoCell;
        nbSol_ = 0;
        for (int r = 0; r < kStoredSide; ++r) {
            for (int c = 0; c < kStoredSide; ++c) {
                SetCarre(r, c, 0);
                dirNbre_[static_cast<std::size_t>(StoredIndex(r, c))] = -1;
            }
        }
    } else {
        for (int r = 0; r < kStoredSide; ++r) {
            for (int c = 0; c < kStoredSide; ++c) {
                const int value = Carre(r, c);
                if (value <= nombre_) continue;
                if (value < kDirNbreSize) dirNbre_[static_cast<std::size_t>(value)] = -1;
                SetCarre(r, c, 0);
            }
        }
    }
    dirNbre_[kDirNbreSize - 1] = -1;
}

bool Engine::TrouveNbre(int n) {
    cl_ = kNoCell;
    cc_ = kNoCell;
    int empty = 0;
    for (int r = 0; r <= maxLC_ && mode_ >= 0; ++r) {
        for (int c = 0; c <= maxLC_; ++c) {
            const int value = Carre(r, c);
            if (value == 0) {
                ++empty;
            } else if (value == n) {
                cl_ = static_cast<std::int16_t>(r);
                cc_ = static_cast<std::int16_t>(c);
            }
        }
    }
    return empty + nombre_ == nbCases_;
}

bool Engine::ControleCarre() {
    const bool countOk = TrouveNbre(1);
    if (cl_ == kNoCell || cc_ == kNoCell) {
        if (nombre_ != 0 || !countOk) return false;
        for (int r = 0; r < kStoredSide; ++r) {
            for (int c = 0; c < kStoredSide; ++c) {
                if (Carre(r, c) != 0) return false;
            }
        }
        return true;
    }
    if (nombre_ < 1 || nombre_ > nbCases_) return false;
    int row = cl_;
    int col = cc_;
    for (int i = 1; i < nombre_; ++i) {
        const int d = dirNbre_[static_cast<std::size_t>(i)];
        if (d < 0 || d >= kDirections) return false;
        // A path that left the active board would put the head where no move can reach it.
        if (!OnBoard(row + static_cast<int>(DL(d)), col + static_cast<int>(DC(d)))) return false;
        row += static_cast<int>(DL(d));
        col += static_cast<int>(DC(d));
        cl_ = static_cast<std::int16_t>(row);
        cc_ = static_cast<std::int16_t>(col);
        if (Carre(row, col) != i + 1) return false;
    }
    return countOk && Carre(row, col) == nombre_;
}

void Engine::EndReplay() {
    // The count check is the take-back's alone: the other callers' next steps set or check the board.
    static_cast<void>(EndReplayChecked());
}

bool Engine::EndReplayChecked() {
    if (affEnCours_ < 0) return true;
    affEnCours_ = -1;
    coulCase_ = kHeadComplete;
    return TrouveNbre(nbCases_);
}

bool Engine::HeadHoldsNombre() const {
    return nombre_ >= 1 && nombre_ <= nbCases_ && OnBoard(cl_, cc_) && Carre(cl_, cc_) == nombre_;
}

bool Engine::SearchCanStart(int floor, int dir) const {
    if (mode_ < 0 || floor < 1 || floor > nombre_ || nombre_ > nbCases_ || !HeadHoldsNombre()) return false;
    if (dir < -1 || dir >= kDirections) return false;
    const int head = Index(cl_, cc_);
    if (dir >= 0 && grid_[static_cast<std::size_t>(head + offset_[static_cast<std::size_t>(dir)])] != 0) {
        return false;
    }
    // The search walks back along DirNbre down to floor: every link it may follow must be sound.
    int at = head;
    for (int k = nombre_ - 1; k >= floor; --k) {
        const int d = dirNbre_[static_cast<std::size_t>(k)];
        if (d < 0 || d >= kDirections) return false;
        at -= offset_[static_cast<std::size_t>(d)];
        if (at < 0 || at >= kGridCells || grid_[static_cast<std::size_t>(at)] != k) return false;
    }
    return true;
}

int Engine::ResumeDirection(int dir) const {
    if (dir < 0) return -1;
    if (dir < kDirections) {
        const int r = cl_ + static_cast<int>(DL(dir));
        const int c = cc_ + static_cast<int>(DC(dir));
        if (OnBoard(r, c) && Carre(r, c) == 0) return dir;
    }
    // A stored resume point that no longer leads to an empty cell is skipped like a refused direction.
    return NextMove(cl_, cc_, dir);
}

} // namespace engine
