// A program reduced to the display's end, for the tests of the player's logging rules (the display's
// end ends the process, so it must be a process of its own):
//   display_loss_player LAST_WORDS [RULES]
// It reads the player's QT_LOGGING_RULES and qtlogging.ini as every Qt program does, installs a
// message handler that prints each message it gets on the standard output ("warning default: …"),
// sends a debug message, then installs the display's end over that handler; then it sets RULES, when
// given, with QLoggingCategory::setFilterRules, as a program may while it runs. It sends a few
// ordinary messages, then a platform plugin's last words: "x11" the X11 plugin's warning, "wayland" the
// older Wayland plugin's critical (qErrnoWarning's, which has no category). Heard, the display's end
// prints "display lost" and ends the process with kDisplayLostExitCode; unheard, the program ends
// with 3.
#include "platform/display_loss.h"
#include "platform/session_end.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cerrno>
#include <cstdio>

namespace {

Q_LOGGING_CATEGORY(lcOwn, "tessarune.test")

const char* typeName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

void print(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    std::printf("%s %s: %s\n", typeName(type), context.category ? context.category : "(none)",
                message.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) return 2;
    qInstallMessageHandler(print);
    // As in a program that has logged before (Qt makes its default category at the first message).
    qDebug("a debug message before");
    platform::routeDisplayLossToSessionEnd();
    if (arguments.size() > 2) QLoggingCategory::setFilterRules(arguments.at(2));
    QObject::connect(&platform::SessionEnd::instance(), &platform::SessionEnd::displayLost, [] {
        std::printf("display lost\n");
        std::fflush(stdout);
    });

    qDebug("an ordinary debug message");
    qWarning("an ordinary warning");
    qCritical("an ordinary critical message");
    qCWarning(lcOwn, "a warning of a category of its own");
    if (arguments.at(1) == QLatin1String("x11"))
        qWarning("The X11 connection broke (error 1). Did the X11 server die?");
    else if (arguments.at(1) == QLatin1String("wayland"))
        qErrnoWarning(EPROTO, "The Wayland connection experienced a fatal error");
    else
        return 2;
    return 3;
}
