// Tessarune: the Qt application, the platform services, and the program started on them.
#include "platform/process_end.h"
#include "platform/qt_services.h"
#include "platform/qt_thread_pool.h"
#include "platform/qt_translations.h"
#include "platform/resources.h"
#include "shell/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Qt 6 scales for high-resolution screens and follows the desktop's colour scheme by itself.
    QApplication qtApp(argc, argv);
    // Before anything is drawn, while the system still gives threads: Qt's drawing then never waits for
    // a thread it could not start.
    platform::keepThreadPoolStarted();
    // No organisation name: Qt would otherwise make folders of its own under the user's data folders;
    // the program gives Qt its version when it starts (shell::Program).
    // Every window of the program shows the application's icon in the title bar and the task bar.
    QApplication::setWindowIcon(platform::applicationIconFrom(platform::resourcesFolder()));
    // The file dialogs' own labels and buttons speak French like the rest of the program.
    platform::installQtTranslations();
    platform::QtServices qtServices;
    int status = 0;
    {
        shell::Program program(qtServices.set());
        if (program.Start(QCoreApplication::arguments())) status = QApplication::exec();
    }
    // The program has ended: its files are written, its lock and socket gone, its windows closed. Qt's
    // teardown would wait for ever for a host-name look-up it queued on a thread the system refused
    // (the update check under a limit on the player's processes): the process ends here instead.
    platform::endProcess(status);
}
