// The application object: the settings record, the version data, the menu bar and the menu
// commands, which it routes to the game window and to the layers around it.
#pragma once

#include "about/program_version.h"
#include "shell/app_hooks.h"
#include "utilities/settings.h"

#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <optional>
#include <string_view>

class Menubar1;
class QUrl;
struct WinMainHooks;

namespace savedgames {
class GameWindow;
}

// Exactly one App lives for the whole run (app/main.cpp); every window gets references from it.
// Interface thread only.
class App : public QObject {
    Q_OBJECT
public:
    // Every setting zero, False or none; the version data set; the menu bar built, with the enabling
    // rules applied. An empty hook does nothing (see AppHooks).
    explicit App(shell::AppHooks hooks = {});
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Settings& settings() { return settings_; }
    const about::ProgramVersion& version() const { return version_; }
    // The one menu bar. The App keeps it for the whole run; the game window only shows it.
    Menubar1& menubar();

    // Binds the twelve commands to their items by item name.
    void BindMenuHandlers();
    // UTF-8 for every text file, no locale for the update check's searches.
    void Event_Opening();
    // The menu bar is about to be used: its items' enabled states. Menubar1 applies the rules itself
    // whenever a menu opens and before every command, so nothing needs to call this.
    void Event_MenuBarSelected();
    void Event_DocumentOpened(const Fncts::FileItem& item);

    // The game window the commands act on; none detaches it (commands then do nothing).
    void AttachWindow(savedgames::GameWindow* window);
    savedgames::GameWindow* Window() const { return window_; }
    // What the game window needs from the layers around it, filled from the App's hooks.
    WinMainHooks MainWindowHooks();
    // Puts every check mark back to what the model says: the engine's mode, the running search,
    // the preferences window's visibility.
    void SyncMarks();

    // The menu commands. Each acts only when its own item is enabled and always returns True.
    bool AideAide_Action();
    bool AppleVMaJ_Action();
    bool AppleApropos_Action();
    bool EditRevenir_Action();
    bool FichierChargerPartie_Action();
    bool FichierNouvellePartie_Action();
    bool ApplePrefs_Action();
    bool FichierSauverPartie_Action();
    bool JeuNbCases_Action(qint64 index);
    bool OptionsAuto_Action();
    bool OptionsDefMagic_Action();
    bool AppleDon_Action();

    std::int8_t PrefsCharger();
    void PrefsSauver();
    // The unsaved-game prompt; true = cancel the pending action.
    bool DiagSiPartEnCours(bool ask);
    void EvOpDoc(const std::optional<Fncts::FileItem>& item);

private:
    bool ItemEnabled(std::string_view name, int index = -1) const;
    void OpenWebPage(const QUrl& page);

    Settings settings_;
    about::ProgramVersion version_;
    QPointer<Menubar1> menubar_;
    shell::AppHooks hooks_;
    savedgames::GameWindow* window_ = nullptr;
};
