/*
 * Compares two launch times by local calendar day; a missing or invalid time never counts as
 * later.
 */
#include "utilities/launch_days.h"

namespace Fncts {

bool IsLaterLocalDay(const std::optional<QDateTime>& today, const std::optional<QDateTime>& previous) {
    if (!today || !previous || !today->isValid() || !previous->isValid()) return false;
    return today->toLocalTime().date() > previous->toLocalTime().date();
}

} // namespace Fncts
