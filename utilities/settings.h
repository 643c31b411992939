// The settings record of the application object: the user's settings and the state of the run.
#pragma once

#include "utilities/file_item.h"

#include <QDateTime>
#include <atomic>
#include <cstdint>
#include <optional>

// App (in shell/) owns the one instance and hands each window a reference. Every field starts at
// zero, False or none; the preferences reader gives the persistent ones their values while the
// main window opens. The fields that a worker thread reads while the preferences window may change
// them, and ModifPartie, which the solver thread writes, are atomics; the rest belong to the
// interface thread.
struct Settings {
    bool SauvPart{false};                        // auto-save at close, restore at open
    bool DiagAlert{false};                       // ask before unsaved changes are discarded
    std::atomic<std::uint8_t> VolSons{0};        // sound volume 0..100
    std::atomic<std::uint8_t> Aide{0};           // hint level 0..3
    std::atomic<std::uint8_t> Transp{0};         // 255 minus the opacity of the hint marks
    std::atomic<std::uint16_t> TpsCalcul{0};     // ticks allowed to each winning-move search
    std::atomic<bool> ModifPartie{false};        // the game has unsaved changes
    std::optional<Fncts::FileItem> FichPartie{}; // the saved-game file last loaded or saved
    std::atomic<bool> AffNbDir{false};           // show each empty cell's exit count
    std::atomic<std::int16_t> N_Magic{0};        // magic key: 0 Shift, 1 Control, 2 Alt
    bool AutoCheckUpdt{false};                   // daily update check at start-up
    std::optional<QDateTime> DateDuJour{};       // this launch
    std::optional<QDateTime> DateDerLaunch{};    // the previous launch
    bool DejaDonne{false};                       // a donation has been recorded
    bool DrapOkQuit{false};                      // the quit has been validated
    std::int8_t EcrFdpi{0};                      // screen scale factor, 1 or 2
};
