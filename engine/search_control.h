// What a running search and whoever runs it tell each other, apart from the game itself: the stop and
// display requests the interface thread writes while a worker searches, the solver's depth record and the
// once-only report of a bad magic-key setting. The window owns one and passes it to every search beside
// the host, so that an Engine holds the game alone and can be copied and compared.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

struct SearchControl {
    // RechEnCours: a solver search runs. Set by its launcher; cleared to stop it (Esc, the menu, the
    // close), and by the solver itself when its search ends. Read at every step.
    std::atomic<bool> RechEnCours{false};
    // ThrAffParam: the hint level of the board display that runs, -1 when none does. Setting -1 cancels
    // the display and its look-aheads. Read at every step of a look-ahead.
    std::atomic<std::int16_t> ThrAffParam{-1};
    // ThrAutRecNbre: the deepest number the solver has shown in this search; it shows each new depth at
    // once. The solver's own while it runs (it starts at the search's floor), -1 between searches. Not
    // an atomic: the interface thread writes it only while no solver runs (at the opening, and at the
    // end of the latest search).
    std::int16_t ThrAutRecNbre = -1;
    // Whether an unknown magic-key setting has been reported already: it is reported once.
    std::atomic<bool> MagicReported{false};
};

} // namespace engine
