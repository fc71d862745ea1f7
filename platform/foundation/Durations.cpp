#include "platform/foundation/Durations.h"

#include <cstdio>

namespace platform::durations {

ClockFields split(int64_t totalSeconds, bool withHours) {
    ClockFields f;
    f.negative = totalSeconds < 0;
    // Work in unsigned so that the most negative value has a magnitude too.
    const uint64_t magnitude =
        f.negative ? 0 - static_cast<uint64_t>(totalSeconds) : static_cast<uint64_t>(totalSeconds);
    f.seconds = static_cast<int64_t>(magnitude % 60);
    const uint64_t minutes = magnitude / 60;
    if (withHours) {
        f.hours = static_cast<int64_t>(minutes / 60);
        f.minutes = static_cast<int64_t>(minutes % 60);
    } else {
        f.minutes = static_cast<int64_t>(minutes);
    }
    return f;
}

namespace {

std::string text(const ClockFields& f, bool withHours) {
    char buffer[64];
    if (withHours) {
        std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld", f.negative ? "-" : "",
                      static_cast<long long>(f.hours), static_cast<long long>(f.minutes),
                      static_cast<long long>(f.seconds));
    } else {
        std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld", f.negative ? "-" : "",
                      static_cast<long long>(f.minutes), static_cast<long long>(f.seconds));
    }
    return buffer;
}

}  // namespace

std::string minutesSecondsText(int64_t totalSeconds) { return text(split(totalSeconds, false), false); }

std::string hoursMinutesSecondsText(int64_t totalSeconds) {
    const ClockFields f = split(totalSeconds, true);
    return text(f, f.hours > 0);
}

}  // namespace platform::durations
