// What the engine's searches get from the window while they run on one of its worker threads: the
// clock, the modifier snapshot and the settings they poll, the board display with its hand-off, and
// texts for the interface thread, which travel by value through the window's queue.
#pragma once

#include "engine/engine_host.h"
#include "platform/modifier_keys.h"

#include <memory>

class WinMain;

namespace platform {
class Sound;
class WorkerThread;
} // namespace platform

class WorkerHost final : public engine::EngineHost {
public:
    // `thread` is the worker this host runs on; the interface thread may use the host too (the
    // magic-key test), but never for a board display.
    WorkerHost(WinMain& window, platform::WorkerThread& thread);

    platform::WorkerThread& thread() { return thread_; }

    // Called at a search start, before the solver runs: a key still down from the shortcut that started
    // the search is not the magic key for this search until it has been released and pressed again.
    // The Control of Ctrl+F is still held when the solver first reads the key, and would let it take
    // back the player's numbers. A key held while the command is chosen with the mouse is meant, and
    // counts at once.
    void holdBackKeysDownNow();

    std::int64_t ticks() override;
    void showPosition(int level) override;
    void sleepMs(int milliseconds) override;
    void solutionCountChanged(std::string text) override;
    void playChime(bool waitForEnd) override;
    void internalError(std::string report) override;
    unsigned modifierKeys() override;
    bool rightClickFlag() override;
    int magicKeySetting() override;
    int tpsCalcul() override;
    int aide() override;

private:
    unsigned releasedSinceStart(const platform::ModifierReleases& now) const;

    WinMain& window_;
    platform::WorkerThread& thread_;
    std::shared_ptr<platform::Sound> chime_;
    // The keys held back and the release counts at the start; the solver thread's own while it runs.
    unsigned heldBack_ = 0;
    platform::ModifierReleases releasesAtStart_;
};
