// The hand-off between a worker thread and the interface thread: each picture is published before the
// worker goes on, a resume that comes before the pause is kept, a waiting launcher completes pending
// hand-offs without the event loop, and a thread reports its state and its end.
#include "repeat.h"

#include "platform/interface_queue.h"
#include "platform/worker_thread.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <numeric>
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
    void startIsRefusedWhileRunning();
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
        worker.start(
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
        worker.start([&] {
            for (int n = 0; n < 50; ++n)
                worker.handOffAndPause([&] {
                    if (gate.takePendingHandOff() && worker.resume()) ++resumed;
                });
        });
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
        first.start([&] {
            for (int n = 0; n < 10; ++n) first.handOffAndPause([&] { queue.post([] {}); });
        });
        gate.waitUntilStopped({&first, &second}, [&] {
            ++serviced;
            QVERIFY(first.resume());
        });
        QCOMPARE(serviced, 10);
        QCOMPARE(first.state(), ThreadState::NotRunning);
        QVERIFY(!gate.handOffPending());
    }
}

void TestHandOff::stateWhileRunningPausedAndEnded() {
    for (int round = 0; round < threadRepeats(); ++round) {
        HandOffGate gate;
        WorkerThread worker(gate);
        std::atomic<bool> go{false};
        std::atomic<ThreadState> seenAtEnd{ThreadState::Running};
        worker.start(
            [&] {
                while (!go.load()) std::this_thread::yield();
                worker.handOffAndPause({});
            },
            [&] { seenAtEnd = worker.state(); });
        const ThreadState beforeGo = worker.state();
        // Let the worker go before any check can end the test: one left waiting would hang the final join.
        go = true;
        QCOMPARE(beforeGo, ThreadState::Running);
        QVERIFY2(pollUntil([&] { return gate.handOffPending(); }), "the worker never handed off");
        QCOMPARE(worker.state(), ThreadState::Paused);
        QVERIFY(gate.takePendingHandOff());
        QVERIFY(worker.resume());
        QVERIFY(!worker.resume());
        gate.waitUntilStopped({&worker}, {});
        worker.join();
        QCOMPARE(seenAtEnd.load(), ThreadState::NotRunning);
    }
}

void TestHandOff::startIsRefusedWhileRunning() {
    HandOffGate gate;
    WorkerThread worker(gate);
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    const bool started = worker.start([&] {
        ++runs;
        while (!release.load()) std::this_thread::yield();
    });
    const bool startedAgain = worker.start([&] { ++runs; });
    release = true;
    QVERIFY(started);
    QVERIFY(!startedAgain);
    gate.waitUntilStopped({&worker}, {});
    QVERIFY(worker.start([&] { ++runs; }));
    gate.waitUntilStopped({&worker}, {});
    worker.join();
    QCOMPARE(runs.load(), 2);
}

QTEST_MAIN(TestHandOff)
#include "tst_hand_off.moc"
