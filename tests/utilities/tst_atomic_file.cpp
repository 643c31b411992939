// The atomic file writer: where it may and may not put a file, and a disk that fills up during the
// write, which must leave the old file whole and report the failure. A write killed between its two
// steps, and the removal of what such writes leave behind, and of nothing else.
#include "platform/testing/test_services.h"
#include "tests/utilities/file_size_limit.h"
#include "tests/utilities/tree_fixture.h"
#include "utilities/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::testing::fileContents;
using platform::testing::writeFile;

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

enum class Cut { Killed, NotKilled, NoFilter };

// In a child process that the kernel kills at its first rename, as a logout's kill may cut a write
// once its new file is complete: writes `bytes` over `path`. NoFilter when this kernel refuses the
// filter that kills it there.
Cut writeKilledAtTheRename(const QString& path, const QByteArray& bytes) {
    constexpr int kNoFilter = 2;
    const pid_t child = ::fork();
    if (child < 0) return Cut::NotKilled;
    if (child == 0) {
        std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
        for (const long call : {
#ifdef SYS_rename
                 long(SYS_rename),
#endif
                 long(SYS_renameat), long(SYS_renameat2)}) {
            filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(call), 0, 1));
            filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
        }
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(kNoFilter);
        Fncts::WriteFileAtomically(path, bytes);
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return Cut::NotKilled;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoFilter) return Cut::NoFilter;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS ? Cut::Killed : Cut::NotKilled;
}

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void replace_data();
    void replace();
    void fullDisk_data();
    void fullDisk();
    void killedBeforeTheRename();
    void leftoverTemporaries_data();
    void leftoverTemporaries();

private:
    QString at(const QString& relative) const { return dir_->filePath(relative); }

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
    QTest::addColumn<QString>("target"); // relative to the folder; empty: no path at all
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("replaced"); // the file that holds `bytes` afterwards; empty: none

    const QByteArray game = newGame(300);
    QTest::newRow("new file") << "new.tessarune" << game << "new.tessarune";
    QTest::newRow("over an existing file") << "old.tessarune" << game << "old.tessarune";
    QTest::newRow("empty over an existing file") << "old.tessarune" << QByteArray() << "old.tessarune";
    QTest::newRow("through a link: its target") << "link.tessarune" << game << "old.tessarune";
    QTest::newRow("over a folder") << "folder.tessarune" << game << "";
    QTest::newRow("in a missing folder") << "missing/x.tessarune" << game << "";
    QTest::newRow("below a file") << "old.tessarune/x.tessarune" << game << "";
    QTest::newRow("no path") << "" << game << "";
}

void TestAtomicFile::replace() {
    QFETCH(QString, target);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, replaced);
    const QStringList before = entries(dir_->path());

    QCOMPARE(Fncts::WriteFileAtomically(target.isEmpty() ? QString() : at(target), bytes),
             !replaced.isEmpty());
    if (!replaced.isEmpty()) QCOMPARE(fileContents(at(replaced)), bytes);
    if (replaced != "old.tessarune") QCOMPARE(fileContents(at("old.tessarune")), kOldGame);
    QCOMPARE(fileContents(at("folder.tessarune/inside/keep")), "kept");
    QVERIFY(QFileInfo(at("link.tessarune")).isSymLink());
    // Only the new file, and no temporary file, is left beside the others.
    QStringList expected = before;
    if (replaced == "new.tessarune")
        expected = QStringList{"folder.tessarune", "link.tessarune", "new.tessarune", "old.tessarune"};
    QCOMPARE(entries(dir_->path()), expected);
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
// the new one stays beside it under a name that the removal of leftovers recognises.
void TestAtomicFile::killedBeforeTheRename() {
    const QByteArray game = newGame(300);
    const Cut cut = writeKilledAtTheRename(at("old.tessarune"), game);
    if (cut == Cut::NoFilter) QSKIP("this kernel refuses a seccomp filter");
    QVERIFY(cut == Cut::Killed);
    QCOMPARE(fileContents(at("old.tessarune")), kOldGame);
    const QStringList left = entries(dir_->path()).filter(QRegularExpression("^old\\.tessarune\\."));
    QCOMPARE(left.size(), 1);
    QCOMPARE(fileContents(at(left.front())), game);

    QCOMPARE(Fncts::RemoveLeftoverTemporaries(dir_->path(), {"old.tessarune"}), 1);
    QCOMPARE(entries(dir_->path()), (QStringList{"folder.tessarune", "link.tessarune", "old.tessarune"}));
    QCOMPARE(fileContents(at("old.tessarune")), kOldGame);
}

void TestAtomicFile::leftoverTemporaries_data() {
    QTest::addColumn<QStringList>("before"); // in the tree notation, below the folder looked at
    QTest::addColumn<QStringList>("removed");

    const QStringList own{"f:data/Tessarune Prefs.txt", "f:data/Tessarune SauveAuto.tessarune"};
    QTest::addRow("a leftover of each file named: removed, the whole files stay")
        << own +
               QStringList{"f:data/Tessarune Prefs.txt.nGBNXu", "f:data/Tessarune SauveAuto.tessarune.uAJokW"}
        << QStringList{"f:data/Tessarune Prefs.txt.nGBNXu", "f:data/Tessarune SauveAuto.tessarune.uAJokW"};
    QTest::addRow("several of one file: all removed")
        << QStringList{"f:data/Tessarune Prefs.txt.aaaaaa", "f:data/Tessarune Prefs.txt.ZZZZZZ"}
        << QStringList{"f:data/Tessarune Prefs.txt.aaaaaa", "f:data/Tessarune Prefs.txt.ZZZZZZ"};
    QTest::addRow("another suffix length: kept")
        << QStringList{"f:data/Tessarune Prefs.txt.nGBNX", "f:data/Tessarune Prefs.txt.nGBNXuu",
                       "f:data/Tessarune Prefs.txt."}
        << QStringList{};
    QTest::addRow("a suffix no write makes: kept")
        << QStringList{"f:data/Tessarune Prefs.txt.nGBN2u", "f:data/Tessarune Prefs.txt.nGB-Xu",
                       "f:data/Tessarune Prefs.txt.nGB Xu", "f:data/Tessarune Prefs.txtXnGBNXu"}
        << QStringList{};
    QTest::addRow("other base names: kept")
        << QStringList{"f:data/Tessarune Prefs.tx.nGBNXu", "f:data/Partie.tessarune.nGBNXu", "f:data/.nGBNXu",
                       "f:data/tessarune prefs.txt.nGBNXu", "f:data/Tessarune Prefs.txt.nGBNXu.nGBNXu"}
        << QStringList{};
    QTest::addRow("a link: kept, and its target")
        << QStringList{"f:elsewhere/target", "l:data/Tessarune Prefs.txt.nGBNXu=elsewhere/target",
                       "l:data/Tessarune SauveAuto.tessarune.uAJokW=nowhere"}
        << QStringList{};
    QTest::addRow("a folder: kept, and what it holds")
        << QStringList{"f:data/Tessarune Prefs.txt.nGBNXu/Tessarune Prefs.txt.nGBNXu"} << QStringList{};
    QTest::addRow("the player's own files: kept")
        << QStringList{"f:data/Ma partie.tessarune", "f:data/notes.txt", "d:data/Parties"} << QStringList{};
    QTest::addRow("the folder a link: nothing removed through it")
        << QStringList{"f:real/Tessarune Prefs.txt.nGBNXu", "l:data=real"} << QStringList{};
}

void TestAtomicFile::leftoverTemporaries() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, removed);
    const QString root = at("tree");
    QVERIFY(tree_fixture::make(root, before));
    QStringList expected = tree_fixture::list(root);
    for (const QString& entry : removed) expected.removeOne(entry);

    const int count = Fncts::RemoveLeftoverTemporaries(
        QDir(root).filePath("data"), {"Tessarune Prefs.txt", "Tessarune SauveAuto.tessarune"});
    QCOMPARE(tree_fixture::list(root), expected);
    QCOMPARE(count, int(removed.size()));
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomic_file.moc"
