/*
 * Gathers work from any thread into one mutex-guarded deque and wakes the interface thread with
 * one queued drain call per batch.
 */
#include "platform/interface_queue.h"

#include <QMetaObject>

namespace platform {

void InterfaceQueue::post(std::function<void()> work) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        // Only the first post since the last drain queues a wake; later posts join that batch.
        wake = !wakeQueued_;
        wakeQueued_ = true;
    }
    if (wake) QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void InterfaceQueue::drain() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(queue_);
        wakeQueued_ = false;
    }
    for (std::function<void()>& work : ready) work();
}

} // namespace platform
