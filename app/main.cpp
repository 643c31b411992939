// Tessarune: starts the application. Until the game window exists, an empty window stands in.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessarune"));
    window.resize(371, 410);
    window.show();
    return app.exec();
}
