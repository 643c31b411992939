// The state of the Shift, Control and Alt keys, readable from any thread.
#pragma once

#include <cstdint>

namespace platform {

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;

    bool operator==(const Modifiers&) const = default;

    std::uint8_t packed() const {
        return static_cast<std::uint8_t>((shift ? 1 : 0) | (control ? 2 : 0) | (alt ? 4 : 0));
    }
    static Modifiers unpacked(std::uint8_t bits) {
        return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    }
};

// A snapshot kept up to date by the interface thread. Worker threads read it here and never ask
// the window system themselves.
class ModifierKeys {
public:
    virtual ~ModifierKeys() = default;
    virtual Modifiers current() const = 0;
};

} // namespace platform
