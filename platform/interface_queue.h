// Work handed from worker threads to the interface thread, with the texts it carries by value.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

// Lives on the interface thread. The queue itself is guarded by a std::mutex, so the hand-over of
// each piece of work (and of what it captured) is ordered for ThreadSanitizer too, and the event
// loop is only woken by a string-based queued call that carries nothing.
class InterfaceQueue : public QObject {
    Q_OBJECT
public:
    explicit InterfaceQueue(QObject* parent = nullptr) : QObject(parent) {}

    // Any thread: queues `work` to run on the interface thread, in order; never waits for it.
    void post(std::function<void()> work);

public slots:
    // Interface thread: runs everything queued so far (the event loop calls it after a post).
    void drain();

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    bool wakeQueued_ = false;
};

} // namespace platform
