// The whole program as it ships, assembled in one place: app/main.cpp runs one, and the end-to-end
// tests run one per launch, so both start the same program in the same order.
#pragma once

#include "platform/services.h"
#include "shell/about_link.h"
#include "shell/prefs_link.h"
#include "shell/saved_games_link.h"
#include "shell/single_instance.h"

#include <QStringList>
#include <memory>

class App;
class WinMain;

namespace shell {

class WinMainLink;

// Interface thread only; create it after the QApplication and keep it until the event loop has ended.
class Program {
public:
    // Installs `services` for the program's lifetime (nested scopes restore the previous set at the
    // end). Nothing else is built before Start().
    explicit Program(const platform::Services& services);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up, once, in the order the program relies on: the single running copy, the App with
    // every layer wired in, its menu commands and its opening, then the game window and its opening,
    // and the documents named on the command line (`arguments`, the program's name first; relative
    // paths start from the current folder). False when another copy runs for
    // this user: it was handed the documents (or this copy said in French that it could not reach
    // it), and this copy must end at once without running the event loop, having written nothing.
    bool Start(const QStringList& arguments);

    // Once Start() has returned true.
    App& app() { return *app_; }
    WinMain& window();
    prefs::Preferences& preferences() { return prefs_.preferences(); }
    about::UpdateCheck* updateCheck() { return about_.updateCheck(); }

private:
    void ShowHandedDocuments(const QStringList& paths);
    void removeLeftovers();

    // In the order of the start-up, so that the game window goes first and the services last.
    platform::ServicesScope services_;
    SingleInstance instance_;
    SavedGamesLink savedGames_;
    AboutLink about_;
    PrefsLink prefs_;
    std::unique_ptr<App> app_;
    std::unique_ptr<WinMainLink> mainWindow_;
    bool leftoversRemoved_ = false;
};

} // namespace shell
