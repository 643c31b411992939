// The menu commands of the application object. Each first looks at its own item: a command whose
// item is disabled does nothing, whichever way it arrived, and still counts as handled.
#include "shell/app.h"

#include "about/web_addresses.h"
#include "platform/modifier_keys.h"
#include "platform/services.h"
#include "platform/url_opener.h"
#include "saved_games/game_window.h"
#include "shell/help_text.h"
#include "shell/menubar1.h"
#include "utilities/file_helpers.h"
#include "utilities/localisation.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/sound_playback.h"

#include <QAction>

bool App::ItemEnabled(std::string_view name, int index) const {
    const QAction* item = index < 0 ? menubar_->Item(name) : menubar_->Item(name, index);
    return item && item->isEnabled();
}

// Opening a page reports nothing, as the About window's links do: whether a browser took it is the
// desktop's business.
void App::OpenWebPage(const QUrl& page) {
    platform::services().urls->open(page);
}

bool App::AideAide_Action() {
    if (!ItemEnabled("AideAide")) return true;
    const int answer =
        Fncts::MyDialogBox(shell::HelpMessage(), QString(), Localisation::Btn_LireAbout(),
                           Localisation::Btn_Fermer(), Localisation::Btn_FAQ(), Fncts::kIconNote);
    if (answer == Fncts::kDialogAction)
        hooks_.ShowAbout(false);
    else if (answer == Fncts::kDialogAlternate)
        OpenWebPage(about::helpPageUrl());
    return true;
}

bool App::AppleVMaJ_Action() {
    if (ItemEnabled("AppleVMaJ")) hooks_.SendUpdateRequest();
    return true;
}

bool App::AppleApropos_Action() {
    if (ItemEnabled("AppleApropos")) hooks_.ShowAbout(false);
    return true;
}

bool App::EditRevenir_Action() {
    if (ItemEnabled("EditRevenir") && window_) window_->Revenir();
    return true;
}

bool App::FichierNouvellePartie_Action() {
    if (ItemEnabled("FichierNouvellePartie")) hooks_.NouvellePartie();
    return true;
}

bool App::FichierChargerPartie_Action() {
    if (ItemEnabled("FichierChargerPartie")) hooks_.ChargerPartie();
    return true;
}

bool App::FichierSauverPartie_Action() {
    if (ItemEnabled("FichierSauverPartie")) hooks_.SauverPartie();
    return true;
}

bool App::ApplePrefs_Action() {
    if (!ItemEnabled("ApplePrefs")) return true;
    const platform::Modifiers keys = platform::services().modifiers->current();
    if (keys.shift && keys.alt) {
        // Shift and Alt together open the data folder instead; the window stays as it is. The file
        // manager gets a file:// address, never a command line.
        if (Fncts::PasNil_Existe_Alias(Fncts::DossierPref, true)) {
            if (!platform::services().urls->open(QUrl::fromLocalFile(Fncts::DossierPref->path())))
                Fncts::BeepNbT(1);
        } else {
            Fncts::BeepNbT(1);
        }
        return true;
    }
    hooks_.SetPrefsShown(!hooks_.PrefsShown());
    SyncMarks();
    return true;
}

bool App::JeuNbCases_Action(qint64 index) {
    if (index < 0 || index > 3 || !ItemEnabled("JeuNbCases", static_cast<int>(index))) return true;
    // A cancelled prompt leaves mode, board, check marks and title as they were.
    if (!DiagSiPartEnCours(settings_.ModifPartie && settings_.DiagAlert) && window_) {
        window_->ChgtModeJeu(static_cast<int>(index));
        window_->InitCarre(true);
        window_->CptNbreDir();
        window_->L_ThreadAffCarre(settings_.Aide, true);
    }
    SyncMarks();
    return true;
}

bool App::OptionsAuto_Action() {
    if (!ItemEnabled("OptionsAuto") || !window_) return true;
    if (window_->SearchMarked()) {
        window_->L_ThreadAutoCherch(false);
    } else {
        // The search ends a running replay itself.
        window_->L_ThreadAffCarre(-2, false);
        window_->L_ThreadAutoCherch(true);
    }
    SyncMarks();
    return true;
}

bool App::OptionsDefMagic_Action() {
    if (ItemEnabled("OptionsDefMagic") && window_) window_->TouchMagic_C();
    return true;
}

bool App::AppleDon_Action() {
    if (!ItemEnabled("AppleDon")) return true;
    settings_.DejaDonne = true;
    OpenWebPage(about::payPageUrl());
    return true;
}
