// The hand-off between a worker thread and the interface thread: each picture is published before the
// worker goes on, a resume that comes before the pause is kept, a waiting launcher completes pending
// hand-offs without the event loop, a thread reports its state and its end, a gate runs one worker at a
// time, and a start the system gives no thread for leaves the gate free.
#include "repeat.h"

#include "platform/interface_queue.h"
#include "platform/worker_thread.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <numeric>
#include <system_error>
#include <thread>

using platform::HandOffGate;
using platform::InterfaceQueue;
using platform::ThreadState;
using platform::WorkerThread;

namespace {

// Runs the event loop in short turns until `done` holds; false after ten seconds.
bool spinUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents();
        std::this_thread::yield();
    }
    return true;
}

} // namespace

class TestHandOff : public QObject {
    Q_OBJECT
private slots:
    void everyPictureIsPublishedThroughTheQueue();
    void resumeBeforeThePauseIsKept();
    void waitingLauncherCompletesHandOffsItself();
    void stateWhileRunningPausedAndEnded();
    void startIsRefusedWhileAWorkerRuns_data();
    void startIsRefusedWhileAWorkerRuns();
    void startWithoutAThreadLeavesTheGateFree();
};

void TestHandOff::everyPictureIsPublishedThroughTheQueue() {
    constexpr int kPictures = 20;
    for (int round = 0; round < threadRepeats(); ++round) {
        // The queue outlives the worker, which may still be posting when the test sees its end.
        InterfaceQueue queue;
        HandOffGate gate;
        WorkerThread worker(gate);
        int picture = 0; // drawn by the worker, read by the interface only while the worker is paused
        std::vector<int> published;
        bool ended = false;
        const bool started = worker.start(
            [&] {
                for (int n = 1; n <= kPictures; ++n) {
                    picture = n;
                    worker.handOffAndPause([&] {
                        queue.post([&] {
                            if (!gate.takePendingHandOff()) return;
                            published.push_back(picture);
                            worker.resume();
                        });
                    });
                }
            },
            [&] { queue.post([&] { ended = true; }); });
        QVERIFY(started);
        QVERIFY(spinUntil([&] { return ended; }));
        std::vector<int> expected(kPictures);
        std::iota(expected.begin(), expected.end(), 1);
        QCOMPARE(published, expected);
        QCOMPARE(worker.state(), ThreadState::NotRunning);
    }
}

void TestHandOff::resumeBeforeThePauseIsKept() {
    for (int round = 0; round < threadRepeats(); ++round) {
        HandOffGate gate;
        WorkerThread worker(gate);
        std::atomic<int> resumed{0};
        // The resume comes from inside the announcement, before the worker starts to wait.
        QVERIFY(worker.start([&] {
            for (int n = 0; n < 50; ++n)
                worker.handOffAndPause([&] {
                    if (gate.takePendingHandOff() && worker.resume()) ++resumed;
                });
        }));
        // Nobody else resumes: a lost resume would leave the worker paused for ever.
        QVERIFY(spinUntil([&] { return !worker.isRunning(); }));
        worker.join();
        QCOMPARE(resumed.load(), 50);
    }
}

void TestHandOff::waitingLauncherCompletesHandOffsItself() {
    for (int round = 0; round < threadRepeats(); ++round) {
        InterfaceQueue queue; // never drained: the event loop does not run while the launcher waits
        HandOffGate gate;
        WorkerThread first(gate);
        WorkerThread second(gate);
        int serviced = 0;
        QVERIFY(first.start([&] {
            for (int n = 0; n < 10; ++n) first.handOffAndPause([&] { queue.post([] {}); });
        }));
        gate.waitUntilStopped({&first, &second}, [&] {
            ++serviced;
            QVERIFY(first.resume());
        });
        QCOMPARE(serviced, 10);
        QCOMPARE(first.state(), ThreadState::NotRunning);
        QVERIFY(!gate.takePendingHandOff());
    }
}

void TestHandOff::stateWhileRunningPausedAndEnded() {
    for (int round = 0; round < threadRepeats(); ++round) {
        HandOffGate gate;
        WorkerThread worker(gate);
        std::atomic<bool> go{false};
        std::atomic<ThreadState> seenAtEnd{ThreadState::Running};
        const bool started = worker.start(
            [&] {
                while (!go.load()) std::this_thread::yield();
                worker.handOffAndPause({});
            },
            [&] { seenAtEnd = worker.state(); });
        const ThreadState beforeGo = worker.state();
        // Let the worker go before any check can end the test: one left waiting would hang the final join.
        go = true;
        QVERIFY(started);
        QCOMPARE(beforeGo, ThreadState::Running);
        QVERIFY2(pollUntil([&] { return worker.state() == ThreadState::Paused; }),
                 "the worker never handed off");
        QVERIFY(gate.takePendingHandOff());
        QVERIFY(worker.resume());
        QVERIFY(!worker.resume());
        gate.waitUntilStopped({&worker}, {});
        worker.join();
        QCOMPARE(seenAtEnd.load(), ThreadState::NotRunning);
    }
}

void TestHandOff::startIsRefusedWhileAWorkerRuns_data() {
    QTest::addColumn<bool>("sameWorker");
    QTest::addColumn<bool>("paused");
    QTest::addRow("the same worker, running") << true << false;
    QTest::addRow("another worker of the gate, running") << false << false;
    QTest::addRow("another worker of the gate, paused at a hand-off") << false << true;
}

void TestHandOff::startIsRefusedWhileAWorkerRuns() {
    QFETCH(bool, sameWorker);
    QFETCH(bool, paused);
    HandOffGate gate;
    WorkerThread first(gate);
    WorkerThread second(gate);
    WorkerThread& next = sameWorker ? first : second;
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    const bool started = first.start([&] {
        ++runs;
        if (paused) first.handOffAndPause({});
        while (!release.load()) std::this_thread::yield();
    });
    const bool reached = !paused || pollUntil([&] { return first.state() == ThreadState::Paused; });
    const bool startedAgain = next.start([&] { ++runs; });
    // Let every run end before any check can end the test: a worker left waiting would hang the join.
    release = true;
    gate.waitUntilStopped({&first, &second}, [&] { first.resume(); });
    QVERIFY(started);
    QVERIFY2(reached, "the first worker never paused at its hand-off");
    QVERIFY(!startedAgain);
    QCOMPARE(runs.load(), 1);
    // Once the first has ended, the next one starts.
    QVERIFY(next.start([&] { ++runs; }));
    gate.waitUntilStopped({&first, &second}, {});
    first.join();
    second.join();
    QCOMPARE(runs.load(), 2);
}

void TestHandOff::startWithoutAThreadLeavesTheGateFree() {
    HandOffGate gate;
    WorkerThread first(gate);
    WorkerThread second(gate);
    std::atomic<int> runs{0};
    // As std::thread fails when the system gives no thread.
    first.setThreadMaker([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    QVERIFY(!first.start([&] { ++runs; }));
    QCOMPARE(first.state(), ThreadState::NotRunning);
    first.setThreadMaker({});
    // Nothing is left to wait for, and the next start, of either worker, is taken.
    gate.waitUntilStopped({&first, &second}, {});
    QVERIFY(second.start([&] { ++runs; }));
    gate.waitUntilStopped({&first, &second}, {});
    second.join();
    QVERIFY(first.start([&] { ++runs; }));
    gate.waitUntilStopped({&first, &second}, {});
    first.join();
    QCOMPARE(runs.load(), 2);
}

QTEST_MAIN(TestHandOff)
#include "tst_hand_off.moc"
