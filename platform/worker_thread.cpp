/*
 * Implements the gate's hand-off and the worker's start, pause, resume and end, all under the
 * gate's one mutex. The condition variable is notified whenever a worker ends, hands off or is
 * resumed. A worker's state goes from NotRunning to Running in start(). handOffAndPause() moves it
 * between Running and Paused, and resume() moves it back. The run's own thread sets it to
 * NotRunning once the body returns, and running_ counts the same runs across the gate.
 */
#include "platform/worker_thread.h"

#include <algorithm>
#include <system_error>

namespace platform {

bool HandOffGate::takePendingHandOff() {
    std::lock_guard lock(mutex_);
    const bool was = pending_;
    pending_ = false;
    return was;
}

void HandOffGate::waitUntilStopped(std::initializer_list<WorkerThread*> workers,
                                   const std::function<void()>& service) {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Read under the gate's mutex, the only lock that guards state_.
        const bool anyRunning = std::any_of(workers.begin(), workers.end(), [](const WorkerThread* worker) {
            return worker->state_ != ThreadState::NotRunning;
        });
        if (!anyRunning) return;
        if (pending_) {
            pending_ = false;
            // Unlocked so that service can call resume(), which takes the same mutex; the loop
            // then looks at the workers again before waiting.
            lock.unlock();
            if (service) service();
            lock.lock();
            continue;
        }
        changed_.wait(lock);
    }
}

WorkerThread::~WorkerThread() {
    join();
}

bool WorkerThread::start(std::function<void()> body, std::function<void()> onEnded) {
    {
        std::lock_guard lock(gate_.mutex_);
        // Marked Running and counted before any thread exists, so a waitUntilStopped() that comes
        // meanwhile already waits for this run.
        if (state_ != ThreadState::NotRunning || gate_.running_ > 0) return false;
        state_ = ThreadState::Running;
        ++gate_.running_;
    }
    // The previous run has reported its end; only its onEnded may still be finishing.
    if (thread_.joinable()) thread_.join();
    try {
        auto run = [this, body = std::move(body), onEnded = std::move(onEnded)] {
            // The body may pause any number of times in handOffAndPause(); the run ends only once
            // the body returns.
            body();
            {
                std::lock_guard lock(gate_.mutex_);
                state_ = ThreadState::NotRunning;
                --gate_.running_;
            }
            gate_.changed_.notify_all();
            // Runs after the end is reported and outside the lock, so it can itself start or query
            // workers of this gate.
            if (onEnded) onEnded();
        };
        // A maker may throw std::system_error as the system would; the catch below undoes the
        // marking.
        thread_ = makeThread_ ? makeThread_(std::move(run)) : std::thread(std::move(run));
        return true;
    } catch (const std::system_error&) {
        // The system gives no thread (std::thread's only failure): refused like any other start.
    }
    // Nothing runs, and the gate must not wait for it.
    {
        std::lock_guard lock(gate_.mutex_);
        state_ = ThreadState::NotRunning;
        --gate_.running_;
    }
    gate_.changed_.notify_all();
    return false;
}

ThreadState WorkerThread::state() const {
    std::lock_guard lock(gate_.mutex_);
    return state_;
}

bool WorkerThread::resume() {
    {
        std::lock_guard lock(gate_.mutex_);
        // Only a paused worker is resumed; a running or ended one gives false.
        if (state_ != ThreadState::Paused) return false;
        state_ = ThreadState::Running;
    }
    gate_.changed_.notify_all();
    return true;
}

void WorkerThread::join() {
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::handOffAndPause(const std::function<void()>& announce) {
    {
        std::lock_guard lock(gate_.mutex_);
        // pending_ stays set until the interface side takes it, through takePendingHandOff() or
        // waitUntilStopped().
        gate_.pending_ = true;
        state_ = ThreadState::Paused;
    }
    // Wakes a waitUntilStopped() so that it services this hand-off.
    gate_.changed_.notify_all();
    if (announce) announce();
    std::unique_lock lock(gate_.mutex_);
    // The predicate is checked before the first wait, so a resume that came during announce ends
    // the wait at once.
    gate_.changed_.wait(lock, [this] { return state_ != ThreadState::Paused; });
}

} // namespace platform
