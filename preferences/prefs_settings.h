// A preferences record given to the settings record and taken from it, and the settings a missing
// file gives; each key of kPrefsKeys names the setting it goes to and comes from.
#pragma once

#include "preferences/prefs_record.h"

struct Settings;

namespace prefs {

// Every setting the record holds. A record with no launch date or no saved-game text leaves
// DateDerLaunch or FichPartie as they are.
void StoreRecord(const PrefsRecord& record, Settings& app);

// The record the writer writes for these settings: this launch's date, the saved-game file's path
// while it exists (else an empty text), and every other setting as it is. The windows' values
// (AffPref, FenetreJeu, FenetrePref) keep their defaults, for the caller to take from the windows.
PrefsRecord RecordOfSettings(const Settings& app);

// The settings of a missing preferences file: those of a fresh record, and this launch's date
// (DateDuJour) as the previous launch's, so that no silent update check is due.
void ApplyDefaults(Settings& app);

} // namespace prefs
