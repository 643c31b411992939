// One running copy per user: the lock in the data folder, the hand-over of a later copy's documents
// to the running one, a lock and a socket left by a copy that died, a lock file left empty or
// garbled, a lock's place taken by a link or a folder, a data folder another user owns, two data
// folders whose sockets go to the runtime folder, a socket closed to other users, a peer of another
// user refused where it can reach the socket, a copy killed while it made its socket, a running copy
// that fails to accept a connection, a peer that sends nonsense, and ten copies started at the same
// instant.
#include "shell/instance_message.h"
#include "shell/single_instance.h"

#include "platform/testing/test_services.h"
#include "tests/doubles/other_user_client.h"
#include "tests/doubles/root_only.h"
#include "tests/doubles/seccomp_filter.h"
#include "utilities/localisation.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using shell::SingleInstance;
using Claim = shell::SingleInstance::Claim;

Q_DECLARE_METATYPE(std::optional<QStringList>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(std::vector<long>)

namespace {

// Long enough for anything that can answer to answer; used where nothing ever will, so the tests
// that use it do not wait the program's few seconds for nothing.
constexpr int kNobodyAnswersMs = 300;

// While in scope, this process has no file descriptor left: every descriptor below a lowered limit
// is taken.
class NoFileDescriptorsLeft {
public:
    NoFileDescriptorsLeft() {
        if (::getrlimit(RLIMIT_NOFILE, &saved_) != 0) return;
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 512);
        if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0) return;
        lowered_ = true;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken_.push_back(fd);
        exhausted_ = errno == EMFILE;
    }
    ~NoFileDescriptorsLeft() {
        for (int fd : taken_) ::close(fd);
        if (lowered_) ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    NoFileDescriptorsLeft(const NoFileDescriptorsLeft&) = delete;
    NoFileDescriptorsLeft& operator=(const NoFileDescriptorsLeft&) = delete;
    bool ok() const { return lowered_ && exhausted_; }

private:
    rlimit saved_{};
    bool lowered_ = false;
    bool exhausted_ = false;
    std::vector<int> taken_;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void secondCopyFindsTheFirst();
    void handOver_data();
    void handOver();
    void runningCopyUnreachable();
    void firstCopyGoesOn();
    void leftoverTemporariesOnlyByTheLockHolder();
    void leftoversOfADeadCopy();
    void leftoverLockTakenOver_data();
    void leftoverLockTakenOver();
    void unheldLockIsNoCopys_data();
    void unheldLockIsNoCopys();
    void lockPlaceNotAFile_data();
    void lockPlaceNotAFile();
    void othersFolderLeftAlone();
    void widerFolderMadePrivate();
    void socketClosedToOthers();
    void otherUserCannotConnect();
    void peerOfAnotherUserRefused_data();
    void peerOfAnotherUserRefused();
    void killedWhileListening_data();
    void killedWhileListening();
    void eachDataFolderHasItsOwnSocket();
    void lockOfALiveCopyKept_data();
    void lockOfALiveCopyKept();
    void acceptFailureDoesNotStopListening();
    void decode_data();
    void decode();
    void encodeLeavesOutWhatCannotTravel();
    void peerSendingNonsense_data();
    void peerSendingNonsense();
    void simultaneousStarts_data();
    void simultaneousStarts();

private:
    // Hands the paths over from a worker thread while this thread runs the running copy's events.
    bool handOverFrom(const SingleInstance& later, const QStringList& paths);
    QString lockPath() const { return folder_->filePath(QStringLiteral("Tessarune.lock")); }

    std::unique_ptr<QTemporaryDir> folder_;
};

void TestSingleInstance::init() {
    // Not in the scratch folder, which lies as deep as the build: the running copy would listen in the
    // runtime folder instead (eachDataFolderHasItsOwnSocket tests that rule on a deep folder of its
    // own). The administrator's tests give it to another user.
    folder_ = std::make_unique<QTemporaryDir>(platform::testing::sharedTemporaryFolder() +
                                              QStringLiteral("/data-XXXXXX"));
    QVERIFY(folder_->isValid());
}

bool TestSingleInstance::handOverFrom(const SingleInstance& later, const QStringList& paths) {
    std::atomic<int> result{-1};
    QThread* sender = QThread::create([&] { result = later.HandOver(paths, 3000) ? 1 : 0; });
    sender->start();
    // HandOver gives up after 3 s: a sender still running well after that would hang the test.
    if (!QTest::qWaitFor([&] { return sender->isFinished(); }, 15000))
        qFatal("the hand-over thread is still running after 15 s");
    delete sender;
    return result == 1;
}

void TestSingleInstance::secondCopyFindsTheFirst() {
    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    QVERIFY(first.Claimed());
    QVERIFY(first.Listening());
    SingleInstance second;
    QCOMPARE(second.ClaimIn(folder_->path()), Claim::OtherCopy);
    QVERIFY(!second.Claimed());
    SingleInstance nowhere;
    QCOMPARE(nowhere.ClaimIn(folder_->filePath("missing")), Claim::Unavailable);
    QCOMPARE(nowhere.ClaimIn(QString()), Claim::Unavailable);
}

void TestSingleInstance::handOver_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addRow("no document") << QStringList();
    QTest::addRow("one") << QStringList{"/home/ana/Partie 1.tessarune"};
    QTest::addRow("several, with accents and a line break")
        << QStringList{"/home/ana/Été ’24.tessarune", "/tmp/a\nb.tessarune", "/tmp/c.tessarune"};
}

void TestSingleInstance::handOver() {
    QFETCH(QStringList, paths);
    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    QSignalSpy received(&first, &SingleInstance::documentsReceived);
    SingleInstance later;
    QCOMPARE(later.ClaimIn(folder_->path()), Claim::OtherCopy);

    QVERIFY(handOverFrom(later, paths));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toStringList(), paths);
}

// The running copy no longer listens: the later copy leaves its lock alone, says so in French and
// still ends.
void TestSingleInstance::runningCopyUnreachable() {
    platform::testing::TestServices doubles;
    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    QVERIFY(QFile::remove(SingleInstance::SocketPath(folder_->path())));
    SingleInstance later;
    QVERIFY(shell::HandedToRunningCopy(later, folder_->path(), {"tessarune", "/tmp/x.tessarune"},
                                       kNobodyAnswersMs));
    QVERIFY(!later.Claimed());
    QVERIFY(first.Claimed());
    QCOMPARE(doubles.beeper.count(), 1);
    QCOMPARE(doubles.dialogs.dialogs().size(), std::size_t(1));
    const platform::MessageRequest& message = doubles.dialogs.dialogs().front().message;
    QCOMPARE(message.text,
             QStringLiteral("Tessarune est déjà ouvert, mais il n'a pas pu être joint. Cette copie se "
                            "ferme sans rien enregistrer."));
    QCOMPARE(message.actionCaption, QStringLiteral("Quitter"));
}

void TestSingleInstance::firstCopyGoesOn() {
    platform::testing::TestServices doubles;
    SingleInstance first;
    QVERIFY(!shell::HandedToRunningCopy(first, folder_->filePath("not yet made"), {"tessarune"}));
    QVERIFY(!first.Claimed());
    QVERIFY(!shell::HandedToRunningCopy(first, folder_->path(), {"tessarune"}));
    QVERIFY(first.Claimed());
    QVERIFY(doubles.dialogs.dialogs().empty());
}

// A later copy, or one that never claimed the folder, leaves what may be the running copy's write
// in progress; the running copy removes it, and only it.
void TestSingleInstance::leftoverTemporariesOnlyByTheLockHolder() {
    const QString leftover = folder_->filePath(QStringLiteral("Tessarune Prefs.txt.tessarune-tmp-nG4BXu"));
    QVERIFY(platform::testing::writeFile(leftover, "whole"));
    const QString copy = folder_->filePath(QStringLiteral("Tessarune Prefs.txt.backup"));
    QVERIFY(platform::testing::writeFile(copy, "the player's"));
    const QStringList names{QStringLiteral("Tessarune Prefs.txt")};
    SingleInstance unclaimed;
    QCOMPARE(unclaimed.RemoveLeftoverTemporaries(names), 0);
    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    SingleInstance later;
    QCOMPARE(later.ClaimIn(folder_->path()), Claim::OtherCopy);
    QCOMPARE(later.RemoveLeftoverTemporaries(names), 0);
    QVERIFY(QFile::exists(leftover));
    QCOMPARE(first.RemoveLeftoverTemporaries(names), 1);
    QVERIFY(!QFile::exists(leftover));
    QCOMPARE(platform::testing::fileContents(copy), QByteArray("the player's"));
}

void TestSingleInstance::leftoversOfADeadCopy() {
    QProcess dead;
    dead.start(QStringLiteral("/bin/true"));
    QVERIFY(dead.waitForStarted());
    const qint64 pid = dead.processId();
    QVERIFY(dead.waitForFinished());
    QFile lock(lockPath());
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\ntst_single_instance\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
    lock.close();
    QFile socket(SingleInstance::SocketPath(folder_->path()));
    QVERIFY(socket.open(QIODevice::WriteOnly));
    socket.close();

    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    QSignalSpy received(&first, &SingleInstance::documentsReceived);
    SingleInstance later;
    QCOMPARE(later.ClaimIn(folder_->path()), Claim::OtherCopy);
    QVERIFY(handOverFrom(later, {"/tmp/x.tessarune"}));
    QTRY_COMPARE(received.size(), 1);
}

// A lock file that no process holds and no copy answers for is a leftover, whatever it says: a power
// cut just after it was created leaves it empty, and QLockFile alone never judges such a file stale.
void TestSingleInstance::leftoverLockTakenOver_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("garbled") << QByteArray("\xFF\xFE\x00garbage\n\n\n", 13);
    QTest::addRow("naming this very process") << QByteArray::number(QCoreApplication::applicationPid()) +
                                                     "\ntst_single_instance\n" +
                                                     QSysInfo::machineHostName().toUtf8() + "\n";
}

void TestSingleInstance::leftoverLockTakenOver() {
    QFETCH(QByteArray, content);
    platform::testing::TestServices doubles;
    QVERIFY(platform::testing::writeFile(lockPath(), content));

    SingleInstance first;
    QVERIFY(!shell::HandedToRunningCopy(first, folder_->path(), {"tessarune"}, kNobodyAnswersMs));
    QVERIFY(first.Claimed());
    QVERIFY(first.Listening());
    QVERIFY(doubles.dialogs.dialogs().empty());
    QVERIFY(platform::testing::fileContents(lockPath()) != content);
    // And it is the running copy for the next one.
    QSignalSpy received(&first, &SingleInstance::documentsReceived);
    SingleInstance later;
    QCOMPARE(later.ClaimIn(folder_->path()), Claim::OtherCopy);
    QVERIFY(handOverFrom(later, {"/tmp/x.tessarune"}));
    QTRY_COMPARE(received.size(), 1);
}

// Every running copy holds its lock file's kernel lock: a lock file nobody holds is no copy's, and
// neither is whatever listens at the socket. It is taken over without waiting for an answer, and the
// documents never go to that listener.
void TestSingleInstance::unheldLockIsNoCopys_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSeconds");
    QTest::addRow("garbled, just written") << QByteArray("\xFF\xFE garbage\n\n", 12) << 0;
    QTest::addRow("empty, left by a power cut an hour ago") << QByteArray() << 3600;
}

void TestSingleInstance::unheldLockIsNoCopys() {
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QVERIFY(platform::testing::writeFile(lockPath(), content));
    const timeval then{::time(nullptr) - ageSeconds, 0};
    const timeval times[2] = {then, then};
    QVERIFY(::utimes(QFile::encodeName(lockPath()).constData(), times) == 0);
    QLocalServer impostor;
    QVERIFY(impostor.listen(SingleInstance::SocketPath(folder_->path())));

    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    QVERIFY(first.Listening());
    QVERIFY(!impostor.waitForNewConnection(0));
    QVERIFY(platform::testing::fileContents(lockPath()) != content);
}

// A link, a folder or a FIFO in the lock's place: the copy says so at once, naming the lock, and ends
// having changed nothing. (QLockFile alone would wait for ever on a FIFO, so this runs in processes.)
void TestSingleInstance::lockPlaceNotAFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addRow("a link to a file") << "link";
    QTest::addRow("a link leading nowhere") << "dangling";
    QTest::addRow("a folder") << "folder";
    QTest::addRow("a FIFO") << "fifo";
}

void TestSingleInstance::lockPlaceNotAFile() {
    QFETCH(QString, kind);
    const QByteArray lock = QFile::encodeName(lockPath());
    if (kind == "link") {
        QVERIFY(platform::testing::writeFile(folder_->filePath("target"), "kept"));
        QVERIFY(QFile::link(folder_->filePath("target"), lockPath()));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(folder_->filePath("nowhere"), lockPath()));
    } else if (kind == "folder") {
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("Tessarune.lock")));
    } else {
        QVERIFY(::mkfifo(lock.constData(), 0600) == 0);
    }
    struct stat before {};
    QVERIFY(::lstat(lock.constData(), &before) == 0);

    QProcess copy;
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy.start(QStringLiteral(TESSARUNE_INSTANCE_PEER),
               {folder_->path(), QStringLiteral("/tmp/x.tessarune")});
    QVERIFY(copy.waitForStarted(10000));
    if (!copy.waitForFinished(30000)) {
        copy.kill();
        copy.waitForFinished(10000);
        QFAIL("the copy did not end");
    }
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy.exitCode(), 3);
    QCOMPARE(QString::fromUtf8(copy.readAllStandardOutput()),
             Localisation::Txt_VerrouPasFichier() + QStringLiteral("\n \n") + lockPath() + QLatin1Char('\n'));
    struct stat after {};
    QVERIFY(::lstat(lock.constData(), &after) == 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QVERIFY(!QFile::exists(SingleInstance::SocketPath(folder_->path())));
    if (kind == "link")
        QCOMPARE(platform::testing::fileContents(folder_->filePath("target")), QByteArray("kept"));
}

// Another user made the data folder first and listens in it: no lock is made there, nothing connects
// to that socket, and the copy goes on to the game window, which refuses the folder.
void TestSingleInstance::othersFolderLeftAlone() {
    if (const char* why = root_only::skipReason()) QSKIP(why);
    platform::testing::TestServices doubles;
    const QByteArray folder = QFile::encodeName(folder_->path());
    QVERIFY(::chmod(folder.constData(), 0777) == 0);
    QLocalServer theirs;
    QVERIFY(theirs.listen(SingleInstance::SocketPath(folder_->path())));
    QVERIFY(::chown(folder.constData(), 65534, 65534) == 0);
    const QStringList entries = QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    SingleInstance copy;
    QVERIFY(!shell::HandedToRunningCopy(copy, folder_->path(), {"tessarune", "/tmp/x.tessarune"}));
    QVERIFY(!copy.Claimed());
    QVERIFY(!theirs.waitForNewConnection(0));
    QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    QVERIFY(doubles.dialogs.dialogs().empty());
    QVERIFY(::chown(folder.constData(), 0, 0) == 0);
}

// A folder of the player's own that others may enter is closed to them before the lock goes in.
void TestSingleInstance::widerFolderMadePrivate() {
    const QByteArray folder = QFile::encodeName(folder_->path());
    QVERIFY(::chmod(folder.constData(), 0777) == 0);
    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    struct stat status {};
    QVERIFY(::stat(folder.constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, 0700u);
}

// The socket's own mode keeps other users out too, whatever the umask, as its folder does.
void TestSingleInstance::socketClosedToOthers() {
    const mode_t saved = ::umask(0);
    SingleInstance first;
    const Claim claim = first.ClaimIn(folder_->path());
    ::umask(saved);
    QCOMPARE(claim, Claim::First);
    struct stat socket {};
    QVERIFY(::lstat(QFile::encodeName(SingleInstance::SocketPath(folder_->path())).constData(), &socket) ==
            0);
    QVERIFY(S_ISSOCK(socket.st_mode));
    QCOMPARE(socket.st_mode & 07777, 0700u);
}

// Another user cannot reach the running copy to hand it documents. The control: the same user reaches
// a socket open to all beside it.
void TestSingleInstance::otherUserCannotConnect() {
    if (const char* why = root_only::skipReason()) QSKIP(why);
    constexpr uid_t kOther = 65534; // "nobody"
    // Connects to `path` as the other user: 0 connected, 1 refused for want of rights, 2 anything else.
    const auto connectAsOther = [](const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        const pid_t child = ::fork();
        if (child < 0) return -1;
        if (child == 0) {
            if (!root_only::becomeUser(kOther)) ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path)) ::_exit(2);
            std::copy(name.cbegin(), name.cend(), address.sun_path);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) ::_exit(0);
            ::_exit(errno == EACCES ? 1 : 2);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    };
    QVERIFY(::chmod(QFile::encodeName(folder_->path()).constData(), 0711) == 0);
    const QString open = folder_->filePath(QStringLiteral("open"));
    QVERIFY(QDir().mkpath(open));
    QVERIFY(::chmod(QFile::encodeName(open).constData(), 0777) == 0);
    QLocalServer control;
    QVERIFY2(control.listen(QDir(open).filePath(QStringLiteral("s"))), qPrintable(control.errorString()));
    QVERIFY(::chmod(QFile::encodeName(control.fullServerName()).constData(), 0777) == 0);
    QCOMPARE(connectAsOther(control.fullServerName()), 0);

    const QString data = folder_->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(data));
    SingleInstance first;
    QCOMPARE(first.ClaimIn(data), Claim::First);
    QCOMPARE(connectAsOther(SingleInstance::SocketPath(data)), 1);
}

// Where the data folder's file system ignores modes, any user reaches the running copy's socket; the
// administrator reaches any. The running copy hangs up on a peer that is not its player before reading
// anything, and still takes a document from its player. (Here the folder and the socket are opened to
// all on purpose, as such a file system leaves them.)
void TestSingleInstance::peerOfAnotherUserRefused_data() {
    QTest::addColumn<uid_t>("player"); // whose copy runs
    QTest::addColumn<uid_t>("peer");
    QTest::addColumn<bool>("taken");
    constexpr uid_t kAdministrator = 0;
    constexpr uid_t kOther = 65534; // "nobody"
    QTest::addRow("another user, at the administrator's copy") << kAdministrator << kOther << false;
    QTest::addRow("the administrator, at another player's copy") << kOther << kAdministrator << false;
    QTest::addRow("the player, at a copy of their own") << kOther << kOther << true;
}

void TestSingleInstance::peerOfAnotherUserRefused() {
    if (const char* why = root_only::skipReason()) QSKIP(why);
    QFETCH(uid_t, player);
    QFETCH(uid_t, peer);
    QFETCH(bool, taken);
    // The running copy is a process of the player's, with a runtime folder of its own here.
    const QString runtime = folder_->filePath(QStringLiteral("run"));
    const QString data = folder_->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(runtime) && QDir().mkpath(data));
    for (const QString& folder : {folder_->path(), runtime, data})
        QVERIFY(::chown(QFile::encodeName(folder).constData(), player, player) == 0);
    QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess running;
    running.setProcessEnvironment(environment);
    running.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    running.setChildProcessModifier([player] {
        if (!root_only::becomeUser(player)) ::_exit(127);
    });
    running.start(QStringLiteral(TESSARUNE_INSTANCE_PEER), {data});
    const auto end = qScopeGuard([&] {
        running.kill();
        running.waitForFinished(10000);
    });
    QVERIFY(running.waitForStarted(10000));
    QVERIFY2(running.waitForReadyRead(20000), "the copy never ran");
    QCOMPARE(running.readLine(), QByteArray("running\n"));
    const QByteArray socket = QFile::encodeName(SingleInstance::SocketPath(data));
    for (const QByteArray& path : {QFile::encodeName(folder_->path()), QFile::encodeName(data)})
        QVERIFY(::chmod(path.constData(), 0711) == 0);
    QVERIFY(::chmod(socket.constData(), 0777) == 0);

    const QString handed = QStringLiteral("/tmp/handed.tessarune");
    QCOMPARE(other_user_client::sendAs(peer, other_user_client::Identity::Whole, socket,
                                       shell::EncodeHandOver({handed})),
             std::optional(taken ? other_user_client::Reply::Answered : other_user_client::Reply::HungUp));
    // The player's own document after it: once it has come, so would the peer's have.
    const QString own = QStringLiteral("/tmp/own.tessarune");
    QCOMPARE(other_user_client::sendAs(player, other_user_client::Identity::Whole, socket,
                                       shell::EncodeHandOver({own})),
             std::optional(other_user_client::Reply::Answered));
    QStringList printed;
    const auto ownCame = [&] {
        printed += QString::fromUtf8(running.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return printed.contains(own);
    };
    QTRY_VERIFY_WITH_TIMEOUT(ownCame(), 10000);
    QCOMPARE(printed, taken ? QStringList({handed, own}) : QStringList({own}));
}

// A copy killed while it made its socket leaves nothing that the next copy does not take over or
// replace: no hidden folder where a socket was made before being moved in place.
void TestSingleInstance::killedWhileListening_data() {
    QTest::addColumn<std::vector<long>>("calls");
    QTest::addRow("at the socket's binding") << std::vector<long>{long(SYS_bind)};
    QTest::addRow("at a rename") << seccomp_filter::renames();
#ifdef SYS_rmdir
    QTest::addRow("at a folder's removal") << std::vector<long>{long(SYS_rmdir)};
#endif
}

void TestSingleInstance::killedWhileListening() {
    if (const char* why = seccomp_filter::skipReason()) QSKIP(why);
    QFETCH(std::vector<long>, calls);
    const QString folder = folder_->path();
    // Ends with the lock held and the socket made, as if killed then, when none of the calls comes.
    const seccomp_filter::End cut =
        seccomp_filter::killedAt(calls, [&] { (new SingleInstance)->ClaimIn(folder); });
    if (cut == seccomp_filter::End::NoFilter) QSKIP("this kernel refuses a seccomp filter");

    SingleInstance next;
    QCOMPARE(next.ClaimIn(folder, kNobodyAnswersMs), Claim::First);
    QVERIFY(next.Listening());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                    QDir::Name),
             (QStringList{"Tessarune.lock", "Tessarune.socket"}));
}

// Two data folders (two profiles) whose paths are too long for a socket there: each running copy
// listens in the runtime folder under a name of its own folder's, so a document goes to its own
// profile's game. The same folder reached through a link is the same copy.
void TestSingleInstance::eachDataFolderHasItsOwnSocket() {
    // The runtime folder's own path must leave room for a socket's name.
    QTemporaryDir runtime(platform::testing::sharedTemporaryFolder() + QStringLiteral("/run-XXXXXX"));
    QVERIFY(runtime.isValid());
    const std::optional<QByteArray> savedRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")
                                                       ? std::optional(qgetenv("XDG_RUNTIME_DIR"))
                                                       : std::nullopt;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const auto restore = qScopeGuard([&] {
        if (savedRuntime)
            qputenv("XDG_RUNTIME_DIR", *savedRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    });
    const QString deep = QStringLiteral("/a-rather-long-folder-name-for-a-profile-%1/") + QString(60, u'x');
    const QString one = folder_->path() + deep.arg(1);
    const QString two = folder_->path() + deep.arg(2);
    QVERIFY(QDir().mkpath(one) && QDir().mkpath(two));
    QVERIFY(QFile::link(one, folder_->filePath("one")));
    const QString socketOne = SingleInstance::SocketPath(one);
    QVERIFY(socketOne.startsWith(runtime.path() + QLatin1Char('/')));
    QVERIFY(socketOne != SingleInstance::SocketPath(two));
    QCOMPARE(SingleInstance::SocketPath(folder_->filePath("one")), socketOne);

    SingleInstance first;
    QCOMPARE(first.ClaimIn(one), Claim::First);
    SingleInstance second;
    QCOMPARE(second.ClaimIn(two), Claim::First);
    QVERIFY(first.Listening() && second.Listening());
    QSignalSpy toFirst(&first, &SingleInstance::documentsReceived);
    QSignalSpy toSecond(&second, &SingleInstance::documentsReceived);
    SingleInstance later;
    QCOMPARE(later.ClaimIn(folder_->filePath("one")), Claim::OtherCopy);
    QVERIFY(handOverFrom(later, {"/tmp/x.tessarune"}));
    QTRY_COMPARE(toFirst.size(), 1);
    QCOMPARE(toSecond.size(), 0);
}

// The lock of a copy that runs is never taken over, whatever its file holds; a copy that holds it
// but does not answer cannot be handed anything.
void TestSingleInstance::lockOfALiveCopyKept_data() {
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("answering");
    QTest::addColumn<Claim>("claim");
    QTest::addRow("answering") << false << true << Claim::OtherCopy;
    QTest::addRow("answering, its lock file emptied") << true << true << Claim::OtherCopy;
    QTest::addRow("silent, its lock file emptied") << true << false << Claim::SilentCopy;
}

void TestSingleInstance::lockOfALiveCopyKept() {
    QFETCH(bool, emptied);
    QFETCH(bool, answering);
    QFETCH(Claim, claim);
    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    if (emptied) QVERIFY(platform::testing::writeFile(lockPath(), QByteArray()));
    if (!answering) QVERIFY(QFile::remove(SingleInstance::SocketPath(folder_->path())));

    SingleInstance later;
    QCOMPARE(later.ClaimIn(folder_->path(), answering ? SingleInstance::kReachMs : kNobodyAnswersMs), claim);
    QVERIFY(!later.Claimed());
    QVERIFY(QFile::exists(lockPath()));
    QVERIFY(!QFile::exists(lockPath() + ".rmlock"));
}

// QLocalServer closes itself when an accept fails; the running copy listens again once it can.
void TestSingleInstance::acceptFailureDoesNotStopListening() {
    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    QSignalSpy received(&first, &SingleInstance::documentsReceived);
    QLocalSocket refused;
    refused.connectToServer(SingleInstance::SocketPath(folder_->path()));
    QVERIFY(refused.waitForConnected(3000));
    {
        const NoFileDescriptorsLeft exhausted;
        QVERIFY(exhausted.ok());
        // The failed accept closed the server, and with it the waiting connection.
        QTRY_COMPARE_WITH_TIMEOUT(refused.state(), QLocalSocket::UnconnectedState, 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(first.Listening(), 5000);
    SingleInstance later;
    QCOMPARE(later.ClaimIn(folder_->path()), Claim::OtherCopy);
    QVERIFY(handOverFrom(later, {"/tmp/x.tessarune"}));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toStringList(), QStringList{"/tmp/x.tessarune"});
}

void TestSingleInstance::decode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::optional<QStringList>>("paths");
    using Paths = std::optional<QStringList>;
    QTest::addRow("nothing yet") << QByteArray() << Paths();
    QTest::addRow("no document") << QByteArray("\0", 1) << Paths(QStringList());
    QTest::addRow("two") << QByteArray("/a\0/b c\0\0", 9) << Paths(QStringList{"/a", "/b c"});
    QTest::addRow("never finished") << QByteArray("/abs.tessarune") << Paths();
    QTest::addRow("a path, its end not yet") << QByteArray("/a\0/b", 5) << Paths();
    QTest::addRow("relative paths left out")
        << QByteArray("rel.tessarune\0/abs.tessarune\0\0", 31) << Paths(QStringList{"/abs.tessarune"});
    QTest::addRow("bad UTF-8 kept as far as it goes")
        << QByteArray("/a\xFF.tessarune\0\0", 16) << Paths(QStringList{"/a\uFFFD.tessarune"});
    QTest::addRow("nothing after the end read") << QByteArray("/a\0\0/b\0", 7) << Paths(QStringList{"/a"});
}

void TestSingleInstance::decode() {
    QFETCH(QByteArray, bytes);
    QFETCH(std::optional<QStringList>, paths);
    QCOMPARE(shell::DecodeHandOver(bytes), paths);
}

void TestSingleInstance::encodeLeavesOutWhatCannotTravel() {
    const QStringList paths{"/a", "", QStringLiteral("/b") + QChar(0) + "c", "/Été"};
    QCOMPARE(shell::DecodeHandOver(shell::EncodeHandOver(paths)), std::optional(QStringList{"/a", "/Été"}));
}

void TestSingleInstance::peerSendingNonsense_data() {
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("paths");
    QTest::addRow("relative paths left out")
        << QList<QByteArray>{QByteArray("rel.tessarune\0/abs.tessarune\0\0", 31)} << true
        << QStringList{"/abs.tessarune"};
    QTest::addRow("in two parts") << QList<QByteArray>{"/abs.tess", QByteArray("arune\0\0", 7)} << true
                                  << QStringList{"/abs.tessarune"};
    QTest::addRow("far too much") << QList<QByteArray>{QByteArray((1 << 20) + 10, 'x')} << false
                                  << QStringList();
}

void TestSingleInstance::peerSendingNonsense() {
    QFETCH(QList<QByteArray>, writes);
    QFETCH(bool, answered);
    QFETCH(QStringList, paths);
    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), Claim::First);
    QSignalSpy received(&first, &SingleInstance::documentsReceived);
    QLocalSocket peer;
    peer.connectToServer(SingleInstance::SocketPath(folder_->path()));
    QTRY_COMPARE(peer.state(), QLocalSocket::ConnectedState);
    for (const QByteArray& part : writes) {
        peer.write(part);
        QTRY_COMPARE(peer.bytesToWrite(), qint64(0));
    }
    // The running copy answers and hangs up, or cuts the peer off.
    QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QLocalSocket::UnconnectedState, 5000);
    QCOMPARE(peer.bytesAvailable() > 0, answered);
    QCOMPARE(received.size(), answered ? 1 : 0);
    if (answered) QCOMPARE(received.first().first().toStringList(), paths);
}

// Ten copies started at once, each with a document (a double-click on ten saved games): one runs
// and receives every document; the nine others hand theirs over and end. The lock's staleness is per
// process, so they are processes.
void TestSingleInstance::simultaneousStarts_data() {
    QTest::addColumn<std::optional<QByteArray>>("leftoverLock");
    QTest::addColumn<int>("ageSeconds");
    QTest::addRow("no lock yet") << std::optional<QByteArray>() << 0;
    QTest::addRow("over an empty lock file of a moment ago") << std::optional(QByteArray()) << 0;
    QTest::addRow("over an empty lock file left by a power cut") << std::optional(QByteArray()) << 3600;
    QTest::addRow("over a garbled lock file") << std::optional(QByteArray("\xFF\xFE garbage\n", 10)) << 3600;
}

void TestSingleInstance::simultaneousStarts() {
    QFETCH(std::optional<QByteArray>, leftoverLock);
    QFETCH(int, ageSeconds);
    constexpr int kCopies = 10;
    if (leftoverLock) {
        QVERIFY(platform::testing::writeFile(lockPath(), *leftoverLock));
        const timeval then{::time(nullptr) - ageSeconds, 0};
        const timeval times[2] = {then, then};
        QVERIFY(::utimes(QFile::encodeName(lockPath()).constData(), times) == 0);
    }
    QStringList documents;
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < kCopies; ++i) {
        documents.append(QStringLiteral("/tmp/Partie %1.tessarune").arg(i));
        auto copy = std::make_unique<QProcess>();
        copy->setProgram(QStringLiteral(TESSARUNE_INSTANCE_PEER));
        copy->setArguments({folder_->path(), documents.back()});
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copies.push_back(std::move(copy));
    }
    for (auto& copy : copies) copy->start();

    const auto ended = [&] {
        return std::count_if(copies.begin(), copies.end(),
                             [](const auto& copy) { return copy->state() == QProcess::NotRunning; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(ended() >= kCopies - 1, 60000);
    QProcess* running = nullptr;
    for (auto& copy : copies) {
        if (copy->state() != QProcess::NotRunning) {
            QVERIFY2(!running, "two copies run");
            running = copy.get();
            continue;
        }
        QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy->exitCode(), 0); // handed over, no "could not be reached"
    }
    QVERIFY(running);

    QStringList printed;
    const auto receivedAll = [&] {
        printed += QString::fromUtf8(running->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        return printed.size() >= kCopies + 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(receivedAll(), 30000);
    running->kill();
    QVERIFY(running->waitForFinished(10000));
    QCOMPARE(printed.takeFirst(), QStringLiteral("running"));
    printed.sort();
    documents.sort();
    QCOMPARE(printed, documents);
}

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
