// The day rule of the start-up's silent update check.
#pragma once

#include <QDateTime>
#include <optional>

namespace Fncts {

// True when `today` falls on a later local calendar day than `previous`: at most one silent check
// a day, none at the very first launch (no previous date) and none while the stored date lies in
// the future. Local days, so the check follows the player's midnight, not UTC's.
bool IsLaterLocalDay(const std::optional<QDateTime>& today, const std::optional<QDateTime>& previous);

} // namespace Fncts
