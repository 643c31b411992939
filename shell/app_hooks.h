// What the application object needs from the saved-game, preferences, About and update layers,
// which the shell wires in (shell::Program fills every hook). An empty hook does nothing: it reads
// and writes no file, asks and shows nothing, and gives false (the load code of a missing
// preferences file, 1, for PrefsCharger, with the settings left as they are).
#pragma once

#include "utilities/file_item.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace shell {

struct AppHooks {
    // The unsaved-game prompt; true = the pending action is dropped.
    std::function<bool(bool ask)> DiagSiPartEnCours;
    // The work of the new, load and save commands once their item is found enabled.
    std::function<void()> NouvellePartie;
    std::function<void()> ChargerPartie;
    std::function<void()> SauverPartie;
    // A document opened from the desktop, or none for the one held during start-up.
    std::function<void(const std::optional<Fncts::FileItem>& item)> EvOpDoc;
    // Reads a saved-game file into the game window (the auto-save restore at opening) and writes the
    // window's game to one (the auto-save at close).
    std::function<bool(const QString& path)> ReadGameFile;
    std::function<bool(const QString& path)> WriteGameFile;
    // Reads the preferences file into the settings record; returns the load code.
    std::function<std::int8_t()> PrefsCharger;
    // Writes the preferences file.
    std::function<void()> PrefsSauver;
    // The preferences window's visibility and its change.
    std::function<bool()> PrefsShown;
    std::function<void(bool shown)> SetPrefsShown;
    // Shows the About window modally, plain or as the donation reminder.
    std::function<void(bool donationReminder)> ShowAbout;
    // Sends the version-file request.
    std::function<void()> SendUpdateRequest;
};

} // namespace shell
