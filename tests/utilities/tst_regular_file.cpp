// The bounded reader of outside files: what OpenRegularFile opens, and what ReadAtMost reads from
// files of every size, from a file that says it is empty, and from a device that fails.
#include "platform/testing/test_services.h"
#include "tests/doubles/device_node.h"
#include "tests/doubles/root_only.h"
#include "tests/preferences/failing_device.h"
#include "utilities/regular_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using Fncts::CappedRead;

// QTest data columns and QFETCH need the enum registered as a metatype.
Q_DECLARE_METATYPE(CappedRead::End)

class TestRegularFile : public QObject {
    Q_OBJECT
private slots:
    void opens_data();
    void opens();
    void opensADevice_data();
    void opensADevice();
    void readsAtMost_data();
    void readsAtMost();
    void fileThatSaysItIsEmpty();
    void failedRead();

private:
    // Both data functions add the same columns so that checkOpens can fetch them for either test.
    static void addOpensColumns();
    void checkOpens();

    QTemporaryDir scratch_{platform::testing::scratchFolder() + QStringLiteral("/regular-XXXXXX")};
};

void TestRegularFile::addOpensColumns() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("opened");
}

void TestRegularFile::opens_data() {
    addOpensColumns();
    QTest::addRow("a file") << "file" << true;
    QTest::addRow("a link to a file") << "link" << true;
    QTest::addRow("missing") << "missing" << false;
    QTest::addRow("no path") << "" << false;
    QTest::addRow("a folder") << "folder" << false;
    // A plain open of a FIFO for reading blocks until a writer appears, so waiting here would hang
    // the test instead of failing it.
    QTest::addRow("a FIFO, without waiting for a writer") << "fifo" << false;
}

void TestRegularFile::opens() {
    checkOpens();
}

// A device of the test's own, which only the administrator can make.
void TestRegularFile::opensADevice_data() {
    addOpensColumns();
    QTest::addRow("a device") << "device" << false;
    // The link row checks that a device is refused even when reached through a symbolic link.
    QTest::addRow("a link to a device") << "device link" << false;
}

void TestRegularFile::opensADevice() {
    // A non-null reason means devices cannot be made here, and both rows are skipped.
    if (const char* why = root_only::skipReason()) QSKIP(why);
    checkOpens();
}

// The row's "what" made at its path, then opened.
void TestRegularFile::checkOpens() {
    QFETCH(QString, what);
    QFETCH(bool, opened);
    QVERIFY(scratch_.isValid());
    // The "no path" row keeps the empty string; "missing" gets a path under scratch_ where nothing
    // is ever made.
    const QString path = what.isEmpty() ? what : scratch_.filePath(what);
    if (what == "file" || what == "link") {
        QVERIFY(platform::testing::writeFile(scratch_.filePath("file"), "text"));
        // For the link row the text is written to "file" and "link" points at it, so both rows
        // expect to read "text".
        if (what == "link") QVERIFY(QFile::link(scratch_.filePath("file"), path));
    } else if (what == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (what == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (what == "device" || what == "device link") {
        // The test's own device: the system's one would be removed below, or through the link.
        const QString device = scratch_.filePath("device");
        QFile::remove(device); // left by a row that failed
        const device_node::Made made = device_node::makeZeros(device);
        // A non-empty skip text skips the row; otherwise making the device must have set no error.
        if (!made.skip.isEmpty()) QSKIP(made.skip.constData());
        QCOMPARE(made.error, 0);
        if (what == "device link") QVERIFY(QFile::link(device, path));
    }
    const std::unique_ptr<QIODevice> file = Fncts::OpenRegularFile(path);
    QCOMPARE(file != nullptr, opened);
    if (opened) QCOMPARE(file->readAll(), QByteArray("text"));
    // Removing what the row made lets the next row create the same names; "file" itself stays and
    // is overwritten by the next writeFile.
    QFile::remove(path);
    QFile::remove(scratch_.filePath("device"));
}

void TestRegularFile::readsAtMost_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qsizetype>("cap");
    QTest::addColumn<CappedRead::End>("end");
    // Reached means the whole file fit, even at exactly the cap; Cap means bytes were left over,
    // and a cap of 0 returns no bytes at all.
    QTest::addRow("empty") << qsizetype(0) << qsizetype(10) << CappedRead::End::Reached;
    QTest::addRow("below the cap") << qsizetype(9) << qsizetype(10) << CappedRead::End::Reached;
    QTest::addRow("exactly the cap") << qsizetype(10) << qsizetype(10) << CappedRead::End::Reached;
    QTest::addRow("one byte more") << qsizetype(11) << qsizetype(10) << CappedRead::End::Cap;
    QTest::addRow("a cap of nothing") << qsizetype(1) << qsizetype(0) << CappedRead::End::Cap;
    // The sizes span several reads; the 7 keeps them off any multiple of 1024.
    QTest::addRow("several chunks, below the cap")
        << qsizetype(200 * 1024 + 7) << qsizetype(1024 * 1024) << CappedRead::End::Reached;
    QTest::addRow("several chunks beyond the cap")
        << qsizetype(3 * 1024 * 1024) << qsizetype(200 * 1024 + 7) << CappedRead::End::Cap;
}

void TestRegularFile::readsAtMost() {
    QFETCH(qsizetype, size);
    QFETCH(qsizetype, cap);
    QFETCH(CappedRead::End, end);
    QByteArray content(size, Qt::Uninitialized);
    // Letters cycle a to z, so a chunk read twice or skipped would break the comparison: byte 27
    // is 'b'.
    for (qsizetype i = 0; i < size; ++i) content[i] = char('a' + i % 26);
    const QString path = scratch_.filePath("sized");
    QVERIFY(platform::testing::writeFile(path, content));
    const std::unique_ptr<QIODevice> file = Fncts::OpenRegularFile(path);
    QVERIFY(file);
    const CappedRead read = Fncts::ReadAtMost(*file, cap);
    QCOMPARE(read.end, end);
    QCOMPARE(read.bytes.size(), std::min(size, cap));
    // The bytes must be the file's start, cut at the cap: 11 bytes with a cap of 10 give
    // "abcdefghij".
    QVERIFY(read.bytes == content.first(std::min(size, cap)));
}

// Files of the kernel's own say they hold nothing; their text is read all the same.
void TestRegularFile::fileThatSaysItIsEmpty() {
    const QString path = QStringLiteral("/proc/self/status");
    // The size reported for these files is 0, so ReadAtMost must read until the end instead of
    // trusting it.
    if (QFileInfo(path).size() != 0) QSKIP("no /proc file that says it is empty");
    const std::unique_ptr<QIODevice> file = Fncts::OpenRegularFile(path);
    QVERIFY(file);
    const CappedRead read = Fncts::ReadAtMost(*file, 1024 * 1024);
    QCOMPARE(read.end, CappedRead::End::Reached);
    QVERIFY2(read.bytes.startsWith("Name:") && read.bytes.contains("\nPid:"),
             read.bytes.left(100).constData());
}

void TestRegularFile::failedRead() {
    FailingDevice device("0123456789", 7);
    const CappedRead read = Fncts::ReadAtMost(device, 100);
    QCOMPARE(read.end, CappedRead::End::Failed);
    // The bytes read before the failure are kept, and End says Failed rather than Reached.
    QCOMPARE(read.bytes, QByteArray("0123456"));
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regular_file.moc"
