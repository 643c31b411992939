// The gate before an update check's request. Called on its own in a process that no limit holds: the
// request may be sent, at the call that brings Qt's proxy look-up up and at every later one, whether or
// not this system lets the gate see Qt's helper thread by its name. Where the helper is not seen
// (system_proxy_gate, held by a limit on the player's processes or not at each of its calls): yes while
// the system gives a thread, no from the first refusal on, for the rest of the process's run.
#include "platform/system_proxy.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>

#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// What system_proxy_gate printed, and its status as waitpid gives it.
struct GateRun {
    QByteArray printed;
    int status = 0;
};

// Runs system_proxy_gate with `steps`; nothing when it could not be started. Through posix_spawn, whose
// child runs none of this program's code before the exec: ThreadSanitizer's runtime (clang 14) fails
// a check of its own in the child of a threaded program's fork, as QProcess makes it.
std::optional<GateRun> runGate(const QStringList& steps) {
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) return std::nullopt;
    std::vector<QByteArray> arguments{QByteArrayLiteral(TESSARUNE_SYSTEM_PROXY_GATE)};
    for (const QString& step : steps) arguments.push_back(step.toLatin1());
    std::vector<char*> argv;
    for (QByteArray& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    GateRun run;
    if (error == 0) {
        char buffer[256];
        for (ssize_t read; (read = ::read(output[0], buffer, sizeof(buffer))) > 0;)
            run.printed.append(buffer, read);
    }
    ::close(output[0]);
    if (error != 0 || ::waitpid(child, &run.status, 0) != child) return std::nullopt;
    return run;
}

} // namespace

class TestSystemProxy : public QObject {
    Q_OBJECT
private slots:
    void requestMaySendWithoutALimit();
    void helperNotSeen_data();
    void helperNotSeen();
};

void TestSystemProxy::requestMaySendWithoutALimit() {
    QVERIFY2(platform::systemProxyLookUpRuns(), "refused at the call that brings the look-up up");
    QVERIFY2(platform::systemProxyLookUpRuns(), "refused once the look-up runs");
}

void TestSystemProxy::helperNotSeen_data() {
    QTest::addColumn<QStringList>("steps");  // the limit at each call of one process: "free" or "held"
    QTest::addColumn<QByteArray>("answers"); // the gate's at each, a line of "yes" or "no"
    const QString free = QStringLiteral("free");
    const QString held = QStringLiteral("held");
    QTest::addRow("no limit") << QStringList{free, free} << QByteArray("yes\nyes\n");
    // Qt's helper refused too: a request's look-up would crash.
    QTest::addRow("held at the first call") << QStringList{held} << QByteArray("no\n");
    QTest::addRow("held at the first call, then free") << QStringList{held, free} << QByteArray("no\nno\n");
    // Qt's helper runs, unseen: the gate cannot tell it from a refused one, and a refusal shuts it for
    // the run all the same.
    QTest::addRow("free, held, then free again")
        << QStringList{free, held, free} << QByteArray("yes\nno\nno\n");
}

void TestSystemProxy::helperNotSeen() {
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, answers);
    const std::optional<GateRun> run = runGate(steps);
    QVERIFY2(run, "system_proxy_gate not started");
    QVERIFY2(WIFEXITED(run->status), "system_proxy_gate ended by a signal");
    QVERIFY2(WEXITSTATUS(run->status) == 0,
             "system_proxy_gate could not do as the steps say (its message above)");
    QCOMPARE(run->printed, answers);
}

QTEST_GUILESS_MAIN(TestSystemProxy)
#include "tst_system_proxy.moc"
