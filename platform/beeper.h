// The system beep.
#pragma once

namespace platform {

class Beeper {
public:
    virtual ~Beeper() = default;
    // One beep; may be called from any thread.
    virtual void beep() = 0;
};

} // namespace platform
