/*
 * Turns a moment into a day count once, using the zone, and derives weekday, week start and date
 * fields from that number by integer arithmetic alone.
 */
#include "app/Tool/VeskDayNumbers.h"

#include <cstdio>

#include "platform/foundation/Date.h"

namespace VeskDayNumbers {

namespace {
// Rounds down, so second -1 in GMT falls on day -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t localDayNumber(int64_t seconds, const platform::TimeZone& zone) {
    const auto offset = zone.secondsFromGMT(platform::Date{static_cast<double>(seconds)});
    return floorDiv(seconds + offset, 86400);
}

int64_t weekdayOfDayNumber(int64_t dayNumber) { return ((dayNumber + 4) % 7 + 7) % 7 + 1; }

int64_t weekStartDayNumber(int64_t dayNumber, int64_t firstWeekday) {
    if (firstWeekday < 1 || firstWeekday > 7) firstWeekday = 1;
    // Day 0 is a Thursday (5); with first weekday 2 this steps back 3 days, to day -3.
    return dayNumber - (weekdayOfDayNumber(dayNumber) - firstWeekday + 7) % 7;
}

CivilDate civilDate(int64_t dayNumber) {
    // Counts from 1 March of year 0, which puts a leap day last in its year; January and February
    // therefore belong to the year before until the return adds 1.
    const int64_t z = dayNumber + 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::string dayKey(int64_t dayNumber) {
    const CivilDate date = civilDate(dayNumber);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld%02lld%02lld", static_cast<long long>(date.year),
                  static_cast<long long>(date.month), static_cast<long long>(date.day));
    return text;
}

}  // namespace VeskDayNumbers
