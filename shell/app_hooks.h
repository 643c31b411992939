// What the application object needs from the saved-game, preferences, About and update layers,
// which the shell wires in. An empty hook is filled with the shell's stand-in.
#pragma once

#include "utilities/file_item.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace shell {

struct AppHooks {
    // The unsaved-game prompt; true = the pending action is dropped. Stand-in: asks nothing, false.
    std::function<bool(bool ask)> DiagSiPartEnCours;
    // The work of the new, load and save commands once their item is found enabled. Stand-ins: a new
    // empty board in the current mode; load and save do nothing.
    std::function<void()> NouvellePartie;
    std::function<void()> ChargerPartie;
    std::function<void()> SauverPartie;
    // A document opened from the desktop, or none for the one held during start-up.
    // Stand-in: ignores it.
    std::function<void(const std::optional<Fncts::FileItem>& item)> EvOpDoc;
    // Reads a saved-game file into the game window (the auto-save restore at opening) and writes the
    // window's game to one (the auto-save at close). Stand-ins: no file read or written, false.
    std::function<bool(const QString& path)> ReadGameFile;
    std::function<bool(const QString& path)> WriteGameFile;
    // Reads the preferences file into the settings record; returns the load code. Stand-in: gives
    // the settings their defaults, reads no file, 1.
    std::function<std::int8_t()> PrefsCharger;
    // Writes the preferences file. Stand-in: writes nothing.
    std::function<void()> PrefsSauver;
    // The preferences window's visibility and its change. Stand-in: a remembered flag.
    std::function<bool()> PrefsShown;
    std::function<void(bool shown)> SetPrefsShown;
    // Shows the About window modally, plain or as the donation reminder. Stand-in: nothing.
    std::function<void(bool donationReminder)> ShowAbout;
    // Sends the version-file request. Stand-in: nothing.
    std::function<void()> SendUpdateRequest;
};

} // namespace shell
