/*
 * Holds a pointer to the current service set in one atomic. Each ServicesScope copies its set,
 * swaps its own copy in and restores the previous pointer when destroyed, so scopes must end in
 * reverse order of creation.
 */
#include "platform/services.h"

#include <QtGlobal>
#include <atomic>

namespace platform {

namespace {
std::atomic<const Services*> installed{nullptr};
}

const Services& services() {
    const Services* set = installed.load(std::memory_order_acquire);
    if (!set) qFatal("Tessarune: no platform services are installed");
    return *set;
}

ServicesScope::ServicesScope(const Services& set) : set_(set) {
    if (!set.clock || !set.sound || !set.beeper || !set.dialogs || !set.urls || !set.folders ||
        !set.modifiers)
        qFatal("Tessarune: a platform service set is incomplete");
    previous_ = installed.exchange(&set_, std::memory_order_acq_rel);
}

ServicesScope::~ServicesScope() {
    installed.store(previous_, std::memory_order_release);
}

} // namespace platform
