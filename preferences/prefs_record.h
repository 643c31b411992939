// The preferences file's keys and the record of what one file holds. One table, kPrefsKeys, says for
// each key its text in the file, the record's field, its default and the settings it is read into and
// written from; the reader, the writer, the record's defaults and the conversions to and from the
// settings all follow it.
#pragma once

#include "utilities/settings.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace prefs {

// The file in the application-data folder.
inline const QString kPrefsFileName = QStringLiteral("Tessarune Prefs.txt");
// Between a key and its value; only the first occurrence in a line separates them.
inline constexpr std::string_view kSeparator = " :@: ";
// A hidden preference: read when a hand-edited file holds it (a Boolean value), never written, and
// so not in the table of keys below.
inline constexpr std::string_view kHelpTagKey = "Afficher HelpTag";

// A window's place and size. The file keeps all four; the reader takes back only left and top,
// and (-1, -1) stands for no saved place.
struct WindowBounds {
    int left = -1;
    int top = -1;
    int width = 0;
    int height = 0;

    bool operator==(const WindowBounds&) const = default;
};

// What one preferences file holds. A default-constructed record holds the table's defaults, so
// parsing a file is applying its lines to a fresh record.
struct PrefsRecord {
    PrefsRecord();

    // The writer's launch date; the reader's is none when no line held a date-time.
    std::optional<QDateTime> DateLaunch;
    bool DejaDonne{};
    bool AutoCheckUpdt{};
    // The saved-game file as an absolute path text; none when the file has no such line.
    std::optional<QString> PartieEnCours;
    // The writer: the preferences window is visible. The reader: the last "AffPref" line said so.
    bool AffPref{};
    // Reader only: how many "AffPref" lines said "True" (each adds 2 to the load code).
    int AffPrefTrueLines = 0;
    std::uint16_t TpsCalcul{};
    bool AffNbDir{};
    std::uint8_t VolSons{};
    std::uint8_t Transp{};
    std::uint8_t Aide{};
    bool SauvPart{};
    bool DiagAlert{};
    std::int16_t N_Magic{};
    WindowBounds FenetreJeu;
    WindowBounds FenetrePref;
    // Reader only: the value of the last "Afficher HelpTag" line; none when the file has none.
    std::optional<bool> AfficherHelpTag;

    bool operator==(const PrefsRecord&) const = default;
};

// Stands where a key's value belongs to no setting: the preferences window's visibility and the
// windows' places, which Preferences takes from the windows and gives back to them.
struct WindowValue {};
inline constexpr WindowValue kWindowValue{};

// What the reader does with a value besides keeping it.
enum class ReadRule : std::uint8_t {
    Plain,
    HintLevel,      // a number is kept only when its low 16 bits, signed, are a hint level (0 to 3)
    CountTrueLines, // each line that says "True" adds one to AffPrefTrueLines
};

// One key of the file. How its value is written and read follows from the field's type: a date-time
// ("yyyy-MM-dd HH:mm:ss", local time), a Boolean ("True" / "False"), a path text, a number kept in the
// field's width, or a window's bounds ("left,top,width,height").
template <class Field, class Default, class Stored, class Taken> struct PrefsKey {
    std::string_view text;     // as the file writes it; the reader ignores letter case
    Field PrefsRecord::*field; // where a record keeps the value
    Default fallback;          // the value when no line gives one
    Stored stored;             // the member of Settings a read value goes to, or kWindowValue
    Taken taken;               // the member of Settings the writer writes, or kWindowValue
    ReadRule rule = ReadRule::Plain;
};

// Spelled out for compilers without class template argument deduction for aggregates (clang 14).
template <class Field, class Default, class Stored, class Taken>
PrefsKey(std::string_view, Field PrefsRecord::*, Default, Stored, Taken)
    -> PrefsKey<Field, Default, Stored, Taken>;
template <class Field, class Default, class Stored, class Taken>
PrefsKey(std::string_view, Field PrefsRecord::*, Default, Stored, Taken, ReadRule)
    -> PrefsKey<Field, Default, Stored, Taken>;

// Every key, in the order the writer writes them. The launch date is the one key read into another
// setting than the one written: today's launch is written, and read back as the previous launch.
// clang-format off
inline constexpr std::tuple kPrefsKeys{
    //       text                  record field                  default        read into                  written from
    PrefsKey{"Date Launch",        &PrefsRecord::DateLaunch,     std::nullopt,  &Settings::DateDerLaunch,  &Settings::DateDuJour},
    PrefsKey{"Deja Envoye Don 02", &PrefsRecord::DejaDonne,      false,         &Settings::DejaDonne,      &Settings::DejaDonne},
    PrefsKey{"Auto Check Update",  &PrefsRecord::AutoCheckUpdt,  false,         &Settings::AutoCheckUpdt,  &Settings::AutoCheckUpdt},
    PrefsKey{"Partie en cours",    &PrefsRecord::PartieEnCours,  std::nullopt,  &Settings::FichPartie,     &Settings::FichPartie},
    PrefsKey{"AffPref",            &PrefsRecord::AffPref,        false,         kWindowValue,              kWindowValue,
             ReadRule::CountTrueLines},
    PrefsKey{"TpsCalcul",          &PrefsRecord::TpsCalcul,      60,            &Settings::TpsCalcul,      &Settings::TpsCalcul},
    PrefsKey{"AffNbDir",           &PrefsRecord::AffNbDir,       false,         &Settings::AffNbDir,       &Settings::AffNbDir},
    PrefsKey{"Vol",                &PrefsRecord::VolSons,        60,            &Settings::VolSons,        &Settings::VolSons},
    PrefsKey{"Transp",             &PrefsRecord::Transp,         195,           &Settings::Transp,         &Settings::Transp},
    PrefsKey{"Aide",               &PrefsRecord::Aide,           1,             &Settings::Aide,           &Settings::Aide,
             ReadRule::HintLevel},
    PrefsKey{"OuvPart",            &PrefsRecord::SauvPart,       true,          &Settings::SauvPart,       &Settings::SauvPart},
    PrefsKey{"DiagAlert",          &PrefsRecord::DiagAlert,      true,          &Settings::DiagAlert,      &Settings::DiagAlert},
    PrefsKey{"TouchMagic",         &PrefsRecord::N_Magic,        1,             &Settings::N_Magic,        &Settings::N_Magic},
    PrefsKey{"Fenetre Jeu",        &PrefsRecord::FenetreJeu,     WindowBounds{}, kWindowValue,             kWindowValue},
    PrefsKey{"Fenetre Pref",       &PrefsRecord::FenetrePref,    WindowBounds{}, kWindowValue,             kWindowValue},
};
// clang-format on

// Calls visit(key) for every key, in table order.
template <class Visit> void ForEachPrefsKey(Visit&& visit) {
    std::apply([&](const auto&... key) { (visit(key), ...); }, kPrefsKeys);
}

// Calls visit(key) in table order until it returns true; false when it never did.
template <class Visit> bool AnyPrefsKey(Visit&& visit) {
    return std::apply([&](const auto&... key) { return (visit(key) || ...); }, kPrefsKeys);
}

inline PrefsRecord::PrefsRecord() {
    ForEachPrefsKey([this](const auto& key) {
        using Field = std::remove_cvref_t<decltype(this->*key.field)>;
        this->*key.field = static_cast<Field>(key.fallback);
    });
}

} // namespace prefs
