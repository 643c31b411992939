// Texts the engine hands to the window: grouped counts, the elapsed search time and internal-error reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Digits in groups of three separated by blanks: "1 234 567", "-1 234", "0".
std::string GroupedNumber(std::int64_t value);

// hhhh:mm:ss'cc from a tick count (1/60 s), in integer arithmetic: 69 ticks give 0000:00:01'15.
std::string ElapsedTimeText(std::int64_t ticks);

// The head-line form of an internal-error report: "Error ! Please contact the authors." and the detail.
std::string InternalErrorReport(std::string_view detail);

} // namespace engine
