/*
 * Runs work at once on the context object's own thread, otherwise queues it there without waiting;
 * a null context drops it.
 */
#include "platform/gui_thread.h"

#include <QMetaObject>
#include <QThread>

namespace platform {

void runOnThreadOf(QObject* context, std::function<void()> work) {
    if (!context) return;
    if (QThread::currentThread() == context->thread())
        work();
    else
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

} // namespace platform
