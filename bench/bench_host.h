// The host engine_bench runs searches with: a real tick clock, and no sleeps, redraws or sounds.
#pragma once

#include "engine/engine_host.h"

#include <atomic>
#include <chrono>
#include <iostream>

namespace bench {

class BenchHost final : public engine::EngineHost {
public:
    explicit BenchHost(int tpsCalcul = 0) : tpsCalcul_(tpsCalcul) {}

    std::int64_t ticks() override {
        using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 60>>;
        return std::chrono::duration_cast<Tick>(std::chrono::steady_clock::now() - start_).count();
    }
    void showPosition(int) override {}
    void sleepMs(int) override {}
    void solutionCountChanged(std::string) override {}
    void playChime(bool) override {}
    void internalError(std::string report) override { std::cerr << report << '\n'; }
    // Atomics, as the window's snapshot is, so the per-step magic-key test costs what it costs in the game.
    unsigned modifierKeys() override { return modifiers_.load(std::memory_order_relaxed); }
    bool rightClickFlag() override { return rightClick_.load(std::memory_order_relaxed); }
    int magicKeySetting() override { return magicKey_.load(std::memory_order_relaxed); }
    int tpsCalcul() override { return tpsCalcul_; }
    int aide() override { return 0; }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::atomic<unsigned> modifiers_{0};
    std::atomic<bool> rightClick_{false};
    std::atomic<int> magicKey_{1};
    int tpsCalcul_;
};

} // namespace bench
