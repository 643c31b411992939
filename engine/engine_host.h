// What a search needs from whoever runs it: the window's solver and hint threads, engine_bench or a test.
// The engine has no clock, thread or window of its own, so time, keys and the board display come from here.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace engine {

// Searches are templates on the host type: pass a `final` subclass and the per-step calls (the magic-key
// test) are direct and inlined; pass EngineHost& itself and they stay virtual.
class EngineHost {
public:
    virtual ~EngineHost() = default;

    // Tick counter, 1/60 s. A search reads it at its start and then every few hundred steps.
    virtual std::int64_t ticks() = 0;
    // Draw the board at this hint level and return once the window has published the picture.
    virtual void showPosition(int level) = 0;
    virtual void sleepMs(int milliseconds) = 0;
    // The solution-count label's new text (a grouped number).
    virtual void solutionCountChanged(std::string text) = 0;
    // The solution chime; with waitForEnd, return when it has finished playing.
    virtual void playChime(bool waitForEnd) = 0;
    // A full internal-error report for the window to show on the interface thread.
    virtual void internalError(std::string report) = 0;

    // Read at every solver step: keep them to a field read each.
    virtual unsigned modifierKeys() = 0; // kShiftKey | kControlKey | kAltKey snapshot
    virtual bool rightClickFlag() = 0;   // the last press on the board was a contextual click
    virtual int magicKeySetting() = 0;   // 0 Shift, 1 Control, 2 Alt

    virtual int tpsCalcul() = 0; // ticks allowed to one look-ahead
    virtual int aide() = 0;      // the user's hint level 0..3
};

template <class Host>
concept SearchHost = std::derived_from<Host, EngineHost>;

} // namespace engine
