// A program that asks the update check's gate, for the tests of its answers where Qt's proxy helper is
// not seen by its name (the gate is given a name that no thread bears), under a limit on the player's
// processes (RLIMIT_NPROC, which counts threads):
//   system_proxy_gate STEP...
// Each STEP sets the limit, then asks the gate and prints its answer, "yes" or "no", on a line of its
// own: "free" puts the soft limit back at the hard one, "held" puts it at 0, so that the system refuses
// every new thread of the player's. Only the soft limit moves: a player may lower the hard one but not
// raise it again. Before the gate is asked, a thread of the program's own shows that the system does as
// the step says. A limit binds no administrator: started by one, the program first becomes user 65534.
// When the system refuses any of this, or does otherwise than a step says, the program says so on its
// errors and ends with 3.
#include "platform/system_proxy.h"
#include "tests/doubles/root_only.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#ifdef TESSARUNE_LEAKS_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Linux keeps 15 bytes of a thread's name: no thread bears a longer one.
const QByteArray kNameNoThreadBears = QByteArrayLiteral("no thread bears this name");

constexpr uid_t kOtherUser = 65534;
constexpr int kStepNotKept = 3;

void* doNothing(void*) {
    return nullptr;
}

// 0 when a thread of the program's own starts (and is joined), else the system's error.
int threadStart() {
    pthread_t thread;
    if (const int error = ::pthread_create(&thread, nullptr, doNothing, nullptr)) return error;
    ::pthread_join(thread, nullptr);
    return 0;
}

// The soft limit on the player's processes at 0 (`held`) or at the hard one; false, with the reason on
// the errors, when it could not be set.
bool holdThreads(bool held) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NPROC, &limit) == 0) {
        limit.rlim_cur = held ? 0 : limit.rlim_max;
        if (::setrlimit(RLIMIT_NPROC, &limit) == 0) return true;
    }
    std::fprintf(stderr, "system_proxy_gate: limit not set: %s\n", std::strerror(errno));
    return false;
}

// The step's limit set, and the system doing as it says; false, with the reason on the errors, when not.
bool takeStep(bool held) {
    if (!holdThreads(held)) return false;
    const int error = threadStart();
    if (held ? error == EAGAIN : error == 0) return true;
    std::fprintf(stderr, "system_proxy_gate: with the limit %s, a thread's start gave \"%s\"\n",
                 held ? "held" : "free", error ? std::strerror(error) : "started");
    return false;
}

bool gateOpens([[maybe_unused]] bool firstLookUp) {
#ifdef TESSARUNE_LEAKS_CHECKED
    // Qt makes its helper at the first look-up; when the system refuses the helper's thread, Qt keeps
    // what it gave that thread (its thread data, its event dispatcher) to the end: a leak of Qt's own,
    // left out of the check.
    if (firstLookUp) __lsan_disable();
#endif
    const bool opens = platform::systemProxyLookUpRuns(kNameNoThreadBears);
#ifdef TESSARUNE_LEAKS_CHECKED
    if (firstLookUp) __lsan_enable();
#endif
    return opens;
}

} // namespace

int main(int argc, char* argv[]) {
    if (::geteuid() == 0 && !root_only::becomeUser(kOtherUser)) {
        std::fprintf(stderr, "system_proxy_gate: could not become user %u\n", unsigned(kOtherUser));
        return kStepNotKept;
    }
    QCoreApplication application(argc, argv);
    for (int step = 1; step < argc; ++step) {
        const QByteArray name = argv[step];
        if (name != "free" && name != "held") return 2;
        if (!takeStep(name == "held")) return kStepNotKept;
        std::printf("%s\n", gateOpens(step == 1) ? "yes" : "no");
        std::fflush(stdout);
    }
    // The leak checker needs a thread of its own at the end.
    return holdThreads(false) ? 0 : kStepNotKept;
}
