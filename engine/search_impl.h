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
// Bit 0: an empty cell of the board; bit 8: a dead-end cell (empty, one exit). Shifted by a direction,
// they build the two direction sets of a cell in one pass.
inline constexpr std::array<std::uint16_t, 128> kTargetBits = [] {
    std::array<std::uint16_t, 128> table{};
    for (std::size_t s = 0; s < 32; ++s) table[s] = 1;
    table[1] = 0x101;
    return table;
}();

} // namespace detail

template <SearchHost Host> bool Engine::TouchMagic_P(SearchControl& control, Host& host) {
    const unsigned keys = host.modifierKeys();
    const int setting = host.magicKeySetting();
    if (setting == 0) return (keys & kShiftKey) != 0;
    if (setting == 2) return (keys & kAltKey) != 0;
    if (setting != 1) [[unlikely]] {
        ReportBadMagicKey(control, host);
        return false;
    }
    return (keys & kControlKey) != 0 || host.rightClickFlag();
}

// Only a hand-edited preferences file gets here: no key is the magic key then. Said once per run, not at
// every test: the solver tests at every step, and a box per test would bury the game.
template <SearchHost Host>
[[gnu::noinline, gnu::cold]] void Engine::ReportBadMagicKey(SearchControl& control, Host& host) {
    if (!control.MagicReported.exchange(true)) {
        host.internalError(InternalErrorReport("TouchMagic, should be Shift or Alt (Option) or Control !"));
    }
}

template <int Rule> unsigned Engine::AvanceAt(int at, int& tally) {
    constexpr std::array<int, kDirections> kOffsets = RuleOffsets(Rule);
    tally -=
        detail::kOwnTally[static_cast<std::size_t>(state_[static_cast<std::size_t>(at)] & (kFilled - 1))];
    unsigned targets = 0;
    for (std::size_t d = 0; d < kDirections; ++d) {
        const std::size_t n = static_cast<std::size_t>(at + kOffsets[d]);
        const int state = state_[n] - 1;
        state_[n] = static_cast<std::int16_t>(state);
        const std::size_t key = static_cast<std::size_t>(state & kStateMask);
        tally += detail::kCountFallTally[key];
        targets |= static_cast<unsigned>(detail::kTargetBits[key]) << d;
    }
    return targets;
}

template <int Rule> void Engine::ReculeAt(int at, int& tally) {
    constexpr std::array<int, kDirections> kOffsets = RuleOffsets(Rule);
    tally += detail::kOwnTally[static_cast<std::size_t>(state_[static_cast<std::size_t>(at)] & kStateMask)];
    for (std::size_t d = 0; d < kDirections; ++d) {
        const std::size_t n = static_cast<std::size_t>(at + kOffsets[d]);
        const int state = state_[n];
        tally -= detail::kCountFallTally[static_cast<std::size_t>(state & kStateMask)];
        state_[n] = static_cast<std::int16_t>(state + 1);
    }
}

template <int Rule> unsigned Engine::TargetsAt(int at) const {
    constexpr std::array<int, kDirections> kOffsets = RuleOffsets(Rule);
    unsigned targets = 0;
    for (std::size_t d = 0; d < kDirections; ++d) {
        const std::size_t t = static_cast<std::size_t>(at + kOffsets[d]);
        targets |=
            static_cast<unsigned>(detail::kTargetBits[static_cast<std::size_t>(state_[t] & kStateMask)]) << d;
    }
    return targets;
}

template <SearchHost Host>
SearchResult Engine::Algorithme(int floor, int dir, SearchControl& control, Host& host) {
    if (!SearchCanStart(floor, dir)) return SearchResult::Stopped;
    AllowedByNumber allowed;
    std::fill(allowed.begin() + floor, allowed.begin() + nombre_ + 1, kUnknown);
    return SoundSearch(floor, dir, allowed, control, host);
}

template <SearchHost Host>
SearchResult Engine::SoundSearch(int floor, int dir, AllowedByNumber& allowed, SearchControl& control,
                                 Host& host) {
    return Rule() == 0 ? Walk<0>(floor, dir, allowed, control, host)
                       : Walk<1>(floor, dir, allowed, control, host);
}

template <int Rule, SearchHost Host>
SearchResult Engine::Walk(int floor, int dir, AllowedByNumber& allowed, SearchControl& control, Host& host) {
    constexpr std::array<int, kDirections> kOffsets = RuleOffsets(Rule);
    const std::int64_t deadline = host.ticks() + host.tpsCalcul();
    // The walk keeps the head, the number and the counters in locals and publishes them to the fields
    // before the window sees the board and on return.
    const int nbCases = nbCases_;
    int nombre = nombre_;
    int at = Index(cl_, cc_);
    int tally = Tally();
    int untilClock = kDeadlineCheckInterval;
    std::uint64_t steps = 0;
    const auto publish = [&] {
        dirNbre_[static_cast<std::size_t>(nombre)] = static_cast<std::int16_t>(dir);
        nombre_ = static_cast<std::int16_t>(nombre);
        cl_ = static_cast<std::int16_t>(at / kStride - kPad);
        cc_ = static_cast<std::int16_t>(at % kStride - kPad);
        SetTally(tally);
    };

    SearchResult result;
    for (;;) {
        dirNbre_[static_cast<std::size_t>(nombre)] = static_cast<std::int16_t>(dir);
        if (dir >= 0) {
            at += kOffsets[static_cast<std::size_t>(dir)];
            ++nombre;
            grid_[static_cast<std::size_t>(at)] = static_cast<std::int16_t>(nombre);
            state_[static_cast<std::size_t>(at)] =
                static_cast<std::int16_t>(state_[static_cast<std::size_t>(at)] + kFilled);
            const unsigned targets = AvanceAt<Rule>(at, tally);
            ++steps;
            if (nombre == nbCases) {
                dir = -1;
                result = SearchResult::Full;
                break;
            }
            const unsigned pruned = Allowed(targets, tally);
            allowed[static_cast<std::size_t>(nombre)] = pruned;
            const unsigned choices = OneCellLeft(nombre, nbCases) ? targets & 0xFFU : pruned;
            dir = choices != 0 ? std::countr_zero(choices) : -1;
        } else if (nombre == floor) {
            result = SearchResult::Blocked;
            break;
        } else {
            grid_[static_cast<std::size_t>(at)] = 0;
            state_[static_cast<std::size_t>(at)] =
                static_cast<std::int16_t>(state_[static_cast<std::size_t>(at)] - kFilled);
            ReculeAt<Rule>(at, tally);
            --nombre;
            const int abandoned = dirNbre_[static_cast<std::size_t>(nombre)];
            at -= kOffsets[static_cast<std::size_t>(abandoned)];
            ++steps;
            unsigned& here = allowed[static_cast<std::size_t>(nombre)];
            if (here == kUnknown) here = Allowed(TargetsAt<Rule>(at), tally);
            const unsigned later = here & (0xFEU << abandoned);
            dir = later != 0 ? std::countr_zero(later) : -1;
        }

        if (control.RechEnCours.load(std::memory_order_relaxed)) {
            if (control.ThrAutRecNbre < nombre || TouchMagic_P(control, host)) {
                publish();
                control.ThrAutRecNbre = static_cast<std::int16_t>(nombre);
                // Never a full board here: the walk returns as soon as it fills one.
                coulCase_ = HeadColour(false, (state_[static_cast<std::size_t>(at)] & (kFilled - 1)) != 0);
                ShowSolverPosition(host);
            }
            if (!control.RechEnCours.load(std::memory_order_relaxed)) {
                result = SearchResult::Stopped;
                break;
            }
        } else if (control.ThrAffParam.load(std::memory_order_relaxed) == -1) {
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
