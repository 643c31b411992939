#include "x_display.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

namespace game_process {

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    process.waitForFinished(10000);
}

XDisplay::XDisplay()
    : xvfb_(QStandardPaths::findExecutable(QStringLiteral("Xvfb"))),
      xdotool_(QStandardPaths::findExecutable(QStringLiteral("xdotool"))) {}

XDisplay::~XDisplay() {
    stop();
}

bool XDisplay::start() {
    stop();
    name_.clear();
    // The server takes the first free display number and writes it on its standard output once it
    // accepts connections, from any user (no authority file).
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start(xvfb_, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    if (!server_.waitForStarted(10000)) return false;
    if (!QTest::qWaitFor([&] { return server_.canReadLine() || server_.state() != QProcess::Running; },
                         20000))
        return false;
    const QByteArray number = server_.readLine().trimmed();
    if (number.isEmpty()) return false;
    name_ = QLatin1Char(':') + QString::fromLatin1(number);
    return true;
}

void XDisplay::stop() {
    game_process::stop(server_);
}

std::optional<QByteArray> XDisplay::xdotool(const QStringList& arguments) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name_);
    tool.setProcessEnvironment(environment);
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(xdotool_, arguments);
    if (!tool.waitForFinished(20000)) {
        game_process::stop(tool);
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) return std::nullopt;
    return tool.readAllStandardOutput().trimmed();
}

QByteArray XDisplay::waitForWindow(const QString& title, int milliseconds,
                                   const std::function<bool()>& givenUp) const {
    QByteArray window;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            if (givenUp && givenUp()) return true;
            const auto found = xdotool(
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
            if (found && !found->isEmpty()) window = found->split('\n').constFirst();
            return !window.isEmpty();
        },
        milliseconds));
    return window;
}

} // namespace game_process
