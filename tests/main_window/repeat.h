// How many times the thread tests repeat each scenario: TESSARUNE_THREAD_REPEAT, 3 when unset (the
// ThreadSanitizer run sets 1000).
#pragma once

#include <QtGlobal>

inline int threadRepeats() {
    bool ok = false;
    const int repeats = qEnvironmentVariableIntValue("TESSARUNE_THREAD_REPEAT", &ok);
    return ok && repeats > 0 ? repeats : 3;
}
