// The preferences file's keys and the record of what one file holds.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace prefs {

// The file in the application-data folder.
inline const QString kPrefsFileName = QStringLiteral("Tessarune Prefs.txt");
// Between a key and its value; only the first occurrence in a line separates them.
inline constexpr std::string_view kSeparator = " :@: ";

// The keys in the order the writer writes them.
enum class Key {
    DateLaunch,
    DejaDonne,
    AutoCheckUpdt,
    PartieEnCours,
    AffPref,
    TpsCalcul,
    AffNbDir,
    VolSons,
    Transp,
    Aide,
    SauvPart,
    DiagAlert,
    N_Magic,
    FenetreJeu,
    FenetrePref,
};
inline constexpr std::array<std::string_view, 15> kKeys{
    "Date Launch",
    "Deja Envoye Don 02",
    "Auto Check Update",
    "Partie en cours",
    "AffPref",
    "TpsCalcul",
    "AffNbDir",
    "Vol",
    "Transp",
    "Aide",
    "OuvPart",
    "DiagAlert",
    "TouchMagic",
    "Fenetre Jeu",
    "Fenetre Pref",
};

// A window's place and size. The file keeps all four; the reader takes back only left and top,
// and (-1, -1) stands for no saved place.
struct WindowBounds {
    int left = -1;
    int top = -1;
    int width = 0;
    int height = 0;

    bool operator==(const WindowBounds&) const = default;
};

// What one preferences file holds. A default-constructed record holds the reader's defaults, so
// parsing a file is applying its lines to a fresh record.
struct PrefsRecord {
    // The writer's launch date; the reader's is none when no line held a date-time.
    std::optional<QDateTime> DateLaunch;
    bool DejaDonne = false;
    bool AutoCheckUpdt = false;
    // The saved-game file as an absolute path text; none when the file has no such line.
    std::optional<QString> PartieEnCours;
    // The writer: the preferences window is visible. The reader: the last "AffPref" line said so.
    bool AffPref = false;
    // Reader only: how many "AffPref" lines said "True" (each adds 2 to the load code).
    int AffPrefTrueLines = 0;
    std::uint16_t TpsCalcul = 60;
    bool AffNbDir = false;
    std::uint8_t VolSons = 60;
    std::uint8_t Transp = 195;
    std::uint8_t Aide = 1;
    bool SauvPart = true;
    bool DiagAlert = true;
    std::int16_t N_Magic = 1;
    WindowBounds FenetreJeu;
    WindowBounds FenetrePref;

    bool operator==(const PrefsRecord&) const = default;
};

} // namespace prefs
