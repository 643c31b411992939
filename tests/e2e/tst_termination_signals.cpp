// The built program in a process of its own, on a home folder of the test's own, ended by a signal as
// a logout (SIGTERM), a closed terminal (SIGHUP) or Ctrl+C (SIGINT) ends it: it exits normally with
// code 0, and has written its preferences and auto-save files.
#include "platform/testing/test_services.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {

// The program has installed its handler for `signal` once /proc says it catches it; a signal sent
// earlier would end it the default way.
bool catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask & (1ULL << (signal - 1))) != 0;
    }
    return false;
}

} // namespace

class TestTerminationSignals : public QObject {
    Q_OBJECT
private slots:
    void endsThroughTheClose_data();
    void endsThroughTheClose();
};

void TestTerminationSignals::endsThroughTheClose_data() {
    QTest::addColumn<int>("signal");
    QTest::addRow("SIGTERM") << int{SIGTERM};
    QTest::addRow("SIGHUP") << int{SIGHUP};
    QTest::addRow("SIGINT") << int{SIGINT};
}

void TestTerminationSignals::endsThroughTheClose() {
    QFETCH(int, signal);
    QTemporaryDir home(platform::testing::scratchFolder() + QStringLiteral("/home-XXXXXX"));
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(name), folder);
    }
    const QString data = home.filePath(QStringLiteral("XDG_DATA_HOME/org.tessarune.Tessarune Datas"));

    QProcess game;
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.setStandardOutputFile(QProcess::nullDevice());
    game.start(QStringLiteral(TESSARUNE_BINARY), {});
    QVERIFY2(game.waitForStarted(10000), qPrintable(game.errorString()));
    // A first launch: the About window opens 200 ms after the window; the signal may come before it
    // or while it is open, as a logout would.
    QVERIFY2(QTest::qWaitFor([&] { return catches(game.processId(), signal); }, 20000),
             "the program never installed its signal handler");
    QVERIFY(::kill(static_cast<pid_t>(game.processId()), signal) == 0);

    QVERIFY2(game.waitForFinished(20000), "the program did not end");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    QVERIFY(QFile::exists(data + QStringLiteral("/Tessarune Prefs.txt")));
    QVERIFY(QFile::exists(data + QStringLiteral("/Tessarune SauveAuto.tessarune")));
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_termination_signals.moc"
