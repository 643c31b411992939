// How many times the thread tests repeat each scenario: TESSARUNE_THREAD_REPEAT, 3 when unset (the
// ThreadSanitizer run sets 1000); and their wait for another thread that never runs the event loop.
#pragma once

#include <QtGlobal>
#include <chrono>
#include <thread>

inline int threadRepeats() {
    bool ok = false;
    const int repeats = qEnvironmentVariableIntValue("TESSARUNE_THREAD_REPEAT", &ok);
    return ok && repeats > 0 ? repeats : 3;
}

// Polls `done` without running the event loop (the scenario needs nobody to publish a picture meanwhile);
// false once ten seconds have passed, so a worker that never gets there fails the test instead of
// hanging it.
template <typename Done> bool pollUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}
