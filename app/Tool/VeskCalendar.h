#pragma once
// Comparisons of two moments down to a calendar unit, in a given calendar.
//
// A granularity g (one unit: year 4, month 8, day 16, hour 32 …) stands for every unit from the era down to
// it: the unit set 2g − 2 (day → era, year, month and day).
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateComponents.h"

class VeskCalendar {
public:
    // The moment truncated to the given units (their fields turned back into a moment); none when the fields
    // give no moment.
    static std::optional<platform::Date> ebu_dateFromDate(const platform::Calendar& calendar, platform::Date date,
                                                          platform::CalendarUnits units);
    // Equal moments, or equal once both are truncated to the units.
    static bool ebu_isDateWithComponents(const platform::Calendar& calendar, platform::Date date,
                                         platform::Date other, platform::CalendarUnits units);
    static bool ebu_isDateWithGranularity(const platform::Calendar& calendar, platform::Date date,
                                          platform::Date other, platform::CalendarUnit granularity);
    // −1, 0 or 1 (ascending, same, descending) of both moments truncated to the granularity.
    static int ebu_compareDate(const platform::Calendar& calendar, platform::Date date, platform::Date other,
                               platform::CalendarUnit granularity);

    // The unit set of a granularity: 2g − 2.
    static platform::CalendarUnits unitsDownTo(platform::CalendarUnit granularity);
};
