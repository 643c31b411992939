// The solver thread's body: position search, whole-board search and its resumption; included by engine.h.
// The run is its set-up (where the search starts, and whether it can), its loop (searches until the stop,
// handing a whole-board search from one start cell to the next) and its end (the head's colour and the
// last picture).
#pragma once

#include "engine/engine.h"
#include "engine/texts.h"

#include <algorithm>
#include <string>

namespace engine {

template <SearchHost Host> SolverOutcome Engine::ThreadAutoCherch_Run(SearchControl& control, Host& host) {
    EndReplay(); // a search ends a replay
    const SolverStart start = SolverSetUp(control, host);
    const std::int64_t began = host.ticks();
    SolverOutcome outcome;
    outcome.last = SolverLoop(start, control, host);
    outcome.positionSolved = SolverEnd(start.canSearch, host);
    outcome.elapsedText = ElapsedTimeText(host.ticks() - began);
    return outcome;
}

template <SearchHost Host> Engine::SolverStart Engine::SolverSetUp(SearchControl& control, Host& host) {
    host.sleepMs(10);
    const bool magicAtStart = TouchMagic_P(control, host);
    SolverStart start{mode_ >= 0, 1, -1};
    if (start.canSearch && nombre_ != 0) {
        const bool countOk = TrouveNbre(nombre_);
        const bool headFound = cl_ != kNoCell && cc_ != kNoCell;
        const auto whereIs = InternalErrorReport("AutoCherche, where is " + std::to_string(nombre_) + " ?");
        if (!countOk || !headFound) host.internalError(whereIs);
        if (!headFound) {
            start.canSearch = false; // nothing to search from; the cell (-20, -20) is never used
        } else if (caseDepart_ == kNoWholeBoardSearch) {
            start.dir = NextMove(cl_, cc_, 0);
            start.floor = magicAtStart || nombre_ == nbCases_ ? 1 : nombre_;
        } else {
            start.dir = ResumeDirection(dirNbre_[static_cast<std::size_t>(nombre_)]);
            ShowSolutionCount(host);
        }
        if (start.canSearch && !SearchCanStart(start.floor, start.dir)) {
            if (countOk) host.internalError(whereIs);
            start.canSearch = false;
        }
    } else if (start.canSearch) {
        caseDepart_ = 0;
        dirNbre_[0] = 0;
        nombre_ = 1;
        start.dir = PlaceStartCell();
        ShowSolutionCount(host);
    }

    host.sleepMs(10);
    control.ThrAutRecNbre = static_cast<std::int16_t>(start.floor);
    if (!start.canSearch) control.RechEnCours = false;
    return start;
}

template <SearchHost Host>
SearchResult Engine::SolverLoop(const SolverStart& start, SearchControl& control, Host& host) {
    const int lastEntry = static_cast<int>(StartCells().size()) - 1;
    int dir = start.dir;
    SearchResult last = SearchResult::Stopped;
    // Only this loop changes the board from here on, so what a search learnt of the path serves the next.
    AllowedByNumber allowed;
    allowed.fill(kUnknown);
    while (control.RechEnCours.load()) {
        // Checked by the set-up; every later start is a full board or a fresh start cell.
        last = SoundSearch(start.floor, dir, allowed, control, host);
        if (last == SearchResult::Blocked) {
            if (caseDepart_ < 0 || caseDepart_ >= lastEntry) {
                caseDepart_ = kNoWholeBoardSearch;
                control.RechEnCours = false;
            } else {
                SetCarre(cl_, cc_, 0);
                Recule(cl_, cc_);
                ++caseDepart_;
                dir = PlaceStartCell();
                allowed.fill(kUnknown);
            }
        } else if (last == SearchResult::Full) {
            if (caseDepart_ == kNoWholeBoardSearch) {
                control.RechEnCours = false;
            } else {
                // Counted from every start cell, the last one's included; the search goes on to the next.
                control.ThrAutRecNbre = static_cast<std::int16_t>(nbCases_);
                ++nbSol_;
                ShowSolutionCount(host);
                coulCase_ = kHeadComplete;
                ShowSolverPosition(host);
                host.playChime(true);
                dir = -1;
            }
        }
    }
    return last;
}

template <SearchHost Host> bool Engine::SolverEnd(bool searched, Host& host) {
    bool positionSolved = false;
    if (searched) {
        const bool full = nombre_ == nbCases_;
        coulCase_ = HeadColour(full, CNbDir(cl_, cc_) != 0);
        if (full) {
            host.playChime(false);
            positionSolved = caseDepart_ == kNoWholeBoardSearch;
        }
    }
    ShowSolverPosition(host);
    return positionSolved;
}

template <SearchHost Host> void Engine::ShowSolverPosition(Host& host) {
    host.showPosition(std::min(host.aide(), kSolverRedrawLevel));
}

template <SearchHost Host> void Engine::ShowSolutionCount(Host& host) {
    host.solutionCountChanged(GroupedNumber(nbSol_));
    host.sleepMs(10);
}

inline int Engine::PlaceStartCell() {
    const Cell cell = StartCells()[static_cast<std::size_t>(caseDepart_)];
    cl_ = static_cast<std::int16_t>(cell.row);
    cc_ = static_cast<std::int16_t>(cell.col);
    SetCarre(cl_, cc_, nombre_);
    return Avance(cl_, cc_);
}

} // namespace engine
