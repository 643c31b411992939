#include "shell/program.h"

#include "about/program_version.h"
#include "main_window/win_main.h"
#include "platform/display_loss.h"
#include "platform/session_end.h"
#include "preferences/prefs_record.h"
#include "saved_games/command_line.h"
#include "saved_games/file_types.h"
#include "shell/app.h"
#include "shell/win_main_link.h"
#include "utilities/app_data_folder.h"
#include "utilities/module_values.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace shell {

namespace {

// The files the program replaces in the data folder through Fncts::WriteFileAtomically.
QStringList filesWrittenInTheDataFolder() {
    QStringList names{Fncts::kAutoSaveName, prefs::kPrefsFileName};
    for (int n = 1; n <= Fncts::kKeptGameNames; ++n) names << Fncts::KeptGameName(n);
    return names;
}

} // namespace

Program::Program(const platform::Services& services) : services_(services) {
    QCoreApplication::setApplicationVersion(about::thisBuild().ShortVersion);
}

Program::~Program() = default;

WinMain& Program::window() {
    return mainWindow_->window();
}

bool Program::Start(const QStringList& arguments) {
    // From now on a display that goes away ends the program through the steps below, not at once.
    platform::routeDisplayLossToSessionEnd();
    // A document opened from the desktop while the game runs starts a second copy: it hands the
    // document to the running one and ends here, before it could overwrite any of its files.
    if (HandedToRunningCopy(instance_, Fncts::DataFolderPath(), arguments)) return false;
    removeLeftovers();

    FileTypes::Initialize(); // the saved-game file type, before the application object
    AppHooks hooks;
    savedGames_.FillHooks(hooks);
    about_.FillHooks(hooks);
    prefs_.FillHooks(hooks);
    app_ = std::make_unique<App>(std::move(hooks)); // every setting zero, the version data, the menu bar
    about_.Attach(*app_);
    prefs_.Bind(*app_);
    app_->BindMenuHandlers();
    // UTF-8 is the files' encoding before the game window reads the preferences file.
    app_->Event_Opening();
    // A later copy's documents are taken like the command line's from now on: the game window's
    // opening may run a dialog's event loop, and a document handed over meanwhile must not be lost.
    QObject::connect(&instance_, &SingleInstance::documentsReceived, app_.get(),
                     [this](const QStringList& paths) { ShowHandedDocuments(paths); });
    // The display went away and the process ends as soon as this returns: the game and the preferences
    // are kept first, then the lock and the socket go as at the program's end, so that a copy started
    // next finds every file whole. During the window's opening there is no game to keep yet.
    QObject::connect(&platform::SessionEnd::instance(), &platform::SessionEnd::displayLost, &instance_,
                     [this] {
                         if (mainWindow_) mainWindow_->window().Event_DisplayLost();
                         instance_.Release();
                     });
    mainWindow_ = std::make_unique<WinMainLink>(
        *app_, [this](WinMainLink& link) { savedGames_.Attach(app_->settings(), link); });

    // On a first run the data folder exists only once the game window has opened.
    if (Fncts::DossierPref && HandedToRunningCopy(instance_, Fncts::DossierPref->path(), arguments))
        return false;
    removeLeftovers();
    // The desktop names the documents it opens on the command line; like any shell document they wait
    // for the end of start-up, and the last one wins.
    for (const auto& document : savedgames::DocumentsFromArguments(arguments, QDir::currentPath()))
        app_->Event_DocumentOpened(document);
    return true;
}

void Program::removeLeftovers() {
    // Once, as soon as this copy holds the lock: a kill in the middle of a write of an earlier run
    // left a whole copy beside the old file, which nothing else would ever remove.
    if (leftoversRemoved_ || !instance_.Claimed()) return;
    leftoversRemoved_ = true;
    instance_.RemoveLeftoverTemporaries(filesWrittenInTheDataFolder());
}

void Program::ShowHandedDocuments(const QStringList& paths) {
    // The documents wait while a modal window is open; that window is what the player must answer
    // first, so it comes to the front: the game window raised over it would hide it and answer nothing.
    // A minimised game window comes back first, maximised if it was: the player opened a document
    // and must see it, or the question it asks, or the window that holds it back.
    QWidget* game = mainWindow_ ? mainWindow_->Widget() : nullptr;
    if (game && game->isVisible() && game->isMinimized())
        game->setWindowState(game->windowState() & ~Qt::WindowMinimized);
    for (const QString& path : paths) app_->Event_DocumentOpened(Fncts::FileItem(path));
    QWidget* front = QApplication::activeModalWidget();
    if (!front) front = game;
    if (front && front->isVisible()) {
        front->raise();
        front->activateWindow();
    }
}

} // namespace shell
