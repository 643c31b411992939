// PlayT's burst throttle (50 sounds, a slot back per 12 ticks, the 120-tick penalty), its clones
// and its bounded wait, for a sound and for a sound's name; BeepNbT and Pause on the fake clock.
#include "platform/testing/test_services.h"
#include "utilities/module_values.h"
#include "utilities/sound_playback.h"

#include <QTest>

using platform::testing::RecordedDialog;

// init gives each case fresh doubles and resets the module values, so no throttle state passes
// from one case to the next.
class TestSoundPlayback : public QObject {
    Q_OBJECT
private slots:
    void init();
    void burstInOneTick_data();
    void burstInOneTick();
    void slotsComeBackAfterTheLastSound_data();
    void slotsComeBackAfterTheLastSound();
    void requestWithoutSoundTakesASlot();
    void soundStillPlayingIsCloned();
    void failedCloneCostsThePenalty_data();
    void failedCloneCostsThePenalty();
    void waitEndsWithTheSoundOrItsLength_data();
    void waitEndsWithTheSoundOrItsLength();
    void beeps_data();
    void beeps();
    void pause_data();
    void pause();
    void retiredPauseModeReports();

private:
    // Requests `count` plays of the sound "Bop" at the clock's current tick.
    void request(int count, platform::Sound* sound);
    int plays() const { return doubles_->sound.playCount(); }

    std::unique_ptr<platform::testing::TestServices> doubles_;
    platform::Sound* bop_ = nullptr;
    // The fake clock's tick when each case starts.
    const std::int64_t start_ = 1000;
};

void TestSoundPlayback::init() {
    // The old services are destroyed before new ones are made, so two sets never exist at once.
    doubles_.reset();
    doubles_ = std::make_unique<platform::testing::TestServices>();
    bop_ = doubles_->sound.sound("Bop").get();
    // Every slot free, as at the start of a run.
    Fncts::ResetModuleValues();
    // Every tick offset in the rows below is counted from start_.
    doubles_->clock.setTicks(start_);
}

void TestSoundPlayback::request(int count, platform::Sound* sound) {
    for (int i = 0; i < count; ++i) Fncts::PlayT(sound, false);
}

void TestSoundPlayback::burstInOneTick_data() {
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("played");
    // All requests fall on one tick: the first 50 play and the rest are dropped, not kept for
    // later.
    QTest::addRow("60 requests: 50 play") << 60 << 50;
    QTest::addRow("50 requests: all play") << 50 << 50;
    QTest::addRow("51 requests: the last is dropped") << 51 << 50;
    QTest::addRow("one request") << 1 << 1;
}

void TestSoundPlayback::burstInOneTick() {
    QFETCH(int, requests);
    QFETCH(int, played);
    request(requests, bop_);
    QCOMPARE(plays(), played);
}

void TestSoundPlayback::slotsComeBackAfterTheLastSound_data() {
    QTest::addColumn<int>("later");    // ticks after the burst of 50
    QTest::addColumn<int>("requests"); // made at that tick
    QTest::addColumn<int>("played");   // of those
    // One slot comes back per 12 ticks after the last sound: 11 gives 0, 12 gives 1, 35 gives 35 /
    // 12 = 2, 600 gives all 50; each row asks for one more than can play.
    QTest::addRow("11 ticks: still full") << 11 << 1 << 0;
    QTest::addRow("12 ticks: one slot") << 12 << 2 << 1;
    QTest::addRow("35 ticks: two slots") << 35 << 3 << 2;
    QTest::addRow("600 ticks: every slot") << 600 << 51 << 50;
    // A clock set before the last sound gives back no slot.
    QTest::addRow("clock behind the last sound: none") << -5 << 1 << 0;
}

void TestSoundPlayback::slotsComeBackAfterTheLastSound() {
    QFETCH(int, later);
    QFETCH(int, requests);
    QFETCH(int, played);
    request(50, bop_);
    QCOMPARE(plays(), 50);
    doubles_->clock.setTicks(start_ + later);
    request(requests, bop_);
    QCOMPARE(plays() - 50, played);
}

void TestSoundPlayback::requestWithoutSoundTakesASlot() {
    // A request with no sound still uses a slot: after 49 of them only the 50th request plays and
    // the 51st is dropped.
    request(49, nullptr);
    QCOMPARE(plays(), 0);
    request(2, bop_);
    QCOMPARE(plays(), 1);
}

void TestSoundPlayback::soundStillPlayingIsCloned() {
    // While the first play is still going, the second request plays a clone that keeps the sound's
    // name and volume.
    doubles_->sound.setPlayedSoundsKeepPlaying(true);
    bop_->setVolume(60);
    request(2, bop_);
    const auto played = doubles_->sound.plays();
    QCOMPARE(played.size(), 2u);
    QVERIFY(!played[0].clone);
    QVERIFY(played[1].clone);
    QCOMPARE(played[1].name, QStringLiteral("Bop"));
    QCOMPARE(played[1].volume, 60);
}

void TestSoundPlayback::failedCloneCostsThePenalty_data() {
    QTest::addColumn<int>("later"); // ticks after the failed clone
    QTest::addColumn<bool>("plays");
    // The penalty adds 120 ticks to the 12 that bring a slot back, so the first slot returns at
    // 132.
    QTest::addRow("131 ticks: no slot yet") << 131 << false;
    QTest::addRow("132 ticks: one slot") << 132 << true;
}

void TestSoundPlayback::failedCloneCostsThePenalty() {
    QFETCH(int, later);
    QFETCH(bool, plays);
    // A different sound, so the last request is a plain play and not another clone, which would
    // fail.
    platform::Sound* zoum = doubles_->sound.sound("Zoum").get();
    doubles_->sound.setPlayedSoundsKeepPlaying(true);
    doubles_->sound.setClonesFail(true);
    // 48 silent requests and Bop's first play fill 49 slots; the 50th request tries a clone and
    // fails.
    request(48, nullptr);
    request(1, bop_);
    request(1, bop_); // the 50th request counts, but its clone fails
    QCOMPARE(doubles_->sound.cloneRequests(), 1);
    // this-> is needed because the fetched bool plays hides the member function.
    QCOMPARE(this->plays(), 1);
    doubles_->clock.setTicks(start_ + later);
    request(1, zoum);
    QCOMPARE(this->plays() - 1, plays ? 1 : 0);
}

void TestSoundPlayback::waitEndsWithTheSoundOrItsLength_data() {
    QTest::addColumn<bool>("byName");
    QTest::addColumn<bool>("keepsPlaying");
    QTest::addColumn<bool>("wait");
    QTest::addColumn<qint64>("minimumUs");
    QTest::addColumn<qint64>("maximumUs");
    // A stuck sound of 500 ms is waited for its length plus kSoundEndMarginMs, in microseconds;
    // the rows allow 2 ms beyond that.
    const qint64 bound = (500 + Fncts::kSoundEndMarginMs) * 1000;
    for (const bool byName : {false, true}) {
        const char* form = byName ? "by name" : "by sound";
        // A sound that has ended is not waited for even when a wait is asked, and no wait is made
        // when none is asked.
        QTest::addRow("%s, ended sound: no wait", form) << byName << false << true << qint64(0) << qint64(0);
        QTest::addRow("%s, no wait asked", form) << byName << true << false << qint64(0) << qint64(0);
        QTest::addRow("%s, stuck sound: length plus margin", form)
            << byName << true << true << bound << bound + 2000;
    }
}

void TestSoundPlayback::waitEndsWithTheSoundOrItsLength() {
    QFETCH(bool, byName);
    QFETCH(bool, keepsPlaying);
    QFETCH(bool, wait);
    QFETCH(qint64, minimumUs);
    QFETCH(qint64, maximumUs);
    doubles_->sound.setLengthMs(500);
    doubles_->sound.setPlayedSoundsKeepPlaying(keepsPlaying);
    // Waiting advances the fake clock, so the time measured here does not depend on the machine.
    const std::int64_t before = doubles_->clock.microseconds();
    if (byName)
        Fncts::PlayT(QStringLiteral("Bop"), wait);
    else
        Fncts::PlayT(bop_, wait);
    const std::int64_t waited = doubles_->clock.microseconds() - before;
    QVERIFY2(waited >= minimumUs && waited <= maximumUs, qPrintable(QString::number(waited)));
    QCOMPARE(plays(), 1);
    QCOMPARE(doubles_->sound.plays().front().name, QStringLiteral("Bop"));
}

void TestSoundPlayback::beeps_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("ticks");
    QTest::addRow("none") << 0 << 0 << 0;
    QTest::addRow("negative") << -3 << 0 << 0;
    QTest::addRow("one, no pause") << 1 << 1 << 0;
    // The rows fit 10 ticks between beeps and none after the last: 1 beep takes 0 ticks, 3 take 2
    // × 10 = 20.
    QTest::addRow("three, 20 ticks") << 3 << 3 << 20;
}

void TestSoundPlayback::beeps() {
    QFETCH(int, count);
    QFETCH(int, beeps);
    QFETCH(int, ticks);
    Fncts::BeepNbT(count);
    QCOMPARE(doubles_->beeper.count(), beeps);
    QCOMPARE(doubles_->clock.ticks() - start_, ticks);
}

void TestSoundPlayback::pause_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("elapsed");
    // Zero and negative pauses return at once without a single sleep.
    QTest::addRow("0: at once") << 0 << 0;
    QTest::addRow("negative: at once") << -4 << 0;
    QTest::addRow("10 ticks") << 10 << 10;
}

void TestSoundPlayback::pause() {
    QFETCH(int, ticks);
    QFETCH(int, elapsed);
    Fncts::Pause(ticks);
    QCOMPARE(doubles_->clock.ticks() - start_, elapsed);
    if (ticks <= 0) QCOMPARE(doubles_->clock.sleepCalls(), 0);
    // About 1 ms a sleep, not a spin: 10 ticks is some 167 sleeps.
    else
        QVERIFY(doubles_->clock.sleepCalls() <= ticks * 17 + 1);
}

void TestSoundPlayback::retiredPauseModeReports() {
    // Each report advances the fake clock one tick, so a pause of 2 ticks ends after exactly two
    // reports.
    doubles_->dialogs.onShow = [this](const RecordedDialog&) { doubles_->clock.advanceTicks(1); };
    Fncts::Pause(2, true);
    const auto reports = doubles_->dialogs.plainTexts();
    QCOMPARE(reports.size(), 2u);
    QCOMPARE(reports.front(),
             QStringLiteral(
                 "Error ! Please contact the authors, Fncts - Pause should no longer use App.DoEvents !"));
}

QTEST_GUILESS_MAIN(TestSoundPlayback)
#include "tst_sound_playback.moc"
