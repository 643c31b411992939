#include "platform/testing/fake_tick_clock.h"

#include <thread>

namespace platform::testing {

std::int64_t FakeTickClock::ticks() const {
    return microseconds_.load() * kTicksPerSecond / 1'000'000;
}

void FakeTickClock::setTicks(std::int64_t tick) {
    // The first microsecond that belongs to the tick (rounded up, so ticks() reads it back).
    microseconds_.store((tick * 1'000'000 + kTicksPerSecond - 1) / kTicksPerSecond);
}

void FakeTickClock::sleepMs(int ms) {
    sleepCalls_.fetch_add(1);
    if (advanceOnSleep_.load()) microseconds_.fetch_add(static_cast<std::int64_t>(ms > 0 ? ms : 0) * 1000);
    std::this_thread::yield();
}

} // namespace platform::testing
