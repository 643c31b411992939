/*
 * Carries out the File menu's new, load and save commands on the game window and the settings
 * record. Each menu action returns true and does nothing while DrapMenu is false. New and load
 * first offer to save unsaved changes through DiagSiPartEnCours, and its answer of true drops the
 * action. Loading falls back to a fresh mode-0 board on any failure. ModifPartie is cleared only
 * after a successful load, a save or a reset.
 */
#include "saved_games/game_files.h"

#include "platform/session_end.h"
#include "saved_games/file_types.h"
#include "saved_games/saved_game_file.h"
#include "utilities/atomic_file.h"
#include "utilities/file_dialogs.h"
#include "utilities/file_helpers.h"
#include "utilities/localisation.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"

namespace savedgames {

namespace {

// One beep, then a dialog with the given icon and only an OK button.
void Notice(const QString& message, int icon) {
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(message, QString(), Localisation::Btn_Ok(), QString(), QString(), icon);
}

} // namespace

GameFiles::GameFiles(Settings& app, GameWindow& win) : app_(app), win_(win) {}

// The mode is switched before RestoreGame is tried, so a file that reads but is refused leaves the
// file's mode until the fallback sets mode 0. A false result means the board was reset by
// InitCarre(true) and holds no unsaved changes.
bool GameFiles::ChargerPartie(const Fncts::FileItem& f) {
    const ReadOutcome read = ReadSavedGameFile(f.path());
    if (read.game) {
        win_.ChgtModeJeu(read.game->mode);
        if (win_.RestoreGame(*read.game)) return true;
    }
    ReportReadError();
    win_.ChgtModeJeu(0);
    win_.InitCarre(true);
    app_.ModifPartie = false;
    return false;
}

bool GameFiles::SauverPartie(const Fncts::FileItem& f) {
    // A failed write leaves ModifPartie set, so the game still counts as changed.
    if (!Fncts::WriteFileAtomically(f.path(), SavedGameText(win_.Jeu().Sauvegarde()))) {
        Notice(Localisation::Txt_ErreurEcritFich(), Fncts::kIconCaution);
        return false;
    }
    app_.ModifPartie = false;
    return true;
}

bool GameFiles::SaveThroughDialog() {
    const std::optional<Fncts::FileItem> f =
        Fncts::MyDialogSave(app_.FichPartie, Localisation::Txt_SelectDossSauv(),
                            FileTypes::MonApp().dialogFilter(), FileTypes::DefaultGameName());
    // A cancelled dialog returns false, and DiagSiPartEnCours turns that into dropping the pending
    // action.
    if (!f) return false;
    // The old file is never removed first: the write replaces it only once the new one is complete.
    if (!CanReplace(f->path())) {
        Notice(Localisation::Txt_Rempl_Imposs(), Fncts::kIconCaution);
        return false;
    }
    if (!SauverPartie(*f)) return false;
    // FichPartie changes only after the save succeeded; a failed save keeps the previous one.
    app_.FichPartie = Fncts::GetItemMoT_f(f, false);
    return true;
}

// True drops the caller's action, and false lets it go on. With ask false there is no question.
// The save button runs the save dialog and drops the action if that save is cancelled or fails.
// The do-not-save button returns false, so the action goes on and the changes are discarded.
bool GameFiles::DiagSiPartEnCours(bool ask) {
    if (!ask) return false;
    // Once the session ends nobody answers the question (a prompt open then is dismissed): as with
    // "Annuler", the pending action is dropped and the game stays; the window's close keeps it.
    if (platform::sessionEnding()) return true;
    Fncts::BeepNbT(1);
    const int answer =
        Fncts::MyDialogBox(Localisation::Txt_PartieEnCours(), QString(), Localisation::Btn_Enreg(),
                           Localisation::Btn_Annuler(), Localisation::Btn_NePasEnreg(), Fncts::kIconNote);
    // The session end is checked again because it may have begun while the dialog was open.
    if (answer == Fncts::kDialogCancel || platform::sessionEnding()) return true;
    if (answer == Fncts::kDialogAction) return !SaveThroughDialog();
    return false;
}

bool GameFiles::FichierNouvellePartie_Action() {
    if (!Fncts::DrapMenu) return true;
    // The question is asked only when the game has unsaved changes and the DiagAlert preference is
    // on.
    if (DiagSiPartEnCours(app_.ModifPartie && app_.DiagAlert)) return true;
    win_.InitCarre(true);
    app_.ModifPartie = false;
    Fncts::PlayT(QStringLiteral("Beep3"), true);
    Redisplay();
    return true;
}

bool GameFiles::FichierChargerPartie_Action() {
    if (!Fncts::DrapMenu) return true;
    if (DiagSiPartEnCours(app_.ModifPartie && app_.DiagAlert)) return true;
    const std::optional<Fncts::FileItem> f = Fncts::MyDialogLoad(
        app_.FichPartie, Localisation::Txt_SelectFichier(), FileTypes::MonApp().dialogFilter());
    // Cancelling the load dialog leaves the current game untouched.
    if (!f) return true;
    if (ChargerPartie(*f))
        AfterLoad(*f);
    else
        AfterRejectedLoad();
    return true;
}

bool GameFiles::FichierSauverPartie_Action() {
    if (!Fncts::DrapMenu) return true;
    SaveThroughDialog();
    return true;
}

void GameFiles::ReportReadError() {
    Notice(Localisation::Txt_ErreurLectFich(), Fncts::kIconCaution);
}

void GameFiles::AfterLoad(const Fncts::FileItem& f) {
    app_.FichPartie = Fncts::GetItemMoT_f(f, false);
    app_.ModifPartie = false;
    Fncts::PlayT(QStringLiteral("Diapo"), true);
    Redisplay();
}

void GameFiles::AfterRejectedLoad() {
    // The new game that replaced a refused file needs its exit counts and its picture like any other.
    Redisplay();
}

void GameFiles::Redisplay() {
    win_.CptNbreDir();
    win_.L_ThreadAffCarre(app_.Aide, true);
}

} // namespace savedgames
