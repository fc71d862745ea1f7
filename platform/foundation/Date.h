#pragma once
// A point in time as seconds since 1970-01-01 00:00:00 UTC (the platform's NSDate).
#include <cmath>
#include <compare>
#include <cstdint>

namespace platform {

struct Date {
    double secondsSince1970 = 0;

    static Date fromMilliseconds(int64_t ms) { return Date{static_cast<double>(ms) / 1000.0}; }
    int64_t milliseconds() const { return static_cast<int64_t>(std::floor(secondsSince1970 * 1000.0 + 0.5)); }
    Date addingSeconds(double s) const { return Date{secondsSince1970 + s}; }
    double secondsSince(Date other) const { return secondsSince1970 - other.secondsSince1970; }

    auto operator<=>(const Date&) const = default;
};

}  // namespace platform
