/*
 * Compares only local calendar dates, so a launch at 00:05 after one at 23:55 the night before is
 * due.
 */
#include "about/daily_check.h"

namespace about {

bool DailyCheckDue(const std::optional<QDateTime>& DateDuJour,
                   const std::optional<QDateTime>& DateDerLaunch) {
    if (!DateDuJour || !DateDerLaunch || !DateDuJour->isValid() || !DateDerLaunch->isValid()) return false;
    return DateDuJour->toLocalTime().date() > DateDerLaunch->toLocalTime().date();
}

} // namespace about
