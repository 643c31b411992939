// What the window does for a hook that the shell leaves empty, until the preferences, saved-game and
// About layers fill it: the preferences reader's defaults (with auto-save off), and no file, prompt,
// About window or update request.
#pragma once

#include "main_window/win_main.h"

// Every empty hook of `hooks` gets its stand-in; the others are kept.
WinMainHooks WithStandIns(WinMainHooks hooks, Settings& app);

// The settings the preferences reader gives when there is no preferences file, except that auto-save
// stays off. Returns the load code of a missing file, 1.
std::int8_t PreferenceDefaults(Settings& app);
