// When the start-up's silent update check is due.
#pragma once

#include <QDateTime>
#include <optional>

namespace about {

// True when this launch falls on a later local calendar day than the previous launch: at most one
// silent check a day, none at the very first launch (no previous date) and none while the stored
// date lies in the future. Local days, so the check follows the player's midnight, not UTC's.
bool DailyCheckDue(const std::optional<QDateTime>& DateDuJour, const std::optional<QDateTime>& DateDerLaunch);

} // namespace about
