// The state of the Shift, Control and Alt keys, readable from any thread.
#pragma once

#include <atomic>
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

// How many times each key has gone up since the snapshot began (the counts wrap). A key seen down at
// two moments was released and pressed again in between exactly when its count differs, however
// quickly that happened and however seldom the reader looked.
struct ModifierReleases {
    std::uint32_t shift = 0;
    std::uint32_t control = 0;
    std::uint32_t alt = 0;

    bool operator==(const ModifierReleases&) const = default;
};

// A snapshot kept up to date by the interface thread. Worker threads read it here and never ask
// the window system themselves.
class ModifierKeys {
public:
    virtual ~ModifierKeys() = default;
    virtual Modifiers current() const = 0;
    virtual ModifierReleases releases() const = 0;
    // The keys that were part of the last press when that press was a key (a shortcut such as Ctrl+F);
    // none when it was a mouse button. Tells a command chosen by its shortcut, whose modifier the player
    // is still holding, from one chosen with the mouse while a key is held on purpose.
    virtual Modifiers keysOfLastKeyPress() const = 0;
};

// The snapshot's storage: written by one thread, read by any.
class ModifierRecord {
public:
    Modifiers current() const { return Modifiers::unpacked(bits_.load(std::memory_order_acquire)); }
    ModifierReleases releases() const {
        return {shift_.load(std::memory_order_relaxed), control_.load(std::memory_order_relaxed),
                alt_.load(std::memory_order_relaxed)};
    }
    Modifiers keysOfLastKeyPress() const {
        return Modifiers::unpacked(lastKeyPress_.load(std::memory_order_relaxed));
    }
    // The writer's side. A release is counted before the key is seen up, so a reader that sees the key
    // down again also sees the release in between.
    void store(Modifiers keys) {
        const std::uint8_t now = keys.packed();
        const std::uint8_t released = bits_.load(std::memory_order_relaxed) & static_cast<std::uint8_t>(~now);
        if (released & 1) shift_.fetch_add(1, std::memory_order_relaxed);
        if (released & 2) control_.fetch_add(1, std::memory_order_relaxed);
        if (released & 4) alt_.fetch_add(1, std::memory_order_relaxed);
        bits_.store(now, std::memory_order_release);
    }
    // A key other than a modifier went down with these modifiers, or a mouse button went down.
    void keyPressed(Modifiers keys) { lastKeyPress_.store(keys.packed(), std::memory_order_relaxed); }
    void buttonPressed() { lastKeyPress_.store(0, std::memory_order_relaxed); }

private:
    std::atomic<std::uint8_t> bits_{0};
    std::atomic<std::uint8_t> lastKeyPress_{0};
    std::atomic<std::uint32_t> shift_{0};
    std::atomic<std::uint32_t> control_{0};
    std::atomic<std::uint32_t> alt_{0};
};

} // namespace platform
