// Tessarune: starts the application in the order the program relies on.
#include "platform/qt_services.h"
#include "saved_games/command_line.h"
#include "shell/about_link.h"
#include "shell/app.h"
#include "shell/prefs_link.h"
#include "shell/saved_games_link.h"
#include "shell/single_instance.h"
#include "shell/start_up.h"
#include "shell/win_main_link.h"
#include "utilities/module_values.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    // Qt 6 scales for high-resolution screens and follows the desktop's colour scheme by itself.
    QApplication qtApp(argc, argv);
    // No organisation name: Qt would otherwise make folders of its own under the user's data folders.
    QApplication::setApplicationVersion(QStringLiteral(TESSARUNE_VERSION));
    platform::QtServices qtServices;
    platform::ServicesScope services(qtServices.set());

    // A document opened from the desktop while the game runs starts a second copy: it hands the
    // document to the running one and ends here, before it could overwrite any of its files.
    shell::SingleInstance instance;
    if (shell::HandedToRunningCopy(instance, shell::DataFolderPath(), QCoreApplication::arguments()))
        return 0;

    shell::DeclareFileTypes();
    shell::SavedGamesLink savedGames;
    shell::AboutLink aboutLink;
    shell::PrefsLink prefs;
    shell::AppHooks hooks;
    savedGames.FillHooks(hooks);
    aboutLink.FillHooks(hooks);
    prefs.FillHooks(hooks);
    App app(std::move(hooks)); // every setting zero, the version data, the menu bar
    aboutLink.Attach(app);
    prefs.Bind(app);
    app.BindMenuHandlers();
    // UTF-8 is the files' encoding before the game window reads the preferences file.
    app.Event_Opening();
    shell::WinMainLink mainWindow(app, [&](WinMain& window) { savedGames.Attach(app.settings(), window); });

    // On a first run the data folder exists only once the game window has opened.
    if (Fncts::DossierPref &&
        shell::HandedToRunningCopy(instance, Fncts::DossierPref->path(), QCoreApplication::arguments()))
        return 0;
    // The desktop names the documents it opens on the command line; like any shell document they wait
    // for the end of start-up, and the last one wins.
    for (const auto& document :
         savedgames::DocumentsFromArguments(QCoreApplication::arguments(), QDir::currentPath()))
        app.Event_DocumentOpened(document);
    // A later copy's documents arrive the same way.
    QObject::connect(&instance, &shell::SingleInstance::documentsReceived, &app,
                     [&](const QStringList& paths) {
                         for (const QString& path : paths) app.Event_DocumentOpened(Fncts::FileItem(path));
                         if (QWidget* window = mainWindow.Widget(); window && window->isVisible()) {
                             window->raise();
                             window->activateWindow();
                         }
                     });

    return QApplication::exec();
}
