// An X server of the test's own (Xvfb, on the first free display number) and xdotool on it, for the
// tests that play the built program with the mouse and the keyboard as a player does.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace game_process {

// Kills the process, if it runs, and waits for its end.
void stop(QProcess& process);

class XDisplay {
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Both programs are installed (scripts/install-deps.sh test installs them).
    bool available() const { return !xvfb_.isEmpty() && !xdotool_.isEmpty(); }
    // Starts the server; false when it did not start. Any one started before is stopped first.
    bool start();
    void stop();
    // ":N", for DISPLAY.
    QString name() const { return name_; }
    qint64 serverPid() const { return server_.processId(); }

    // Runs xdotool on the display; its standard output, trimmed, or nothing when it failed.
    std::optional<QByteArray> xdotool(const QStringList& arguments) const;
    // The first visible window whose title matches `title`, once one shows within `milliseconds`;
    // empty when none did, or as soon as `givenUp` says so (the program ended, say).
    QByteArray waitForWindow(const QString& title, int milliseconds,
                             const std::function<bool()>& givenUp = {}) const;
    // The text of the message box `window` (not its buttons' captions), selected as a player selects it
    // (a click on it, then Ctrl+A), once the selection holds it within `milliseconds`; nothing when it
    // did not.
    std::optional<QString> messageBoxText(const QByteArray& window, int milliseconds) const;

private:
    QString xvfb_;
    QString xdotool_;
    QProcess server_;
    QString name_;
};

} // namespace game_process
