// The search step Algorithme and the magic-key test; included by engine.h.
#pragma once

#include "engine/engine.h"
#include "engine/texts.h"

#include <algorithm>

namespace engine {

template <SearchHost Host> bool Engine::TouchMagic_P(Host& host) {
    const unsigned keys = host.modifierKeys();
    switch (host.magicKeySetting()) {
    case 0:
        return (keys & kShiftKey) != 0;
    case 1:
        break;
    case 2:
        return (keys & kAltKey) != 0;
    default:
        // Only a hand-edited preferences file gets here; say so once and behave as with Control.
        if (!magicReported_.load(std::memory_order_relaxed) && !magicReported_.exchange(true)) {
            host.internalError(
                InternalErrorReport("TouchMagic, should be Shift or Alt (Option) or Control !"));
        }
        break;
    }
    return (keys & kControlKey) != 0 || host.rightClickFlag();
}

template <SearchHost Host> SearchResult Engine::Algorithme(int floor, int dir, Host& host) {
    if (!SearchCanStart(floor, dir)) return SearchResult::Stopped;
    const std::int64_t deadline = host.ticks() + host.tpsCalcul();

    // The walk keeps the head, the number and the two counters in locals and publishes them to the fields
    // before the window sees the board and on return.
    const int nbCases = nbCases_;
    int nombre = Nombre;
    int at = Index(CL, CC);
    int term = NbTerm;
    int isolated = NbIsolee;
    int untilClock = kDeadlineCheckInterval;
    std::uint64_t steps = 0;
    const auto publish = [&] {
        DirNbre[static_cast<std::size_t>(nombre)] = static_cast<std::int16_t>(dir);
        Nombre = static_cast<std::int16_t>(nombre);
        CL = static_cast<std::int16_t>(at / kStride - kPad);
        CC = static_cast<std::int16_t>(at % kStride - kPad);
        NbTerm = static_cast<std::int16_t>(term);
        NbIsolee = static_cast<std::int16_t>(isolated);
    };

    SearchResult result;
    for (;;) {
        DirNbre[static_cast<std::size_t>(nombre)] = static_cast<std::int16_t>(dir);
        if (dir >= 0) {
            at += offset_[static_cast<std::size_t>(dir)];
            ++nombre;
            grid_[static_cast<std::size_t>(at)] = static_cast<std::int16_t>(nombre);
            const int next = AvanceAt(at, term, isolated);
            ++steps;
            dir = next;
            if (nombre == nbCases) {
                result = SearchResult::Full;
                break;
            }
            // With one empty cell left it is isolated by definition, so the pruning would refuse it.
            if (next >= 0 && nombre < nbCases - 1) dir = DirPossibleAt(at, next, term, isolated);
        } else if (nombre == floor) {
            result = SearchResult::Blocked;
            break;
        } else {
            grid_[static_cast<std::size_t>(at)] = 0;
            ReculeAt(at, term, isolated);
            --nombre;
            const int abandoned = DirNbre[static_cast<std::size_t>(nombre)];
            at -= offset_[static_cast<std::size_t>(abandoned)];
            ++steps;
            dir = DirPossibleAt(at, abandoned + 1, term, isolated);
        }

        if (RechEnCours.load(std::memory_order_relaxed)) {
            if (ThrAutRecNbre < nombre || TouchMagic_P(host)) {
                publish();
                ThrAutRecNbre = static_cast<std::int16_t>(nombre);
                CoulCase = cnb_[static_cast<std::size_t>(at)] != 0 ? kHeadFree : kHeadBlocked;
                host.showPosition(std::min(host.aide(), 2));
            }
            if (!RechEnCours.load(std::memory_order_relaxed)) {
                result = SearchResult::Stopped;
                break;
            }
        } else if (ThrAffParam.load(std::memory_order_relaxed) == -1) {
            result = SearchResult::Stopped;
            break;
        } else if (--untilClock == 0) {
            untilClock = kDeadlineCheckInterval;
            if (host.ticks() > deadline) {
                result = SearchResult::Stopped;
                break;
            }
        }
    }
    publish();
    stepCount_ += steps;
    return result;
}

} // namespace engine
