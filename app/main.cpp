// Tessarune: starts the application in the order the program relies on.
#include "platform/qt_services.h"
#include "shell/app.h"
#include "shell/game_window.h"
#include "shell/prefs_link.h"
#include "shell/single_instance.h"
#include "shell/start_up.h"
#include "shell/win_main_link.h"
#include "utilities/module_values.h"

#include <QApplication>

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

    shell::AppHooks hooks;
    shell::PrefsLink prefs;
    prefs.FillHooks(hooks);
    shell::DeclareFileTypes();
    App app(std::move(hooks)); // every setting zero, the version data, the menu bar
    prefs.Bind(app);
    app.BindMenuHandlers();
    // UTF-8 is the files' encoding before the game window reads the preferences file.
    app.Event_Opening();
    shell::WinMainLink mainWindow(app);

    // On a first run the data folder exists only once the game window has opened.
    if (Fncts::DossierPref &&
        shell::HandedToRunningCopy(instance, Fncts::DossierPref->path(), QCoreApplication::arguments()))
        return 0;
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
