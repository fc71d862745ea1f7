/*
 * Pins down week bounds, day keys, parsing, display texts, duration texts, calendar comparisons
 * and queued notices against literal results. The fixture fixes zone, locale, app language and
 * clock, so "today" is a known Berlin Saturday and no result hangs on the machine running it.
 * Expected instants come from wallTime with an explicit GMT offset, which keeps them independent
 * of the calendar code being tested. The first weekday, the shared manager and the installed clock
 * outlive a test, so the fixture puts them back after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Tool/VeskCalendar.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskManager.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

using platform::Date;
using testsupport::wallTime;

// Berlin: CET (+1) until 2024-03-31 02:00, CEST (+2) after.
constexpr int64_t kCET = 3600;
// Offsets are in seconds and go last into wallTime: 10:00 with 7200 is 08:00 GMT. Left out, the
// offset is zero and the time is GMT.
constexpr int64_t kCEST = 7200;

class VeskDateTest : public VeskDataFixture {
protected:
    void SetUp() override {
        // The shared day-key formatter keeps the zone it was made in; an earlier test's would be GMT.
        VeskManager::resetForTesting();
        writeEmptyProfile();
        setAppLanguage("en");
        // 2024-06-15 10:00 in Berlin.
        clock_->setWallMs(static_cast<int64_t>(wallTime(2024, 6, 15, 10, 0, 0, kCEST).secondsSince1970) * 1000);
        platform::Clock::install(clock_);
    }
    void TearDown() override {
        // The installed clock is global, so it must come out here or the next test would still
        // read this one's frozen time.
        platform::Clock::install(nullptr);
        VeskDate::setFirstWeekDayNum(1);
        VeskManager::resetForTesting();
    }

    // A member is built before SetUp and destroyed after TearDown, so the Berlin zone is already
    // in force when SetUp resets the manager and its formatter is made anew.
    testsupport::ScopedDateEnvironment environment_{"Europe/Berlin", "en_US"};
    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
};

// ---- Weeks by the first day of the week, around the spring clock change (Sunday 31 March 2024)

struct WeekCase {
    // Counted from 1 for Sunday to 7 for Saturday.
    int64_t firstWeekday;
    Date start;
    Date nextStart;  // 00:00 of the week after
};

class VeskDateWeekTest : public VeskDateTest, public ::testing::WithParamInterface<WeekCase> {};

// The first weekday is set in two places, the stored user setting and the number held by VeskDate.
// Each is set before the calls checked after it, so both routes must reach the same week start.
TEST_P(VeskDateWeekTest, WeeksBeginOnTheFirstWeekdayAndEndWithItsSeventhDay) {
    const WeekCase& c = GetParam();
    const Date sundayNoon = wallTime(2024, 3, 31, 12, 0, 0, kCEST);
    // Subtracting from the next start, not adding seven days of seconds to the start, keeps the
    // expectation right across the clock change.
    const Date lastMillisecond = c.nextStart.addingSeconds(-0.001);

    VeskDataManager::setFirstDayOfWeek(c.firstWeekday);
    EXPECT_EQ(VeskDate::firstDayOfWeek(sundayNoon), c.start);

    VeskDate::setFirstWeekDayNum(c.firstWeekday);
    EXPECT_EQ(VeskDate::startDateOfWeek(sundayNoon), c.start);
    // Compared in whole milliseconds because the fraction of a second is floating point and may
    // differ in its last bits.
    EXPECT_EQ(VeskDate::endDateOfWeek(sundayNoon).milliseconds(), lastMillisecond.milliseconds());
    // Both ends lie in the week they bound; one millisecond on is the next week.
    EXPECT_EQ(VeskDate::startDateOfWeek(c.start), c.start);
    EXPECT_EQ(VeskDate::startDateOfWeek(lastMillisecond), c.start);
    EXPECT_EQ(VeskDate::startDateOfWeek(c.nextStart), c.nextStart);
}

// Each of these weeks contains the lost hour, so it lasts 7 * 86400 - 3600 = 601200 seconds. A
// fixed 604800 added to the start would land at 01:00 on the next first day.
INSTANTIATE_TEST_SUITE_P(
    FirstWeekdays, VeskDateWeekTest,
    ::testing::Values(WeekCase{1, wallTime(2024, 3, 31, 0, 0, 0, kCET), wallTime(2024, 4, 7, 0, 0, 0, kCEST)},
                      WeekCase{2, wallTime(2024, 3, 25, 0, 0, 0, kCET), wallTime(2024, 4, 1, 0, 0, 0, kCEST)},
                      WeekCase{7, wallTime(2024, 3, 30, 0, 0, 0, kCET), wallTime(2024, 4, 6, 0, 0, 0, kCEST)},
                      // A stored 0 reads as Sunday.
                      WeekCase{0, wallTime(2024, 3, 31, 0, 0, 0, kCET), wallTime(2024, 4, 7, 0, 0, 0, kCEST)}));

TEST_F(VeskDateTest, TheSundayWeekOfTodayIgnoresTheUsersFirstDay) {
    // With Monday honoured, the week would run from 10 to 16 June, so the dates expected below
    // tell the two rules apart.
    VeskDataManager::setFirstDayOfWeek(2);
    VeskDate::setFirstWeekDayNum(2);
    // Saturday 15 June 2024: its Sunday-first week runs from 9 to 15 June.
    EXPECT_EQ(VeskDate::dateStartOfWeek(), wallTime(2024, 6, 9, 0, 0, 0, kCEST));
    // This end is 00:00 of the last day, whereas endDateOfWeek gives the last millisecond of the
    // week.
    EXPECT_EQ(VeskDate::dateEndOfWeek(), wallTime(2024, 6, 15, 0, 0, 0, kCEST));
    // Midnight on Sunday is the first instant of a new week, so both bounds must move on by seven
    // days.
    clock_->setWallMs(static_cast<int64_t>(wallTime(2024, 6, 16, 0, 0, 0, kCEST).secondsSince1970) * 1000);
    EXPECT_EQ(VeskDate::dateStartOfWeek(), wallTime(2024, 6, 16, 0, 0, 0, kCEST));
    EXPECT_EQ(VeskDate::dateEndOfWeek(), wallTime(2024, 6, 22, 0, 0, 0, kCEST));
}

// ---- Days

TEST_F(VeskDateTest, DayKeysSplitAtMidnightInLatinDigitsWhateverTheLanguage) {
    // Arabic display texts use other digits, so a key that followed the app language would fail
    // here.
    setAppLanguage("ar");
    const Date lastMoment = wallTime(2024, 3, 9, 23, 59, 59, kCET).addingSeconds(0.999);
    const Date midnight = wallTime(2024, 3, 10, 0, 0, 0, kCET);

    EXPECT_EQ(VeskDate::keyStringWithFormat(lastMoment, "yyyy-MM-dd"), "2024-03-09");
    EXPECT_EQ(VeskDate::keyStringWithFormat(midnight, "yyyy-MM-dd"), "2024-03-10");
    // The shared formatter must split the day at the same instant as the keys above, although its
    // pattern has no dashes.
    EXPECT_EQ(VeskManager::shareManager().dateFormatter().stringFromDate(lastMoment), "20240309");
    EXPECT_EQ(VeskManager::shareManager().dateFormatter().stringFromDate(midnight), "20240310");
    EXPECT_EQ(VeskDate::keyDateWithString("2024-03-10", "yyyy-MM-dd"), midnight);

    EXPECT_EQ(VeskDate::dateAtStartOfDay(lastMoment), wallTime(2024, 3, 9, 0, 0, 0, kCET));
    // 10 March has a full 24 hours, so adding 86400 seconds is exact here; it would not be on 31
    // March.
    EXPECT_EQ(VeskDate::dateAtEndOfDay(midnight).milliseconds(), midnight.addingSeconds(86400).milliseconds() - 1);
    // The display text of the same day is Arabic.
    EXPECT_NE(VeskDate::stringWithFormat(midnight, "yyyy-MM-dd"), "2024-03-10");
}

TEST_F(VeskDateTest, DayCountsRoundOverShortDaysAndGoBackwards) {
    // Two minutes apart, yet one day, because midnight lies between them.
    EXPECT_EQ(VeskDate::getDaysSinceDate(wallTime(2024, 3, 10, 0, 1, 0, kCET), wallTime(2024, 3, 9, 23, 59, 0, kCET)), 1);
    // 31 March has 23 hours.
    EXPECT_EQ(VeskDate::getDaysSinceDate(wallTime(2024, 4, 1, 0, 0, 0, kCEST), wallTime(2024, 3, 31, 0, 0, 0, kCET)), 1);
    // The span is 31 days less the lost hour, 743 hours or about 30.96 days. Cutting off the
    // fraction would give -30; the sign is negative because the first date is the earlier one.
    EXPECT_EQ(VeskDate::getDaysSinceDate(wallTime(2024, 3, 1, 12, 0, 0, kCET), wallTime(2024, 4, 1, 12, 0, 0, kCEST)),
              -31);
    // Days are added on the calendar: the result is midnight again, though only 47 hours have
    // passed.
    EXPECT_EQ(VeskDate::dateByAddingDays(wallTime(2024, 3, 30, 0, 0, 0, kCET), 2), wallTime(2024, 4, 1, 0, 0, 0, kCEST));
    // February 2024 has no 31st, so the day is drawn back to the 29th while the time stays 09:00.
    EXPECT_EQ(VeskDate::offsetMonth(wallTime(2024, 1, 31, 9, 0, 0, kCET), 1), wallTime(2024, 2, 29, 9, 0, 0, kCET));
    // Days count from 1, so the last day of a leap year is 366.
    EXPECT_EQ(VeskDate::dayIndexInYear(wallTime(2024, 12, 31, 23, 0, 0, kCET)), 366);
}

// Formatters are made once and kept: one made in another zone or for another language is not used.
TEST_F(VeskDateTest, KeptFormattersFollowTheZoneAndTheLanguage) {
    // Noon in Berlin is 10:00 GMT and therefore 19:00 in Tokyo, the hour expected once the zone
    // changes.
    const Date noon = wallTime(2024, 6, 15, 12, 0, 0, kCEST);
    EXPECT_EQ(VeskDate::enStringWithFormat(noon, "HH:mm"), "12:00");
    EXPECT_EQ(VeskDate::stringWithDate(noon, "MMMM"), "June");
    environment_.setZone("Asia/Tokyo");
    EXPECT_EQ(VeskDate::enStringWithFormat(noon, "HH:mm"), "19:00");
    EXPECT_EQ(VeskDate::keyStringWithFormat(noon, "HH"), "19");
    // Only the language changes now: the display text must turn German while the text with fixed
    // English stays as it was.
    setAppLanguage("de");
    EXPECT_EQ(VeskDate::stringWithDate(noon, "MMMM"), "Juni");
    EXPECT_EQ(VeskDate::enStringWithFormat(noon, "MMMM"), "June");
}

TEST_F(VeskDateTest, TimeStampsAreWholeMilliseconds) {
    clock_->setWallMs(1999);
    EXPECT_EQ(VeskDate::nowTimeinterval(), 1999);
    // The part below a second is dropped, not rounded: 1999 ms becomes second 1, not 2.
    EXPECT_EQ(VeskDate::dateWithMSTimestamp(1999), Date{1});
    EXPECT_TRUE(VeskDate::isLeapYear(2000));
    EXPECT_TRUE(VeskDate::isLeapYear(2024));
    // A century is a leap year only when 400 divides it, which 2000 passes and 1900 does not.
    EXPECT_FALSE(VeskDate::isLeapYear(1900));
    EXPECT_FALSE(VeskDate::isLeapYear(2023));
}

TEST_F(VeskDateTest, ParsingRefusesWhatDoesNotMatch) {
    EXPECT_EQ(VeskDate::dateWithString("2024-06-15", "yyyy-MM-dd"), wallTime(2024, 6, 15, 0, 0, 0, kCEST));
    EXPECT_FALSE(VeskDate::dateWithString("15.06.2024", "yyyy-MM-dd"));
    // The zone name at the end decides the instant, so the Berlin zone of the fixture plays no
    // part. Without a name, or with an unknown one, there is no date.
    EXPECT_EQ(VeskDate::dateWithZoneDateString("2024-06-15 08:00:00 Etc/GMT"), wallTime(2024, 6, 15, 8));
    EXPECT_FALSE(VeskDate::dateWithZoneDateString("2024-06-15 08:00:00"));
    EXPECT_FALSE(VeskDate::dateWithZoneDateString("2024-06-15 08:00:00 Nowhere/Land"));
    EXPECT_EQ(VeskDate::GMTdateString(wallTime(2024, 6, 15, 8)), "2024-06-15 08:00:00 Etc/GMT");
    EXPECT_FALSE(VeskDate::GMTdateString(std::nullopt));
    // The text has no day of its own; it takes that of the manual clock, 15 June 2024.
    EXPECT_EQ(VeskDate::dateWithHH_MM("07:30"), wallTime(2024, 6, 15, 7, 30, 0, kCEST));
    EXPECT_EQ(VeskDate::dateWithHH_MM(""), wallTime(2024, 6, 15, 0, 0, 0, kCEST));
    EXPECT_FALSE(VeskDate::dateWithHH_MM("7:30:00"));
}

// ---- Display texts by app language

struct FormatCase {
    std::string language;
    std::string thisYear;   // getFormatDateYMD of 5 March 2024
    std::string otherYear;  // getFormatDateYMD of 5 March 2023
};

// "This year" is 2024 by the fixture's clock; the form of the text depends on whether the date
// falls in it.
class VeskDateFormatTest : public VeskDateTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(VeskDateFormatTest, BodyWeightDatesFollowTheAppLanguage) {
    setAppLanguage(GetParam().language);
    EXPECT_EQ(VeskDate::getFormatDateYMD(wallTime(2024, 3, 5, 9, 0, 0, kCET)), GetParam().thisYear);
    EXPECT_EQ(VeskDate::getFormatDateYMD(wallTime(2023, 3, 5, 9, 0, 0, kCET)), GetParam().otherYear);
    // Keys stay Latin.
    EXPECT_EQ(VeskDate::keyStringWithFormat(wallTime(2023, 3, 5, 9, 0, 0, kCET), "yyyyMMdd"), "20230305");
}

// The name function is needed because a gtest name may not contain the hyphen of "zh-Hans". It
// picks that case by index 1, so reordering the values means changing it too.
INSTANTIATE_TEST_SUITE_P(Languages, VeskDateFormatTest,
                         ::testing::Values(FormatCase{"en", "Mar 5", "5 Mar 2023"},
                                           FormatCase{"zh-Hans", "3月 5日", "2023.3.5"},
                                           FormatCase{"ar", "مارس ٥", "٥ مارس ٢٠٢٣"}),
                         [](const auto& info) { return info.index == 1 ? std::string("zh") : info.param.language; });

// A Chinese language code gains a region in the mapped locale; the Indonesian one passes through
// as stored, hyphen included.
TEST_F(VeskDateTest, AppLanguageLocalesAreMappedOnlyForChinese) {
    setAppLanguage("zh-Hant");
    EXPECT_EQ(VeskDate::mappedAppLanguageLocale().identifier(), "zh_Hant_TW");
    EXPECT_EQ(VeskDate::appLanguageLocale().identifier(), "zh-Hant");
    setAppLanguage("id-ID");
    EXPECT_EQ(VeskDate::mappedAppLanguageLocale().identifier(), "id-ID");
}

TEST_F(VeskDateTest, ClockTimesFollowTheSystemsTwelveHourSetting) {
    const Date evening = wallTime(2024, 6, 15, 19, 5, 0, kCEST);
    EXPECT_TRUE(VeskManager::isSystem12Hour());
    // The template resolves to the app language's own pattern.
    EXPECT_EQ(VeskDate::getFormatDateHM(evening), "7:05\u202fPM");
    // Only the system region changes; the app language stays English, which is why the weekday at
    // the end still reads "Sat".
    environment_.setLocale("de_DE");
    EXPECT_FALSE(VeskManager::isSystem12Hour());
    EXPECT_EQ(VeskDate::getFormatDateHM(evening), "19:05");
    // The device's own switch wins over the region, which by itself would give 24 hours. Setting
    // nullopt afterwards lifts it from the shared device, so later tests follow their locale
    // again.
    platform::Device::current().setUses12HourClock(true);
    EXPECT_TRUE(VeskManager::isSystem12Hour());
    platform::Device::current().setUses12HourClock(std::nullopt);
    EXPECT_EQ(VeskDate::getWeek(evening), "Sat");
}

// ---- Duration texts

struct DurationCase {
    int64_t seconds;
    std::string hours;
    std::string minutes;
};

class VeskDurationTextTest : public ::testing::TestWithParam<DurationCase> {};

// The first text shows hours only from 3600 seconds on. The second never carries into hours: 36061
// seconds are 601 * 60 + 1, hence "601:01".
TEST_P(VeskDurationTextTest, ClockTexts) {
    EXPECT_EQ(VeskDate::hourStringWithSecond(GetParam().seconds), GetParam().hours);
    EXPECT_EQ(VeskDate::minStringWithSecond(GetParam().seconds), GetParam().minutes);
}

INSTANTIATE_TEST_SUITE_P(Seconds, VeskDurationTextTest,
                         ::testing::Values(DurationCase{0, "00:00", "00:00"}, DurationCase{59, "00:59", "00:59"},
                                           DurationCase{3599, "59:59", "59:59"},
                                           DurationCase{3600, "01:00:00", "60:00"},
                                           DurationCase{36061, "10:01:01", "601:01"}));

// ---- Calendar comparisons

TEST(VeskCalendarTest, GranularityComparesEveryUnitDownToIt) {
    // This test has no fixture, so it sets the zone itself; the day bounds below depend on it.
    testsupport::ScopedDateEnvironment environment("Europe/Berlin");
    const platform::Calendar calendar = VeskDate::gregorian();
    const Date morning = wallTime(2024, 6, 15, 8, 0, 0, kCEST);
    const Date evening = wallTime(2024, 6, 15, 20, 0, 0, kCEST);
    const Date nextDay = wallTime(2024, 6, 16, 1, 0, 0, kCEST);

    // Units are bits of a mask, and 30 = 2 + 4 + 8 + 16 has more than one set: larger units are
    // compared along with the day, so the 15th of two different months is not the same day.
    EXPECT_EQ(VeskCalendar::unitsDownTo(platform::CalendarUnitDay), 30u);
    EXPECT_TRUE(VeskCalendar::ebu_isDateWithGranularity(calendar, morning, evening, platform::CalendarUnitDay));
    // Only five hours apart, but midnight lies between; by month the same pair is equal.
    EXPECT_FALSE(VeskCalendar::ebu_isDateWithGranularity(calendar, evening, nextDay, platform::CalendarUnitDay));
    EXPECT_TRUE(VeskCalendar::ebu_isDateWithGranularity(calendar, evening, nextDay, platform::CalendarUnitMonth));
    EXPECT_EQ(VeskCalendar::ebu_compareDate(calendar, morning, evening, platform::CalendarUnitDay), 0);
    // The same pair is equal by day and ordered by hour, 8 before 20.
    EXPECT_EQ(VeskCalendar::ebu_compareDate(calendar, morning, evening, platform::CalendarUnitHour), -1);
    EXPECT_EQ(VeskCalendar::ebu_compareDate(calendar, nextDay, evening, platform::CalendarUnitDay), 1);
    // Building the date from the day and larger units alone leaves out the time, which gives
    // midnight.
    EXPECT_EQ(VeskCalendar::ebu_dateFromDate(calendar, evening, VeskCalendar::unitsDownTo(platform::CalendarUnitDay)),
              wallTime(2024, 6, 15, 0, 0, 0, kCEST));
}

// ---- The notice over the window

TEST_F(VeskDateTest, NoticesShowOnTheMainQueueAndOnlyForTexts) {
    std::vector<std::string> presented;
    // The presenter keeps a reference to this local list, so it must not be called after the test
    // returns.
    VeskManager::setNoticePresenter([&](const std::string& text) { presented.push_back(text); });
    // A value that is not a text yields no notice, so the number is missing from the list below.
    VeskManager::syncAlert(platform::Value(int64_t{3}));
    VeskManager::syncAlert(platform::Value("Loading ad"));
    VeskManager::syncAlert(platform::Value("Ad loaded"));
    // Even when called on the main thread, a notice waits for the main queue to run.
    EXPECT_TRUE(presented.empty());
    platform::RunLoop::main().drainMainQueue();
    EXPECT_EQ(presented, (std::vector<std::string>{"Loading ad", "Ad loaded"}));
    EXPECT_EQ(VeskManager::shownNotices(), presented);
}

}  // namespace
