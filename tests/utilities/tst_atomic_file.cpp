// The atomic file writer: where it may and may not put a file, and a disk that fills up during the
// write, which must leave the old file whole and report the failure.
#include "platform/testing/test_services.h"
#include "tests/utilities/file_size_limit.h"
#include "utilities/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void replace_data();
    void replace();
    void fullDisk_data();
    void fullDisk();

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

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomic_file.moc"
