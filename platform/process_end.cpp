#include "platform/process_end.h"

#include <cstdio>
#include <cstdlib>

// LeakSanitizer's check, there in a build with AddressSanitizer or LeakSanitizer alone (a weak
// reference: elsewhere it is null).
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace platform {

void endProcess(int status) {
    std::fflush(nullptr);
    // What the program still holds is reachable and not reported; what it lost is, and a leak ends the
    // process with LeakSanitizer's own status, as at exit.
    if (__lsan_do_leak_check) __lsan_do_leak_check();
    std::_Exit(status);
}

} // namespace platform
