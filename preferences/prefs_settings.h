// A preferences record given to the settings record, and the settings a missing file gives.
#pragma once

#include "preferences/prefs_record.h"

struct Settings;

namespace prefs {

// Every setting the record holds. A record with no launch date or no saved-game text leaves
// DateDerLaunch or FichPartie as they are.
void StoreRecord(const PrefsRecord& record, Settings& app);

// The settings of a missing preferences file: those of a fresh record, and this launch's date
// (DateDuJour) as the previous launch's, so that no silent update check is due.
void ApplyDefaults(Settings& app);

} // namespace prefs
