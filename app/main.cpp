// Tessarune: starts the application. Until the game window exists, an empty window stands in.
#include "platform/qt_services.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // No organisation name: Qt would otherwise make folders of its own under the user's data folders.
    platform::QtServices qtServices;
    platform::ServicesScope services(qtServices.set());

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessarune"));
    window.resize(371, 410);
    window.show();
    return app.exec();
}
