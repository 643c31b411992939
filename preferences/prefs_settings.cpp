#include "preferences/prefs_settings.h"

#include "utilities/path_text.h"
#include "utilities/settings.h"
#include "utilities/text_helpers.h"

namespace prefs {

void StoreRecord(const PrefsRecord& record, Settings& app) {
    if (record.DateLaunch) app.DateDerLaunch = Fncts::MemeDate(record.DateLaunch);
    app.DejaDonne = record.DejaDonne;
    app.AutoCheckUpdt = record.AutoCheckUpdt;
    if (record.PartieEnCours) app.FichPartie = Fncts::GetFitemAbsPath(*record.PartieEnCours, true);
    app.TpsCalcul = record.TpsCalcul;
    app.AffNbDir = record.AffNbDir;
    app.VolSons = record.VolSons;
    app.Transp = record.Transp;
    app.Aide = record.Aide;
    app.SauvPart = record.SauvPart;
    app.DiagAlert = record.DiagAlert;
    // Stored as read: the magic-key test deals with a key it does not know.
    app.N_Magic = record.N_Magic;
}

void ApplyDefaults(Settings& app) {
    app.DateDerLaunch = Fncts::MemeDate(app.DateDuJour);
    StoreRecord(PrefsRecord{}, app);
}

} // namespace prefs
