#include "platform/display_loss.h"

#include "platform/session_end.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

QtMessageHandler passedOn = nullptr;
bool routed = false;

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (passedOn) passedOn(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg || !announcesDisplayLoss(message)) return;
    // Right after its warning the plugin ends the process its own way: exit() (the X11 plugin), which
    // destroys Qt's statics while the workers may still draw with them, or _exit() or abort() (the
    // Wayland plugin, by version), which keep nothing. Here nothing is destroyed yet and the interface
    // thread is in its event loop, between two of the game's steps.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) return;
    SessionEnd::instance().loseDisplay();
    // Ended here, the same way whichever plugin spoke: the files are written and closed, the lock and
    // the socket are gone, and nothing else of the program is needed any more.
    std::fflush(nullptr);
    std::_Exit(kDisplayLostExitCode);
}

} // namespace

bool announcesDisplayLoss(const QString& message) {
    // Their words since Qt 5: "The X11 connection broke (error N). Did the X11 server die?", "The
    // Wayland connection broke. Did the Wayland compositor die?", "The Wayland connection experienced a
    // fatal error…".
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void routeDisplayLossToSessionEnd() {
    if (routed || !QCoreApplication::instance()) return;
    routed = true;
    passedOn = qInstallMessageHandler(onMessage);
}

} // namespace platform
