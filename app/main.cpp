// Tessarune: starts the application in the order the program relies on.
#include "platform/qt_services.h"
#include "shell/app.h"
#include "shell/start_up.h"
#include "shell/win_main_link.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Qt 6 scales for high-resolution screens and follows the desktop's colour scheme by itself.
    QApplication qtApp(argc, argv);
    // No organisation name: Qt would otherwise make folders of its own under the user's data folders.
    QApplication::setApplicationVersion(QStringLiteral(TESSARUNE_VERSION));
    platform::QtServices qtServices;
    platform::ServicesScope services(qtServices.set());

    shell::DeclareFileTypes();
    App app; // every setting zero, the version data, the menu bar
    app.BindMenuHandlers();
    // UTF-8 is the files' encoding before the game window reads the preferences file.
    app.Event_Opening();
    shell::WinMainLink mainWindow(app);

    return QApplication::exec();
}
