/*
 * Builds the App with its settings, version data, menu bar and hooks, filling every empty hook
 * with a do-nothing default so that no later call needs to test it. Menu items are bound by name
 * to member commands. The hooks given to the game window call back through the App's own hooks,
 * and SyncMarks keeps the check marks in step with the window and the preferences window.
 */
#include "shell/app.h"

#include "main_window/win_main.h"
#include "saved_games/game_window.h"
#include "shell/menubar1.h"
#include "utilities/module_values.h"

#include <QStringConverter>

namespace {

constexpr std::int16_t kMagicAlt = 2; // Settings::N_Magic's value for Alt

// An empty hook does nothing: no file read or written (a missing preferences file, settings left
// as they are), nothing asked or shown, no request; the preferences window counts as hidden.
shell::AppHooks WithEmptyHooksFilled(shell::AppHooks hooks) {
    // Giving false means the pending action is never dropped; PrefsCharger's 1 is the load code of
    // a missing preferences file.
    if (!hooks.DiagSiPartEnCours) hooks.DiagSiPartEnCours = [](bool) { return false; };
    if (!hooks.NouvellePartie) hooks.NouvellePartie = [] {};
    if (!hooks.ChargerPartie) hooks.ChargerPartie = [] {};
    if (!hooks.SauverPartie) hooks.SauverPartie = [] {};
    if (!hooks.EvOpDoc) hooks.EvOpDoc = [](const std::optional<Fncts::FileItem>&) {};
    if (!hooks.ReadGameFile) hooks.ReadGameFile = [](const QString&) { return false; };
    if (!hooks.WriteGameFile) hooks.WriteGameFile = [](const QString&) { return false; };
    if (!hooks.PrefsCharger) hooks.PrefsCharger = [] { return std::int8_t{1}; };
    if (!hooks.PrefsSauver) hooks.PrefsSauver = [] {};
    if (!hooks.PrefsShown) hooks.PrefsShown = [] { return false; };
    if (!hooks.SetPrefsShown) hooks.SetPrefsShown = [](bool) {};
    if (!hooks.ShowAbout) hooks.ShowAbout = [](bool) {};
    if (!hooks.SendUpdateRequest) hooks.SendUpdateRequest = [] {};
    return hooks;
}

} // namespace

// hooks_ is filled here once, so every later hooks_ call in this file has a callable target.
App::App(shell::AppHooks hooks)
    : version_(about::thisBuild()), menubar_(new Menubar1), hooks_(WithEmptyHooksFilled(std::move(hooks))) {
    // Alt alone, while it is the magic key, is the game's: during a search it shows the search's
    // progress, and the Esc that follows must still reach the board.
    menubar_->SetAltAloneEnters([this] { return settings_.N_Magic.load() != kMagicAlt; });
}

// menubar_ is a QPointer: if the menu bar is already gone it gives null, and deleting null does
// nothing.
App::~App() {
    delete menubar_.data();
}

Menubar1& App::menubar() {
    return *menubar_;
}

// Eleven commands take no argument, so the wrapper drops the item index; only JeuNbCases receives
// it.
void App::BindMenuHandlers() {
    const auto bind = [this](std::string_view name, bool (App::*handler)()) {
        menubar_->Bind(name, [this, handler](qint64) { return (this->*handler)(); });
    };
    bind("AideAide", &App::AideAide_Action);
    bind("AppleVMaJ", &App::AppleVMaJ_Action);
    bind("AppleApropos", &App::AppleApropos_Action);
    bind("EditRevenir", &App::EditRevenir_Action);
    bind("FichierChargerPartie", &App::FichierChargerPartie_Action);
    bind("FichierNouvellePartie", &App::FichierNouvellePartie_Action);
    bind("ApplePrefs", &App::ApplePrefs_Action);
    bind("FichierSauverPartie", &App::FichierSauverPartie_Action);
    menubar_->Bind("JeuNbCases", [this](qint64 index) { return JeuNbCases_Action(index); });
    bind("OptionsAuto", &App::OptionsAuto_Action);
    bind("OptionsDefMagic", &App::OptionsDefMagic_Action);
    bind("AppleDon", &App::AppleDon_Action);
}

void App::Event_Opening() {
    Fncts::DefAppEncod = QStringConverter::Utf8;
    // The update check then searches with no locale set.
    Fncts::AlocaleProg.reset();
}

void App::Event_MenuBarSelected() {
    menubar_->ApplyEnablingRules();
}

void App::Event_DocumentOpened(const Fncts::FileItem& item) {
    EvOpDoc(item);
}

// The marks follow at once: with no window the mode mark is -1 and the search mark is off.
void App::AttachWindow(savedgames::GameWindow* window) {
    window_ = window;
    SyncMarks();
}

WinMainHooks App::MainWindowHooks() {
    WinMainHooks hooks;
    hooks.PrefsCharger = [this] { return PrefsCharger(); };
    hooks.PrefsSauver = [this] { PrefsSauver(); };
    // The window's own load and save go straight to the file hooks, not to the menu commands.
    hooks.ChargerPartie = [this](const QString& path) { return hooks_.ReadGameFile(path); };
    hooks.SauverPartie = [this](const QString& path) { return hooks_.WriteGameFile(path); };
    hooks.DiagSiPartEnCours = [this](bool ask) { return DiagSiPartEnCours(ask); };
    // The shown flag is set before SyncMarks so that the preferences check mark is on.
    hooks.ShowPrefsWindow = [this] {
        hooks_.SetPrefsShown(true);
        SyncMarks();
    };
    hooks.ShowAbout = [this](bool donationReminder) { hooks_.ShowAbout(donationReminder); };
    hooks.SendUpdateRequest = [this] { hooks_.SendUpdateRequest(); };
    // No document means the one held during start-up is taken up.
    hooks.EvOpDocPending = [this] { EvOpDoc(std::nullopt); };
    return hooks;
}

void App::SyncMarks() {
    // With no window attached the marks show no mode and no search.
    menubar_->SetModeMark(window_ ? window_->Mode() : -1);
    menubar_->SetSearchMark(window_ && window_->SearchMarked());
    menubar_->SetPrefsMark(hooks_.PrefsShown());
}

std::int8_t App::PrefsCharger() {
    return hooks_.PrefsCharger();
}

void App::PrefsSauver() {
    hooks_.PrefsSauver();
}

// Forwarded as is: true from the hook drops the caller's pending action.
bool App::DiagSiPartEnCours(bool ask) {
    return hooks_.DiagSiPartEnCours(ask);
}

void App::EvOpDoc(const std::optional<Fncts::FileItem>& item) {
    hooks_.EvOpDoc(item);
}
