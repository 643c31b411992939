// The built program on a display server of the test's own (Xvfb, or a headless Weston for the Wayland
// client), on a home folder of the test's own: played with the mouse and the keyboard as a player
// plays it (xdotool, on X11), then the display server is killed, as a display that crashes or a logout
// that ends the display first. The program keeps the game
// and its preferences as at the end of a session, ends by itself without a crash, and leaves neither
// its lock nor its socket behind.
#include "game_process.h"
#include "platform/display_loss.h"
#include "platform/testing/test_services.h"
#include "utilities/app_data_folder.h"
#include "x_display.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace {

using game_process::catchesTermination;
using game_process::preferences;
using game_process::stop;

// Only the program writes where its window was: the sign that it wrote its preferences.
const QByteArray kWrittenByTheProgram = "Fenetre Jeu :@: ";

// Three knight's moves on the 6x6 board of a new game: (row, column) of 1, 2 and 3.
constexpr int kMoves[3][2] = {{0, 0}, {1, 2}, {2, 4}};
// The game window's content under its menu bar: the board canvas's place and its cells' side there.
constexpr int kContentHeight = 410;
constexpr int kCanvasLeft = 20;
constexpr int kCanvasTop = 14;
constexpr int kCellSide = 55;

// The number a saved game holds at (row, col): its first line is the mode, the next ten the rows.
int numberAt(const QByteArray& saved, int row, int col) {
    const QList<QByteArray> lines = saved.split('\n');
    if (lines.size() <= row + 1) return -1;
    const QList<QByteArray> cells = lines.at(row + 1).trimmed().split('\t');
    bool ok = false;
    const int number = cells.size() > col ? cells.at(col).toInt(&ok) : -1;
    return ok ? number : -1;
}

bool holdsTheThreeMoves(const QByteArray& saved) {
    for (int move = 0; move < 3; ++move)
        if (numberAt(saved, kMoves[move][0], kMoves[move][1]) != move + 1) return false;
    return true;
}

} // namespace

class TestDisplayLossProcess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keepsTheGame_data();
    void keepsTheGame();

private:
    // Starts a display server, and sets the program's environment for it; false when it did not start.
    bool startDisplay(bool wayland);
    std::optional<QByteArray> xdotool(const QStringList& arguments) { return x11_.xdotool(arguments); }
    QByteArray waitForWindow(const QString& title) { return x11_.waitForWindow(title, 20000); }
    bool play(const QByteArray& window);
    QString file(const QString& name) const { return home_.file(name); }

    QString weston_;
    game_process::Home home_;
    game_process::XDisplay x11_;
    QProcess compositor_;
    // The server of the row, which the test kills.
    qint64 displayPid_ = 0;
};

void TestDisplayLossProcess::initTestCase() {
    weston_ = QStandardPaths::findExecutable(QStringLiteral("weston"));
    QVERIFY2(x11_.available() && !weston_.isEmpty(),
             "Xvfb, xdotool and weston are needed: scripts/install-deps.sh test installs them");
}

void TestDisplayLossProcess::init() {
    // The compositor's socket goes beside the program's own, in the home's short runtime folder.
    QVERIFY(home_.make(platform::testing::scratchFolder()));
    // In a build with AddressSanitizer, a report of its own (a leak found at the end among them) ends
    // the program with a status other than the display's end's, which is the sanitizer's usual one.
    const QString sanitizer = home_.environment.value(QStringLiteral("ASAN_OPTIONS"));
    home_.environment.insert(QStringLiteral("ASAN_OPTIONS"),
                             sanitizer.isEmpty() ? QStringLiteral("exitcode=23")
                                                 : sanitizer + QStringLiteral(":exitcode=23"));
}

void TestDisplayLossProcess::cleanup() {
    x11_.stop();
    stop(compositor_);
}

bool TestDisplayLossProcess::startDisplay(bool wayland) {
    if (wayland) {
        // The compositor listens in the runtime folder, which the program shares.
        const QString socket = QStringLiteral("tessarune-display");
        compositor_.setProcessEnvironment(home_.environment);
        compositor_.setStandardOutputFile(QProcess::nullDevice());
        compositor_.setStandardErrorFile(QProcess::nullDevice());
        compositor_.start(weston_, {QStringLiteral("--backend=headless-backend.so"),
                                    QStringLiteral("--socket=") + socket, QStringLiteral("--idle-time=0")});
        if (!compositor_.waitForStarted(10000)) return false;
        const QString path =
            home_.environment.value(QStringLiteral("XDG_RUNTIME_DIR")) + QLatin1Char('/') + socket;
        if (!QTest::qWaitFor([&] { return QFile::exists(path) || compositor_.state() != QProcess::Running; },
                             20000) ||
            compositor_.state() != QProcess::Running)
            return false;
        displayPid_ = compositor_.processId();
        home_.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        home_.environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
        return true;
    }
    if (!x11_.start()) return false;
    displayPid_ = x11_.serverPid();
    home_.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    home_.environment.insert(QStringLiteral("DISPLAY"), x11_.name());
    return true;
}

// Three moves with the mouse, then the preferences window by its shortcut: once it shows, the game
// window has handled every click before it.
bool TestDisplayLossProcess::play(const QByteArray& window) {
    const auto geometry = xdotool(
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(window)});
    if (!geometry) return false;
    int height = 0;
    for (const QByteArray& line : geometry->split('\n'))
        if (line.startsWith("HEIGHT=")) height = line.mid(7).toInt();
    const int menuBar = height - kContentHeight;
    if (menuBar < 0) return false;
    for (const auto& [row, col] : kMoves) {
        const int x = kCanvasLeft + col * kCellSide + kCellSide / 2;
        const int y = menuBar + kCanvasTop + row * kCellSide + kCellSide / 2;
        if (!xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(window),
                      QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("1")}))
            return false;
    }
    return true;
}

void TestDisplayLossProcess::keepsTheGame_data() {
    QTest::addColumn<bool>("firstLaunch"); // no preferences yet: the About window opens at the start
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("search");     // Ctrl+F after the moves: the solver draws the board as it goes
    QTest::addColumn<bool>("terminated"); // SIGTERM at the same moment, as a logout sends it
    QTest::addColumn<bool>("wayland");    // the Wayland client under Weston, not X11 under Xvfb
    // The player's logging rules, as a terminal is quietened: in QT_LOGGING_RULES, or in the rules of
    // the player's qtlogging.ini.
    QTest::addColumn<QString>("environmentRules");
    QTest::addColumn<QString>("iniRules");
    QTest::addRow("three moves, auto-save on") << false << true << false << false << false << ""
                                               << "";
    QTest::addRow("three moves, auto-save off: the game kept")
        << false << false << false << false << false << ""
        << "";
    QTest::addRow("three moves and a search, SIGTERM at the same moment")
        << false << true << true << true << false << ""
        << "";
    QTest::addRow("first launch, the About window open") << true << true << false << false << false << ""
                                                         << "";
    QTest::addRow("first launch, SIGTERM at the same moment") << true << true << false << true << false << ""
                                                              << "";
    QTest::addRow("Wayland, first launch") << true << true << false << false << true << ""
                                           << "";
    QTest::addRow("three moves, warnings silenced in QT_LOGGING_RULES")
        << false << false << false << false << false << "*.warning=false"
        << "";
    QTest::addRow("three moves, warnings silenced in qtlogging.ini")
        << false << false << false << false << false << ""
        << "default.warning=false";
    QTest::addRow("Wayland, first launch, warnings silenced in QT_LOGGING_RULES")
        << true << true << false << false << true << "*.warning=false"
        << "";
}

void TestDisplayLossProcess::keepsTheGame() {
    QFETCH(bool, firstLaunch);
    QFETCH(bool, autoSave);
    QFETCH(bool, search);
    QFETCH(bool, terminated);
    QFETCH(bool, wayland);
    QFETCH(QString, environmentRules);
    QFETCH(QString, iniRules);
    if (environmentRules.isEmpty())
        home_.environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    else
        home_.environment.insert(QStringLiteral("QT_LOGGING_RULES"), environmentRules);
    if (!iniRules.isEmpty()) {
        const QString folder =
            home_.environment.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/QtProject");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(platform::testing::writeFile(folder + QStringLiteral("/qtlogging.ini"),
                                             "[Rules]\n" + iniRules.toUtf8() + '\n'));
    }
    if (!firstLaunch)
        QVERIFY(
            platform::testing::writeFile(file(QStringLiteral("Tessarune Prefs.txt")), preferences(autoSave)));

    QVERIFY2(startDisplay(wayland), "the display server did not start");
    QProcess game;
    game.setProcessEnvironment(home_.environment);
    // What it prints is read, and printed again for whoever reads the test's output.
    game.setProcessChannelMode(QProcess::SeparateChannels);
    game.setStandardOutputFile(QProcess::nullDevice());
    game.start(QStringLiteral(TESSARUNE_BINARY), {});
    QVERIFY2(game.waitForStarted(10000), qPrintable(game.errorString()));
    const auto endGame = qScopeGuard([&] { stop(game); });
    QVERIFY2(QTest::qWaitFor([&] { return catchesTermination(game.processId()); }, 20000),
             "the program never made its window");

    // The opening has run by then: it ends before the event loop, which alone can see the display go.
    if (wayland) {
        // No tool looks into a Wayland session from outside; the About window opens at the first turn
        // of the event loop.
    } else if (firstLaunch) {
        QVERIFY2(!waitForWindow(QStringLiteral("propos")).isEmpty(), "no About window");
    } else {
        const QByteArray window = waitForWindow(QStringLiteral("^Jeu "));
        QVERIFY2(!window.isEmpty(), "no game window");
        QVERIFY2(play(window), "xdotool could not play");
        if (search) QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+f")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+comma")}));
        QVERIFY2(!waitForWindow(QStringLiteral("rences$")).isEmpty(), "no preferences window");
    }

    if (terminated) QVERIFY(::kill(static_cast<pid_t>(game.processId()), SIGTERM) == 0);
    QVERIFY(::kill(static_cast<pid_t>(displayPid_), SIGKILL) == 0);
    QVERIFY2(game.waitForFinished(30000), "the program did not end");
    const QByteArray printed = game.readAllStandardError();
    std::fwrite(printed.constData(), 1, static_cast<std::size_t>(printed.size()), stderr);
    // The plugin's last words are a warning: printed unless the player's rules silence warnings (with
    // SIGTERM first, the display's end may come too late to be noticed).
    const bool silenced = !environmentRules.isEmpty() || !iniRules.isEmpty();
    if (silenced)
        QVERIFY2(!printed.contains("connection broke"), printed.constData());
    else if (!terminated)
        QVERIFY2(printed.contains("connection broke"), printed.constData());

    // Not a crash; the display's end (or the session's, when it came first).
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    const QList<int> codes = terminated ? QList<int>{0, platform::kDisplayLostExitCode}
                                        : QList<int>{platform::kDisplayLostExitCode};
    QVERIFY2(codes.contains(game.exitCode()), qPrintable(QString::number(game.exitCode())));
    QVERIFY2(platform::testing::fileContents(file(QStringLiteral("Tessarune Prefs.txt")))
                 .contains(kWrittenByTheProgram),
             "the preferences were not written");
    const QByteArray autoSaved = platform::testing::fileContents(file(Fncts::kAutoSaveName));
    const QByteArray kept = platform::testing::fileContents(file(Fncts::kKeptGameName));
    if (autoSave) {
        QVERIFY2(!autoSaved.isEmpty(), "no auto-save");
        // A search may have changed the board since.
        if (!firstLaunch && !search) QVERIFY2(holdsTheThreeMoves(autoSaved), autoSaved.constData());
        QVERIFY(kept.isEmpty());
    } else {
        QVERIFY2(holdsTheThreeMoves(kept), kept.constData());
        QVERIFY(autoSaved.isEmpty());
    }
    // The socket is in the data folder, or in the runtime folder when that path is too long for one.
    const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::Hidden;
    const QStringList left =
        QDir(home_.data)
            .entryList({QStringLiteral("Tessarune.lock"), QStringLiteral("Tessarune.socket")}, all) +
        QDir(home_.runtime->path()).entryList({QStringLiteral("*.socket")}, all);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1String(", "))));
}

QTEST_GUILESS_MAIN(TestDisplayLossProcess)
#include "tst_display_loss_process.moc"
