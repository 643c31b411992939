// The built program in a process of its own, on a home folder of the test's own, ended by a signal as
// a logout (SIGTERM), a closed terminal (SIGHUP) or Ctrl+C (SIGINT) ends it: it exits normally with
// code 0, and has written its preferences and auto-save files. Started with a signal ignored, as
// `nohup` starts it with SIGHUP, it leaves that signal ignored.
#include "platform/testing/test_services.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {

// Whether `signal` is in the mask that /proc/PID/status gives on the line starting with `field`
// ("SigCgt:" for the signals the process catches, "SigIgn:" for those it ignores).
bool inSignalMask(qint64 pid, const QByteArray& field, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(field)) continue;
        bool ok = false;
        const qulonglong mask = line.mid(field.size()).trimmed().toULongLong(&ok, 16);
        return ok && (mask & (1ULL << (signal - 1))) != 0;
    }
    return false;
}

// The program has installed its handler for `signal` once /proc says it catches it; a signal sent
// earlier would end it the default way.
bool catches(qint64 pid, int signal) {
    return inSignalMask(pid, "SigCgt:", signal);
}

bool ignores(qint64 pid, int signal) {
    return inSignalMask(pid, "SigIgn:", signal);
}

// The built program on a home folder of its own. `ignored`, when not 0, is a signal it starts with
// ignored, set between fork and exec as `nohup` sets SIGHUP.
class Game {
public:
    void start(int ignored) {
        QVERIFY(home_.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home_.path());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = home_.filePath(QString::fromLatin1(name));
            QVERIFY(QDir().mkpath(folder));
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            environment.insert(QString::fromLatin1(name), folder);
        }
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        if (ignored != 0) {
            process_.setChildProcessModifier([ignored] {
                struct sigaction ignore {};
                ignore.sa_handler = SIG_IGN;
                sigemptyset(&ignore.sa_mask);
                ::sigaction(ignored, &ignore, nullptr);
            });
        }
        process_.start(QStringLiteral(TESSARUNE_BINARY), {});
        QVERIFY2(process_.waitForStarted(10000), qPrintable(process_.errorString()));
    }

    qint64 pid() const { return process_.processId(); }
    QProcess& process() { return process_; }

    void send(int signal) { QVERIFY(::kill(static_cast<pid_t>(process_.processId()), signal) == 0); }

    // Ended through its own close: a normal exit with code 0, with both files written.
    void checkEndedNormally() {
        QVERIFY2(process_.waitForFinished(20000), "the program did not end");
        QCOMPARE(process_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process_.exitCode(), 0);
        const QString data = home_.filePath(QStringLiteral("XDG_DATA_HOME/org.tessarune.Tessarune Datas"));
        QVERIFY(QFile::exists(data + QStringLiteral("/Tessarune Prefs.txt")));
        QVERIFY(QFile::exists(data + QStringLiteral("/Tessarune SauveAuto.tessarune")));
    }

private:
    QTemporaryDir home_{platform::testing::scratchFolder() + QStringLiteral("/home-XXXXXX")};
    QProcess process_;
};

} // namespace

class TestTerminationSignals : public QObject {
    Q_OBJECT
private slots:
    void endsThroughTheClose_data();
    void endsThroughTheClose();
    void keepsASignalIgnoredAtStart_data();
    void keepsASignalIgnoredAtStart();
};

void TestTerminationSignals::endsThroughTheClose_data() {
    QTest::addColumn<int>("signal");
    QTest::addRow("SIGTERM") << int{SIGTERM};
    QTest::addRow("SIGHUP") << int{SIGHUP};
    QTest::addRow("SIGINT") << int{SIGINT};
}

void TestTerminationSignals::endsThroughTheClose() {
    QFETCH(int, signal);
    Game game;
    game.start(0);
    if (QTest::currentTestFailed()) return;
    // A first launch: the About window opens 200 ms after the window; the signal may come before it
    // or while it is open, as a logout would.
    QVERIFY2(QTest::qWaitFor([&] { return catches(game.pid(), signal); }, 20000),
             "the program never installed its signal handler");
    game.send(signal);
    game.checkEndedNormally();
}

void TestTerminationSignals::keepsASignalIgnoredAtStart_data() {
    QTest::addColumn<int>("ignored");
    QTest::addRow("SIGHUP under nohup") << int{SIGHUP};
    QTest::addRow("SIGINT in a background job") << int{SIGINT};
}

void TestTerminationSignals::keepsASignalIgnoredAtStart() {
    QFETCH(int, ignored);
    Game game;
    game.start(ignored);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(QTest::qWaitFor([&] { return catches(game.pid(), SIGTERM); }, 20000),
             "the program never installed its signal handler");
    game.send(ignored);
    // A caught signal ends the program within a fraction of a second; this one leaves it running,
    // still ignoring the signal.
    QVERIFY2(!game.process().waitForFinished(2000), "the ignored signal ended the program");
    QVERIFY(ignores(game.pid(), ignored));
    QVERIFY(!catches(game.pid(), ignored));
    game.send(SIGTERM);
    game.checkEndedNormally();
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_termination_signals.moc"
