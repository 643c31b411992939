// The solver thread's body: position search, whole-board search and its resumption; included by engine.h.
#pragma once

#include "engine/engine.h"
#include "engine/texts.h"

#include <algorithm>
#include <string>

namespace engine {

template <SearchHost Host> SolverOutcome Engine::ThreadAutoCherch_Run(SearchControl& control, Host& host) {
    SolverOutcome outcome;
    host.sleepMs(10);
    const bool magicAtStart = TouchMagic_P(control, host);
    const Cell* startCells = maxLC_ == 9 ? kStartCells10.data() : kStartCells6.data();
    const int lastEntry =
        (maxLC_ == 9 ? static_cast<int>(kStartCells10.size()) : static_cast<int>(kStartCells6.size())) - 1;
    const auto showCount = [&] {
        host.solutionCountChanged(GroupedNumber(nbSol_));
        host.sleepMs(10);
    };
    const auto placeStartCell = [&] {
        const Cell cell = startCells[caseDepart_];
        cl_ = static_cast<std::int16_t>(cell.row);
        cc_ = static_cast<std::int16_t>(cell.col);
        SetCarre(cl_, cc_, nombre_);
        return Avance(cl_, cc_);
    };

    int floor = 1;
    int dir = -1;
    bool canSearch = mode_ >= 0;
    if (canSearch && nombre_ != 0) {
        const bool countOk = TrouveNbre(nombre_);
        const bool headFound = cl_ != kNoCell && cc_ != kNoCell;
        const auto whereIs = InternalErrorReport("AutoCherche, where is " + std::to_string(nombre_) + " ?");
        if (!countOk || !headFound) host.internalError(whereIs);
        if (!headFound) {
            canSearch = false; // nothing to search from; the cell (-20, -20) is never used
        } else if (caseDepart_ == kNoWholeBoardSearch) {
            dir = nombre_ == nbCases_ - 1 ? DirSuivante(cl_, cc_, 0) : DirPossible(cl_, cc_, 0);
            floor = magicAtStart || nombre_ == nbCases_ ? 1 : nombre_;
        } else {
            dir = ResumeDirection(dirNbre_[static_cast<std::size_t>(nombre_)]);
            showCount();
        }
        if (canSearch && !SearchCanStart(floor, dir)) {
            if (countOk) host.internalError(whereIs);
            canSearch = false;
        }
    } else if (canSearch) {
        caseDepart_ = 0;
        dirNbre_[0] = 0;
        nombre_ = 1;
        dir = placeStartCell();
        showCount();
    }

    host.sleepMs(10);
    control.ThrAutRecNbre = static_cast<std::int16_t>(floor);
    // Only this loop changes the board from here on, so what a search learnt of the path serves the next.
    AllowedByNumber allowed;
    allowed.fill(kUnknown);
    const std::int64_t start = host.ticks();
    if (!canSearch) control.RechEnCours = false;
    while (control.RechEnCours.load()) {
        // Checked once above; every later start is a full board or a fresh start cell.
        const SearchResult result = SoundSearch(floor, dir, allowed, control, host);
        outcome.last = result;
        if (result == SearchResult::Blocked) {
            if (caseDepart_ < 0 || caseDepart_ >= lastEntry) {
                caseDepart_ = kNoWholeBoardSearch;
                control.RechEnCours = false;
            } else {
                SetCarre(cl_, cc_, 0);
                Recule(cl_, cc_);
                ++caseDepart_;
                dir = placeStartCell();
                allowed.fill(kUnknown);
            }
        } else if (result == SearchResult::Full) {
            if (caseDepart_ == kNoWholeBoardSearch) {
                control.RechEnCours = false;
            } else {
                // Counted from every start cell, the last one's included; the search goes on to the next.
                control.ThrAutRecNbre = static_cast<std::int16_t>(nbCases_);
                ++nbSol_;
                showCount();
                coulCase_ = kHeadComplete;
                host.showPosition(std::min(host.aide(), 2));
                host.playChime(true);
                dir = -1;
            }
        }
    }

    if (canSearch) {
        if (CNbDir(cl_, cc_) != 0) {
            coulCase_ = kHeadFree;
        } else if (nombre_ == nbCases_) {
            host.playChime(false);
            coulCase_ = kHeadComplete;
            outcome.positionSolved = caseDepart_ == kNoWholeBoardSearch;
        } else {
            coulCase_ = kHeadBlocked;
        }
    }
    host.showPosition(std::min(host.aide(), 2));
    outcome.elapsedText = ElapsedTimeText(host.ticks() - start);
    return outcome;
}

} // namespace engine
