// A host for engine tests: a tick clock the test drives, recorded calls, and hooks that let a test act
// from inside a search (stop it, cancel it) at a chosen moment.
#pragma once

#include "engine/engine_host.h"

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

class FakeHost final : public engine::EngineHost {
public:
    // ticks() returns clock and then advances it by tickStep.
    std::int64_t clock = 0;
    int tickStep = 0;
    int tickCalls = 0;
    std::function<void()> onTicks;

    std::vector<int> shownLevels;
    std::function<void()> onShow;
    std::vector<int> sleeps;
    std::vector<std::string> countTexts;
    std::function<void()> onCount;
    std::vector<bool> chimes; // waitForEnd of each chime
    std::vector<std::string> errors;

    unsigned modifiers = 0;
    bool rightClick = false;
    int magicKey = 1;
    int tps = 60;
    int helpLevel = 3;

    std::int64_t ticks() override {
        ++tickCalls;
        const std::int64_t now = clock;
        clock += tickStep;
        if (onTicks) onTicks();
        return now;
    }
    void showPosition(int level) override {
        shownLevels.push_back(level);
        if (onShow) onShow();
    }
    void sleepMs(int milliseconds) override { sleeps.push_back(milliseconds); }
    void solutionCountChanged(std::string text) override {
        countTexts.push_back(std::move(text));
        if (onCount) onCount();
    }
    void playChime(bool waitForEnd) override { chimes.push_back(waitForEnd); }
    void internalError(std::string report) override { errors.push_back(std::move(report)); }
    unsigned modifierKeys() override { return modifiers; }
    bool rightClickFlag() override { return rightClick; }
    int magicKeySetting() override { return magicKey; }
    int tpsCalcul() override { return tps; }
    int aide() override { return helpLevel; }
};

} // namespace enginetest
