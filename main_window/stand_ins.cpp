#include "main_window/stand_ins.h"

#include "utilities/settings.h"

std::int8_t PreferenceDefaults(Settings& app) {
    app.DateDerLaunch = app.DateDuJour;
    app.DejaDonne = false;
    app.AutoCheckUpdt = false;
    app.TpsCalcul = 60;
    app.AffNbDir = false;
    app.VolSons = 60;
    app.Transp = 195;
    app.Aide = 1;
    // Nothing could restore an auto-save file yet, so none is written.
    app.SauvPart = false;
    app.DiagAlert = true;
    app.N_Magic = 1;
    return 1;
}

WinMainHooks WithStandIns(WinMainHooks hooks, Settings& app) {
    // The lambda holds app by reference, so the Settings record must outlive the returned hooks.
    if (!hooks.PrefsCharger) hooks.PrefsCharger = [&app] { return PreferenceDefaults(app); };
    if (!hooks.PrefsSauver) hooks.PrefsSauver = [] {};
    if (!hooks.ChargerPartie) hooks.ChargerPartie = [](const QString&) { return false; };
    if (!hooks.SauverPartie) hooks.SauverPartie = [](const QString&) { return false; };
    if (!hooks.DiagSiPartEnCours) hooks.DiagSiPartEnCours = [](bool) { return false; };
    if (!hooks.ShowPrefsWindow) hooks.ShowPrefsWindow = [] {};
    if (!hooks.ShowAbout) hooks.ShowAbout = [](bool) {};
    if (!hooks.SendUpdateRequest) hooks.SendUpdateRequest = [] {};
    if (!hooks.EvOpDocPending) hooks.EvOpDocPending = [] {};
    return hooks;
}
