#pragma once
// Calendar days as numbers: the local (system zone) day of a moment as days since 1970-01-01, its weekday,
// the first day of its week, and the "yyyyMMdd" key of a day number. Gregorian, Latin digits. For screens
// that group or mark years of records by day or week, where one calendar and formatter call per record
// would cost more than the screen's frame; the answers are those of the Gregorian calendar in the zone.
#include <cstdint>
#include <string>

#include "platform/foundation/TimeZone.h"

namespace VeskDayNumbers {

// The local day of a time in whole seconds since 1970 (the zone's offset at that moment).
int64_t localDayNumber(int64_t seconds, const platform::TimeZone& zone);
// 1 Sunday … 7 Saturday.
int64_t weekdayOfDayNumber(int64_t dayNumber);
// The day number of the first day of the week holding the day, for a first weekday 1 … 7 (others read as 1).
int64_t weekStartDayNumber(int64_t dayNumber, int64_t firstWeekday);
struct CivilDate {
    int64_t year;
    int64_t month;  // 1 … 12
    int64_t day;    // 1 … 31
};
// The Gregorian (proleptic) date of the day.
CivilDate civilDate(int64_t dayNumber);
// "yyyyMMdd" of the day.
std::string dayKey(int64_t dayNumber);

}  // namespace VeskDayNumbers
