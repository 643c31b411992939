// Worker threads that hand a finished picture to the interface thread and pause until it has been
// published, and the gate where the two sides meet. Built on std::thread, std::mutex and
// std::condition_variable so that ThreadSanitizer sees every ordering they make.
#pragma once

#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>

namespace platform {

enum class ThreadState { NotRunning, Running, Paused };

class WorkerThread;

// One gate serves all the workers of a window; at most one of them runs at a time, and the gate refuses
// to start a second. A pending hand-off always belongs to a paused worker, so whoever takes it must
// publish and then resume.
class HandOffGate {
public:
    HandOffGate() = default;
    HandOffGate(const HandOffGate&) = delete;
    HandOffGate& operator=(const HandOffGate&) = delete;

    // Interface side: true when a worker has handed off and waits; the mark is cleared, so exactly
    // one caller (the queued call or a waiting launcher) services each hand-off.
    bool takePendingHandOff();

    // Interface side: blocks until none of `workers` runs, without running the event loop. Each
    // hand-off that is pending meanwhile is taken and `service` is called, without the lock held,
    // so that the paused worker can be resumed and go on to its end.
    void waitUntilStopped(std::initializer_list<WorkerThread*> workers, const std::function<void()>& service);

private:
    friend class WorkerThread;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;
    int running_ = 0; // workers of this gate that have started and not ended, paused ones included
};

// Makes the thread of a worker's run: std::thread's own constructor unless a test gives a stand-in,
// which may throw what it throws when the system gives no thread.
using ThreadMaker = std::function<std::thread(std::function<void()> run)>;

class WorkerThread {
public:
    explicit WorkerThread(HandOffGate& gate) : gate_(gate) {}
    // Joins the thread; its owner must have let it end (a paused thread is never abandoned).
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Interface side. Runs `body` on a new thread; `onEnded` runs on that thread once it already
    // reports NotRunning, so a handler it posts finds the thread ended. Returns false, starting
    // nothing, while this worker's previous run or another worker of the same gate has not ended, and
    // when the system gives no new thread (a thread or memory limit reached).
    [[nodiscard]] bool start(std::function<void()> body, std::function<void()> onEnded = {});
    // For tests: this worker's later starts make their threads with `maker` (an empty one: std::thread).
    // Interface side, while the worker does not run.
    void setThreadMaker(ThreadMaker maker) { makeThread_ = std::move(maker); }
    ThreadState state() const;
    bool isRunning() const { return state() != ThreadState::NotRunning; }
    // Resumes the thread when it is paused at a hand-off; returns whether it was.
    bool resume();
    // Waits for the end of the last run's thread (its `onEnded` included).
    void join();

    // Worker side, from the body only: marks a hand-off pending and this thread paused, calls
    // `announce` (which posts the call that publishes the picture), then waits until resumed. A
    // resume that comes before the wait, even from inside `announce`, is not lost.
    void handOffAndPause(const std::function<void()>& announce);

private:
    friend class HandOffGate;
    HandOffGate& gate_;
    ThreadState state_ = ThreadState::NotRunning; // guarded by gate_.mutex_
    std::thread thread_;                          // interface side only
    ThreadMaker makeThread_;                      // interface side only
};

} // namespace platform
