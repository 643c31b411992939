// Saved games in the whole program as it ships: a game played, the program quit (the auto-save
// written) and started again (the same game back on the board), and documents named on the command
// line, which the program loads once start-up has ended, or refuses with a message, keeping its game;
// a document handed over by a later copy while a modal window is open, which stays in front, or while
// the game window is minimised, which comes back.
#include "launcher.h"

#include "about/win_infos.h"
#include "main_window/win_main.h"
#include "saved_games/saved_game_file.h"
#include "shell/app.h"
#include "shell/menubar1.h"
#include "shell/single_instance.h"
#include "utilities/localisation.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <thread>
#include <vector>

namespace {

QString fixture(const char* name) {
    return QStringLiteral(TESSARUNE_FIXTURES_DIR "/") + QLatin1String(name) + QStringLiteral(".tessarune");
}

// A later copy started with a document while the game runs on `folder`: it hands the path over from a
// thread of its own (a process of its own in life) while the test's thread runs the running copy's
// events. A std::thread, whose join ThreadSanitizer sees.
class LaterCopy {
public:
    LaterCopy(const QString& folder, const QString& document) {
        if (copy_.ClaimIn(folder) != shell::SingleInstance::Claim::OtherCopy) return;
        thread_ = std::thread([this, document] {
            handed_ = copy_.HandOver({document}, 3000);
            finished_ = true;
        });
    }
    // HandOver gives up after 3 s.
    ~LaterCopy() {
        if (thread_.joinable()) thread_.join();
    }
    LaterCopy(const LaterCopy&) = delete;
    LaterCopy& operator=(const LaterCopy&) = delete;

    bool started() const { return thread_.joinable(); }
    // The running copy confirmed, or the copy gave up.
    bool finished() const { return finished_; }
    bool handed() const { return handed_; }

private:
    shell::SingleInstance copy_;
    std::thread thread_;
    std::atomic<bool> handed_{false};
    std::atomic<bool> finished_{false};
};

} // namespace

class TestSavedGamesE2e : public QObject {
    Q_OBJECT
private slots:
    void playQuitAndStartAgain();
    void documentOnTheCommandLine_data();
    void documentOnTheCommandLine();
    void documentHandedOverDuringTheStartAboutWindow();
    void documentHandedOverWhileAMessageBoxIsOpen();
    void documentHandedOverToAMinimisedWindow_data();
    void documentHandedOverToAMinimisedWindow();
};

void TestSavedGamesE2e::playQuitAndStartAgain() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    engine::SavedGame played;
    QImage picture;
    {
        const auto program = launcher.launch();
        QVERIFY(program);
        QVERIFY(launcher.waitIdle(*program));
        QVERIFY(launcher.clickCell(*program, 0, 0) && launcher.clickCell(*program, 1, 2) &&
                launcher.clickCell(*program, 2, 4));
        played = program->window().Jeu().Sauvegarde();
        QCOMPARE(int(program->window().Jeu().Nombre()), 3);
        picture = program->window().PublishedBoard().copy();
        QCOMPARE(launcher.quitThroughMenu(*program), 0);
    }
    const savedgames::ReadOutcome autoSave = savedgames::ReadSavedGameFile(launcher.autoSaveFile());
    QVERIFY(autoSave.game);
    QVERIFY(*autoSave.game == played);

    const auto program = launcher.launch();
    QVERIFY(program);
    QVERIFY(launcher.waitIdle(*program));
    WinMain& window = program->window();
    QVERIFY(window.Jeu().Sauvegarde() == played);
    QCOMPARE(window.windowTitle(), QStringLiteral("Jeu Cavalier 6x6 cases"));
    QCOMPARE(window.PublishedBoard(), picture);
    // A started game is an unsaved one, whatever the auto-save holds.
    QVERIFY(program->app().settings().ModifPartie);
    // The game goes on from its head.
    QVERIFY(launcher.clickCell(*program, 0, 3));
    QCOMPARE(int(window.Jeu().Nombre()), 4);
    QCOMPARE(launcher.quitThroughMenu(*program), 0);
    QVERIFY(launcher.dialogs.dialogs().empty());
}

void TestSavedGamesE2e::documentOnTheCommandLine_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("loaded");  // the file now on the board; empty: the game was kept
    QTest::addColumn<QString>("message"); // the one dialog shown
    QTest::addColumn<QString>("title");

    const QString kept;
    const QString ask = Localisation::Txt_PartieEnCours();
    const QString unreadable = Localisation::Txt_ErreurLectFich();
    const QString knight6 = QStringLiteral("Jeu Cavalier 6x6 cases");
    QTest::addRow("partial star 10x10") << fixture("partial_star10") << fixture("partial_star10") << ask
                                        << QStringLiteral("Jeu \u00C9toile 10x10 cases");
    QTest::addRow("complete knight 6x6")
        << fixture("complete_knight6") << fixture("complete_knight6") << ask << knight6;
    QTest::addRow("as a file:// URL")
        << QUrl::fromLocalFile(fixture("blocked_star6")).toString() << fixture("blocked_star6") << ask
        << QStringLiteral("Jeu \u00C9toile 6x6 cases");
    QTest::addRow("a number beyond the 6x6 board")
        << fixture("bad_value_37_in_6x6") << kept << unreadable << knight6;
    QTest::addRow("an empty file") << fixture("bad_empty_file") << kept << unreadable << knight6;
    // A folder counts as a document of another type: one beep, and nothing to say.
    QTest::addRow("a folder named like a saved game")
        << QStringLiteral("folder.tessarune") << kept << QString() << knight6;
}

void TestSavedGamesE2e::documentOnTheCommandLine() {
    QFETCH(QString, argument);
    QFETCH(QString, loaded);
    QFETCH(QString, message);
    QFETCH(QString, title);
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    // A started game to keep or to replace.
    engine::SavedGame started;
    {
        const auto program = launcher.launch();
        QVERIFY(program);
        QVERIFY(launcher.waitIdle(*program));
        QVERIFY(launcher.clickCell(*program, 0, 0) && launcher.clickCell(*program, 1, 2));
        started = program->window().Jeu().Sauvegarde();
        QCOMPARE(launcher.quitThroughMenu(*program), 0);
    }
    // A relative path starts from the folder the program was launched from.
    const QString testFolder = QDir::currentPath();
    QVERIFY(QDir().mkpath(launcher.dataFolder() + QStringLiteral("/folder.tessarune")));
    QDir::setCurrent(launcher.dataFolder());
    launcher.beeper.reset();
    launcher.dialogs.clear();
    // Replacing the started game asks first; the player does not save it.
    if (!loaded.isEmpty()) launcher.dialogs.answer(platform::DialogButton::Alternate);

    std::unique_ptr<shell::Program> program;
    bool gameKeptDuringAbout = false;
    launcher.onAbout = [&](about::WinInfos&) {
        gameKeptDuringAbout = program->window().Jeu().Sauvegarde() == started;
        QVERIFY(launcher.dialogs.dialogs().empty());
    };
    program = launcher.launch({argument});
    QDir::setCurrent(testFolder);
    QVERIFY(program);
    QVERIFY(launcher.waitIdle(*program));
    // The document waited for the end of start-up: the About window still saw the restored game.
    QCOMPARE(launcher.abouts.size(), 2u);
    QVERIFY(gameKeptDuringAbout);

    WinMain& window = program->window();
    QCOMPARE(window.windowTitle(), title);
    // One beep: the prompt's, or the refusal's.
    QCOMPARE(launcher.beeper.count(), 1);
    std::vector<QString> shown;
    for (const auto& dialog : launcher.dialogs.dialogs()) shown.push_back(dialog.message.text);
    QCOMPARE(shown, message.isEmpty() ? std::vector<QString>{} : std::vector<QString>{message});
    const Settings& settings = program->app().settings();
    if (loaded.isEmpty()) {
        QVERIFY(window.Jeu().Sauvegarde() == started);
        QVERIFY(settings.ModifPartie);
        QVERIFY(!settings.FichPartie);
    } else {
        const savedgames::ReadOutcome file = savedgames::ReadSavedGameFile(loaded);
        QVERIFY(file.game);
        QVERIFY(window.Jeu().Sauvegarde() == *file.game);
        QVERIFY(!settings.ModifPartie);
        QVERIFY(settings.FichPartie);
        QCOMPARE(settings.FichPartie->path(), loaded);
    }
    QCOMPARE(launcher.quitThroughMenu(*program), 0);
}

// The About window of the first start is open: it stays in front of the game window, whose board waits
// for the document until the window closes.
void TestSavedGamesE2e::documentHandedOverDuringTheStartAboutWindow() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    const QString document = fixture("partial_star10");
    const std::optional<engine::SavedGame> handed = savedgames::ReadSavedGameFile(document).game;
    QVERIFY(handed);
    std::unique_ptr<shell::Program> program;
    bool aboutInFront = false;
    bool gameWaited = false;
    launcher.onAbout = [&](about::WinInfos& window) {
        const LaterCopy later(launcher.dataFolder(), document);
        QVERIFY(later.started());
        QVERIFY(QTest::qWaitFor([&] { return later.finished(); }, 15000));
        QVERIFY(later.handed());
        QCoreApplication::processEvents();
        aboutInFront = QApplication::activeWindow() == &window;
        gameWaited = !(program->window().Jeu().Sauvegarde() == *handed);
        window.BoutonOk()->click();
    };
    program = launcher.launch();
    QVERIFY(program);
    QVERIFY(launcher.waitIdle(*program));
    QCOMPARE(launcher.abouts.size(), 1u);
    QVERIFY(aboutInFront);
    QVERIFY(gameWaited);
    QTRY_VERIFY(program->window().Jeu().Sauvegarde() == *handed);
    QCOMPARE(launcher.quitThroughMenu(*program), 0);
}

// A message box (the help) is open once start-up has ended: the document is refused as while any
// operation runs, and once the player has read why, the help box is in front again, not the game window.
void TestSavedGamesE2e::documentHandedOverWhileAMessageBoxIsOpen() {
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    launcher.qtDialogs = true;
    auto program = launcher.launch();
    QVERIFY(program);
    QVERIFY(launcher.waitIdle(*program));
    const engine::SavedGame before = program->window().Jeu().Sauvegarde();

    std::unique_ptr<LaterCopy> later;
    QPointer<QMessageBox> help;
    QStringList notices;
    bool helpInFront = false;
    QElapsedTimer sinceNotice;
    QTimer poll;
    const auto end = [&] {
        poll.stop();
        if (help) help->reject();
    };
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (!help) {
            help = box;
            later = std::make_unique<LaterCopy>(launcher.dataFolder(), fixture("partial_star10"));
            if (!later->started()) end();
        } else if (box != help) {
            // The notice that the document is refused: the player reads it and presses "Ok".
            notices << box->text();
            box->accept();
        } else if (later->finished() && !notices.isEmpty()) {
            // The window system reports the activation a moment after the notice has gone: a busy
            // machine may need a few polls to say so.
            if (!sinceNotice.isValid()) sinceNotice.start();
            helpInFront = QApplication::activeWindow() == help;
            if (helpInFront || sinceNotice.hasExpired(5000)) end();
        }
    });
    poll.start(10);
    QTimer::singleShot(0, program->app().menubar().Item("AideAide"), &QAction::trigger);
    if (!QTest::qWaitFor([&] { return !poll.isActive(); }, 20000)) end();
    QVERIFY(launcher.waitIdle(*program));
    QVERIFY(later && later->handed());
    QCOMPARE(notices, QStringList{Localisation::Txt_OpEnCours()});
    QVERIFY(helpInFront);
    QVERIFY(program->window().Jeu().Sauvegarde() == before);
    QCOMPARE(launcher.quitThroughMenu(*program), 0);
}

void TestSavedGamesE2e::documentHandedOverToAMinimisedWindow_data() {
    QTest::addColumn<Qt::WindowStates>("before");
    QTest::addColumn<Qt::WindowStates>("after");
    QTest::addRow("minimised") << Qt::WindowStates(Qt::WindowMinimized) << Qt::WindowStates();
    QTest::addRow("minimised while maximised")
        << (Qt::WindowMinimized | Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowMaximized);
}

// The game window is minimised when a later copy hands a document over: the window comes back as it
// was before, in front and active, with the document on its board.
void TestSavedGamesE2e::documentHandedOverToAMinimisedWindow() {
    QFETCH(Qt::WindowStates, before);
    QFETCH(Qt::WindowStates, after);
    e2e::Launcher launcher;
    QVERIFY(launcher.valid());
    const QString document = fixture("partial_star10");
    const std::optional<engine::SavedGame> handed = savedgames::ReadSavedGameFile(document).game;
    QVERIFY(handed);
    const auto program = launcher.launch();
    QVERIFY(program);
    QVERIFY(launcher.waitIdle(*program));
    WinMain& window = program->window();
    window.setWindowState(before);
    QTRY_COMPARE(window.windowHandle()->windowStates(), before);
    // Another program is in front meanwhile.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);

    const LaterCopy later(launcher.dataFolder(), document);
    QVERIFY(later.started());
    QVERIFY(QTest::qWaitFor([&] { return later.finished(); }, 15000));
    QVERIFY(later.handed());
    QTRY_VERIFY(window.Jeu().Sauvegarde() == *handed);
    QTRY_COMPARE(window.windowHandle()->windowStates(), after);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QVERIFY(launcher.waitIdle(*program));
    QCOMPARE(launcher.quitThroughMenu(*program), 0);
}

QTEST_MAIN(TestSavedGamesE2e)
#include "tst_saved_games_e2e.moc"
