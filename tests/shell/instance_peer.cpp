// A copy of the game reduced to its single-instance part, for the tests that start several copies at
// the same instant (the lock's staleness is per process, so they must be processes):
//   instance_peer FOLDER [DOCUMENT...]
// The copy that becomes the running one prints "running", then every document it is given, its own
// first, one per line, and runs until it is ended (at most a minute). A later copy hands its
// documents over and ends: exit code 0 once they are handed over, 3 when it said it could not (or
// why it cannot know), printing what it said.
#include "platform/testing/test_services.h"
#include "saved_games/command_line.h"
#include "shell/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

namespace {

void print(const QStringList& lines) {
    for (const QString& line : lines) std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::testing::TestServices doubles;
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) return 2;
    const QString folder = arguments.takeAt(1);

    shell::SingleInstance instance;
    if (shell::HandedToRunningCopy(instance, folder, arguments)) {
        QStringList said;
        for (const auto& dialog : doubles.dialogs.dialogs()) said.append(dialog.message.text);
        print(said);
        return said.empty() ? 0 : 3;
    }
    if (!instance.Claimed()) return 4;
    QObject::connect(&instance, &shell::SingleInstance::documentsReceived, &print);
    QStringList own{QStringLiteral("running")};
    for (const Fncts::FileItem& document : savedgames::DocumentsFromArguments(arguments, QDir::currentPath()))
        own.append(document.path());
    print(own);
    QTimer::singleShot(60 * 1000, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
