// A termination signal raised in the program's own process, as the desktop sends one at logout: with
// the first launch's About window open, with a message box open, during a search, and idle with an
// unsaved game and auto-save off. Each ends with exit code 0, the preferences file and the game
// written, nothing lost, and the next launch has the game back. The kept game's file stays until a
// close has dealt with the game: through a crash, a cancelled quit and a failed keep. One that could
// not be read is set aside, whole, before another game is kept, or, when it cannot be, stays and the
// new game is kept beside it.
#include "../utilities/file_size_limit.h"
#include "launcher.h"

#include "about/win_infos.h"
#include "main_window/win_main.h"
#include "platform/session_end.h"
#include "platform/testing/test_services.h"
#include "saved_games/saved_game_file.h"
#include "shell/app.h"
#include "shell/menubar1.h"
#include "utilities/app_data_folder.h"
#include "utilities/localisation.h"
#include "utilities/settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <csignal>

class TestSessionEndE2e : public QObject {
    Q_OBJECT
private slots:
    void aboutWindowAtFirstLaunch();
    void messageBoxOpen();
    void searchRunning();
    void idleUnsavedGameWithoutAutoSave();
    void keptGameStaysUntilACloseDealsWithIt_data();
    void keptGameStaysUntilACloseDealsWithIt();
    void unreadableKeptGameSetAsideForTheNextOne();
    void unmovableKeptGameKeepsTheNewOneBeside();

private:
    // The quit was validated and wrote the preferences file.
    static void endedWell(const e2e::Launcher& launcher, shell::Program& program);
    // A started knight 6x6 game on a first launch with auto-save turned off by the player.
    static std::unique_ptr<shell::Program> startUnsavedGame(e2e::Launcher& launcher);
    // The next launch restores `game`, still unsaved, once: after a quit that does not save it, the
    // launch after that starts a new game.
    static void gameComesBackOnce(e2e::Launcher& launcher, const engine::SavedGame& game);
};

void TestSessionEndE2e::endedWell(const e2e::Launcher& launcher, shell::Program& program) {
    QVERIFY(program.app().settings().DrapOkQuit);
    QVERIFY(QFile::exists(launcher.prefsFile()));
    QVERIFY(!program.window().RechEnCours());
    QCOMPARE(program.window().ThreadAutoCherchState(), platform::ThreadState::NotRunning);
    QCOMPARE(program.window().ThreadAffCarreState(), platform::ThreadState::NotRunning);
}

std::unique_ptr<shell::Program> TestSessionEndE2e::startUnsavedGame(e2e::Launcher& launcher) {
    auto program = launcher.launch();
    if (!program || !e2e::Launcher::waitIdle(*program)) return nullptr;
    program->app().settings().SauvPart = false;
    if (!e2e::Launcher::clickCell(*program, 0, 0) || !e2e::Launcher::clickCell(*program, 1, 2))
        return nullptr;
    if (program->window().Jeu().Nombre() != 2 || !program->app().settings().ModifPartie) return nullptr;
    return program;
}

void TestSessionEndE2e::gameComesBackOnce(e2e::Launcher& launcher, const engine::SavedGame& game) {
    launcher.qtDialogs = false;
    launcher.dialogs.clear();
    auto program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    QCOMPARE(program->window().Jeu().Sauvegarde(), game);
    QVERIFY(program->app().settings().ModifPartie);
    QVERIFY(!program->app().settings().SauvPart);
    // Until a close has dealt with it: a crash now would not lose it.
    QVERIFY(QFile::exists(launcher.keptGameFile()));

    // The player quits and, asked, does not save it.
    launcher.dialogs.answer(platform::DialogButton::Alternate);
    QCOMPARE(e2e::Launcher::quitThroughMenu(*program), 0);
    QCOMPARE(launcher.dialogs.dialogs().size(), 1u);
    QCOMPARE(launcher.dialogs.dialogs().front().message.text, Localisation::Txt_PartieEnCours());
    QVERIFY(!QFile::exists(launcher.keptGameFile()));
    program.reset();

    program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    QCOMPARE(int(program->window().Jeu().Nombre()), 0);
}

void TestSessionEndE2e::aboutWindowAtFirstLaunch() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    bool dismissed = false;
    launcher.onAbout = [&](about::WinInfos& window) {
        const QPointer<about::WinInfos> shown = &window;
        ::raise(SIGTERM);
        dismissed = QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, 5000);
    };
    auto program = launcher.launch();
    QVERIFY(program);
    QCOMPARE(e2e::Launcher::runUntilExit(), 0);
    QVERIFY(dismissed);
    QCOMPARE(launcher.abouts.size(), 1u);
    endedWell(launcher, *program);
    // Auto-save is on by default.
    QVERIFY(QFile::exists(launcher.autoSaveFile()));
    // Dismissed as its Ok button closes it: no donation recorded, no page opened, and no refusal.
    QVERIFY(!program->app().settings().DejaDonne);
    QVERIFY(launcher.urls.opened().empty());
    QCOMPARE(launcher.beeper.count(), 0);
}

void TestSessionEndE2e::messageBoxOpen() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    launcher.qtDialogs = true;
    auto program = startUnsavedGame(launcher);
    QVERIFY(program);
    const engine::SavedGame played = program->window().Jeu().Sauvegarde();

    // A new game asks about the started one; the signal comes while Qt's box waits for an answer.
    QString asked;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll.stop();
            asked = box->text();
            ::raise(SIGTERM);
        }
    });
    poll.start(10);
    QTimer::singleShot(0, program->app().menubar().Item("FichierNouvellePartie"), &QAction::trigger);
    QCOMPARE(e2e::Launcher::runUntilExit(), 0);
    QCOMPARE(asked, Localisation::Txt_PartieEnCours());
    endedWell(launcher, *program);
    // Dismissed as "Annuler": no new game, and the game was kept rather than lost.
    QCOMPARE(program->window().Jeu().Sauvegarde(), played);
    QVERIFY(QFile::exists(launcher.keptGameFile()));
    QVERIFY(!QFile::exists(launcher.autoSaveFile()));
    program.reset();
    gameComesBackOnce(launcher, played);
}

void TestSessionEndE2e::searchRunning() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    auto program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    WinMain& window = program->window();
    // A whole-board search on the empty board runs for far longer than this test.
    program->app().menubar().Item("OptionsAuto")->trigger();
    QVERIFY(window.RechEnCours());
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QCOMPARE(e2e::Launcher::runUntilExit(), 0);
    endedWell(launcher, *program);
    QVERIFY(QFile::exists(launcher.autoSaveFile()));
    QCOMPARE(launcher.beeper.count(), 0);
    // Stopped as Esc stops it: the whole-board search stays suspended, and comes back with the game.
    const engine::SavedGame stopped = window.Jeu().Sauvegarde();
    QVERIFY(window.Jeu().CaseDepart() < engine::kNoWholeBoardSearch);
    program.reset();

    program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    QCOMPARE(program->window().Jeu().Sauvegarde(), stopped);
}

void TestSessionEndE2e::idleUnsavedGameWithoutAutoSave() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    auto program = startUnsavedGame(launcher);
    QVERIFY(program);
    const engine::SavedGame played = program->window().Jeu().Sauvegarde();
    launcher.dialogs.clear();
    const int beeps = launcher.beeper.count();

    // Ctrl+C, then a second signal once the quit is under way, which changes nothing.
    bool again = false;
    QObject scope;
    connect(&platform::SessionEnd::instance(), &platform::SessionEnd::began, &scope, [&] {
        if (std::exchange(again, true)) return;
        ::raise(SIGTERM);
    });
    QTimer::singleShot(0, [] { ::raise(SIGINT); });
    QCOMPARE(e2e::Launcher::runUntilExit(), 0);
    QVERIFY(again);
    endedWell(launcher, *program);
    // Nobody was asked; the game was kept for the next launch, and no auto-save file was written.
    QVERIFY(launcher.dialogs.dialogs().empty());
    QCOMPARE(launcher.beeper.count(), beeps);
    QVERIFY(QFile::exists(launcher.keptGameFile()));
    QVERIFY(!QFile::exists(launcher.autoSaveFile()));
    QVERIFY(!program->app().settings().ModifPartie);
    program.reset();
    gameComesBackOnce(launcher, played);
}

namespace {

// How the launch that restored a kept game ends.
enum class Ending {
    AutoSaveAtQuit,      // the player turned auto-save on and quits: the auto-save holds the game
    NotSavedAtQuit,      // the player quits and, asked, does not save it
    QuitCancelled,       // the player quits and, asked, cancels; then the program is killed
    Crash,               // the program is killed (or the power fails) before any close
    SessionEndKeepFails, // the session ends again, with the disk full: the new keep cannot be written
};

} // namespace

Q_DECLARE_METATYPE(Ending)

void TestSessionEndE2e::keptGameStaysUntilACloseDealsWithIt_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("stays");
    QTest::addRow("the quit's auto-save holds it") << Ending::AutoSaveAtQuit << false;
    QTest::addRow("not saved, as the player answered") << Ending::NotSavedAtQuit << false;
    QTest::addRow("the quit cancelled, then a crash") << Ending::QuitCancelled << true;
    QTest::addRow("a crash before any close") << Ending::Crash << true;
    QTest::addRow("the next session's end fails to keep it") << Ending::SessionEndKeepFails << true;
}

void TestSessionEndE2e::keptGameStaysUntilACloseDealsWithIt() {
    QFETCH(Ending, ending);
    QFETCH(bool, stays);
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    auto program = startUnsavedGame(launcher);
    QVERIFY(program);
    const engine::SavedGame played = program->window().Jeu().Sauvegarde();
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QCOMPARE(e2e::Launcher::runUntilExit(), 0);
    program.reset();
    const QByteArray kept = platform::testing::fileContents(launcher.keptGameFile());
    QVERIFY(!kept.isEmpty());

    launcher.dialogs.clear();
    program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    QCOMPARE(program->window().Jeu().Sauvegarde(), played);
    switch (ending) {
    case Ending::AutoSaveAtQuit:
        program->app().settings().SauvPart = true;
        QCOMPARE(e2e::Launcher::quitThroughMenu(*program), 0);
        QVERIFY(launcher.dialogs.dialogs().empty());
        QCOMPARE(savedgames::ReadSavedGameFile(launcher.autoSaveFile()).game, std::optional(played));
        break;
    case Ending::NotSavedAtQuit:
        launcher.dialogs.answer(platform::DialogButton::Alternate);
        QCOMPARE(e2e::Launcher::quitThroughMenu(*program), 0);
        break;
    case Ending::QuitCancelled:
        launcher.dialogs.answer(platform::DialogButton::Cancel);
        program->window().close();
        QCOMPARE(launcher.dialogs.dialogs().size(), 1u);
        QVERIFY(program->window().isVisible());
        break;
    case Ending::Crash:
        break;
    case Ending::SessionEndKeepFails: {
        QVERIFY(e2e::Launcher::clickCell(*program, 2, 4));
        const FileSizeLimit diskFull(16);
        QVERIFY(diskFull.ok());
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        QCOMPARE(e2e::Launcher::runUntilExit(), 0);
        break;
    }
    }
    // A crash leaves the files as they are: no close sequence runs.
    program.reset();
    QCOMPARE(QFile::exists(launcher.keptGameFile()), stays);
    if (!stays) return;
    QCOMPARE(platform::testing::fileContents(launcher.keptGameFile()), kept);
    program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    QCOMPARE(program->window().Jeu().Sauvegarde(), played);
    QVERIFY(program->app().settings().ModifPartie);
}

// The opening could not read the kept game; the session then ends with a game to keep. The unreadable
// one takes the first name free of an earlier one, and the new one comes back at the next launch.
void TestSessionEndE2e::unreadableKeptGameSetAsideForTheNextOne() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    QVERIFY(QDir().mkpath(launcher.dataFolder()));
    const QByteArray unreadable("3\r\nnot a game\r\n");
    const QByteArray earlier("an earlier one\r\n");
    const QString folder = launcher.dataFolder() + QLatin1Char('/');
    QVERIFY(platform::testing::writeFile(launcher.keptGameFile(), unreadable));
    QVERIFY(platform::testing::writeFile(folder + Fncts::UnreadableKeptGameName(1), earlier));

    auto program = startUnsavedGame(launcher);
    QVERIFY(program);
    QCOMPARE(launcher.dialogs.dialogs().size(), 1u);
    QCOMPARE(launcher.dialogs.dialogs().front().message.text, Localisation::Txt_ErreurLectFich());
    const engine::SavedGame played = program->window().Jeu().Sauvegarde();
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QCOMPARE(e2e::Launcher::runUntilExit(), 0);
    program.reset();

    QCOMPARE(platform::testing::fileContents(folder + Fncts::UnreadableKeptGameName(1)), earlier);
    QCOMPARE(platform::testing::fileContents(folder + Fncts::UnreadableKeptGameName(2)), unreadable);
    QCOMPARE(savedgames::ReadSavedGameFile(launcher.keptGameFile()).game, std::optional(played));
    gameComesBackOnce(launcher, played);
    QCOMPARE(platform::testing::fileContents(folder + Fncts::UnreadableKeptGameName(2)), unreadable);
}

// The unreadable kept game cannot be set aside: every set-aside name holds an earlier one. The new
// game goes beside it under the second kept-game name and comes back at the next launch, after the
// unreadable one has been reported; a close that deals with it removes its file only.
void TestSessionEndE2e::unmovableKeptGameKeepsTheNewOneBeside() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    QVERIFY(QDir().mkpath(launcher.dataFolder()));
    const QDir folder(launcher.dataFolder());
    const QByteArray unreadable("3\r\nnot a game\r\n");
    QVERIFY(platform::testing::writeFile(launcher.keptGameFile(), unreadable));
    const auto earlier = [](int n) { return "earlier " + QByteArray::number(n); };
    for (int n = 1; n <= Fncts::kUnreadableKeptGameNames; ++n)
        QVERIFY(platform::testing::writeFile(folder.filePath(Fncts::UnreadableKeptGameName(n)), earlier(n)));

    auto program = startUnsavedGame(launcher);
    QVERIFY(program);
    const engine::SavedGame played = program->window().Jeu().Sauvegarde();
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QCOMPARE(e2e::Launcher::runUntilExit(), 0);
    program.reset();

    QCOMPARE(platform::testing::fileContents(launcher.keptGameFile()), unreadable);
    for (int n = 1; n <= Fncts::kUnreadableKeptGameNames; ++n)
        QCOMPARE(platform::testing::fileContents(folder.filePath(Fncts::UnreadableKeptGameName(n))),
                 earlier(n));
    const QString beside = folder.filePath(Fncts::KeptGameName(2));
    QCOMPARE(savedgames::ReadSavedGameFile(beside).game, std::optional(played));

    launcher.dialogs.clear();
    program = launcher.launch();
    QVERIFY(program);
    QVERIFY(e2e::Launcher::waitIdle(*program));
    QCOMPARE(launcher.dialogs.dialogs().size(), 1u);
    QCOMPARE(launcher.dialogs.dialogs().front().message.text, Localisation::Txt_ErreurLectFich());
    QCOMPARE(program->window().Jeu().Sauvegarde(), played);
    QVERIFY(program->app().settings().ModifPartie);
    launcher.dialogs.answer(platform::DialogButton::Alternate);
    QCOMPARE(e2e::Launcher::quitThroughMenu(*program), 0);
    QCOMPARE(launcher.dialogs.dialogs().back().message.text, Localisation::Txt_PartieEnCours());
    QVERIFY(!QFile::exists(beside));
    QCOMPARE(platform::testing::fileContents(launcher.keptGameFile()), unreadable);
}

QTEST_MAIN(TestSessionEndE2e)
#include "tst_session_end_e2e.moc"
