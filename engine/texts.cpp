#include "engine/texts.h"

#include <cstdio>

namespace engine {

std::string GroupedNumber(std::int64_t value) {
    // Work on the magnitude as unsigned so the most negative value has one too.
    std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1U : static_cast<std::uint64_t>(value);
    char text[32];
    char* start = text + sizeof text;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) *--start = ' ';
        *--start = static_cast<char>('0' + magnitude % 10U);
        magnitude /= 10U;
        ++digits;
    } while (magnitude != 0U);
    if (value < 0) *--start = '-';
    return {start, text + sizeof text};
}

std::string ElapsedTimeText(std::int64_t ticks) {
    if (ticks < 0) ticks = 0;
    constexpr std::int64_t kTicksPerSecond = 60;
    const std::int64_t seconds = ticks / kTicksPerSecond;
    // A tick is 5/3 of a hundredth; rounding down keeps 69 ticks at 1.15 s rather than 1.149999.
    const std::int64_t hundredths = (ticks % kTicksPerSecond) * 5 / 3 % 100;
    char text[48];
    std::snprintf(text, sizeof text, "%04lld:%02lld:%02lld'%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                  static_cast<long long>(hundredths));
    return text;
}

std::string InternalErrorReport(std::string_view detail) {
    std::string report = "Error ! Please contact the authors.\n";
    report.append(detail);
    return report;
}

} // namespace engine
