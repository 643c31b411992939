// Runs work on the thread that owns a Qt object (in practice, the interface thread).
#pragma once

#include <QObject>
#include <functional>

namespace platform {

// Runs `work` at once when called on `context`'s thread, otherwise queues it there and returns
// without waiting (a worker must never block on the interface thread, which may be waiting for it).
void runOnThreadOf(QObject* context, std::function<void()> work);

} // namespace platform
