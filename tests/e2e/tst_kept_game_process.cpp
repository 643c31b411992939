// The built program in processes of its own, on a home folder of the test's own, with a game kept at
// the end of the last session and auto-save off: killed once the game is back on the board, it leaves
// the kept game where it was, and the next launch has it back (and keeps it again when its own
// session ends). A kept game it cannot read (garbage, or a file its player may not read) stays as it
// is through the session's end, whether or not auto-save is on.
#include "game_process.h"
#include "platform/testing/test_services.h"
#include "tests/doubles/root_only.h"
#include "utilities/app_data_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using game_process::catchesTermination;
using game_process::giveTo;
using game_process::preferences;

const QString kFixture = QStringLiteral(TESSARUNE_FIXTURES_DIR "/partial_star10.tessarune");

// A player who is not the administrator, for a test run as root: the administrator reads any file.
constexpr uid_t kPlayer = 65534; // "nobody"

struct FileState {
    QByteArray bytes;
    uint mode = 0;
    uint owner = 0;
};

std::optional<FileState> stateOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return FileState{platform::testing::fileContents(path), info.st_mode, info.st_uid};
}

} // namespace

class TestKeptGameProcess : public QObject {
    Q_OBJECT
private slots:
    void init();
    void survivesAKill();
    void unreadableKeptGameStays_data();
    void unreadableKeptGameStays();

private:
    // Starts the game; true once its window's opening has run. A second copy started without a
    // document, once the first holds its lock, hands its empty list to the running one, which
    // answers from its event loop only.
    bool start(QProcess& game);
    // Starts the game and ends its session as a logout does (SIGTERM); what went wrong, empty when the
    // program ended cleanly.
    QString runToASessionEnd();
    // The program's environment, and its player's account when that is not the test's.
    void prepare(QProcess& process) const;
    QString keptGame() const { return home_.data + QLatin1Char('/') + Fncts::kKeptGameName; }

    game_process::Home home_;
    std::optional<uid_t> player_;
};

void TestKeptGameProcess::init() {
    QVERIFY(home_.make(platform::testing::scratchFolder()));
    home_.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Auto-save off: the kept game is the only copy of the game.
    QVERIFY(
        platform::testing::writeFile(home_.file(QStringLiteral("Tessarune Prefs.txt")), preferences(false)));
    QVERIFY(QFile::copy(kFixture, keptGame()));
    player_.reset();
}

void TestKeptGameProcess::prepare(QProcess& process) const {
    process.setProcessEnvironment(home_.environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!player_) return;
    // In the child, before the program runs: it must never run as the administrator here.
    process.setChildProcessModifier([player = *player_] {
        if (!root_only::becomeUser(player)) ::_exit(127);
    });
}

bool TestKeptGameProcess::start(QProcess& game) {
    prepare(game);
    game.setStandardOutputFile(QProcess::nullDevice());
    game.start(QStringLiteral(TESSARUNE_BINARY), {});
    if (!game.waitForStarted(10000)) return false;
    if (!QTest::qWaitFor([&] { return catchesTermination(game.processId()); }, 20000)) return false;
    QProcess second;
    prepare(second);
    second.start(QStringLiteral(TESSARUNE_BINARY), {});
    if (!second.waitForFinished(30000)) {
        second.kill();
        second.waitForFinished(10000);
        return false;
    }
    return second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
}

QString TestKeptGameProcess::runToASessionEnd() {
    QProcess game;
    if (!start(game)) return QStringLiteral("the game never answered a second copy");
    if (::kill(static_cast<pid_t>(game.processId()), SIGTERM) != 0) return QStringLiteral("SIGTERM not sent");
    if (!game.waitForFinished(20000)) {
        game.kill();
        game.waitForFinished(10000);
        return QStringLiteral("the program did not end");
    }
    if (game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0)
        return QStringLiteral("the program ended with status %1, code %2")
            .arg(game.exitStatus())
            .arg(game.exitCode());
    return {};
}

void TestKeptGameProcess::survivesAKill() {
    const QByteArray kept = platform::testing::fileContents(kFixture);
    QVERIFY(!kept.isEmpty());
    {
        QProcess game;
        QVERIFY2(start(game), "the game never answered a second copy");
        game.kill();
        QVERIFY(game.waitForFinished(20000));
    }
    QCOMPARE(platform::testing::fileContents(keptGame()), kept);

    // The game comes back still unsaved, so the end of this session keeps it again, whole.
    const QString failure = runToASessionEnd();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(platform::testing::fileContents(keptGame()), kept);
}

void TestKeptGameProcess::unreadableKeptGameStays_data() {
    QTest::addColumn<QByteArray>("content");     // empty: the saved game the other test restores
    QTest::addColumn<bool>("closedToThePlayer"); // mode 000
    QTest::addColumn<bool>("autoSave");
    const QByteArray garbage("3\r\nnot a game \xff\xfe\r\n");
    QTest::addRow("garbage, auto-save off") << garbage << false << false;
    QTest::addRow("garbage, auto-save on") << garbage << false << true;
    QTest::addRow("a game its player may not read, auto-save off") << QByteArray() << true << false;
    QTest::addRow("a game its player may not read, auto-save on") << QByteArray() << true << true;
}

// Started, the program says it could not read the kept game and starts a new one, which the end of the
// session does not keep (nothing is played); the kept file stays, byte for byte, with its mode and owner.
void TestKeptGameProcess::unreadableKeptGameStays() {
    QFETCH(QByteArray, content);
    QFETCH(bool, closedToThePlayer);
    QFETCH(bool, autoSave);
    QVERIFY(platform::testing::writeFile(home_.file(QStringLiteral("Tessarune Prefs.txt")),
                                         preferences(autoSave)));
    if (!content.isEmpty()) QVERIFY(platform::testing::writeFile(keptGame(), content));
    if (::geteuid() == 0 && closedToThePlayer) {
        player_ = kPlayer;
        QVERIFY(giveTo(home_.home->path(), kPlayer) && giveTo(home_.runtime->path(), kPlayer));
    }
    if (closedToThePlayer) QVERIFY(::chmod(QFile::encodeName(keptGame()).constData(), 0) == 0);
    const std::optional<FileState> before = stateOf(keptGame());
    QVERIFY(before);

    const QString failure = runToASessionEnd();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const std::optional<FileState> after = stateOf(keptGame());
    QVERIFY2(after, "the kept game is gone");
    QCOMPARE(after->bytes, before->bytes);
    QCOMPARE(after->mode, before->mode);
    QCOMPARE(after->owner, before->owner);
    // The new game went where auto-save puts it, and nowhere else.
    QCOMPARE(QFileInfo::exists(home_.data + QLatin1Char('/') + Fncts::kAutoSaveName), autoSave);
}

QTEST_GUILESS_MAIN(TestKeptGameProcess)
#include "tst_kept_game_process.moc"
