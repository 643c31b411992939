// The solver thread's body: position search, whole-board search and its resumption; included by engine.h.
#pragma once

#include "engine/engine.h"
#include "engine/texts.h"

#include <algorithm>
#include <string>

namespace engine {

template <SearchHost Host> SolverOutcome Engine::ThreadAutoCherch_Run(Host& host) {
    SolverOutcome outcome;
    host.sleepMs(10);
    const bool magicAtStart = TouchMagic_P(host);
    const Cell* startCells = maxLC_ == 9 ? kStartCells10.data() : kStartCells6.data();
    const int lastEntry =
        (maxLC_ == 9 ? static_cast<int>(kStartCells10.size()) : static_cast<int>(kStartCells6.size())) - 1;
    const auto showCount = [&] {
        host.solutionCountChanged(GroupedNumber(NbSol));
        host.sleepMs(10);
    };
    const auto placeStartCell = [&] {
        const Cell cell = startCells[CaseDepart];
        CL = static_cast<std::int16_t>(cell.row);
        CC = static_cast<std::int16_t>(cell.col);
        SetCarre(CL, CC, Nombre);
        return Avance(CL, CC);
    };

    int floor = 1;
    int dir = -1;
    bool canSearch = mode_ >= 0;
    if (canSearch && Nombre != 0) {
        const bool countOk = TrouveNbre(Nombre);
        const bool headFound = CL != kNoCell && CC != kNoCell;
        const auto whereIs = InternalErrorReport("AutoCherche, where is " + std::to_string(Nombre) + " ?");
        if (!countOk || !headFound) host.internalError(whereIs);
        if (!headFound) {
            canSearch = false; // nothing to search from; the cell (-20, -20) is never used
        } else if (CaseDepart == kNoWholeBoardSearch) {
            dir = Nombre == nbCases_ - 1 ? DirSuivante(CL, CC, 0) : DirPossible(CL, CC, 0);
            floor = magicAtStart || Nombre == nbCases_ ? 1 : Nombre;
        } else {
            dir = ResumeDirection(DirNbre[static_cast<std::size_t>(Nombre)]);
            showCount();
        }
        if (canSearch && !SearchCanStart(floor, dir)) {
            if (countOk) host.internalError(whereIs);
            canSearch = false;
        }
    } else if (canSearch) {
        CaseDepart = 0;
        DirNbre[0] = 0;
        Nombre = 1;
        dir = placeStartCell();
        showCount();
    }

    host.sleepMs(10);
    ThrAutRecNbre = static_cast<std::int16_t>(floor);
    // Only this loop changes the board from here on, so what a search learnt of the path serves the next.
    AllowedByNumber allowed;
    allowed.fill(kUnknown);
    const std::int64_t start = host.ticks();
    if (!canSearch) RechEnCours = false;
    while (RechEnCours.load()) {
        // Checked once above; every later start is a full board or a fresh start cell.
        const SearchResult result = SoundSearch(floor, dir, allowed, host);
        outcome.last = result;
        if (result == SearchResult::Blocked) {
            if (CaseDepart < 0 || CaseDepart >= lastEntry) {
                CaseDepart = kNoWholeBoardSearch;
                RechEnCours = false;
            } else {
                SetCarre(CL, CC, 0);
                Recule(CL, CC);
                ++CaseDepart;
                dir = placeStartCell();
                allowed.fill(kUnknown);
            }
        } else if (result == SearchResult::Full) {
            if (CaseDepart == kNoWholeBoardSearch) {
                RechEnCours = false;
            } else {
                // Counted from every start cell, the last one's included; the search goes on to the next.
                ThrAutRecNbre = static_cast<std::int16_t>(nbCases_);
                ++NbSol;
                showCount();
                CoulCase = kHeadComplete;
                host.showPosition(std::min(host.aide(), 2));
                host.playChime(true);
                dir = -1;
            }
        }
    }

    if (canSearch) {
        if (CNbDir(CL, CC) != 0) {
            CoulCase = kHeadFree;
        } else if (Nombre == nbCases_) {
            host.playChime(false);
            CoulCase = kHeadComplete;
            outcome.positionSolved = CaseDepart == kNoWholeBoardSearch;
        } else {
            CoulCase = kHeadBlocked;
        }
    }
    host.showPosition(std::min(host.aide(), 2));
    outcome.elapsedText = ElapsedTimeText(host.ticks() - start);
    return outcome;
}

} // namespace engine
