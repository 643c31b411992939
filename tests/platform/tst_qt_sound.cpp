// The QSoundEffect backend: a missing asset is silent, a played sound's "playing" state always
// ends (even on a machine with no audio output), clones keep the volume, workers may play.
#include "platform/qt_sound.h"
#include "platform/testing/test_services.h"
#include "wav_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

class TestQtSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void missingAssetIsSilent();
    void oneObjectPerName();
    void playingEndsWithinLengthAndMargin_data();
    void playingEndsWithinLengthAndMargin();
    void cloneKeepsVolumeAndPlaysApart();
    void workerThreadMayPlay();

private:
    QTemporaryDir folder_{platform::testing::scratchFolder() + QStringLiteral("/sounds-XXXXXX")};
};

// Writes two silent sounds once for every test: Short of 100 ms and Long of 600 ms.
void TestQtSound::initTestCase() {
    QVERIFY(folder_.isValid());
    for (auto [name, ms] : {std::pair{"Short", 100}, std::pair{"Long", 600}}) {
        QFile file(folder_.filePath(QString::fromLatin1(name) + ".wav"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(wav_fixture::silence(ms));
    }
}

void TestQtSound::missingAssetIsSilent() {
    // The folder holds no sound named Nothing.
    platform::QtSoundBackend backend(folder_.path());
    auto sound = backend.sound("Nothing");
    // A missing asset still gives a sound object, of length zero, that never plays.
    QVERIFY(sound);
    QCOMPARE(sound->lengthMs(), 0);
    sound->play();
    QVERIFY(!sound->isPlaying());
    auto clone = sound->clone();
    QVERIFY(clone);
    clone->play();
    QVERIFY(!clone->isPlaying());
}

void TestQtSound::oneObjectPerName() {
    platform::QtSoundBackend backend(folder_.path());
    auto first = backend.sound("Short");
    first->setVolume(35);
    // Asking again for the same name gives back the same object, so the volume set through the
    // first handle is seen through the second.
    QCOMPARE(backend.sound("Short"), first);
    QCOMPARE(backend.sound("Short")->volume(), 35);
    QVERIFY(backend.sound("Long") != first);
}

void TestQtSound::playingEndsWithinLengthAndMargin_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lengthMs");
    QTest::addRow("100 ms") << "Short" << 100;
    QTest::addRow("600 ms") << "Long" << 600;
}

void TestQtSound::playingEndsWithinLengthAndMargin() {
    QFETCH(QString, name);
    QFETCH(int, lengthMs);
    platform::QtSoundBackend backend(folder_.path());
    auto sound = backend.sound(name);
    // The length is read from the file, so it equals the length written in initTestCase.
    QCOMPARE(sound->lengthMs(), lengthMs);
    QVERIFY(!sound->isPlaying());
    sound->play();
    // Playing is true as soon as play returns, whatever the audio device has done yet.
    QVERIFY(sound->isPlaying());
    // Whatever the audio device does, "playing" ends once the length and the margin are over.
    QTRY_VERIFY_WITH_TIMEOUT(!sound->isPlaying(), lengthMs + platform::QtSound::kEndMarginMs + 2000);
}

void TestQtSound::cloneKeepsVolumeAndPlaysApart() {
    platform::QtSoundBackend backend(folder_.path());
    auto sound = backend.sound("Long");
    sound->setVolume(140);
    // Volumes above 100 are stored as 100.
    QCOMPARE(sound->volume(), 100);
    sound->setVolume(40);
    // The volume is set to 40 before cloning, and the clone keeps it.
    auto clone = sound->clone();
    QVERIFY(clone && clone != sound);
    QCOMPARE(clone->name(), QStringLiteral("Long"));
    QCOMPARE(clone->volume(), 40);
    clone->play();
    QVERIFY(clone->isPlaying());
    // Playing the clone leaves the original idle.
    QVERIFY(!sound->isPlaying());
    // The allowance is the sound's length plus the end margin plus 2000 ms of slack.
    QTRY_VERIFY_WITH_TIMEOUT(!clone->isPlaying(), 600 + platform::QtSound::kEndMarginMs + 2000);
}

void TestQtSound::workerThreadMayPlay() {
    platform::QtSoundBackend backend(folder_.path());
    auto sound = backend.sound("Short");
    bool playingInWorker = false;
    std::thread worker([&] {
        // Play and clone are called from a thread other than the main one.
        sound->play();
        playingInWorker = sound->isPlaying();
        sound->clone()->play();
    });
    worker.join();
    QVERIFY(playingInWorker);
    // The original's playing state must still end after the worker that started it has returned.
    QTRY_VERIFY_WITH_TIMEOUT(!sound->isPlaying(), 100 + platform::QtSound::kEndMarginMs + 2000);
}

QTEST_MAIN(TestQtSound)
#include "tst_qt_sound.moc"
