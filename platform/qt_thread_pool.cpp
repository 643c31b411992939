#include "platform/qt_thread_pool.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <memory>

namespace platform {

namespace {

constexpr int kMeetingMs = 2000;

} // namespace

int keepThreadPoolStarted(int threads) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int count = std::clamp(threads, 1, std::max(1, QThread::idealThreadCount()));
    pool->setMaxThreadCount(count);
    // Before any thread starts: a thread reads its time to live each time it waits for a task.
    pool->setExpiryTimeout(-1);
    // Each task keeps its thread until every task has one, so that the pool starts a thread for each.
    // The tasks share what they meet on: a task whose thread the system refused never runs, and a task
    // that runs after this function has returned finds it still there.
    struct Meeting {
        QSemaphore started;
        QSemaphore released;
    };
    const auto meeting = std::make_shared<Meeting>();
    for (int i = 0; i < count; ++i)
        pool->start([meeting] {
            meeting->started.release();
            meeting->released.tryAcquire(1, kMeetingMs);
        });
    const int running = meeting->started.tryAcquire(count, kMeetingMs) ? count : meeting->started.available();
    meeting->released.release(count);
    return running;
}

} // namespace platform
