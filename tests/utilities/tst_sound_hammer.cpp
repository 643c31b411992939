// Two threads play sounds through PlayT at once (the interface thread and the solver thread do):
// the shared throttle never lets more than 50 through in one burst.
#include "platform/testing/test_services.h"
#include "utilities/sound_playback.h"

#include <QTest>
#include <atomic>
#include <thread>

class TestSoundHammer : public QObject {
    Q_OBJECT
private slots:
    void twoThreadsNeverPassTheBurstLimit_data();
    void twoThreadsNeverPassTheBurstLimit();
};

void TestSoundHammer::twoThreadsNeverPassTheBurstLimit_data() {
    QTest::addColumn<bool>("keepsPlaying"); // true: every request after the first goes through a clone
    QTest::addColumn<bool>("clonesFail");   // true: most requests cost the penalty
    QTest::addRow("plain plays") << false << false;
    QTest::addRow("clones") << true << false;
    QTest::addRow("failing clones") << true << true;
}

void TestSoundHammer::twoThreadsNeverPassTheBurstLimit() {
    QFETCH(bool, keepsPlaying);
    QFETCH(bool, clonesFail);
    platform::testing::TestServices doubles;
    doubles.sound.setPlayedSoundsKeepPlaying(keepsPlaying);
    doubles.sound.setClonesFail(clonesFail);
    static std::int64_t start = 0;
    start += 1'000'000;
    doubles.clock.setTicks(start);
    auto chime = doubles.sound.sound("Carillon");
    auto bop = doubles.sound.sound("Bop");

    std::atomic<bool> go{false};
    const auto hammer = [&](platform::Sound* sound) {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < 5000; ++i) Fncts::PlayT(sound, false);
    };
    std::thread solver(hammer, chime.get());
    std::thread interface(hammer, bop.get());
    go.store(true);
    solver.join();
    interface.join();

    // Every accepted request either plays or tries a clone that fails; the clock stood still, so
    // exactly one burst was accepted.
    const int failedClones = clonesFail ? doubles.sound.cloneRequests() : 0;
    QCOMPARE(doubles.sound.playCount() + failedClones, 50);
    if (clonesFail) QVERIFY(doubles.sound.playCount() <= 2); // each sound's first play; the rest clone
}

QTEST_GUILESS_MAIN(TestSoundHammer)
#include "tst_sound_hammer.moc"
