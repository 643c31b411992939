// Tessarune: starts the application in the order the program relies on.
#include "platform/qt_services.h"
#include "saved_games/command_line.h"
#include "shell/about_link.h"
#include "shell/app.h"
#include "shell/saved_games_link.h"
#include "shell/start_up.h"
#include "shell/win_main_link.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    // Qt 6 scales for high-resolution screens and follows the desktop's colour scheme by itself.
    QApplication qtApp(argc, argv);
    // No organisation name: Qt would otherwise make folders of its own under the user's data folders.
    QApplication::setApplicationVersion(QStringLiteral(TESSARUNE_VERSION));
    platform::QtServices qtServices;
    platform::ServicesScope services(qtServices.set());

    shell::DeclareFileTypes();
    shell::SavedGamesLink savedGames;
    shell::AboutLink aboutLink;
    shell::AppHooks hooks;
    savedGames.FillHooks(hooks);
    aboutLink.FillHooks(hooks);
    App app(std::move(hooks)); // every setting zero, the version data, the menu bar
    aboutLink.Attach(app);
    app.BindMenuHandlers();
    // UTF-8 is the files' encoding before the game window reads the preferences file.
    app.Event_Opening();
    shell::WinMainLink mainWindow(app, [&](WinMain& window) { savedGames.Attach(app.settings(), window); });
    // The desktop names the documents it opens on the command line; like any shell document they wait
    // for the end of start-up, and the last one wins.
    for (const auto& document :
         savedgames::DocumentsFromArguments(QCoreApplication::arguments(), QDir::currentPath()))
        app.Event_DocumentOpened(document);

    return QApplication::exec();
}
