#pragma once
// The fields of a moment in a calendar, and the calendar units that name them. The unit values are the
// platform's bit flags, so sets of units combine with '|' and keep their numeric meaning (era 2 … week of
// year 8192).
#include <cstdint>
#include <optional>

#include "platform/foundation/Date.h"

namespace platform {

enum CalendarUnit : uint32_t {
    CalendarUnitEra = 1u << 1,
    CalendarUnitYear = 1u << 2,
    CalendarUnitMonth = 1u << 3,
    CalendarUnitDay = 1u << 4,
    CalendarUnitHour = 1u << 5,
    CalendarUnitMinute = 1u << 6,
    CalendarUnitSecond = 1u << 7,
    CalendarUnitWeekday = 1u << 9,
    CalendarUnitWeekdayOrdinal = 1u << 10,
    CalendarUnitWeekOfMonth = 1u << 12,
    CalendarUnitWeekOfYear = 1u << 13,
    CalendarUnitYearForWeekOfYear = 1u << 14,
};
using CalendarUnits = uint32_t;

// A field left empty is not part of the value: reading components fills only the units asked for, building
// a date uses only the fields that are set, adding components adds only those.
struct DateComponents {
    std::optional<int64_t> era;
    std::optional<int64_t> year;
    std::optional<int64_t> month;  // 1 January … 12 December
    std::optional<int64_t> day;
    std::optional<int64_t> hour;
    std::optional<int64_t> minute;
    std::optional<int64_t> second;
    std::optional<int64_t> weekday;         // 1 Sunday … 7 Saturday
    std::optional<int64_t> weekdayOrdinal;  // 2 for the second Tuesday of its month
    std::optional<int64_t> weekOfMonth;
    std::optional<int64_t> weekOfYear;
    std::optional<int64_t> yearForWeekOfYear;

    std::optional<int64_t> value(CalendarUnit unit) const;
    void setValue(CalendarUnit unit, std::optional<int64_t> v);

    bool operator==(const DateComponents&) const = default;
};

// A span of time from start, duration seconds long; `end()` is the first moment after it.
struct DateInterval {
    Date start;
    double duration = 0;

    Date end() const { return start.addingSeconds(duration); }
    bool contains(Date date) const { return date >= start && date < end(); }
    bool operator==(const DateInterval&) const = default;
};

}  // namespace platform
