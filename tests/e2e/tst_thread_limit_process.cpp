// The built program as a player who is not the administrator, under a real limit on that player's
// processes (RLIMIT_NPROC, which counts threads): with one thread to spare, or none, a game handed over
// by a second copy comes to the board, and the session's end (SIGTERM) still ends the program cleanly
// with the game auto-saved. The board drawing must wait for no thread the system may refuse, and a
// display pass the system gives no thread for must not leave the window waiting.
#include "game_process.h"
#include "platform/testing/test_services.h"
#include "shell/instance_message.h"
#include "shell/single_instance.h"
#include "tests/doubles/other_user_client.h"
#include "tests/doubles/root_only.h"
#include "utilities/app_data_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using game_process::catchesTermination;
using game_process::giveTo;
using game_process::idleUser;
using game_process::limitThreads;
using game_process::preferences;
using game_process::threadsOf;

const QString kFixture = QStringLiteral(TESSARUNE_FIXTURES_DIR "/blocked_star6.tessarune");

// How many threads of the process are Qt's pool threads, which Qt names so.
int poolThreadsOf(pid_t pid) {
    int pooled = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (platform::testing::fileContents(tasks + QLatin1Char('/') + task + QStringLiteral("/comm")) ==
            "Thread (pooled)\n")
            ++pooled;
    return pooled;
}

} // namespace

class TestThreadLimitProcess : public QObject {
    Q_OBJECT
private slots:
    void underAThreadLimit_data();
    void underAThreadLimit();
};

void TestThreadLimitProcess::underAThreadLimit_data() {
    QTest::addColumn<int>("spare"); // threads the player may still start once the game is idle
    QTest::addRow("one thread to spare") << 1;
    QTest::addRow("no thread to spare") << 0;
}

// The game is started, left idle, then held to its threads (and one more); a second copy's message,
// sent by the administrator, hands it a 6x6 game, whose board is drawn at scale factor 2 (the pictures Qt
// would share out to its own threads); then the session ends.
void TestThreadLimitProcess::underAThreadLimit() {
    if (const char* why = root_only::skipReason()) QSKIP(why);
    QFETCH(int, spare);
    const std::optional<uid_t> player = idleUser();
    QVERIFY2(player, "no user id free for the player");

    // A short path, so that the running copy listens in its data folder, where the administrator finds
    // it (a runtime folder is its own user's alone).
    game_process::Home home;
    QVERIFY(home.make(platform::testing::sharedTemporaryFolder()));
    // A display at pixel ratio 2, whose pictures are the ones Qt would share out to its pool.
    const QString screen = home.home->filePath(QStringLiteral("screen.json"));
    QVERIFY(platform::testing::writeFile(screen,
                                         R"({"screens": [{"name": "main", "x": 0, "y": 0, "width": 1600,)"
                                         R"( "height": 1600, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                                         R"( "dpr": 2}]})"));
    home.environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                            QStringLiteral("offscreen:configfile=") + screen);
    // Auto-save on: the session's end writes the game there. The sound off.
    QVERIFY(
        platform::testing::writeFile(home.file(QStringLiteral("Tessarune Prefs.txt")), preferences(true, 0)));
    const QString document = home.home->filePath(QStringLiteral("handed.tessarune"));
    QVERIFY(QFile::copy(kFixture, document));
    QVERIFY(giveTo(home.home->path(), *player) && giveTo(home.runtime->path(), *player));

    QProcess game;
    game_process::runAs(game, home.environment, *player);
    game.start(QStringLiteral(TESSARUNE_BINARY), {});
    QVERIFY(game.waitForStarted(10000));
    const auto pid = static_cast<pid_t>(game.processId());
    const auto end = qScopeGuard([&] {
        if (game.state() == QProcess::NotRunning) return;
        game.kill();
        game.waitForFinished(10000);
    });
    QVERIFY2(QTest::qWaitFor([&] { return catchesTermination(pid); }, 20000), "the game window never came");
    // Left idle past the time Qt gives an unused pool thread (30 s), as a player leaves the game a
    // while: a drawing that Qt shares out then needs new pool threads, unless the program keeps them.
    // Either way: a program that keeps its pool threads has them still.
    static_cast<void>(QTest::qWaitFor([&] { return poolThreadsOf(pid) == 0; }, 32000));
    // Its first board drawn and its worker ended, the game runs the threads it runs when idle.
    const int limit = threadsOf(*player) + spare;
    QVERIFY(limitThreads(pid, *player, limit));

    // A second copy hands the game over: the player to the running copy, which takes documents from
    // its player alone, but the administrator underneath, whose threads do not count.
    QCOMPARE(other_user_client::sendAs(*player, other_user_client::Identity::Effective,
                                       QFile::encodeName(shell::SingleInstance::SocketPath(home.data)),
                                       shell::EncodeHandOver({document})),
             std::optional(other_user_client::Reply::Answered));
    // The game comes to the board, by a worker or, when it gets no thread, by the interface thread.
    QTest::qWait(2000);
    QVERIFY2(threadsOf(*player) <= limit, "the limit did not hold");

    QVERIFY(::kill(pid, SIGTERM) == 0);
    QVERIFY2(game.waitForFinished(20000), "the program did not end at the session's end");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    const QString autoSave = home.file(Fncts::kAutoSaveName);
    QCOMPARE(platform::testing::fileContents(autoSave), platform::testing::fileContents(kFixture));
}

QTEST_GUILESS_MAIN(TestThreadLimitProcess)
#include "tst_thread_limit_process.moc"
