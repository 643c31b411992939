// The built program in processes of its own, on a home folder of the test's own, with a game kept at
// the end of the last session and auto-save off: killed once the game is back on the board, it leaves
// the kept game where it was, and the next launch has it back (and keeps it again when its own
// session ends).
#include "platform/testing/test_services.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {

const QString kFixture = QStringLiteral(TESSARUNE_FIXTURES_DIR "/partial_star10.tessarune");

// Auto-save off, the unsaved-game question on, no donation reminder and no update check: the
// launch shows nothing but the game window.
const QByteArray kPrefs = "Date Launch :@: 2026-03-14 09:26:53\r\n"
                          "Deja Envoye Don 02 :@: True\r\n"
                          "Auto Check Update :@: False\r\n"
                          "AffPref :@: False\r\n"
                          "TpsCalcul :@: 60\r\n"
                          "AffNbDir :@: False\r\n"
                          "Vol :@: 60\r\n"
                          "Transp :@: 195\r\n"
                          "Aide :@: 1\r\n"
                          "OuvPart :@: False\r\n"
                          "DiagAlert :@: True\r\n"
                          "TouchMagic :@: 1\r\n";

// The program has made its game window once /proc says it catches SIGTERM: it holds its lock by then.
bool catchesTermination(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask & (1ULL << (SIGTERM - 1))) != 0;
    }
    return false;
}

} // namespace

class TestKeptGameProcess : public QObject {
    Q_OBJECT
private slots:
    void init();
    void survivesAKill();

private:
    // Starts the game; true once its window's opening has run. A second copy started without a
    // document, once the first holds its lock, hands its empty list to the running one, which
    // answers from its event loop only.
    bool start(QProcess& game);
    QString keptGame() const { return data_ + QStringLiteral("/Tessarune SauveFinSession.tessarune"); }

    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<QTemporaryDir> runtime_;
    QProcessEnvironment environment_;
    QString data_;
};

void TestKeptGameProcess::init() {
    home_ =
        std::make_unique<QTemporaryDir>(platform::testing::scratchFolder() + QStringLiteral("/home-XXXXXX"));
    QVERIFY(home_->isValid());
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment_.insert(QStringLiteral("HOME"), home_->path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home_->filePath(QString::fromLatin1(name));
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment_.insert(QString::fromLatin1(name), folder);
    }
    // The data folder's path is too long for a socket there: the running copy listens in the runtime
    // folder, whose path must be short enough.
    runtime_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/run-XXXXXX"));
    QVERIFY(runtime_->isValid());
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
    data_ = home_->filePath(QStringLiteral("XDG_DATA_HOME/org.tessarune.Tessarune Datas"));
    QVERIFY(QDir().mkpath(data_));
    QVERIFY(platform::testing::writeFile(data_ + QStringLiteral("/Tessarune Prefs.txt"), kPrefs));
    QVERIFY(QFile::copy(kFixture, keptGame()));
}

bool TestKeptGameProcess::start(QProcess& game) {
    game.setProcessEnvironment(environment_);
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.setStandardOutputFile(QProcess::nullDevice());
    game.start(QStringLiteral(TESSARUNE_BINARY), {});
    if (!game.waitForStarted(10000)) return false;
    if (!QTest::qWaitFor([&] { return catchesTermination(game.processId()); }, 20000)) return false;
    QProcess second;
    second.setProcessEnvironment(environment_);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(QStringLiteral(TESSARUNE_BINARY), {});
    if (!second.waitForFinished(30000)) {
        second.kill();
        second.waitForFinished(10000);
        return false;
    }
    return second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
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
    QProcess game;
    QVERIFY2(start(game), "the game never answered a second copy");
    QVERIFY(::kill(static_cast<pid_t>(game.processId()), SIGTERM) == 0);
    QVERIFY2(game.waitForFinished(20000), "the program did not end");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    QCOMPARE(platform::testing::fileContents(keptGame()), kept);
}

QTEST_GUILESS_MAIN(TestKeptGameProcess)
#include "tst_kept_game_process.moc"
