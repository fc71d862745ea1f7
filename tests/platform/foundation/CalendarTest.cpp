#include <gtest/gtest.h>

#include <chrono>
#include <tuple>

#include "platform/foundation/Calendar.h"
#include "tests/support/DateEnvironment.h"

using platform::Calendar;
using platform::Date;
using platform::DateComponents;
using platform::TimeZone;
using testsupport::wallTime;
using namespace platform;  // CalendarUnit values

namespace {

constexpr int64_t CET = 3600;
constexpr int64_t CEST = 7200;

// Berlin's offset at local midnight of a day in 2024 (summer time runs from 31 March to 27 October).
int64_t berlinMidnightOffset(std::chrono::year_month_day day) {
    using namespace std::chrono;
    const sys_days d{day};
    return d > sys_days{2024y / March / 31} && d <= sys_days{2024y / October / 27} ? CEST : CET;
}

Date berlinMidnight(std::chrono::year_month_day day) {
    return wallTime(int(day.year()), unsigned(day.month()), unsigned(day.day()), 0, 0, 0, berlinMidnightOffset(day));
}

class BerlinCalendar : public testing::Test {
protected:
    testsupport::ScopedDateEnvironment env{"Europe/Berlin", "en_US"};
    Calendar calendar = Calendar::gregorian();
};

}  // namespace

TEST_F(BerlinCalendar, ComponentsOfAMoment) {
    const Date d = wallTime(2024, 3, 12, 19, 5, 9, CET);  // the second Tuesday of March
    const DateComponents c =
        calendar.components(CalendarUnitEra | CalendarUnitYear | CalendarUnitMonth | CalendarUnitDay |
                                CalendarUnitHour | CalendarUnitMinute | CalendarUnitSecond | CalendarUnitWeekday |
                                CalendarUnitWeekdayOrdinal | CalendarUnitWeekOfYear,
                            d);
    EXPECT_EQ(c.era, 1);
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 12);
    EXPECT_EQ(c.hour, 19);
    EXPECT_EQ(c.minute, 5);
    EXPECT_EQ(c.second, 9);
    EXPECT_EQ(c.weekday, 3);
    EXPECT_EQ(c.weekdayOrdinal, 2);
    EXPECT_EQ(c.weekOfYear, 11);  // US rule: the week holding 1 January is week 1
    EXPECT_FALSE(c.weekOfMonth);  // not asked for
    EXPECT_EQ(calendar.component(CalendarUnitHour, d), 19);
    // In another zone the same moment has other fields.
    calendar.setTimeZone(*TimeZone::named("Asia/Tokyo"));
    EXPECT_EQ(calendar.component(CalendarUnitHour, d), 3);
    EXPECT_EQ(calendar.component(CalendarUnitDay, d), 13);
}

TEST_F(BerlinCalendar, WeekOfYearFollowsTheWeekRules) {
    calendar.setFirstWeekday(2);
    calendar.setMinimumDaysInFirstWeek(4);  // ISO weeks
    const Date d = wallTime(2024, 12, 30, 12, 0, 0, CET);
    EXPECT_EQ(calendar.component(CalendarUnitWeekOfYear, d), 1);
    EXPECT_EQ(calendar.component(CalendarUnitYearForWeekOfYear, d), 2025);
    calendar.setFirstWeekday(0);  // ignored
    calendar.setMinimumDaysInFirstWeek(9);
    EXPECT_EQ(calendar.firstWeekday(), 2);
    EXPECT_EQ(calendar.minimumDaysInFirstWeek(), 4);
}

TEST(Calendar, FirstWeekdayComesFromTheLocale) {
    testsupport::ScopedDateEnvironment env("GMT", "en_US");
    EXPECT_EQ(Calendar::gregorian().firstWeekday(), 1);
    env.setLocale("de_DE");
    EXPECT_EQ(Calendar::gregorian().firstWeekday(), 2);
    Calendar c = Calendar::gregorian();
    c.setLocale(Locale("en_US"));
    EXPECT_EQ(c.firstWeekday(), 1);
}

struct RollOverCase {
    int64_t year, month, day, hour, minute;
    Date expected;
};

class CalendarRollOver : public testing::TestWithParam<RollOverCase> {
protected:
    testsupport::ScopedDateEnvironment env{"Europe/Berlin", "en_US"};
};

TEST_P(CalendarRollOver, FieldsOutOfRangeRollOver) {
    const auto& c = GetParam();
    DateComponents parts;
    parts.year = c.year;
    parts.month = c.month;
    parts.day = c.day;
    parts.hour = c.hour;
    parts.minute = c.minute;
    EXPECT_EQ(Calendar::gregorian().dateFromComponents(parts), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Berlin, CalendarRollOver,
                         testing::Values(RollOverCase{2024, 3, 5, 0, 0, wallTime(2024, 3, 5, 0, 0, 0, CET)},
                                         RollOverCase{2024, 13, 1, 0, 0, wallTime(2025, 1, 1, 0, 0, 0, CET)},
                                         RollOverCase{2024, 0, 1, 0, 0, wallTime(2023, 12, 1, 0, 0, 0, CET)},
                                         RollOverCase{2024, 3, 0, 0, 0, wallTime(2024, 2, 29, 0, 0, 0, CET)},
                                         RollOverCase{2023, 3, 0, 0, 0, wallTime(2023, 2, 28, 0, 0, 0, CET)},
                                         RollOverCase{2024, 1, 32, 0, 0, wallTime(2024, 2, 1, 0, 0, 0, CET)},
                                         RollOverCase{2024, 2, 29, 25, 0, wallTime(2024, 3, 1, 1, 0, 0, CET)},
                                         RollOverCase{2024, 7, 1, 0, -1, wallTime(2024, 6, 30, 23, 59, 0, CEST)},
                                         // Skipped by the change: moved forward by the hour the clocks jumped.
                                         RollOverCase{2024, 3, 31, 2, 30, wallTime(2024, 3, 31, 3, 30, 0, CEST)},
                                         // Repeated: the first occurrence, still in summer time.
                                         RollOverCase{2024, 10, 27, 2, 30, wallTime(2024, 10, 27, 2, 30, 0, CEST)}));

TEST_F(BerlinCalendar, DateFromOtherFields) {
    DateComponents c;
    c.year = 2024;
    c.month = 3;
    c.weekday = 3;  // Tuesday
    c.weekdayOrdinal = 2;
    EXPECT_EQ(calendar.dateFromComponents(c), wallTime(2024, 3, 12, 0, 0, 0, CET));
    EXPECT_EQ(calendar.date(2024, 2, 30), wallTime(2024, 3, 1, 0, 0, 0, CET));
    DateComponents huge;
    huge.year = int64_t{1} << 40;
    EXPECT_FALSE(calendar.dateFromComponents(huge));
}

TEST_F(BerlinCalendar, AddingKeepsLocalMidnightsAcrossChanges) {
    const Date mar30 = wallTime(2024, 3, 30, 0, 0, 0, CET);
    EXPECT_EQ(calendar.dateByAdding(CalendarUnitDay, 1, mar30), wallTime(2024, 3, 31, 0, 0, 0, CET));
    EXPECT_EQ(calendar.dateByAdding(CalendarUnitDay, 2, mar30), wallTime(2024, 4, 1, 0, 0, 0, CEST));
    EXPECT_EQ(calendar.dateByAdding(CalendarUnitDay, -1, wallTime(2024, 4, 1, 0, 0, 0, CEST)),
              wallTime(2024, 3, 31, 0, 0, 0, CET));
    EXPECT_EQ(calendar.dateByAdding(CalendarUnitDay, 1, wallTime(2024, 10, 27, 0, 0, 0, CEST)),
              wallTime(2024, 10, 28, 0, 0, 0, CET));
    EXPECT_EQ(calendar.dateByAdding(CalendarUnitMonth, 1, mar30), wallTime(2024, 4, 30, 0, 0, 0, CEST));
    // Hours are elapsed time: three hours after midnight on the day the clocks go forward is 04:00.
    EXPECT_EQ(calendar.dateByAdding(CalendarUnitHour, 3, wallTime(2024, 3, 31, 0, 0, 0, CET)),
              wallTime(2024, 3, 31, 4, 0, 0, CEST));
    EXPECT_EQ(calendar.dateByAdding(CalendarUnitHour, -1, wallTime(2024, 3, 31, 3, 0, 0, CEST)),
              wallTime(2024, 3, 31, 1, 0, 0, CET));
}

TEST_F(BerlinCalendar, MonthsClampTheDay) {
    EXPECT_EQ(calendar.dateByAdding(CalendarUnitMonth, 1, wallTime(2024, 1, 31, 10, 0, 0, CET)),
              wallTime(2024, 2, 29, 10, 0, 0, CET));
    EXPECT_EQ(calendar.dateByAdding(CalendarUnitMonth, 1, wallTime(2023, 1, 31, 10, 0, 0, CET)),
              wallTime(2023, 2, 28, 10, 0, 0, CET));
    EXPECT_EQ(calendar.dateByAdding(CalendarUnitYear, 1, wallTime(2024, 2, 29, 0, 0, 0, CET)),
              wallTime(2025, 2, 28, 0, 0, 0, CET));
    DateComponents step;
    step.month = 1;
    step.day = 1;
    EXPECT_EQ(calendar.dateByAdding(step, wallTime(2024, 1, 31, 0, 0, 0, CET)), wallTime(2024, 3, 1, 0, 0, 0, CET));
    EXPECT_FALSE(calendar.dateByAdding(CalendarUnitDay, int64_t{1} << 40, wallTime(2024, 1, 1)));
}

TEST_F(BerlinCalendar, SevenDayStepsLandOnEachWeekStart) {
    // A chart walks the weeks of several years by adding seven days to a week start; every step must be
    // the next week's start, also across the changes.
    calendar.setFirstWeekday(2);
    Date week = calendar.startOfWeek(wallTime(2018, 1, 3, 12, 0, 0, CET));
    EXPECT_EQ(week, wallTime(2018, 1, 1, 0, 0, 0, CET));
    for (int i = 0; i < 7 * 53; ++i) {
        const Date next = *calendar.dateByAdding(CalendarUnitDay, 7, week);
        ASSERT_EQ(calendar.startOfWeek(next.addingSeconds(3 * 86400)), next) << i;
        ASSERT_EQ(calendar.component(CalendarUnitHour, next), 0);
        week = next;
    }
}

TEST_F(BerlinCalendar, StartOfDay) {
    EXPECT_EQ(calendar.startOfDay(wallTime(2024, 3, 31, 12, 0, 0, CEST)), wallTime(2024, 3, 31, 0, 0, 0, CET));
    EXPECT_EQ(calendar.startOfDay(wallTime(2024, 10, 27, 23, 0, 0, CET)), wallTime(2024, 10, 27, 0, 0, 0, CEST));
    EXPECT_EQ(calendar.startOfDay(wallTime(2024, 3, 31, 0, 0, 0, CET)), wallTime(2024, 3, 31, 0, 0, 0, CET));
    // São Paulo once moved its clocks from 00:00 to 01:00: that day began at 01:00.
    calendar.setTimeZone(*TimeZone::named("America/Sao_Paulo"));
    EXPECT_EQ(calendar.startOfDay(wallTime(2018, 11, 4, 12, 0, 0, -7200)), wallTime(2018, 11, 4, 1, 0, 0, -7200));
    const auto day = calendar.dateInterval(CalendarUnitDay, wallTime(2018, 11, 4, 12, 0, 0, -7200));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->duration, 23 * 3600);
}

TEST_F(BerlinCalendar, DaysAndSpansOfTheChangeDays) {
    auto spring = calendar.dateInterval(CalendarUnitDay, wallTime(2024, 3, 31, 12, 0, 0, CEST));
    auto autumn = calendar.dateInterval(CalendarUnitDay, wallTime(2024, 10, 27, 12, 0, 0, CET));
    ASSERT_TRUE(spring && autumn);
    EXPECT_EQ(spring->duration, 23 * 3600);
    EXPECT_EQ(autumn->duration, 25 * 3600);
    auto hour = calendar.dateInterval(CalendarUnitHour, wallTime(2024, 10, 27, 2, 30, 15, CET));
    ASSERT_TRUE(hour);
    EXPECT_EQ(hour->start, wallTime(2024, 10, 27, 2, 0, 0, CET));  // the second 02:00
    EXPECT_EQ(hour->duration, 3600);
    auto year = calendar.dateInterval(CalendarUnitYear, wallTime(2024, 6, 1));
    ASSERT_TRUE(year);
    EXPECT_EQ(year->start, wallTime(2024, 1, 1, 0, 0, 0, CET));
    EXPECT_EQ(year->end(), wallTime(2025, 1, 1, 0, 0, 0, CET));
    EXPECT_FALSE(calendar.dateInterval(CalendarUnitWeekday, wallTime(2024, 6, 1)));
}

struct MonthLengthCase {
    int year;
    unsigned month;
    int64_t days;
};

class CalendarMonthLength : public testing::TestWithParam<MonthLengthCase> {};

TEST_P(CalendarMonthLength, DaysInMonth) {
    testsupport::ScopedDateEnvironment env("GMT");
    const auto& c = GetParam();
    EXPECT_EQ(Calendar::gregorian().daysInMonth(wallTime(c.year, c.month, 10)), c.days);
}

INSTANTIATE_TEST_SUITE_P(Gregorian, CalendarMonthLength,
                         testing::Values(MonthLengthCase{2024, 2, 29}, MonthLengthCase{2023, 2, 28},
                                         MonthLengthCase{1900, 2, 28}, MonthLengthCase{2000, 2, 29},
                                         MonthLengthCase{2024, 4, 30}, MonthLengthCase{2024, 12, 31}));

// Week and month bounds for every first weekday, on days around both of Berlin's changes in 2024.
class BerlinWeekBounds : public testing::TestWithParam<std::tuple<int, std::tuple<unsigned, unsigned, int, int>>> {
protected:
    testsupport::ScopedDateEnvironment env{"Europe/Berlin", "en_US"};
};

TEST_P(BerlinWeekBounds, WeekAndMonthRanges) {
    using namespace std::chrono;
    const auto [firstWeekday, when] = GetParam();
    const auto [month, day, hour, offset] = when;
    const year_month_day local{2024y / std::chrono::month{month} / std::chrono::day{day}};
    const Date date = wallTime(2024, month, day, hour, 30, 0, offset);

    // Reference: the most recent day on or before the date whose weekday is the first weekday.
    const int weekday = int(std::chrono::weekday{sys_days{local}}.c_encoding()) + 1;  // 1 Sunday
    const int back = (weekday - firstWeekday + 7) % 7;
    const year_month_day first{sys_days{local} - days{back}};
    const year_month_day next{sys_days{first} + days{7}};

    Calendar calendar = Calendar::gregorian();
    calendar.setFirstWeekday(firstWeekday);
    EXPECT_EQ(calendar.startOfWeek(date), berlinMidnight(first));
    EXPECT_EQ(calendar.endOfWeek(date), berlinMidnight(next).addingSeconds(-1));
    auto week = calendar.dateInterval(CalendarUnitWeekOfMonth, date);
    ASSERT_TRUE(week);
    EXPECT_EQ(week->duration, berlinMidnight(next).secondsSince(berlinMidnight(first)));
    EXPECT_TRUE(week->contains(date));
    EXPECT_TRUE(calendar.isDate(date, berlinMidnight(first), CalendarUnitWeekOfYear));
    EXPECT_FALSE(calendar.isDate(date, berlinMidnight(next), CalendarUnitWeekOfYear));

    const year_month_day monthStart{local.year() / local.month() / 1};
    const year_month_day nextMonth{sys_days{monthStart + months{1}}};
    EXPECT_EQ(calendar.startOfMonth(date), berlinMidnight(monthStart));
    EXPECT_EQ(calendar.endOfMonth(date), berlinMidnight(nextMonth).addingSeconds(-1));
}

INSTANTIATE_TEST_SUITE_P(
    EveryFirstWeekday, BerlinWeekBounds,
    testing::Combine(testing::Range(1, 8),
                     testing::Values(std::make_tuple(3u, 30u, 12, int(CET)),      // Saturday before the spring change
                                     std::make_tuple(3u, 31u, 1, int(CET)),       // its Sunday, before 02:00
                                     std::make_tuple(3u, 31u, 3, int(CEST)),      // its Sunday, after 03:00
                                     std::make_tuple(4u, 1u, 0, int(CEST)),       // Monday after
                                     std::make_tuple(10u, 27u, 2, int(CEST)),     // first 02:30 of the autumn change
                                     std::make_tuple(10u, 27u, 2, int(CET)),      // second 02:30
                                     std::make_tuple(10u, 31u, 23, int(CET)))));  // last hour of October

TEST_F(BerlinCalendar, TodayYesterdayAndThisPeriodTests) {
    const Date now = wallTime(2024, 3, 31, 0, 30, 0, CET);  // Sunday
    const Date lateSaturday = wallTime(2024, 3, 30, 23, 59, 0, CET);
    EXPECT_TRUE(calendar.isDateInToday(wallTime(2024, 3, 31, 23, 59, 59, CEST), now));
    EXPECT_FALSE(calendar.isDateInToday(lateSaturday, now));
    EXPECT_TRUE(calendar.isDateInYesterday(lateSaturday, now));
    EXPECT_FALSE(calendar.isDateInYesterday(wallTime(2024, 3, 29, 23, 59, 0, CET), now));
    EXPECT_TRUE(calendar.isDateInTomorrow(wallTime(2024, 4, 1, 0, 0, 0, CEST), now));
    // Sunday-first weeks part Saturday from Sunday; Monday-first weeks keep them together.
    EXPECT_FALSE(calendar.isDate(lateSaturday, now, CalendarUnitWeekOfYear));
    calendar.setFirstWeekday(2);
    EXPECT_TRUE(calendar.isDate(lateSaturday, now, CalendarUnitWeekOfYear));
    EXPECT_TRUE(calendar.isDate(wallTime(2024, 3, 1, 0, 0, 0, CET), now, CalendarUnitMonth));
    EXPECT_FALSE(calendar.isDate(wallTime(2024, 2, 29, 23, 59, 59, CET), now, CalendarUnitMonth));
    EXPECT_TRUE(calendar.isDate(wallTime(2024, 12, 31, 23, 0, 0, CET), now, CalendarUnitYear));
    EXPECT_FALSE(calendar.isDate(wallTime(2024, 12, 31, 23, 0, 0, 0), now, CalendarUnitYear));  // 1 January here
    EXPECT_FALSE(calendar.isDate(wallTime(2024, 3, 5), now, CalendarUnitWeekday));
    EXPECT_TRUE(calendar.isDate(wallTime(2024, 3, 3, 12), now, CalendarUnitWeekday));
}

TEST_F(BerlinCalendar, DayTestsReadTheInstalledClock) {
    auto clock = std::make_shared<platform::ManualClock>(
        static_cast<int64_t>(wallTime(2024, 3, 31, 23, 30, 0, CEST).secondsSince1970 * 1000));
    platform::Clock::install(clock);
    EXPECT_TRUE(calendar.isDateInToday(wallTime(2024, 3, 31, 0, 0, 0, CET)));
    EXPECT_TRUE(calendar.isDateInYesterday(wallTime(2024, 3, 30, 0, 0, 0, CET)));
    clock->advance(3600);  // past midnight
    EXPECT_TRUE(calendar.isDateInYesterday(wallTime(2024, 3, 31, 0, 0, 0, CET)));
    EXPECT_TRUE(calendar.isDateInTomorrow(wallTime(2024, 4, 2, 0, 0, 0, CEST)));
    EXPECT_EQ(TimeZone::system().secondsFromGMT(), CEST);
    platform::Clock::install(nullptr);
}

TEST(Calendar, DeviceCalendarFollowsTheCurrentLocale) {
    testsupport::ScopedDateEnvironment env("Asia/Bangkok", "th_TH@calendar=buddhist");
    const Date d = wallTime(2024, 6, 1, 12);
    const Calendar device = Calendar::current();
    EXPECT_EQ(device.identifier(), "buddhist");
    EXPECT_EQ(device.timeZone().name(), "Asia/Bangkok");
    EXPECT_EQ(device.component(CalendarUnitYear, d), 2567);
    EXPECT_EQ(Calendar::gregorian().component(CalendarUnitYear, d), 2024);
    env.setLocale("en_US");
    EXPECT_EQ(Calendar::current().identifier(), "gregorian");
    EXPECT_FALSE(Calendar::withIdentifier("no-such-calendar"));
    EXPECT_EQ(Calendar::withIdentifier("japanese")->identifier(), "japanese");
}

TEST(Calendar, CopiesAreIndependent) {
    testsupport::ScopedDateEnvironment env("GMT", "en_US");
    Calendar a = Calendar::gregorian();
    Calendar b = a;
    b.setFirstWeekday(2);
    b.setTimeZone(*TimeZone::named("Asia/Tokyo"));
    EXPECT_EQ(a.firstWeekday(), 1);
    EXPECT_EQ(a.timeZone().name(), "GMT");
    EXPECT_EQ(b.firstWeekday(), 2);  // kept when the zone changed
}
