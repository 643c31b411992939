// The tick and microsecond counters on Qt's steady clock.
#pragma once

#include "platform/tick_clock.h"

#include <QElapsedTimer>

namespace platform {

class QtTickClock final : public TickClock {
public:
    QtTickClock();
    std::int64_t ticks() const override;
    std::int64_t microseconds() const override;
    void sleepMs(int ms) override;

private:
    QElapsedTimer origin_;
};

} // namespace platform
