/*
 * Measures time from construction with QElapsedTimer and converts it to ticks or microseconds;
 * sleepMs yields the thread instead of sleeping when the wait is zero or negative.
 */
#include "platform/qt_tick_clock.h"

#include <QThread>

namespace platform {

QtTickClock::QtTickClock() {
    origin_.start();
}

std::int64_t QtTickClock::ticks() const {
    return origin_.nsecsElapsed() * kTicksPerSecond / 1'000'000'000;
}

std::int64_t QtTickClock::microseconds() const {
    return origin_.nsecsElapsed() / 1000;
}

void QtTickClock::sleepMs(int ms) {
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
    else
        QThread::yieldCurrentThread();
}

} // namespace platform
