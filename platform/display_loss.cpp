#include "platform/display_loss.h"

#include "platform/session_end.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {

namespace {

// How long a thread of the plugin that found the display gone waits for the interface thread to end
// the process; then the plugin ends it its own way. Stopping a worker takes a few milliseconds.
constexpr auto kInterfaceEndWait = std::chrono::seconds(10);

bool routed = false;

// The handler installed before ours, null until qInstallMessageHandler has returned it (it returns
// Qt's own when there was none). Another thread may send a message as soon as ours is installed.
std::atomic<QtMessageHandler> passedOn{nullptr};

QtMessageHandler handlerBefore() {
    // Known as soon as the interface thread returns from installing ours: a message from another thread
    // that comes in between waits for it rather than being lost.
    QtMessageHandler handler = passedOn.load(std::memory_order_acquire);
    while (!handler) {
        std::this_thread::yield();
        handler = passedOn.load(std::memory_order_acquire);
    }
    return handler;
}

// Interface thread.
[[noreturn]] void endWithoutDisplay() {
    SessionEnd::instance().loseDisplay();
    // Ended here, the same way whichever plugin spoke: the files are written and closed, the lock and
    // the socket are gone, and nothing else of the program is needed any more.
    std::fflush(nullptr);
    std::_Exit(kDisplayLostExitCode);
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    handlerBefore()(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg || !announcesDisplayLoss(message)) return;
    // Right after its warning the plugin ends the process its own way: exit() (the X11 plugin), which
    // destroys Qt's statics while the workers may still draw with them, or _exit() or abort() (the
    // Wayland plugin, by version), which keep nothing. Here nothing is destroyed yet.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    // The interface thread is in its event loop, between two of the game's steps.
    if (QThread::currentThread() == application->thread()) endWithoutDisplay();
    // The Wayland plugin's reading thread finds the broken connection too, often first, and would end
    // the process under the interface thread's feet: the interface thread is asked to end it, and this
    // thread waits for that instead of returning to the plugin.
    QMetaObject::invokeMethod(
        application, [] { endWithoutDisplay(); }, Qt::QueuedConnection);
    std::this_thread::sleep_for(kInterfaceEndWait);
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
    passedOn.store(qInstallMessageHandler(onMessage), std::memory_order_release);
}

} // namespace platform
