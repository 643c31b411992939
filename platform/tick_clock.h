// The program's clocks: the 1/60-second tick counter, the microsecond counter and a sleep.
#pragma once

#include <cstdint>

namespace platform {

// Ticks and microseconds both count from one fixed, steady origin; they never go back.
// Every member may be called from any thread.
class TickClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 60;

    virtual ~TickClock() = default;
    virtual std::int64_t ticks() const = 0;
    virtual std::int64_t microseconds() const = 0;
    // Blocks the calling thread for about `ms` milliseconds; never runs an event loop.
    virtual void sleepMs(int ms) = 0;
};

} // namespace platform
