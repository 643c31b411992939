#include "platform/display_loss.h"

#include "platform/process_end.h"
#include "platform/session_end.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstring>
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

// The category filter installed before ours (Qt's own applies the player's rules), null until known.
std::atomic<QLoggingCategory::CategoryFilter> previousFilter{nullptr};
// Whether the player's rules let the default category's warnings and criticals through. The plugins'
// last words travel there (qWarning, or qErrnoWarning for a critical), and Qt drops a message of that
// category that its category does not enable before any handler sees it: those two stay enabled, and
// the handler leaves out what the player silenced.
std::atomic<bool> warningsHeard{true};
std::atomic<bool> criticalsHeard{true};

bool isDefaultCategory(const char* name) {
    return !name || std::strcmp(name, "default") == 0;
}

// Called under Qt's registry lock, from whichever thread makes a category or changes the rules: for
// every category then, and for each category made later. It neither logs nor makes a category.
void keepDisplayLossHeard(QLoggingCategory* category) {
    const QLoggingCategory::CategoryFilter previous = previousFilter.load(std::memory_order_acquire);
    // Not known yet: the category keeps what it has until this filter is installed again.
    if (!previous) return;
    previous(category);
    if (!isDefaultCategory(category->categoryName())) return;
    warningsHeard.store(category->isWarningEnabled(), std::memory_order_relaxed);
    criticalsHeard.store(category->isCriticalEnabled(), std::memory_order_relaxed);
    category->setEnabled(QtWarningMsg, true);
    category->setEnabled(QtCriticalMsg, true);
}

// Whether the player's rules let this message through. Those of any other category, and the default
// category's debug and info messages, were already judged by Qt with the player's own verdicts.
bool playerHears(QtMsgType type, const QMessageLogContext& context) {
    if (!isDefaultCategory(context.category)) return true;
    if (type == QtWarningMsg) return warningsHeard.load(std::memory_order_relaxed);
    if (type == QtCriticalMsg) return criticalsHeard.load(std::memory_order_relaxed);
    return true;
}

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
    // the socket are gone, and nothing else of the program is needed any more. The same end as main's,
    // with its leak check in a build that has one.
    endProcess(kDisplayLostExitCode);
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (playerHears(type, context)) handlerBefore()(type, context, message);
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
    // The handler first: from the filter's first verdict on, it leaves out what the player silenced.
    // Qt calls a new filter at once, for every category, before it returns the one it replaces: the
    // filter is installed a second time once that one is known, and then sees every category with the
    // player's rules applied.
    previousFilter.store(QLoggingCategory::installFilter(keepDisplayLossHeard), std::memory_order_release);
    QLoggingCategory::installFilter(keepDisplayLossHeard);
}

} // namespace platform
