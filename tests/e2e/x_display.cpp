#include "x_display.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
    // Asked to end, the server removes its socket under /tmp itself.
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        server_.waitForFinished(10000);
    }
    game_process::stop(server_);
    // Killed (as a test of the display's loss kills it), it leaves the socket there, which nothing
    // answers any more: removed, unless another server took the number since and listens on it.
    if (name_.isEmpty() || server_.exitStatus() != QProcess::CrashExit) return;
    const QByteArray socket = "/tmp/.X11-unix/X" + name_.mid(1).toLatin1();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(socket.cbegin(), socket.cend(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const bool unanswered =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
        errno == ECONNREFUSED;
    ::close(fd);
    if (unanswered) ::unlink(socket.constData());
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

std::optional<QString> XDisplay::messageBoxText(const QByteArray& window, int milliseconds) const {
    // Qt's box on X11 neither copies its text for Ctrl+C nor tells it to the window system, but its text
    // may be selected, and what is selected is the display's primary selection. A click on the text's
    // first line, a third of the box's width in (past the icon), gives the text the keyboard; Ctrl+A
    // then selects all of it.
    const auto geometry = xdotool(
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(window)});
    if (!geometry) return std::nullopt;
    int width = 0;
    for (const QByteArray& line : geometry->split('\n'))
        if (line.startsWith("WIDTH=")) width = line.mid(6).toInt();
    if (width <= 0 ||
        !xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(window),
                  QString::number(width / 3), QStringLiteral("20"), QStringLiteral("click"),
                  QStringLiteral("1")}) ||
        !xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}))
        return std::nullopt;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QString text;
    // The box selects its text once its event loop has taken the key: until then nothing is selected.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            QProcess reader;
            reader.setProcessEnvironment(environment);
            reader.setStandardErrorFile(QProcess::nullDevice());
            reader.start(QStringLiteral(TESSARUNE_SELECTED_TEXT), {});
            if (!reader.waitForFinished(20000)) {
                game_process::stop(reader);
                return false;
            }
            text = QString::fromUtf8(reader.readAllStandardOutput());
            return !text.isEmpty();
        },
        milliseconds));
    if (text.isEmpty()) return std::nullopt;
    return text;
}

} // namespace game_process
