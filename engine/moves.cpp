// Move queries, exit counts, the player's move and click, the take-backs and the replay of a full board.
#include "engine/engine.h"

#include "engine/texts.h"

#include <bit>

namespace engine {

namespace {

// The lowest direction from dir on (from 0 when dir is negative) in a set of directions (bits 0-7), -1 when
// there is none.
int FirstFrom(unsigned set, int dir) {
    // Guards the shift, so a start of 8 or more finds no direction. For example, with set
    // 0b10100100 and dir 3, the mask 0xF8 keeps 0b10100000, and countr_zero gives 5.
    if (dir >= kDirections) return -1;
    const unsigned from = set & (0xFFU << (dir < 0 ? 0 : dir));
    return from != 0 ? std::countr_zero(from) : -1;
}

} // namespace

// Bit d is set when the neighbour in direction d lies on the board and its grid cell holds 0.
unsigned Engine::EmptyTargets(int row, int col) const {
    unsigned targets = 0;
    for (int d = 0; d < kDirections; ++d) {
        const int r = row + static_cast<int>(DL(d));
        const int c = col + static_cast<int>(DC(d));
        if (OnBoard(r, c) && grid_[static_cast<std::size_t>(Index(r, c))] == 0) targets |= 1U << d;
    }
    return targets;
}

int Engine::DirSuivante(int row, int col, int dir) const {
    return FirstFrom(EmptyTargets(row, col), dir);
}

int Engine::NbreDir(int row, int col) const {
    return std::popcount(EmptyTargets(row, col));
}

// Unlike DirSuivante, this takes the rule's TargetsAt set for the cell and filters it through
// Allowed against the current tally. Off the board it returns -1.
int Engine::DirPossible(int row, int col, int dir) const {
    if (!OnBoard(row, col)) return -1;
    const int at = Index(row, col);
    return FirstFrom(Allowed(Rule() == 0 ? TargetsAt<0>(at) : TargetsAt<1>(at), Tally()), dir);
}

// Finds the direction leading to (row2, col2). It answers only if that neighbour is an empty
// target, and gives -1 when it is filled or not adjacent.
int Engine::DirPrise(int row, int col, int row2, int col2) const {
    for (int d = 0; d < kDirections; ++d) {
        if (row + DL(d) == row2 && col + DC(d) == col2)
            return (EmptyTargets(row, col) >> d & 1U) != 0 ? d : -1;
    }
    return -1;
}

// Each cell of state_ starts as a wall. Each board cell then gets its empty-neighbour count, plus
// kFilled when it holds a number. Empty cells with 0 exits count as isolated, and those with 1
// exit as terminal. With mode_ < 0, everything stays wall and both totals are zero.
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
    nbTerm_ = static_cast<std::int16_t>(term);
    nbIsolee_ = static_cast<std::int16_t>(isolated);
}

// The rule's AvanceAt updates the tally for the new cell. The low byte of its result gives the
// first direction, or -1 when that byte is empty or the cell is off the board.
int Engine::Avance(int row, int col) {
    if (!OnBoard(row, col)) return -1;
    int tally = Tally();
    const int at = Index(row, col);
    const unsigned empty = (Rule() == 0 ? AvanceAt<0>(at, tally) : AvanceAt<1>(at, tally)) & 0xFFU;
    SetTally(tally);
    return empty != 0 ? std::countr_zero(empty) : -1;
}

// The counterpart of Avance, called once a cell has been emptied, writing the rule's change back
// to the tally.
void Engine::Recule(int row, int col) {
    if (!OnBoard(row, col)) return;
    int tally = Tally();
    if (Rule() == 0)
        ReculeAt<0>(Index(row, col), tally);
    else
        ReculeAt<1>(Index(row, col), tally);
    SetTally(tally);
}

// The first number may go on any empty cell. Each later one needs the head to hold nombre_, a
// board that is not full, and an empty neighbour of the head.
MoveOutcome Engine::PlayCell(int row, int col) {
    if (!OnBoard(row, col) || Carre(row, col) != 0) return MoveOutcome::Refused;
    if (nombre_ != 0) {
        if (!HeadHoldsNombre() || nombre_ >= nbCases_) return MoveOutcome::Refused;
        const int d = DirPrise(cl_, cc_, row, col);
        if (d < 0) return MoveOutcome::Refused;
        // The direction from number n to n+1 is stored at index n. For example, if the head holds
        // 5 and the click is in direction 2, then dirNbre_[5] = 2 and the cell gets 6.
        dirNbre_[static_cast<std::size_t>(nombre_)] = static_cast<std::int16_t>(d);
    }
    EndReplay();
    cl_ = static_cast<std::int16_t>(row);
    cc_ = static_cast<std::int16_t>(col);
    ++nombre_;
    SetCarre(row, col, nombre_);
    const bool full = nombre_ == nbCases_;
    // Avance is run on the new cell both to update the tally and to learn whether any move remains
    // from it.
    const bool moveLeft = Avance(row, col) >= 0;
    coulCase_ = HeadColour(full, moveLeft);
    if (full) return MoveOutcome::Complete;
    return moveLeft ? MoveOutcome::Placed : MoveOutcome::DeadEnd;
}

ClickOutcome Engine::ClickCell(int row, int col, bool magic) {
    if (!OnBoard(row, col)) return ClickOutcome::Refused;
    const int number = Carre(row, col);
    // A magic click on the last number, or above it, asks for hints. A click on an earlier number
    // takes the path back to that number.
    if (magic && number > 0) {
        if (number >= nombre_) return ClickOutcome::HintsAsked;
        UndoToNumber(row, col);
        return ClickOutcome::TakenBack;
    }
    const bool first = nombre_ == 0;
    const MoveOutcome move = PlayCell(row, col);
    if (move == MoveOutcome::Refused) return ClickOutcome::Refused;
    if (first) dirNbre_[0] = 0;
    return move == MoveOutcome::Complete  ? ClickOutcome::Complete
           : move == MoveOutcome::DeadEnd ? ClickOutcome::DeadEnd
                                          : ClickOutcome::Placed;
}

// The clicked cell becomes the head. Each pass follows dirNbre_[n], clears that entry, empties
// cell n+1 and lowers nombre_. For example, clicking 3 with nombre_ 6 empties 4, 5 and 6 and
// leaves nombre_ at 3 with dirNbre_[3] cleared.
bool Engine::UndoToNumber(int row, int col) {
    if (!OnBoard(row, col)) return false;
    const int number = Carre(row, col);
    if (number < 1 || number >= nombre_) return false;
    EndReplay();
    cl_ = static_cast<std::int16_t>(row);
    cc_ = static_cast<std::int16_t>(col);
    // Walk forward along the path from the clicked number, emptying each later number.
    int n = number;
    int r = row;
    int c = col;
    bool whole = true;
    while (number < nombre_) {
        --nombre_;
        const int d = dirNbre_[static_cast<std::size_t>(n)];
        dirNbre_[static_cast<std::size_t>(n)] = -1;
        if (d < 0 || d >= kDirections) {
            whole = false;
            break;
        }
        r += static_cast<int>(DL(d));
        c += static_cast<int>(DC(d));
        // The stored direction must land on exactly n+1, otherwise the path counts as broken.
        if (!OnBoard(r, c) || Carre(r, c) != n + 1) {
            whole = false;
            break;
        }
        n = Carre(r, c);
        SetCarre(r, c, 0);
        Recule(r, c);
    }
    if (!whole) {
        // A broken path: every number above the clicked one goes, and the counts are rebuilt.
        nombre_ = static_cast<std::int16_t>(number);
        InitCarre(false);
        CptNbreDir();
    }
    coulCase_ = kHeadFree;
    return true;
}

// Returns the internal-error reports gathered on the way. The move is taken back even when a
// report was raised, unless no cell holds the last number.
std::vector<std::string> Engine::TakeBackLast() {
    std::vector<std::string> reports;
    if (nombre_ < 1) return reports;
    const auto whereIs = [](int n) {
        return InternalErrorReport("EditRevenir, where is " + std::to_string(n) + " ?");
    };
    if (!EndReplayChecked()) reports.push_back(whereIs(nbCases_));
    coulCase_ = kHeadFree;
    if (!HeadHoldsNombre()) {
        reports.push_back(whereIs(nombre_));
        // Emptying whatever cell the head points at would cut the path (or write outside the board):
        // take back the cell that really holds the last number, or nothing.
        TrouveNbre(nombre_);
        if (!HeadHoldsNombre()) return reports;
    }

    SetCarre(cl_, cc_, 0);
    Recule(cl_, cc_);
    --nombre_;
    // Taking back the number 1 leaves the board with no head.
    if (nombre_ == 0) {
        cl_ = kNoCell;
        cc_ = kNoCell;
    } else {
        // The new head is found by stepping back along the direction stored for its number. For
        // example, if the head holds 7 and dirNbre_[6] = d, the cell at head − d must hold 6.
        // Otherwise the board is searched for it.
        const int u = dirNbre_[static_cast<std::size_t>(nombre_)];
        const bool linkSound = u >= 0 && u < kDirections &&
                               OnBoard(cl_ - static_cast<int>(DL(u)), cc_ - static_cast<int>(DC(u))) &&
                               Carre(cl_ - static_cast<int>(DL(u)), cc_ - static_cast<int>(DC(u))) == nombre_;
        if (linkSound) {
            cl_ = static_cast<std::int16_t>(cl_ - DL(u));
            cc_ = static_cast<std::int16_t>(cc_ - DC(u));
        } else {
            TrouveNbre(nombre_);
        }
    }
    // The new last number has no outgoing direction yet. On an empty board this clears
    // dirNbre_[0].
    dirNbre_[static_cast<std::size_t>(nombre_)] = -1;
    return reports;
}

// Works only on a full board. affEnCours_ is the number being shown, and the head moves with it.
// Forward steps wrap from nbCases_ to 1, and backward steps from 1 to nbCases_, by searching the
// board. For example, with 64 cells, a forward step from 64 shows 1.
std::vector<std::string> Engine::ReplayStep(bool back) {
    std::vector<std::string> reports;
    if (nbCases_ == 0 || nombre_ != nbCases_) return reports;
    const auto whereIs = [](int n) {
        return InternalErrorReport("KeyDown, where is " + std::to_string(n) + " ?");
    };
    // An out-of-range shown number restarts the replay on the last one.
    if (affEnCours_ < 1 || affEnCours_ > nbCases_) {
        // The replay starts on the last number, which is the head.
        affEnCours_ = static_cast<std::int16_t>(nbCases_);
        if (!HeadHolds(nbCases_)) reports.push_back(whereIs(nbCases_));
    }
    int shown = affEnCours_;
    bool found = true;
    // A path that does not lead on from the head: the number is looked for on the board instead.
    const auto moveBy = [&](int d, int sign) {
        if (d < 0 || d >= kDirections || !OnBoard(cl_, cc_)) {
            TrouveNbre(shown);
            return;
        }
        cl_ = static_cast<std::int16_t>(cl_ + sign * DL(d));
        cc_ = static_cast<std::int16_t>(cc_ + sign * DC(d));
    };
    if (!back) {
        // The direction is read before the increment, since it leads from the shown number to the
        // next one.
        const int d = dirNbre_[static_cast<std::size_t>(shown)];
        ++shown;
        if (shown == nbCases_ + 1) {
            shown = 1;
            found = TrouveNbre(1);
        } else {
            moveBy(d, 1);
        }
    } else {
        --shown;
        if (shown == 0) {
            shown = nbCases_;
            found = TrouveNbre(nbCases_);
        } else {
            // Going back subtracts the direction stored at the new, lower number.
            moveBy(dirNbre_[static_cast<std::size_t>(shown)], -1);
        }
    }
    coulCase_ = shown == nbCases_ ? kHeadComplete : kHeadFree;
    affEnCours_ = static_cast<std::int16_t>(shown);
    if (!found) reports.push_back(whereIs(shown));
    return reports;
}

// Marks that no whole-board search is under way and zeroes its solution count.
void Engine::AbandonWholeBoardSearch() {
    caseDepart_ = kNoWholeBoardSearch;
    nbSol_ = 0;
}

} // namespace engine
