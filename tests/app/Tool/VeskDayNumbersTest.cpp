// Day numbers against the calendar: for moments every 17 hours 13 minutes over six years, in zones with and
// without summer time and with a half-hour offset, the day key and the week's first day equal those of the
// Gregorian calendar in that zone, for every first weekday.
#include <gtest/gtest.h>

#include <string>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskDayNumbers.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "tests/support/DateEnvironment.h"

namespace {

class DayNumbersInZone : public ::testing::TestWithParam<std::string> {};

TEST_P(DayNumbersInZone, GiveTheCalendarsDayKeyAndWeekStart) {
    testsupport::ScopedDateEnvironment dates(GetParam());
    const auto zone = platform::TimeZone::system();
    platform::DateFormatter key("yyyyMMdd", platform::Locale::posix());
    key.setCalendar(platform::Calendar::gregorian());
    const int64_t from = 1577836800;  // 2020-01-01 UTC
    for (int64_t seconds = from; seconds < from + 6 * 366 * 86400; seconds += 17 * 3600 + 13 * 60) {
        const platform::Date date{static_cast<double>(seconds)};
        const int64_t day = VeskDayNumbers::localDayNumber(seconds, zone);
        ASSERT_EQ(VeskDayNumbers::dayKey(day), key.stringFromDate(date)) << seconds;
        ASSERT_EQ(VeskDayNumbers::weekdayOfDayNumber(day), platform::Calendar::gregorian().component(
                                                               platform::CalendarUnitWeekday, date));
        for (int64_t first : {1, 2, 7}) {
            VeskDate::setFirstWeekDayNum(first);
            ASSERT_EQ(VeskDayNumbers::dayKey(VeskDayNumbers::weekStartDayNumber(day, first)),
                      key.stringFromDate(VeskDate::startDateOfWeek(date)))
                << seconds << " first weekday " << first;
        }
    }
    VeskDate::setFirstWeekDayNum(1);
}

INSTANTIATE_TEST_SUITE_P(Zones, DayNumbersInZone,
                         ::testing::Values("GMT", "Europe/Berlin", "America/New_York", "Asia/Kolkata",
                                           "Pacific/Auckland"));

TEST(DayNumbers, CountFromTheFirstOfJanuary1970BackwardsToo) {
    EXPECT_EQ(VeskDayNumbers::dayKey(0), "19700101");
    EXPECT_EQ(VeskDayNumbers::dayKey(-1), "19691231");
    EXPECT_EQ(VeskDayNumbers::dayKey(11016), "20000229");
    EXPECT_EQ(VeskDayNumbers::weekdayOfDayNumber(0), 5) << "a Thursday";
    EXPECT_EQ(VeskDayNumbers::weekStartDayNumber(0, 9), -4) << "an unknown first weekday reads as Sunday";
}

}  // namespace
