// The program launched as a player launches it, on a home folder of the test's own: the Qt services,
// except that sounds, beeps, dialogs and opened web pages are recorded (a test may ask for Qt's own
// dialogs), and each About window the program shows is handed to the test while it is open.
#pragma once

#include "platform/qt_services.h"
#include "platform/testing/recording_sound_backend.h"
#include "platform/testing/scripted_dialog_presenter.h"
#include "platform/testing/simple_doubles.h"
#include "shell/program.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace about {
class WinInfos;
}

namespace e2e {

// What an About window showed when it opened.
struct AboutShown {
    bool reminder = false; // the donation-reminder mode: "J'ai déjà donné !" is shown
    QString text;          // its information text
};

class Launcher {
public:
    // Points HOME and the XDG folders into a new folder in the test's scratch folder, where a test that
    // CTest kills leaves them with the data folder and its lock, and the runtime folder into another
    // (where the sound system's client, given none, would leave a folder of its own in /tmp).
    Launcher();
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    bool valid() const { return home_.isValid() && runtime_ && runtime_->isValid(); }
    // The program's data folder, and the files it keeps there.
    QString dataFolder() const;
    QString prefsFile() const;
    QString autoSaveFile() const;
    // The game kept when the session ended while the unsaved-game question would have been asked.
    QString keptGameFile() const;

    // A fresh program on this home folder, once the previous one has ended: the module values (and
    // the end of the session) as a new process has them, then the start-up with `documents` on the
    // command line. Null when the start-up ended the program.
    std::unique_ptr<shell::Program> launch(const QStringList& documents = {});
    // Start-up has finished, the window shows and no operation runs.
    static bool isIdle(shell::Program& program);
    // Runs the event loop until isIdle.
    static bool waitIdle(shell::Program& program, int timeoutMs = 10000);
    // The centre of a board cell in canvas pixels, and a click there followed by the wait for idle.
    static QPoint cellCentre(shell::Program& program, int row, int col);
    static bool clickCell(shell::Program& program, int row, int col);
    // The menu's quit, run by the event loop as in the program: the loop's exit code, or kNoExit
    // when it had not ended after 20 seconds.
    static int quitThroughMenu(shell::Program& program);
    // Runs the program's event loop as main() does until the program ends it: the loop's exit code,
    // or kNoExit when it had not ended after 20 seconds.
    static int runUntilExit();
    static constexpr int kNoExit = -100;

    platform::testing::RecordingSoundBackend sounds;
    platform::testing::CountingBeeper beeper;
    platform::testing::ScriptedDialogPresenter dialogs;
    // Set before launch(): message boxes and file dialogs are Qt's own modal windows, not `dialogs`.
    bool qtDialogs = false;
    platform::testing::RecordingUrlOpener urls;

    // Each About window is recorded here, then handed to onAbout while it is shown modally (without
    // onAbout, "Ok" is pressed). One that is still open afterwards is closed through its own buttons'
    // way out, so that a failing test cannot hang in the modal loop.
    std::vector<AboutShown> abouts;
    std::function<void(about::WinInfos&)> onAbout;

private:
    void lookForAbout();

    QTemporaryDir home_;
    // In the scratch folder too, unless that lies too deep for the running copy's socket, which goes to
    // the runtime folder when the data folder's path is too long for it: then in the short folder the
    // tests share (platform::testing::sharedTemporaryFolder()).
    std::unique_ptr<QTemporaryDir> runtime_;
    std::unique_ptr<platform::QtServices> qt_;
    QTimer aboutWatch_;
    QPointer<about::WinInfos> handled_;
};

} // namespace e2e
