// One running copy per user: the lock in the data folder, the hand-over of a later copy's documents
// to the running one, a lock and a socket left by a copy that died, and a peer that sends nonsense.
#include "shell/single_instance.h"

#include "platform/testing/test_services.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

using shell::SingleInstance;

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void secondCopyFindsTheFirst();
    void handOver_data();
    void handOver();
    void runningCopyUnreachable();
    void firstCopyGoesOn();
    void leftoversOfADeadCopy();
    void peerSendingNonsense_data();
    void peerSendingNonsense();

private:
    // Hands the paths over from a worker thread while this thread runs the running copy's events.
    bool handOverFrom(const SingleInstance& later, const QStringList& paths);

    std::unique_ptr<QTemporaryDir> folder_;
};

void TestSingleInstance::init() {
    folder_ =
        std::make_unique<QTemporaryDir>(platform::testing::scratchFolder() + QStringLiteral("/data-XXXXXX"));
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
    QCOMPARE(first.ClaimIn(folder_->path()), SingleInstance::Claim::First);
    QCOMPARE(first.ClaimIn(folder_->path()), SingleInstance::Claim::First);
    QVERIFY(first.Claimed());
    SingleInstance second;
    QCOMPARE(second.ClaimIn(folder_->path()), SingleInstance::Claim::OtherCopy);
    QVERIFY(!second.Claimed());
    SingleInstance nowhere;
    QCOMPARE(nowhere.ClaimIn(folder_->filePath("missing")), SingleInstance::Claim::Unavailable);
    QCOMPARE(nowhere.ClaimIn(QString()), SingleInstance::Claim::Unavailable);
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
    QCOMPARE(first.ClaimIn(folder_->path()), SingleInstance::Claim::First);
    QSignalSpy received(&first, &SingleInstance::documentsReceived);
    SingleInstance later;
    QCOMPARE(later.ClaimIn(folder_->path()), SingleInstance::Claim::OtherCopy);

    QVERIFY(handOverFrom(later, paths));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toStringList(), paths);
}

// The running copy no longer listens: the later copy says so in French and still ends.
void TestSingleInstance::runningCopyUnreachable() {
    platform::testing::TestServices doubles;
    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), SingleInstance::Claim::First);
    QVERIFY(QFile::remove(SingleInstance::SocketPath(folder_->path())));
    SingleInstance later;
    QVERIFY(shell::HandedToRunningCopy(later, folder_->path(), {"tessarune", "/tmp/x.tessarune"}));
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

void TestSingleInstance::leftoversOfADeadCopy() {
    QProcess dead;
    dead.start(QStringLiteral("/bin/true"));
    QVERIFY(dead.waitForStarted());
    const qint64 pid = dead.processId();
    QVERIFY(dead.waitForFinished());
    QFile lock(folder_->filePath("Tessarune.lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\ntst_single_instance\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
    lock.close();
    QFile socket(SingleInstance::SocketPath(folder_->path()));
    QVERIFY(socket.open(QIODevice::WriteOnly));
    socket.close();

    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), SingleInstance::Claim::First);
    QSignalSpy received(&first, &SingleInstance::documentsReceived);
    SingleInstance later;
    QCOMPARE(later.ClaimIn(folder_->path()), SingleInstance::Claim::OtherCopy);
    QVERIFY(handOverFrom(later, {"/tmp/x.tessarune"}));
    QTRY_COMPARE(received.size(), 1);
}

void TestSingleInstance::peerSendingNonsense_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("paths");
    QTest::addRow("relative paths left out")
        << QByteArray("rel.tessarune\0/abs.tessarune\0\0", 31) << true << QStringList{"/abs.tessarune"};
    QTest::addRow("bad UTF-8 kept as far as it goes")
        << QByteArray("/a\xFF.tessarune\0\0", 16) << true << QStringList{"/a\uFFFD.tessarune"};
    QTest::addRow("never finished") << QByteArray("/abs.tessarune") << false << QStringList();
    QTest::addRow("far too much") << QByteArray((1 << 20) + 10, 'x') << false << QStringList();
}

void TestSingleInstance::peerSendingNonsense() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, answered);
    QFETCH(QStringList, paths);
    SingleInstance first;
    QCOMPARE(first.ClaimIn(folder_->path()), SingleInstance::Claim::First);
    QSignalSpy received(&first, &SingleInstance::documentsReceived);
    QLocalSocket peer;
    peer.connectToServer(SingleInstance::SocketPath(folder_->path()));
    QTRY_COMPARE(peer.state(), QLocalSocket::ConnectedState);
    peer.write(bytes);
    if (answered) {
        QTRY_VERIFY(peer.bytesAvailable() > 0);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toStringList(), paths);
    } else {
        // Nothing is to happen: the running copy is given the time it would take to answer.
        QTest::qWait(200);
        QCOMPARE(peer.bytesAvailable(), 0);
        QCOMPARE(received.size(), 0);
    }
}

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
