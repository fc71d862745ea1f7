#pragma once
// Clock texts of durations in whole seconds, with two-digit fields: "MM:SS" or "HH:MM:SS". The largest field
// is not limited ("125:00", "100:00:00"), so every text reads back as hours × 3600 + minutes × 60 + seconds
// (or minutes × 60 + seconds). A negative duration is its absolute value's text after a '-'.
#include <cstdint>
#include <string>

namespace platform::durations {

struct ClockFields {
    bool negative = false;
    int64_t hours = 0;  // 0 when the text has no hours field
    int64_t minutes = 0;
    int64_t seconds = 0;
};

// Splits into minutes and seconds, or into hours, minutes and seconds when withHours is set.
ClockFields split(int64_t totalSeconds, bool withHours);

// "MM:SS" with the minutes unbounded: 0 → "00:00", 83 → "01:23", 7500 → "125:00".
std::string minutesSecondsText(int64_t totalSeconds);
// "MM:SS" under an hour, "HH:MM:SS" from an hour on: 0 → "00:00", 3599 → "59:59", 3600 → "01:00:00".
std::string hoursMinutesSecondsText(int64_t totalSeconds);

}  // namespace platform::durations
