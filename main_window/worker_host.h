// What the engine's searches get from the window while they run on one of its worker threads: the
// clock, the modifier snapshot and the settings they poll, the board display with its hand-off, and
// texts for the interface thread, which travel by value through the window's queue.
#pragma once

#include "engine/engine_host.h"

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
    WinMain& window_;
    platform::WorkerThread& thread_;
    std::shared_ptr<platform::Sound> chime_;
};
