// The display's end as the platform layer sees it: which of Qt's messages say that the display
// connection broke, the end of the session it starts, and the message handler that listens for them
// while every message still reaches the handler installed before.
#include "platform/display_loss.h"
#include "platform/session_end.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// What the handler installed before the display's end got of the threads' warnings; the test's own
// handler gets everything else.
std::atomic<int> threadWarningsReceived{0};
QtMessageHandler testHandler = nullptr;
const QString kThreadWarning = QStringLiteral("a warning from another thread");

void countThreadWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == kThreadWarning)
        threadWarningsReceived.fetch_add(1, std::memory_order_relaxed);
    else
        testHandler(type, context, message);
}

} // namespace

class TestDisplayLoss : public QObject {
    Q_OBJECT
private slots:
    void init() { platform::SessionEnd::instance().reset(); }
    // First: it installs the display's end in this process.
    void installingLosesNoMessage();
    void recognisesThePluginsLastWords_data();
    void recognisesThePluginsLastWords();
    void loseDisplayEndsTheSessionOnce();
    void otherMessagesPassOn();
};

// Other threads warn while the display's end is installed: not one of their warnings is lost on the
// way to the handler installed before.
void TestDisplayLoss::installingLosesNoMessage() {
    testHandler = qInstallMessageHandler(countThreadWarnings);
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            while (!stop.load(std::memory_order_relaxed)) {
                qWarning("%s", qPrintable(kThreadWarning));
                sent.fetch_add(1, std::memory_order_relaxed);
            }
        });
    const auto joinAll = [&] {
        stop = true;
        for (std::thread& thread : threads) thread.join();
    };
    // Every thread warns before, during and after the install.
    if (!QTest::qWaitFor([&] { return sent.load() >= 400; })) {
        joinAll();
        QFAIL("the threads did not warn");
    }
    platform::routeDisplayLossToSessionEnd();
    const int atInstall = sent.load();
    const bool warnedAfter =
        QTest::qWaitFor([&] { return threadWarningsReceived.load() >= atInstall + 400; });
    joinAll();
    QVERIFY(warnedAfter);
    QCOMPARE(threadWarningsReceived.load(), sent.load());
}

void TestDisplayLoss::recognisesThePluginsLastWords_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("displayLost");
    QTest::addRow("X11, from the event loop")
        << "The X11 connection broke (error 1). Did the X11 server die?" << true;
    QTest::addRow("X11, from Xlib") << "The X11 connection broke: I/O error (code 1)" << true;
    QTest::addRow("Wayland") << "The Wayland connection broke. Did the Wayland compositor die?" << true;
    QTest::addRow("Wayland, another error")
        << "The Wayland connection experienced a fatal error: Protocol error" << true;
    QTest::addRow("an X11 request's error") << "QXcbConnection: XCB error: 3 (BadWindow)" << false;
    QTest::addRow("the same words inside another message")
        << "Could not say: The X11 connection broke (error 1)" << false;
    QTest::addRow("empty") << "" << false;
}

void TestDisplayLoss::recognisesThePluginsLastWords() {
    QFETCH(QString, message);
    QFETCH(bool, displayLost);
    QCOMPARE(platform::announcesDisplayLoss(message), displayLost);
}

// The window can no longer be shown: nothing is dismissed (began() is not emitted), but no dialog may
// wait for an answer any more.
void TestDisplayLoss::loseDisplayEndsTheSessionOnce() {
    platform::SessionEnd& end = platform::SessionEnd::instance();
    QSignalSpy lost(&end, &platform::SessionEnd::displayLost);
    QSignalSpy began(&end, &platform::SessionEnd::began);
    end.loseDisplay();
    end.loseDisplay();
    QCOMPARE(lost.count(), 1);
    QCOMPARE(began.count(), 0);
    QVERIFY(platform::sessionEnding());
    QVERIFY(end.displayGone());
    // Already ending when the display goes: it is still lost, once.
    end.reset();
    end.begin();
    end.loseDisplay();
    QCOMPARE(lost.count(), 2);
}

void TestDisplayLoss::otherMessagesPassOn() {
    platform::routeDisplayLossToSessionEnd();
    QSignalSpy lost(&platform::SessionEnd::instance(), &platform::SessionEnd::displayLost);
    // The test's own handler, installed before, still receives them: it reports one it did not expect.
    QTest::ignoreMessage(QtWarningMsg, "QXcbConnection: XCB error: 3 (BadWindow)");
    qWarning("QXcbConnection: XCB error: 3 (BadWindow)");
    QTest::ignoreMessage(QtDebugMsg, "The X11 connection broke, said in a debug message");
    qDebug("The X11 connection broke, said in a debug message");
    QCOMPARE(lost.count(), 0);
}

QTEST_MAIN(TestDisplayLoss)
#include "tst_display_loss.moc"
