// The built program as a player who is not the administrator, on a display server of the test's own
// (Xvfb, driven with xdotool), held to the threads it runs or one or two more (RLIMIT_NPROC) while it
// runs: "Aide > Vérifier les mises à jour…" ends in the check's own report, that the updates could not
// be checked, with the game still running, and the session's end (SIGTERM) then ends the program with the
// game auto-saved, its lock and socket gone. The check needs threads of Qt's own: the system proxy's look-up
// (for an address that is not this machine's loopback), the name look-up (for an address by name) and the
// transfer.
#include "game_process.h"
#include "platform/testing/test_services.h"
#include "tests/doubles/root_only.h"
#include "utilities/app_data_folder.h"
#include "utilities/localisation.h"
#include "x_display.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

namespace {

using game_process::catchesTermination;
using game_process::giveTo;
using game_process::preferences;
using game_process::stop;

// The game window's content under its menu bar: the board canvas's place and its cells' side there.
constexpr int kContentHeight = 410;
constexpr int kCanvasLeft = 20;
constexpr int kCanvasTop = 14;
constexpr int kCellSide = 55;

// A saved game's first line is the mode, the next ones the rows: the move played, 1 in the top left
// cell.
bool holdsTheFirstMove(const QByteArray& saved) {
    const QList<QByteArray> lines = saved.split('\n');
    return lines.size() > 1 && lines.at(1).trimmed().split('\t').constFirst() == "1";
}

} // namespace

class TestUpdateCheckLimitProcess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void checkUnderAThreadLimit_data();
    void checkUnderAThreadLimit();

private:
    game_process::XDisplay display_;
};

void TestUpdateCheckLimitProcess::initTestCase() {
    QVERIFY2(display_.available(), "Xvfb and xdotool are needed: scripts/install-deps.sh test installs them");
}

void TestUpdateCheckLimitProcess::cleanup() {
    display_.stop();
}

void TestUpdateCheckLimitProcess::checkUnderAThreadLimit_data() {
    QTest::addColumn<int>("spare"); // threads the player may still start once the game is idle
    QTest::addColumn<QString>("server");
    // After the first report, another program of the player's ends, which frees a thread, and the check
    // is asked for again.
    QTest::addColumn<bool>("again");
    // 0.0.0.0 reaches this machine and nothing else, but is no loopback address: Qt looks the system's
    // proxy up for it. No name is looked up for it.
    const QString byNumber = QStringLiteral("https://0.0.0.0:9/none");
    // Qt looks no proxy up for localhost, but looks its name up on a pool of its own.
    const QString byName = QStringLiteral("https://localhost:9/none");
    QTest::addRow("no thread to spare, an address by number") << 0 << byNumber << false;
    QTest::addRow("one thread to spare, an address by number") << 1 << byNumber << false;
    QTest::addRow("one thread to spare, an address by name") << 1 << byName << false;
    QTest::addRow("two threads to spare, an address by name") << 2 << byName << false;
    // Qt tries its proxy look-up's thread once: refused then, the look-up stays without it.
    QTest::addRow("no thread to spare, an address by number, asked again with one freed")
        << 0 << byNumber << true;
}

// The game is started and a first move played; then it is held to its
// threads (and one or two more), the update check is asked for from the menu with the keyboard, and its
// report waited for (twice, a thread freed in between, where the row says so); then the session ends.
void TestUpdateCheckLimitProcess::checkUnderAThreadLimit() {
    if (const char* why = root_only::skipReason()) QSKIP(why);
    QFETCH(int, spare);
    QFETCH(QString, server);
    QFETCH(bool, again);
    const std::optional<uid_t> player = game_process::idleUser();
    QVERIFY2(player, "no user id free for the player");

    // A short path, so that the running copy listens in its data folder, where the administrator finds
    // it (a runtime folder is its own user's alone).
    game_process::Home home;
    QVERIFY(home.make(platform::testing::sharedTemporaryFolder()));
    QVERIFY(
        platform::testing::writeFile(home.file(QStringLiteral("Tessarune Prefs.txt")), preferences(true, 0)));
    QVERIFY(giveTo(home.home->path(), *player) && giveTo(home.runtime->path(), *player));

    QVERIFY2(display_.start(), "the display server did not start");
    home.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    home.environment.insert(QStringLiteral("DISPLAY"), display_.name());
    home.environment.insert(QStringLiteral("TESSARUNE_UPDATE_URL"), server);
    // The system's proxy is looked up, but none is set: the check goes to this machine alone.
    for (const char* proxy :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        home.environment.remove(QString::fromLatin1(proxy));

    // In a build with LeakSanitizer, its check at the end needs a thread of its own, which the limit
    // refuses: the check then fails the exit whatever the program did.
    const QString sanitizer = home.environment.value(QStringLiteral("ASAN_OPTIONS"));
    home.environment.insert(QStringLiteral("ASAN_OPTIONS"),
                            sanitizer.isEmpty() ? QStringLiteral("detect_leaks=0")
                                                : sanitizer + QStringLiteral(":detect_leaks=0"));

    QProcess game;
    game_process::runAs(game, home.environment, *player);
    game.start(QStringLiteral(TESSARUNE_BINARY), {});
    QVERIFY(game.waitForStarted(10000));
    const auto pid = static_cast<pid_t>(game.processId());
    const auto end = qScopeGuard([&] { stop(game); });
    const auto ended = [&] { return game.state() != QProcess::Running; };
    QVERIFY2(QTest::qWaitFor([&] { return catchesTermination(pid); }, 20000), "the game never held its lock");
    const QByteArray window = display_.waitForWindow(QStringLiteral("^Jeu "), 20000, ended);
    QVERIFY2(!window.isEmpty(), "no game window");

    // The first move, with the mouse, in the top left cell of the new 6x6 game's board, under the
    // window's menu bar.
    const auto geometry = display_.xdotool(
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(window)});
    QVERIFY(geometry);
    int height = 0;
    for (const QByteArray& line : geometry->split('\n'))
        if (line.startsWith("HEIGHT=")) height = line.mid(7).toInt();
    const int menuBar = height - kContentHeight;
    QVERIFY2(menuBar >= 0, geometry->constData());
    QVERIFY(display_.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                              QString::fromLatin1(window), QString::number(kCanvasLeft + kCellSide / 2),
                              QString::number(menuBar + kCanvasTop + kCellSide / 2), QStringLiteral("click"),
                              QStringLiteral("1")}));
    // Another program of the player's, one thread, which the row may end to free it.
    QProcess other;
    if (again) {
        game_process::runAs(other, home.environment, *player);
        other.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        QVERIFY(other.waitForStarted(10000));
    }
    const auto endOther = qScopeGuard([&] { stop(other); });
    // The board drawn and its worker ended, the game runs the threads it runs when idle.
    QTest::qWait(2000);
    const int limit = game_process::threadsOf(*player) + spare;
    QVERIFY(game_process::limitThreads(pid, *player, limit));

    const int checks = again ? 2 : 1;
    for (int check = 1; check <= checks; ++check) {
        // A click on the menu bar's first menu opens it and gives the window the keyboard (no window
        // manager here); Left goes from an open menu to the one before, from the first to the last:
        // "Aide", whose last item is the check. Nothing of the board is touched.
        QVERIFY(display_.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                                  QString::fromLatin1(window), QStringLiteral("8"), QStringLiteral("4"),
                                  QStringLiteral("click"), QStringLiteral("1")}));
        for (const char* key : {"Left", "Up", "Return"}) {
            QTest::qWait(300);
            QVERIFY(display_.xdotool({QStringLiteral("key"), QString::fromLatin1(key)}));
        }
        // Message boxes are titled with the program's name alone; the check's own time-out is ten
        // seconds.
        const QByteArray report = display_.waitForWindow(QStringLiteral("^Tessarune$"), 30000, ended);
        QVERIFY2(game.state() == QProcess::Running, "the program ended during the update check");
        QVERIFY2(!report.isEmpty(), "the update check never reported");
        // Every message box bears that title, the one that says the system refused a thread among them:
        // the report is told by its text, folded into rows by the check.
        const std::optional<QString> said = display_.messageBoxText(report, 10000);
        QVERIFY2(said, "the report's text could not be read");
        QVERIFY2(said->simplified().contains(Localisation::Txt_Ver_MaJ_impo().simplified()),
                 qPrintable(*said));
        QVERIFY2(game_process::threadsOf(*player) <= limit, "the limit did not hold");
        if (check == checks) break;
        // The report closed with its only button, and a thread freed for the next check.
        QVERIFY(display_.xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const auto shown =
                             display_.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Tessarune$")});
                         return !shown || shown->isEmpty();
                     },
                     10000),
                 "the report did not close");
        stop(other);
    }

    QVERIFY(::kill(pid, SIGTERM) == 0);
    QVERIFY2(game.waitForFinished(20000), "the program did not end at the session's end");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    const QByteArray autoSaved = platform::testing::fileContents(home.file(Fncts::kAutoSaveName));
    QVERIFY2(holdsTheFirstMove(autoSaved), autoSaved.constData());
    const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::Hidden;
    const QStringList left =
        QDir(home.data).entryList({QStringLiteral("Tessarune.lock"), QStringLiteral("Tessarune.socket")},
                                  all) +
        QDir(home.runtime->path()).entryList({QStringLiteral("*.socket")}, all);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1String(", "))));
}

QTEST_GUILESS_MAIN(TestUpdateCheckLimitProcess)
#include "tst_update_check_limit_process.moc"
