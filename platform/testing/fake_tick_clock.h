// A tick clock that moves only when told to (and, by default, by each sleep). Thread-safe.
#pragma once

#include "platform/tick_clock.h"

#include <atomic>

namespace platform::testing {

class FakeTickClock final : public TickClock {
public:
    std::int64_t ticks() const override;
    std::int64_t microseconds() const override { return microseconds_.load(); }
    // Advances the clock by the time slept, so a loop that sleeps until a deadline ends.
    void sleepMs(int ms) override;

    // Puts the clock at the very start of tick `tick`.
    void setTicks(std::int64_t tick);
    void advanceTicks(std::int64_t count) { setTicks(ticks() + count); }
    void advanceMicroseconds(std::int64_t us) { microseconds_.fetch_add(us); }
    void setAdvanceOnSleep(bool advance) { advanceOnSleep_.store(advance); }
    int sleepCalls() const { return sleepCalls_.load(); }

private:
    std::atomic<std::int64_t> microseconds_{0};
    std::atomic<bool> advanceOnSleep_{true};
    std::atomic<int> sleepCalls_{0};
};

} // namespace platform::testing
