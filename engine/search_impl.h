// The search step Algorithme, its exit-count updates and the magic-key test; included by engine.h.
// The step runs tens of millions of times per second: each neighbour update is a few table lookups on one
// state word, with no branch that depends on the board.
#pragma once

#include "engine/engine.h"
#include "engine/texts.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace detail {

// Indexed by a state word (masked to 0..127). An empty cell whose count falls to 1 becomes a dead-end cell
// (+1 NbTerm); one whose count falls to 0 becomes isolated (+256 - 1). Recule subtracts the same values,
// indexed by the count before it rises.
inline constexpr std::array<std::int16_t, 128> kCountFallTally = [] {
    std::array<std::int16_t, 128> table{};
    table[0] = 255;
    table[1] = 1;
    return table;
}();
// What a filled or emptied cell itself leaves or joins, by its own exit count.
inline constexpr std::array<std::int16_t, 128> kOwnTally = [] {
    std::array<std::int16_t, 128> table{};
    table[0] = 256;
    table[1] = 1;
    return table;
}();
// Bit 0: an empty cell of the board; bit 1: a dead-end cell (empty, one exit).
inline constexpr std::array<std::uint8_t, 128> kExitFlags = [] {
    std::array<std::uint8_t, 128> table{};
    for (std::size_t s = 0; s < 32; ++s) table[s] = 1;
    table[1] = 3;
    return table;
}();
// The targets the pruning allows: any empty cell, or only dead-end cells once there are two of them.
inline constexpr std::array<std::uint8_t, 128> kAnyEmpty = [] {
    std::array<std::uint8_t, 128> table{};
    for (std::size_t s = 0; s < 32; ++s) table[s] = 1;
    return table;
}();
inline constexpr std::array<std::uint8_t, 128> kDeadEndOnly = [] {
    std::array<std::uint8_t, 128> table{};
    table[1] = 1;
    return table;
}();

} // namespace detail

template <SearchHost Host> bool Engine::TouchMagic_P(Host& host) {
    const unsigned keys = host.modifierKeys();
    const int setting = host.magicKeySetting();
    if (setting == 0) return (keys & kShiftKey) != 0;
    if (setting == 2) return (keys & kAltKey) != 0;
    if (setting != 1) [[unlikely]]
        ReportBadMagicKey(host);
    return (keys & kControlKey) != 0 || host.rightClickFlag();
}

// Only a hand-edited preferences file gets here: said once, and the key then behaves as Control.
template <SearchHost Host> [[gnu::noinline, gnu::cold]] void Engine::ReportBadMagicKey(Host& host) {
    if (!magicReported_.exchange(true)) {
        host.internalError(InternalErrorReport("TouchMagic, should be Shift or Alt (Option) or Control !"));
    }
}

template <int Rule> Engine::Exits Engine::AvanceAt(int at, int& tally) {
    constexpr std::array<int, kDirections> kOffsets = Offsets<Rule>();
    tally -=
        detail::kOwnTally[static_cast<std::size_t>(state_[static_cast<std::size_t>(at)] & (kFilled - 1))];
    unsigned flags = 0; // two bits per direction, from kExitFlags
    for (std::size_t d = 0; d < kDirections; ++d) {
        const std::size_t n = static_cast<std::size_t>(at + kOffsets[d]);
        const int state = state_[n] - 1;
        state_[n] = static_cast<std::int16_t>(state);
        const std::size_t key = static_cast<std::size_t>(state & kStateMask);
        tally += detail::kCountFallTally[key];
        flags |= static_cast<unsigned>(detail::kExitFlags[key]) << (2 * d);
    }
    // A dead-end bit never comes without its empty bit, so the lowest set bit is an empty direction's.
    const unsigned deadEnds = flags & 0xAAAAU;
    return {flags != 0 ? std::countr_zero(flags) / 2 : -1,
            deadEnds != 0 ? static_cast<unsigned>(std::countr_zero(deadEnds) / 2) : kNoDeadEnd};
}

template <int Rule> void Engine::ReculeAt(int at, int& tally) {
    constexpr std::array<int, kDirections> kOffsets = Offsets<Rule>();
    tally += detail::kOwnTally[static_cast<std::size_t>(state_[static_cast<std::size_t>(at)] & kStateMask)];
    for (std::size_t d = 0; d < kDirections; ++d) {
        const std::size_t n = static_cast<std::size_t>(at + kOffsets[d]);
        const int state = state_[n];
        tally -= detail::kCountFallTally[static_cast<std::size_t>(state & kStateMask)];
        state_[n] = static_cast<std::int16_t>(state + 1);
    }
}

template <int Rule> int Engine::DirPossibleAt(int at, int dir, int tally) const {
    constexpr std::array<int, kDirections> kOffsets = Offsets<Rule>();
    if (tally >= 3) return -1; // an isolated cell, or three dead-end cells
    const std::uint8_t* allows = tally == 2 ? detail::kDeadEndOnly.data() : detail::kAnyEmpty.data();
    unsigned allowed = 0;
    for (std::size_t d = 0; d < kDirections; ++d) {
        const std::size_t t = static_cast<std::size_t>(at + kOffsets[d]);
        allowed |= static_cast<unsigned>(allows[state_[t] & kStateMask]) << d;
    }
    allowed &= 0xFFU << dir;
    return allowed != 0 ? std::countr_zero(allowed) : -1;
}

template <SearchHost Host> SearchResult Engine::Algorithme(int floor, int dir, Host& host) {
    if (!SearchCanStart(floor, dir)) return SearchResult::Stopped;
    return SoundSearch(floor, dir, host);
}

template <SearchHost Host> SearchResult Engine::SoundSearch(int floor, int dir, Host& host) {
    return Rule() == 0 ? Walk<0>(floor, dir, host) : Walk<1>(floor, dir, host);
}

template <int Rule, SearchHost Host> SearchResult Engine::Walk(int floor, int dir, Host& host) {
    constexpr std::array<int, kDirections> kOffsets = Offsets<Rule>();
    const std::int64_t deadline = host.ticks() + host.tpsCalcul();
    // The walk keeps the head, the number and the counters in locals and publishes them to the fields
    // before the window sees the board and on return.
    const int nbCases = nbCases_;
    int nombre = Nombre;
    int at = Index(CL, CC);
    int tally = Tally();
    int untilClock = kDeadlineCheckInterval;
    std::uint64_t steps = 0;
    const auto publish = [&] {
        DirNbre[static_cast<std::size_t>(nombre)] = static_cast<std::int16_t>(dir);
        Nombre = static_cast<std::int16_t>(nombre);
        CL = static_cast<std::int16_t>(at / kStride - kPad);
        CC = static_cast<std::int16_t>(at % kStride - kPad);
        SetTally(tally);
    };

    SearchResult result;
    for (;;) {
        DirNbre[static_cast<std::size_t>(nombre)] = static_cast<std::int16_t>(dir);
        if (dir >= 0) {
            at += kOffsets[static_cast<std::size_t>(dir)];
            ++nombre;
            grid_[static_cast<std::size_t>(at)] = static_cast<std::int16_t>(nombre);
            state_[static_cast<std::size_t>(at)] =
                static_cast<std::int16_t>(state_[static_cast<std::size_t>(at)] + kFilled);
            const Exits exits = AvanceAt<Rule>(at, tally);
            ++steps;
            dir = exits.lowest;
            if (nombre == nbCases) {
                result = SearchResult::Full;
                break;
            }
            // The pruned choice from the lowest empty direction, from what Avance has just seen. With one
            // empty cell left that cell is isolated by definition, so it is taken without pruning.
            if (dir >= 0 && nombre < nbCases - 1) {
                if (tally >= 3)
                    dir = -1;
                else if (tally == 2)
                    dir = exits.deadEnd == kNoDeadEnd ? -1 : static_cast<int>(exits.deadEnd);
            }
        } else if (nombre == floor) {
            result = SearchResult::Blocked;
            break;
        } else {
            grid_[static_cast<std::size_t>(at)] = 0;
            state_[static_cast<std::size_t>(at)] =
                static_cast<std::int16_t>(state_[static_cast<std::size_t>(at)] - kFilled);
            ReculeAt<Rule>(at, tally);
            --nombre;
            const int abandoned = DirNbre[static_cast<std::size_t>(nombre)];
            at -= kOffsets[static_cast<std::size_t>(abandoned)];
            ++steps;
            dir = DirPossibleAt<Rule>(at, abandoned + 1, tally);
        }

        if (RechEnCours.load(std::memory_order_relaxed)) {
            if (ThrAutRecNbre < nombre || TouchMagic_P(host)) {
                publish();
                ThrAutRecNbre = static_cast<std::int16_t>(nombre);
                CoulCase =
                    (state_[static_cast<std::size_t>(at)] & (kFilled - 1)) != 0 ? kHeadFree : kHeadBlocked;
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
