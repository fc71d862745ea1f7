/*
 * Moments are compared by truncation: the chosen fields are read from each in the given calendar
 * and turned back into a moment, and the results are compared. The granularity versions first
 * widen their single unit into the set of it and all larger ones, so that the same day of two
 * different months does not match.
 */
#include "app/Tool/VeskCalendar.h"

std::optional<platform::Date> VeskCalendar::ebu_dateFromDate(const platform::Calendar& calendar, platform::Date date,
                                                             platform::CalendarUnits units) {
    return calendar.dateFromComponents(calendar.components(units, date));
}

bool VeskCalendar::ebu_isDateWithComponents(const platform::Calendar& calendar, platform::Date date,
                                            platform::Date other, platform::CalendarUnits units) {
    // Equal moments stay equal under any truncation, so the calendar work can be skipped.
    if (date == other) return true;
    return ebu_dateFromDate(calendar, date, units) == ebu_dateFromDate(calendar, other, units);
}

bool VeskCalendar::ebu_isDateWithGranularity(const platform::Calendar& calendar, platform::Date date,
                                             platform::Date other, platform::CalendarUnit granularity) {
    return ebu_isDateWithComponents(calendar, date, other, unitsDownTo(granularity));
}

int VeskCalendar::ebu_compareDate(const platform::Calendar& calendar, platform::Date date, platform::Date other,
                                  platform::CalendarUnit granularity) {
    auto first = ebu_dateFromDate(calendar, date, unitsDownTo(granularity));
    auto second = ebu_dateFromDate(calendar, other, unitsDownTo(granularity));
    // These are optionals: two empty ones count as the same, and an empty one sorts before any
    // moment.
    if (first == second) return 0;
    return first < second ? -1 : 1;
}

platform::CalendarUnits VeskCalendar::unitsDownTo(platform::CalendarUnit granularity) {
    // Units are single bits, so doubling g and taking away 2 sets every bit from 2 up to g. Day is
    // 16: 2 * 16 - 2 = 30 = 2 + 4 + 8 + 16, which is era, year, month and day. A combined set
    // passed in would not give this result.
    return 2 * static_cast<platform::CalendarUnits>(granularity) - 2;
}
