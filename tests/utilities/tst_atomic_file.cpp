// The atomic file writer: where it may and may not put a file, through links too, never in place of
// anything but a regular file nor of a read-only one, the permissions the new file gets, and a disk
// that fills up or fails to sync, close or rename during the write, which must leave the old file
// whole and report the failure. A system without /proc, where the new file goes the named way, at
// once after the first time. A write killed before its new file has a name, which leaves nothing, or
// between its two steps, a second write that draws the same temporary name, and the removal of what
// cut writes leave behind, and of nothing else: never a player's copy.
#include "platform/testing/test_services.h"
#include "tests/doubles/root_only.h"
#include "tests/doubles/seccomp_filter.h"
#include "tests/utilities/file_size_limit.h"
#include "tests/utilities/tree_fixture.h"
#include "utilities/atomic_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::testing::fileContents;
using platform::testing::writeFile;
using seccomp_filter::End;
using seccomp_filter::Outcome;
using seccomp_filter::Rule;

const QByteArray kOldGame = "old game\r\n";

// Lines of a game-like text, `size` bytes in all.
QByteArray newGame(qsizetype size) {
    QByteArray bytes;
    for (int line = 0; bytes.size() < size; ++line) bytes += QByteArray::number(line) + "\r\n";
    bytes.truncate(size);
    return bytes;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// Every entry below `folder`, relative to it, links not followed.
QStringList wholeTree(const QString& folder) {
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) all << QDir(folder).relativeFilePath(it.next());
    all.sort();
    return all;
}

// A saved game's name as long as a folder takes (255 bytes), two-byte characters in it: a temporary
// name made of it must be shortened, and not in the middle of a character.
const QString kLongestName = QStringLiteral("a") + QString(122, QChar(0xE9)) + QStringLiteral(".tessarune");

// `count` links in a chain to `end`: "chain1.tessarune" leads to it, each next one to the one before,
// in the notation of replace's rows.
QStringList linkChain(int count, const QString& end) {
    QStringList links;
    QString previous = end;
    for (int i = 1; i <= count; ++i) {
        const QString name = QStringLiteral("chain%1.tessarune").arg(i);
        links << QStringLiteral("l:%1=%2").arg(name, previous);
        previous = name;
    }
    return links;
}

// The permission bits in octal, as a player reads them ("644"); empty when there is no file.
QString modeOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return {};
    return QString::number(status.st_mode & 07777, 8);
}

// A short folder of the test's own, for what needs a short path (a socket's name takes at most 107
// bytes, less than a checkout's scratch folder may need), removed with what it holds; a link in it is
// removed, never followed.
class ShortFolder {
public:
    ShortFolder() {
        QByteArray name = QFile::encodeName(platform::testing::sharedTemporaryFolder() +
                                            QStringLiteral("/tessarune-write-XXXXXX"));
        if (::mkdtemp(name.data())) path_ = QFile::decodeName(name);
    }
    ~ShortFolder() {
        if (!path_.isEmpty()) QDir(path_).removeRecursively();
    }
    ShortFolder(const ShortFolder&) = delete;
    ShortFolder& operator=(const ShortFolder&) = delete;
    bool isValid() const { return !path_.isEmpty(); }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    const QString& path() const { return path_; }

private:
    QString path_;
};

// A socket bound at `path`, left there when its descriptor is closed, as a program that ended
// without removing it leaves one.
bool makeSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof(address.sun_path))) return false;
    address.sun_family = AF_UNIX;
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// What is at `path`, not following a link: its type and identity, which a replacement changes.
struct Identity {
    mode_t type = 0;
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return {};
    return {mode_t(status.st_mode & S_IFMT), status.st_dev, status.st_ino};
}

// The making of an unnamed file (openat's flags hold O_TMPFILE), met with `action`.
Rule unnamedMaking(std::uint32_t action) {
    constexpr std::uint32_t kUnnamed = O_TMPFILE & ~O_DIRECTORY;
    return {SYS_openat, action, 2, kUnnamed, kUnnamed};
}

// The ways the new file may be written: unnamed until it is whole, where the file system allows it,
// or named from the start, where the file system refuses an unnamed file (as an older kernel does).
std::vector<Rule> wayRules(const QString& way) {
    if (way == "unnamed") return {};
    return {unnamedMaking(seccomp_filter::failsWith(EOPNOTSUPP))};
}

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void replace_data();
    void replace();
    void permissions_data();
    void permissions();
    void readOnlyFileKept_data();
    void readOnlyFileKept();
    void onlyARegularFileReplaced_data();
    void onlyARegularFileReplaced();
    void onlyARegularFileReplacedAtADevice_data();
    void onlyARegularFileReplacedAtADevice();
    void systemCallFails_data();
    void systemCallFails();
    void namingRemembered_data();
    void namingRemembered();
    void temporaryOpenedForThisWriteOnly_data();
    void temporaryOpenedForThisWriteOnly();
    void killedBeforeTheName_data();
    void killedBeforeTheName();
    void nameDrawnTwice_data();
    void nameDrawnTwice();
    void fullDisk_data();
    void fullDisk();
    void killedBeforeTheRename_data();
    void killedBeforeTheRename();
    void leftoverTemporaries_data();
    void leftoverTemporaries();
    void anotherUsersLeftoverKept();

private:
    QString at(const QString& relative) const { return dir_->filePath(relative); }
    void checkOnlyARegularFileReplaced();

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestAtomicFile::init() {
    dir_ =
        std::make_unique<QTemporaryDir>(platform::testing::scratchFolder() + QStringLiteral("/write-XXXXXX"));
    QVERIFY(dir_->isValid());
    QVERIFY(writeFile(at("old.tessarune"), kOldGame));
    QVERIFY(QDir(dir_->path()).mkpath("folder.tessarune/inside"));
    QVERIFY(writeFile(at("folder.tessarune/inside/keep"), "kept"));
    QVERIFY(QFile::link("old.tessarune", at("link.tessarune")));
}

void TestAtomicFile::replace_data() {
    QTest::addColumn<QStringList>("made"); // before the write: "f:name" an old game, "l:name=target" a link
    QTest::addColumn<QString>("target");   // relative to the folder; empty: no path at all
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("replaced"); // the file that holds `bytes` afterwards; empty: none

    const QByteArray game = newGame(300);
    QTest::newRow("new file") << QStringList() << "new.tessarune" << game << "new.tessarune";
    QTest::newRow("over an existing file") << QStringList() << "old.tessarune" << game << "old.tessarune";
    QTest::newRow("empty over an existing file")
        << QStringList() << "old.tessarune" << QByteArray() << "old.tessarune";
    QTest::newRow("through a link: its target")
        << QStringList() << "link.tessarune" << game << "old.tessarune";
    QTest::newRow("through two links: the last one's target")
        << QStringList{"l:chain.tessarune=link.tessarune"} << "chain.tessarune" << game << "old.tessarune";
    QTest::newRow("through a link in a folder: its target, from that folder")
        << QStringList{"l:folder.tessarune/up.tessarune=../old.tessarune"} << "folder.tessarune/up.tessarune"
        << game << "old.tessarune";
    QTest::newRow("through a link to nothing: its target made")
        << QStringList{"l:dangling.tessarune=made.tessarune"} << "dangling.tessarune" << game
        << "made.tessarune";
    QTest::newRow("through 40 links, as many as the system follows: the last one's target")
        << linkChain(40, "old.tessarune") << "chain40.tessarune" << game << "old.tessarune";
    // The system reads nothing through them, as through a loop.
    QTest::newRow("through 41 links, one more than the system follows: the first link replaced")
        << linkChain(41, "old.tessarune") << "chain41.tessarune" << game << "chain41.tessarune";
    QTest::newRow("a link to itself: the link replaced")
        << QStringList{"l:loop.tessarune=loop.tessarune"} << "loop.tessarune" << game << "loop.tessarune";
    QTest::newRow("through a link to a folder")
        << QStringList{"l:to folder.tessarune=folder.tessarune"} << "to folder.tessarune" << game << "";
    QTest::newRow("new file, a name as long as the folder takes")
        << QStringList() << kLongestName << game << kLongestName;
    QTest::newRow("over a file whose name is as long as the folder takes")
        << QStringList{"f:" + kLongestName} << kLongestName << game << kLongestName;
    QTest::newRow("over a folder") << QStringList() << "folder.tessarune" << game << "";
    QTest::newRow("in a missing folder") << QStringList() << "missing/x.tessarune" << game << "";
    QTest::newRow("below a file") << QStringList() << "old.tessarune/x.tessarune" << game << "";
    QTest::newRow("no path") << QStringList() << "" << game << "";
}

void TestAtomicFile::replace() {
    QFETCH(QStringList, made);
    QFETCH(QString, target);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, replaced);
    QStringList links{"link.tessarune"};
    for (const QString& entry : made) {
        const QString name = entry.mid(2).section('=', 0, 0);
        if (entry.startsWith("f:")) {
            QVERIFY(writeFile(at(name), kOldGame));
        } else {
            QVERIFY(::symlink(QFile::encodeName(entry.section('=', 1)).constData(),
                              QFile::encodeName(at(name)).constData()) == 0);
            if (name != replaced) links << name;
        }
    }
    const QStringList before = entries(dir_->path());

    QCOMPARE(Fncts::WriteFileAtomically(target.isEmpty() ? QString() : at(target), bytes),
             !replaced.isEmpty());
    if (!replaced.isEmpty()) {
        QCOMPARE(fileContents(at(replaced)), bytes);
        QVERIFY(!QFileInfo(at(replaced)).isSymLink());
        // What the next read of the name finds, through the links as the system follows them.
        QCOMPARE(fileContents(at(target)), bytes);
    }
    if (replaced != "old.tessarune") QCOMPARE(fileContents(at("old.tessarune")), kOldGame);
    QCOMPARE(fileContents(at("folder.tessarune/inside/keep")), "kept");
    for (const QString& link : links) QVERIFY2(QFileInfo(at(link)).isSymLink(), qPrintable(link));
    // Only the new file, and no temporary file, is left beside the others.
    QStringList expected = before;
    if (!replaced.isEmpty() && !replaced.contains('/') && !expected.contains(replaced)) {
        expected << replaced;
        expected.sort();
    }
    QCOMPARE(entries(dir_->path()), expected);
}

// The new file has the permissions of the one it replaces, whatever the umask; a file that is new
// has the umask's, as any file the player's programs make.
void TestAtomicFile::permissions_data() {
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("before"); // the old file's mode; -1: no old file
    QTest::addColumn<int>("after");

    QTest::newRow("new file, the usual umask") << 022 << -1 << 0644;
    QTest::newRow("new file, a private umask") << 077 << -1 << 0600;
    QTest::newRow("new file, a group's umask") << 002 << -1 << 0664;
    QTest::newRow("over a file its group may read") << 077 << 0640 << 0640;
    QTest::newRow("over a private file") << 0 << 0600 << 0600;
    QTest::newRow("over a file others may read, not its group") << 077 << 0604 << 0604;
    QTest::newRow("over a program") << 022 << 0750 << 0750;
    QTest::newRow("over a set-group-ID file: the bit not carried over") << 022 << 02755 << 0755;
}

void TestAtomicFile::permissions() {
    QFETCH(int, umask);
    QFETCH(int, before);
    QFETCH(int, after);
    const QString path = at("mode.tessarune");
    if (before >= 0) {
        QVERIFY(writeFile(path, kOldGame));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(before)) == 0);
        QCOMPARE(modeOf(path), QString::number(before, 8));
    }
    const mode_t saved = ::umask(mode_t(umask));
    const bool written = Fncts::WriteFileAtomically(path, newGame(300));
    ::umask(saved);
    QVERIFY(written);
    QCOMPARE(modeOf(path), QString::number(after, 8));
}

// A file its player made read-only is not replaced, though the folder would let a new one take its
// place; the player's other files are. Written by a player, whom the system refuses the file, and by
// the administrator, whom it does not: only the file's mode tells.
void TestAtomicFile::readOnlyFileKept_data() {
    QTest::addColumn<uid_t>("player");

    QTest::newRow("written by a player") << uid_t(65534); // "nobody"
    QTest::newRow("written by the administrator") << uid_t(0);
}

void TestAtomicFile::readOnlyFileKept() {
    if (const char* why = root_only::skipReason()) QSKIP(why);
    QFETCH(uid_t, player);
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0711) == 0);
    const QString folder = at("player");
    QVERIFY(QDir().mkdir(folder));
    const QString readOnly = folder + QStringLiteral("/read-only.tessarune");
    const QString writable = folder + QStringLiteral("/writable.tessarune");
    QVERIFY(writeFile(readOnly, kOldGame) && writeFile(writable, kOldGame));
    QVERIFY(::chmod(QFile::encodeName(readOnly).constData(), 0444) == 0);
    for (const QString& path : {folder, readOnly, writable})
        QVERIFY(::chown(QFile::encodeName(path).constData(), player, player) == 0);
    const QByteArray game = newGame(300);

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (player != ::geteuid() && !root_only::becomeUser(player)) ::_exit(4);
        ::_exit((Fncts::WriteFileAtomically(readOnly, game) ? 1 : 0) |
                (Fncts::WriteFileAtomically(writable, game) ? 2 : 0));
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 2);
    QCOMPARE(fileContents(readOnly), kOldGame);
    QCOMPARE(fileContents(writable), game);
    QCOMPARE(entries(folder), (QStringList{"read-only.tessarune", "writable.tessarune"}));
}

// Only a regular file is replaced: a FIFO, a device or a socket at the name, or at the end of links,
// stays what it is, and so do the links (a file in place of a device would break whatever uses it);
// the write is refused as over a folder and leaves nothing. The device node is the test's own, the
// same as the system's "null" one: only the administrator may make one, so its rows are a function
// of their own.
namespace {

void addKindAndLinksColumns() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("links"); // "name=target", made in order; the write goes to the last
}

// The rows for one kind of thing: at the name itself, and at the end of each shape of links.
void addLinkShapes(const char* kind) {
    QTest::addRow("a %s", kind) << kind << QStringList{};
    QTest::addRow("a link to a %s", kind) << kind << QStringList{"Tessarune Prefs.txt=thing"};
    QTest::addRow("a link to a link to a %s", kind)
        << kind << QStringList{"link=thing", "Tessarune Prefs.txt=link"};
    QTest::addRow("a link from a folder to a %s", kind)
        << kind << QStringList{"folder/Tessarune Prefs.txt=../thing"};
}

} // namespace

void TestAtomicFile::onlyARegularFileReplaced_data() {
    addKindAndLinksColumns();
    for (const char* kind : {"FIFO", "socket"}) addLinkShapes(kind);
}

void TestAtomicFile::onlyARegularFileReplaced() {
    checkOnlyARegularFileReplaced();
}

void TestAtomicFile::onlyARegularFileReplacedAtADevice_data() {
    addKindAndLinksColumns();
    addLinkShapes("device");
}

void TestAtomicFile::onlyARegularFileReplacedAtADevice() {
    if (const char* why = root_only::skipReason()) QSKIP(why);
    checkOnlyARegularFileReplaced();
}

void TestAtomicFile::checkOnlyARegularFileReplaced() {
    QFETCH(QString, kind);
    QFETCH(QStringList, links);
    ShortFolder folder;
    QVERIFY(folder.isValid());
    const QString thing = folder.filePath("thing");
    const QByteArray thingName = QFile::encodeName(thing);
    if (kind == "FIFO") {
        QVERIFY(::mkfifo(thingName.constData(), 0600) == 0);
    } else if (kind == "socket") {
        QVERIFY(makeSocket(thing));
    } else {
        if (::mknod(thingName.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0 && errno == EPERM)
            QSKIP("this system refuses the administrator a device node");
        QVERIFY(identityOf(thing).type == S_IFCHR);
    }
    QString written = thing;
    for (const QString& link : links) {
        written = folder.filePath(link.section('=', 0, 0));
        QVERIFY(QDir(folder.path()).mkpath(QFileInfo(written).path()));
        QVERIFY(::symlink(QFile::encodeName(link.section('=', 1)).constData(),
                          QFile::encodeName(written).constData()) == 0);
    }
    QStringList made{"thing"};
    for (const QString& link : links) made << link.section('=', 0, 0);
    // Its type and inode, and each link's: a replaced one has another.
    QList<Identity> before;
    for (const QString& name : made) before << identityOf(folder.filePath(name));
    const QStringList entriesBefore = wholeTree(folder.path());

    QVERIFY(!Fncts::WriteFileAtomically(written, newGame(300)));
    QCOMPARE(wholeTree(folder.path()), entriesBefore);
    for (qsizetype i = 0; i < made.size(); ++i)
        QVERIFY2(identityOf(folder.filePath(made.at(i))) == before.at(i),
                 qPrintable(made.at(i) + " changed"));
}

// A disk that fails to sync, close or rename the new file (an I/O error) refuses the write: the new
// file may not be on the disk or in place, so the old one stays whole, and no temporary file is left.
// Both ways of writing, each shown working when nothing fails. Where /proc cannot name the unnamed
// file (a container or a chroot without it: the link finds no such file), the named way writes it.
void TestAtomicFile::systemCallFails_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("failing"); // the call that fails; empty: none
    QTest::addColumn<bool>("written");

    for (const char* way : {"unnamed", "named"}) {
        QTest::addRow("%s, nothing fails: replaced", way) << way << "" << true;
        QTest::addRow("%s, the sync fails", way) << way << "sync" << false;
        QTest::addRow("%s, the close fails", way) << way << "close" << false;
        QTest::addRow("%s, the rename fails: its temporary removed", way) << way << "rename" << false;
    }
    QTest::newRow("unnamed, no /proc to name it: replaced the named way") << "unnamed"
                                                                          << "naming" << true;
}

void TestAtomicFile::systemCallFails() {
    if (const char* why = seccomp_filter::skipReason()) QSKIP(why);
    QFETCH(QString, way);
    QFETCH(QString, failing);
    QFETCH(bool, written);
    std::vector<Rule> rules = wayRules(way);
    if (failing == "sync") {
        rules.push_back({SYS_fsync, seccomp_filter::failsWith(EIO)});
        rules.push_back({SYS_fdatasync, seccomp_filter::failsWith(EIO)});
    } else if (failing == "close") {
        rules.push_back({SYS_close, seccomp_filter::failsWith(EIO)});
    } else if (failing == "rename") {
        for (const Rule& rule :
             seccomp_filter::atEach(seccomp_filter::renames(), seccomp_filter::failsWith(EIO)))
            rules.push_back(rule);
    } else if (failing == "naming") {
        rules.push_back({SYS_linkat, seccomp_filter::failsWith(ENOENT)});
    }
    const QByteArray game = newGame(300);
    const QStringList before = entries(dir_->path());

    const Outcome outcome = seccomp_filter::run(
        rules, [&] { return Fncts::WriteFileAtomically(at("old.tessarune"), game) ? 1 : 0; });
    if (outcome.end == End::NoFilter) QSKIP("this kernel refuses a seccomp filter");
    QVERIFY(outcome.end == End::Exited);
    QCOMPARE(outcome.code, written ? 1 : 0);
    QCOMPARE(fileContents(at("old.tessarune")), written ? game : kOldGame);
    QCOMPARE(entries(dir_->path()), before);
}

// Once /proc could not name an unnamed file, the later writes of the run go the named way at once,
// without writing and syncing an unnamed file first to no end; where it could, or where the naming
// failed otherwise (a disk error, which may pass), each write is unnamed again. The child is killed if
// a write after the first makes an unnamed file.
void TestAtomicFile::namingRemembered_data() {
    QTest::addColumn<int>("namingError"); // what the naming of the first write fails with; 0: nothing
    QTest::addColumn<bool>("remembered");

    QTest::newRow("/proc names the file: the next write unnamed again") << 0 << false;
    QTest::newRow("no /proc, no such file: the next write named at once") << ENOENT << true;
    QTest::newRow("a disk error: the next write unnamed again") << EIO << false;
}

void TestAtomicFile::namingRemembered() {
    if (const char* why = seccomp_filter::skipReason()) QSKIP(why);
    QFETCH(int, namingError);
    QFETCH(bool, remembered);
    std::vector<Rule> rules;
    if (namingError != 0) rules.push_back({SYS_linkat, seccomp_filter::failsWith(namingError)});
    const QByteArray first = newGame(300);
    const QByteArray next = newGame(400);
    enum Step { Done, FirstFailed, NoSecondFilter, NextFailed };

    const Outcome outcome = seccomp_filter::run(rules, [&] {
        if (!Fncts::WriteFileAtomically(at("old.tessarune"), first)) return int(FirstFailed);
        if (!seccomp_filter::install({unnamedMaking(SECCOMP_RET_KILL_PROCESS)})) return int(NoSecondFilter);
        return int(Fncts::WriteFileAtomically(at("new.tessarune"), next) ? Done : NextFailed);
    });
    if (outcome.end == End::NoFilter) QSKIP("this kernel refuses a seccomp filter");
    QCOMPARE(fileContents(at("old.tessarune")), first);
    if (!remembered) {
        QVERIFY2(outcome.end == End::Killed, "the next write made no unnamed file");
        QVERIFY(!QFile::exists(at("new.tessarune")));
    } else {
        QVERIFY2(outcome.end != End::Killed, "the next write made an unnamed file again");
        QVERIFY(outcome.end == End::Exited);
        QCOMPARE(outcome.code, int(Done));
        QCOMPARE(fileContents(at("new.tessarune")), next);
    }
    QCOMPARE(entries(dir_->path()).filter(".tessarune-tmp-"), QStringList());
}

// The temporary file is made for this write alone. Where it is named at its making, exclusively: a
// name another write drew too never opens that write's file. Over an existing file, closed to others
// until it has that file's permissions, which may be its player's alone. A making that breaks either
// kills the child.
void TestAtomicFile::temporaryOpenedForThisWriteOnly_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("existing");

    for (const char* way : {"unnamed", "named"}) {
        QTest::addRow("%s, over a file", way) << way << true;
        QTest::addRow("%s, a new file", way) << way << false;
    }
}

void TestAtomicFile::temporaryOpenedForThisWriteOnly() {
    if (const char* why = seccomp_filter::skipReason()) QSKIP(why);
    QFETCH(QString, way);
    QFETCH(bool, existing);
    const QString name = existing ? "old.tessarune" : "new.tessarune";
    QVERIFY(::chmod(QFile::encodeName(at("old.tessarune")).constData(), 0644) == 0);
    std::vector<Rule> rules = wayRules(way);
    // A making without exclusivity: openat's flags, open's, and creat, which has none.
    constexpr std::uint32_t kMaking = O_CREAT | O_EXCL;
    rules.push_back({SYS_openat, SECCOMP_RET_KILL_PROCESS, 2, kMaking, O_CREAT});
#ifdef SYS_open
    rules.push_back({SYS_open, SECCOMP_RET_KILL_PROCESS, 1, kMaking, O_CREAT});
#endif
#ifdef SYS_creat
    rules.push_back({SYS_creat, SECCOMP_RET_KILL_PROCESS});
#endif
    if (existing) {
        // A mode that lets others in (only a making passes one: the C library passes 0 otherwise).
        constexpr std::uint32_t kOthers = S_IRWXG | S_IRWXO;
        rules.push_back({SYS_openat, SECCOMP_RET_KILL_PROCESS, 3, kOthers, 0, false});
#ifdef SYS_open
        rules.push_back({SYS_open, SECCOMP_RET_KILL_PROCESS, 2, kOthers, 0, false});
#endif
    }
    const QByteArray game = newGame(300);
    QStringList after = entries(dir_->path()) << name;
    after.removeDuplicates();
    after.sort();

    const Outcome outcome =
        seccomp_filter::run(rules, [&] { return Fncts::WriteFileAtomically(at(name), game) ? 1 : 0; });
    if (outcome.end == End::NoFilter) QSKIP("this kernel refuses a seccomp filter");
    QVERIFY2(outcome.end != End::Killed, "the temporary file was made shared or open to others");
    QVERIFY(outcome.end == End::Exited);
    QCOMPARE(outcome.code, 1);
    QCOMPARE(fileContents(at(name)), game);
    if (existing) QCOMPARE(modeOf(at(name)), QStringLiteral("644"));
    QCOMPARE(entries(dir_->path()), after);
}

// A write killed before its new file has a name leaves nothing behind, where the file system makes
// unnamed files. Where it does not, the new file has its temporary name from its first byte, and a
// write killed at any moment leaves it: the removal of leftovers recognises it.
void TestAtomicFile::killedBeforeTheName_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("killedAt");
    QTest::addColumn<bool>("leftover");

    QTest::newRow("unnamed, killed at the write") << "unnamed"
                                                  << "write" << false;
    QTest::newRow("unnamed, killed at the sync") << "unnamed"
                                                 << "sync" << false;
    QTest::newRow("unnamed, killed at the naming") << "unnamed"
                                                   << "naming" << false;
    QTest::newRow("named, killed at the write: its temporary left") << "named"
                                                                    << "write" << true;
    QTest::newRow("named, killed at the sync: its temporary left") << "named"
                                                                   << "sync" << true;
}

void TestAtomicFile::killedBeforeTheName() {
    if (const char* why = seccomp_filter::skipReason()) QSKIP(why);
    QFETCH(QString, way);
    QFETCH(QString, killedAt);
    QFETCH(bool, leftover);
    std::vector<long> calls{SYS_linkat};
#ifdef SYS_link
    calls.push_back(SYS_link);
#endif
    if (killedAt == "write") calls = {SYS_write, SYS_writev, SYS_pwrite64};
    if (killedAt == "sync") calls = {SYS_fsync, SYS_fdatasync};
    std::vector<Rule> rules = wayRules(way);
    for (const long call : calls) rules.push_back({call, SECCOMP_RET_KILL_PROCESS});
    const QStringList before = entries(dir_->path());

    const Outcome outcome = seccomp_filter::run(rules, [&] {
        Fncts::WriteFileAtomically(at("old.tessarune"), newGame(300));
        return 0;
    });
    if (outcome.end == End::NoFilter) QSKIP("this kernel refuses a seccomp filter");
    QVERIFY(outcome.end == End::Killed);
    QCOMPARE(fileContents(at("old.tessarune")), kOldGame);
    const QStringList left =
        entries(dir_->path()).filter(QRegularExpression(R"(^old\.tessarune\.tessarune-tmp-[A-Za-z0-9]{6}$)"));
    QCOMPARE(left.size(), leftover ? 1 : 0);
    QStringList expected = before + left;
    expected.sort();
    QCOMPARE(entries(dir_->path()), expected);
    QCOMPARE(Fncts::RemoveLeftoverTemporaries(dir_->path(), {"old.tessarune"}), int(left.size()));
    QCOMPARE(entries(dir_->path()), before);
}

// Two writes that draw the same temporary name: the second never writes into the first one's file,
// left by a kill before its rename, but draws another name. Processes forked from this one draw the
// same random characters, their generator's state copied: the first write killed at its rename, the
// second forked alike draws that name first.
void TestAtomicFile::nameDrawnTwice_data() {
    QTest::addColumn<QString>("way");

    QTest::newRow("unnamed") << "unnamed";
    QTest::newRow("named") << "named";
}

void TestAtomicFile::nameDrawnTwice() {
    if (const char* why = seccomp_filter::skipReason()) QSKIP(why);
    QFETCH(QString, way);
    QRandomGenerator::global()->generate(); // its state settled before the forks copy it
    const auto draw = [] { return int(QRandomGenerator::global()->bounded(100)); };
    const Outcome first = seccomp_filter::run({}, draw);
    if (first.end == End::NoFilter) QSKIP("this kernel refuses a seccomp filter");
    QVERIFY2(first.end == End::Exited && seccomp_filter::run({}, draw).code == first.code,
             "forked processes draw different characters: no name can be drawn twice");

    const QByteArray cut = newGame(300);
    const QByteArray game = newGame(400);
    std::vector<Rule> killed = wayRules(way);
    for (const long call : seccomp_filter::renames()) killed.push_back({call, SECCOMP_RET_KILL_PROCESS});
    QVERIFY(seccomp_filter::run(killed, [&] {
                Fncts::WriteFileAtomically(at("old.tessarune"), cut);
                return 0;
            }).end == End::Killed);
    const QStringList left = entries(dir_->path()).filter(".tessarune-tmp-");
    QCOMPARE(left.size(), 1);

    const Outcome second = seccomp_filter::run(
        wayRules(way), [&] { return Fncts::WriteFileAtomically(at("old.tessarune"), game) ? 1 : 0; });
    QVERIFY(second.end == End::Exited);
    QCOMPARE(second.code, 1);
    QCOMPARE(fileContents(at("old.tessarune")), game);
    QCOMPARE(fileContents(at(left.front())), cut);
    QCOMPARE(entries(dir_->path()).filter(".tessarune-tmp-"), left);
}

void TestAtomicFile::fullDisk_data() {
    QTest::addColumn<int>("room"); // bytes the disk takes of any one file
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("written");

    // A small file sits whole in a buffered writer until its final flush, which is where the short
    // write happens; a large one goes to the disk at once.
    QTest::newRow("no room at all") << 0 << 300 << false;
    QTest::newRow("small file, room for part of it") << 64 << 300 << false;
    QTest::newRow("small file, one byte short") << 299 << 300 << false;
    QTest::newRow("large file, room for part of it") << 64 * 1024 << 256 * 1024 << false;
    QTest::newRow("room for exactly the file") << 300 << 300 << true;
}

void TestAtomicFile::fullDisk() {
    QFETCH(int, room);
    QFETCH(int, size);
    QFETCH(bool, written);
    const QByteArray game = newGame(size);

    bool result = false;
    {
        FileSizeLimit limit(static_cast<rlim_t>(room));
        QVERIFY(limit.ok());
        result = Fncts::WriteFileAtomically(at("old.tessarune"), game);
    }
    QCOMPARE(result, written);
    QCOMPARE(fileContents(at("old.tessarune")), written ? game : kOldGame);
    QCOMPARE(entries(dir_->path()), (QStringList{"folder.tessarune", "link.tessarune", "old.tessarune"}));
}

// The write is killed with its new file complete and not yet in place: the old file is whole, and
// the new one stays beside it under a name of the program's own, which the removal of leftovers
// recognises.
void TestAtomicFile::killedBeforeTheRename_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("leftover"); // what the temporary file's name must match
    QTest::addColumn<bool>("removed");     // by the removal of leftovers named after `name`

    QTest::newRow("a file of the data folder") << "old.tessarune"
                                               << R"(^old\.tessarune\.tessarune-tmp-[A-Za-z0-9]{6}$)" << true;
    // Only a saved game may have such a name, and nothing removes leftovers in its folder.
    QTest::newRow("a name as long as the folder takes: shortened, whole characters")
        << kLongestName
        << QStringLiteral("^a%1\\.tessarune-tmp-[A-Za-z0-9]{6}$").arg(QString(116, QChar(0xE9))) << false;
}

void TestAtomicFile::killedBeforeTheRename() {
    if (const char* why = seccomp_filter::skipReason()) QSKIP(why);
    QFETCH(QString, name);
    QFETCH(QString, leftover);
    QFETCH(bool, removed);
    QVERIFY(writeFile(at(name), kOldGame));
    const QByteArray game = newGame(300);
    const End cut = seccomp_filter::killedAt(seccomp_filter::renames(),
                                             [&] { Fncts::WriteFileAtomically(at(name), game); });
    if (cut == End::NoFilter) QSKIP("this kernel refuses a seccomp filter");
    QVERIFY(cut == End::Killed);
    QCOMPARE(fileContents(at(name)), kOldGame);
    const QStringList before = entries(dir_->path());
    const QStringList left = before.filter(QRegularExpression(leftover));
    QCOMPARE(left.size(), 1);
    QCOMPARE(fileContents(at(left.front())), game);
    QStringList made{"folder.tessarune", "link.tessarune", "old.tessarune", name, left.front()};
    made.removeDuplicates();
    made.sort();
    QCOMPARE(before, made);

    QCOMPARE(Fncts::RemoveLeftoverTemporaries(dir_->path(), {name}), removed ? 1 : 0);
    QStringList after = before;
    if (removed) after.removeOne(left.front());
    QCOMPARE(entries(dir_->path()), after);
    QCOMPARE(fileContents(at(name)), kOldGame);
}

void TestAtomicFile::leftoverTemporaries_data() {
    QTest::addColumn<QStringList>("before"); // in the tree notation, below the folder looked at
    QTest::addColumn<QStringList>("removed");

    const QStringList own{"f:data/Tessarune Prefs.txt", "f:data/Tessarune SauveAuto.tessarune"};
    QTest::addRow("a leftover of each file named: removed, the whole files stay")
        << own + QStringList{"f:data/Tessarune Prefs.txt.tessarune-tmp-nG4BXu",
                             "f:data/Tessarune SauveAuto.tessarune.tessarune-tmp-uAJokW"}
        << QStringList{"f:data/Tessarune Prefs.txt.tessarune-tmp-nG4BXu",
                       "f:data/Tessarune SauveAuto.tessarune.tessarune-tmp-uAJokW"};
    const QStringList several{"f:data/Tessarune Prefs.txt.tessarune-tmp-aaaaaa",
                              "f:data/Tessarune Prefs.txt.tessarune-tmp-ZZZZZZ",
                              "f:data/Tessarune Prefs.txt.tessarune-tmp-090909"};
    QTest::addRow("several of one file: all removed") << several << several;
    // The words people give their copies, which six letters cannot tell from random ones.
    QTest::addRow("a player's copies: kept")
        << own + QStringList{"f:data/Tessarune Prefs.txt.backup",
                             "f:data/Tessarune Prefs.txt.ancien",
                             "f:data/Tessarune Prefs.txt.BACKUP",
                             "f:data/Tessarune SauveAuto.tessarune.sauvee",
                             "f:data/Tessarune SauveAuto.tessarune.copies",
                             "f:data/Tessarune SauveFinSession.tessarune.backup",
                             "f:data/Tessarune SauveFinSession 2.tessarune.garder"}
        << QStringList{};
    // What a cut write of an earlier version left: nothing is lost by leaving it.
    QTest::addRow("the toolkit's own temporary names: kept")
        << QStringList{"f:data/Tessarune Prefs.txt.nGBNXu", "f:data/Tessarune SauveAuto.tessarune.uAJokW"}
        << QStringList{};
    QTest::addRow("another length of random characters: kept")
        << QStringList{"f:data/Tessarune Prefs.txt.tessarune-tmp-nGBNX",
                       "f:data/Tessarune Prefs.txt.tessarune-tmp-nGBNXuu",
                       "f:data/Tessarune Prefs.txt.tessarune-tmp-"}
        << QStringList{};
    QTest::addRow("characters no write draws: kept")
        << QStringList{"f:data/Tessarune Prefs.txt.tessarune-tmp-nGB-Xu",
                       "f:data/Tessarune Prefs.txt.tessarune-tmp-nGB Xu",
                       "f:data/Tessarune Prefs.txt.tessarune-tmp-nGB\u00e9X",
                       "f:data/Tessarune Prefs.txt.tessarune-TMP-nGBNXu",
                       "f:data/Tessarune Prefs.txttessarune-tmp-nGBNXu"}
        << QStringList{};
    QTest::addRow("other base names: kept")
        << QStringList{"f:data/Tessarune Prefs.tx.tessarune-tmp-nGBNXu",
                       "f:data/Partie.tessarune.tessarune-tmp-nGBNXu", "f:data/.tessarune-tmp-nGBNXu",
                       "f:data/tessarune prefs.txt.tessarune-tmp-nGBNXu",
                       "f:data/Tessarune Prefs.txt.tessarune-tmp-nGBNXu.tessarune-tmp-nGBNXu"}
        << QStringList{};
    QTest::addRow("a link: kept, and its target")
        << QStringList{"f:elsewhere/target",
                       "l:data/Tessarune Prefs.txt.tessarune-tmp-nGBNXu=elsewhere/target",
                       "l:data/Tessarune SauveAuto.tessarune.tessarune-tmp-uAJokW=nowhere"}
        << QStringList{};
    QTest::addRow("a folder: kept, and what it holds")
        << QStringList{"f:data/Tessarune Prefs.txt.tessarune-tmp-nGBNXu/inside"} << QStringList{};
    QTest::addRow("the player's own files: kept")
        << QStringList{"f:data/Ma partie.tessarune", "f:data/notes.txt", "d:data/Parties"} << QStringList{};
    QTest::addRow("the folder a link: nothing removed through it")
        << QStringList{"f:real/Tessarune Prefs.txt.tessarune-tmp-nGBNXu", "l:data=real"} << QStringList{};
}

void TestAtomicFile::leftoverTemporaries() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, removed);
    const QString root = at("tree");
    QVERIFY(tree_fixture::make(root, before));
    QStringList expected = tree_fixture::list(root);
    for (const QString& entry : removed) expected.removeOne(entry);

    const int count = Fncts::RemoveLeftoverTemporaries(
        QDir(root).filePath("data"),
        {"Tessarune Prefs.txt", "Tessarune SauveAuto.tessarune", "Tessarune SauveFinSession.tessarune",
         "Tessarune SauveFinSession 2.tessarune"});
    QCOMPARE(tree_fixture::list(root), expected);
    QCOMPARE(count, int(removed.size()));
}

// A file of the program's temporary name that another user put in a folder the player shares: not
// the player's to remove.
void TestAtomicFile::anotherUsersLeftoverKept() {
    if (const char* why = root_only::skipReason()) QSKIP(why);
    const QString theirs = at("Tessarune Prefs.txt.tessarune-tmp-nG4BXu");
    const QString mine = at("Tessarune SauveAuto.tessarune.tessarune-tmp-uAJokW");
    QVERIFY(writeFile(theirs, "theirs") && writeFile(mine, "mine"));
    QVERIFY(::chown(QFile::encodeName(theirs).constData(), 65534, 65534) == 0);

    QCOMPARE(Fncts::RemoveLeftoverTemporaries(dir_->path(),
                                              {"Tessarune Prefs.txt", "Tessarune SauveAuto.tessarune"}),
             1);
    QCOMPARE(fileContents(theirs), QByteArray("theirs"));
    QVERIFY(!QFile::exists(mine));
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomic_file.moc"
