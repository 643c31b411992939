// Stand-ins for the layers that are not there yet: the saved games, the preferences file and window,
// the About window and the update check. Each keeps the program usable and touches no file.
#include "shell/app.h"

#include "platform/services.h"
#include "platform/sound.h"
#include "shell/game_window.h"
#include "shell/menubar1.h"
#include "utilities/module_values.h"
#include "utilities/sound_playback.h"
#include "utilities/text_helpers.h"

void App::FillStandIns() {
    if (!hooks_.DiagSiPartEnCours) hooks_.DiagSiPartEnCours = [](bool) { return false; };
    if (!hooks_.NouvellePartie) hooks_.NouvellePartie = [this] { NewGameStandIn(); };
    if (!hooks_.ChargerPartie) hooks_.ChargerPartie = [] {};
    if (!hooks_.SauverPartie) hooks_.SauverPartie = [] {};
    if (!hooks_.EvOpDoc) hooks_.EvOpDoc = [](const std::optional<Fncts::FileItem>&) {};
    if (!hooks_.ReadGameFile) hooks_.ReadGameFile = [](const QString&) { return false; };
    if (!hooks_.WriteGameFile) hooks_.WriteGameFile = [](const QString&) { return false; };
    if (!hooks_.PrefsCharger) {
        // The defaults a missing preferences file gives, and the load code that says so.
        hooks_.PrefsCharger = [this]() -> std::int8_t {
            Fncts::AffHelpTag = true;
            prefsShownStandIn_ = false;
            menubar_->SetPrefsMark(false);
            settings_.DateDerLaunch = Fncts::MemeDate(settings_.DateDuJour);
            settings_.DejaDonne = false;
            settings_.AutoCheckUpdt = false;
            settings_.TpsCalcul = 60;
            settings_.AffNbDir = false;
            settings_.VolSons = 60;
            settings_.Transp = 195;
            settings_.Aide = 1;
            settings_.SauvPart = true;
            settings_.DiagAlert = true;
            settings_.N_Magic = 1;
            return 1;
        };
    }
    if (!hooks_.PrefsSauver) hooks_.PrefsSauver = [] {};
    if (!hooks_.PrefsShown) hooks_.PrefsShown = [this] { return prefsShownStandIn_; };
    if (!hooks_.SetPrefsShown) hooks_.SetPrefsShown = [this](bool shown) { prefsShownStandIn_ = shown; };
    if (!hooks_.ShowAbout) hooks_.ShowAbout = [](bool) {};
    if (!hooks_.SendUpdateRequest) hooks_.SendUpdateRequest = [] {};
}

// A new empty board in the current mode, after the unsaved-game prompt.
void App::NewGameStandIn() {
    if (DiagSiPartEnCours(settings_.ModifPartie && settings_.DiagAlert) || !window_) return;
    window_->InitCarre(true);
    Fncts::PlayT(platform::services().sound->sound(QStringLiteral("Beep3")).get(), true);
    window_->CptNbreDir();
    window_->L_ThreadAffCarre(settings_.Aide, true);
}
