// The small Qt services: special folders from the XDG variables, the tick clock, the modifier
// snapshot that workers read, and the installation of a service set.
#include "platform/beeper.h"
#include "platform/qt_services_parts.h"
#include "platform/qt_tick_clock.h"
#include "platform/services.h"
#include "platform/testing/test_services.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <thread>

class TestQtServices : public QObject {
    Q_OBJECT
private slots:
    void specialFolders_data();
    void specialFolders();
    void tickClockCountsSixtiethsOfTheSameOrigin();
    void modifierSnapshotFollowsInputEvents();
    void scopesNestAndRestore();

private:
    QTemporaryDir scratch_{platform::testing::scratchFolder() + QStringLiteral("/services-XXXXXX")};
};

// With the XDG variables set, both folders come from them; unset, data falls back to
// HOME/.local/share and preferences to HOME/.config.
void TestQtServices::specialFolders_data() {
    QTest::addColumn<bool>("setXdg");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("config");
    QTest::addRow("XDG variables set") << true << "xdg-data"
                                       << "xdg-config";
    QTest::addRow("XDG variables unset") << false << "home/.local/share"
                                         << "home/.config";
}

void TestQtServices::specialFolders() {
    QFETCH(bool, setXdg);
    QFETCH(QString, data);
    QFETCH(QString, config);
    const QString root = scratch_.path();
    // qputenv changes this process's environment, so HOME and the XDG variables stay as the last
    // row left them for the tests that follow.
    qputenv("HOME", QFile::encodeName(root + "/home"));
    if (setXdg) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/xdg-data"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/xdg-config"));
    } else {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // The folders object is built only after the variables are set for the row.
    const platform::QtSpecialFolders folders;
    // For example, with a scratch path of /s/services-ab and the variables set, the expected data
    // folder is /s/services-ab/xdg-data.
    QCOMPARE(folders.applicationData(), root + "/" + data);
    QCOMPARE(folders.preferences(), root + "/" + config);
    // Named even though no such folder exists: callers must test it.
    QCOMPARE(folders.documents(), root + "/home/Documents");
    // Nothing creates the fake home folder, so its Documents folder cannot exist.
    QVERIFY(!QFileInfo::exists(folders.documents()));
    QCOMPARE(folders.home(), root + "/home");
}

void TestQtServices::tickClockCountsSixtiethsOfTheSameOrigin() {
    platform::QtTickClock clock;
    const std::int64_t startUs = clock.microseconds();
    const std::int64_t startTicks = clock.ticks();
    // Sleeping 40 ms is 2.4 sixtieths of a second, so at least two whole ticks must pass.
    clock.sleepMs(40);
    const std::int64_t ticks = clock.ticks();
    const std::int64_t us = clock.microseconds();
    QVERIFY(us - startUs >= 40'000);
    QVERIFY(ticks - startTicks >= 2);
    // Converting microseconds to sixtieths: 1,000,000 µs gives 60; the tolerance of one covers a
    // tick boundary crossed between the two reads.
    QVERIFY(std::abs(ticks - us * 60 / 1'000'000) <= 1);
}

void TestQtServices::modifierSnapshotFollowsInputEvents() {
    platform::QtModifierKeys keys;
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The worker is joined before `seen` is returned, so the value read on the other thread is
    // complete when the test looks at it.
    const auto readInWorker = [&keys] {
        platform::Modifiers seen;
        std::thread worker([&] { seen = keys.current(); });
        worker.join();
        return seen;
    };

    // The snapshot's fields run shift, control, alt, as the expected values here and below show.
    QTest::keyPress(window.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(readInWorker(), (platform::Modifiers{true, false, false}));
    // A press counts no release.
    QCOMPARE(keys.releases(), (platform::ModifierReleases{}));
    QTest::keyRelease(window.windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    QCOMPARE(readInWorker(), (platform::Modifiers{}));
    QCOMPARE(keys.releases(), (platform::ModifierReleases{1, 0, 0}));
    // The snapshot follows the modifiers a mouse event carries, not only those from key events.
    QTest::mousePress(window.windowHandle(), Qt::RightButton, Qt::ControlModifier | Qt::AltModifier,
                      QPoint(5, 5));
    QCOMPARE(readInWorker(), (platform::Modifiers{false, true, true}));
    // The release with no modifiers counts control and alt as released once each, which with the
    // earlier shift gives one of each.
    QTest::mouseRelease(window.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(readInWorker(), (platform::Modifiers{}));
    // Each key that went up is counted once, whatever event brought the news.
    QCOMPARE(keys.releases(), (platform::ModifierReleases{1, 1, 1}));

    // The modifiers of the last key press, a shortcut's included; a mouse button press forgets them.
    QCOMPARE(keys.keysOfLastKeyPress(), (platform::Modifiers{}));
    QTest::keyPress(window.windowHandle(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(keys.keysOfLastKeyPress(), (platform::Modifiers{false, true, false}));
    QTest::keyRelease(window.windowHandle(), Qt::Key_F, Qt::ControlModifier);
    // Pressing Control alone after F still reports Control, so a modifier key's own press counts
    // as a key press.
    QTest::keyPress(window.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(keys.keysOfLastKeyPress(), (platform::Modifiers{false, true, false}));
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    QCOMPARE(keys.keysOfLastKeyPress(), (platform::Modifiers{}));
    // Both are released so the window leaves no modifier held.
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    QTest::keyRelease(window.windowHandle(), Qt::Key_Control, Qt::NoModifier);
}

void TestQtServices::scopesNestAndRestore() {
    platform::testing::TestServices outer;
    // The outer services become the current set as soon as they are built.
    QCOMPARE(platform::services().beeper, static_cast<platform::Beeper*>(&outer.beeper));
    {
        platform::testing::CountingBeeper inner;
        // The copy keeps every outer service and swaps only the beeper.
        auto set = outer.set();
        set.beeper = &inner;
        platform::ServicesScope scope(set);
        platform::services().beeper->beep();
        QCOMPARE(inner.count(), 1);
        // The scope replaced only the beeper; the clock is still the outer one.
        QCOMPARE(platform::services().clock, static_cast<platform::TickClock*>(&outer.clock));
    }
    // Once the scope is gone the outer beeper answers again, and its count of one shows that the
    // beep inside the scope did not reach it.
    platform::services().beeper->beep();
    QCOMPARE(outer.beeper.count(), 1);
}

QTEST_MAIN(TestQtServices)
#include "tst_qt_services.moc"
