// The weeks of the workout history and their header texts, with a pinned zone, locale and today; and the
// calendar's day keys from the stored start times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Daily/VeskHistoryWeeks.h"
#include "app/Tool/VeskDate.h"
#include "app/data/VeskDataManager.h"
#include "tests/app/Tool/VeskAppUiFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

// Berlin is one hour east of GMT in winter, two in summer.
int64_t berlinMs(int year, unsigned month, unsigned day, int hour, int minute = 0) {
    // The offset goes by whole month: 7200 seconds from April to October, 3600 otherwise. So 00:30
    // on 10 March becomes 23:30 GMT on 9 March. The dates used in these tests lie clear of the
    // days around the clock changes.
    const int64_t offset = (month >= 4 && month <= 10) ? 7200 : 3600;
    return static_cast<int64_t>(testsupport::wallTime(year, month, day, hour, minute, 0, offset).secondsSince1970 * 1000);
}

// The two times play different parts: the start time decides the week and the day, the time stamp
// the order within a week.
VeskWorkoutRecordModel record(int64_t timeStamp, int64_t startMs) {
    VeskWorkoutRecordModel r;
    r.timeStamp = timeStamp;
    r.startTime = startMs;
    r.templateId = 101;
    return r;
}

class VeskHistoryWeeksTest : public VeskAppUiFixture {
protected:
    // Stored data is cleared before and after each test, as it is shared by the whole process.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        today(2025);
    }
    void TearDown() override {
        // The first weekday is a global setting that the tests change, so it is put back to 1
        // (Sunday).
        VeskDate::setFirstWeekDayNum(1);
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    void today(int year) { clock().setWallMs(berlinMs(year, 6, 18, 12)); }

    testsupport::ScopedDateEnvironment dates_{"Europe/Berlin", "en_US"};
};

// Weekdays are numbered from Sunday: 1 is Sunday, 2 Monday and 7 Saturday. The last two fields are
// the texts expected in the header.
struct HeaderCase {
    int64_t firstWeekday;
    int todayYear;
    int64_t startMs;
    std::string week;
    std::string year;
};
class WeekHeader : public VeskHistoryWeeksTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(WeekHeader, NamesTheWeekOfTheStartUnderTheFirstDayOfTheWeek) {
    const auto& c = GetParam();
    today(c.todayYear);
    // The first weekday is given twice: groupByWeek() takes it as an argument, while textsFor()
    // gets just the records and has to rely on the setting. If the two differed, the header could
    // name another week than the one grouped.
    VeskDate::setFirstWeekDayNum(c.firstWeekday);
    const auto weeks = VeskHistoryWeeks::groupByWeek({record(1, c.startMs)}, c.firstWeekday);
    ASSERT_EQ(weeks.size(), 1u);
    const auto texts = VeskHistoryWeeks::HeaderTextMaker().textsFor(weeks[0]);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->week, c.week);
    EXPECT_EQ(texts->year, c.year);
    EXPECT_EQ(texts->count, 1);
    EXPECT_EQ(texts->unit, "Workout");
}

// 9 March 2025 is a Sunday, so it ends a week that starts on Monday (3 to 9), opens one that
// starts on Sunday (9 to 15) and is the second day of one that starts on Saturday (8 to 14). For 2
// January 2025 the year reads 2024, the year of the week's first day, 30 December.
INSTANTIATE_TEST_SUITE_P(
    Weeks, WeekHeader,
    ::testing::Values(HeaderCase{2, 2025, berlinMs(2025, 3, 9, 18), "Mar 3 - Mar 9", "2025"},
                      HeaderCase{1, 2025, berlinMs(2025, 3, 9, 18), "Mar 9 - Mar 15", "2025"},
                      HeaderCase{2, 2026, berlinMs(2025, 1, 2, 9), "30 Dec 2024 - 5 Jan 2025", "2024"},
                      // 00:30 on Monday in Berlin is still Sunday in GMT: the local day decides.
                      HeaderCase{2, 2025, berlinMs(2025, 3, 10, 0, 30), "Mar 10 - Mar 16", "2025"},
                      HeaderCase{7, 2025, berlinMs(2025, 3, 9, 18), "Mar 8 - Mar 14", "2025"}));

TEST_F(VeskHistoryWeeksTest, WeeksComeNewestFirstAndKeepTheTimeStampOrderInside) {
    VeskDate::setFirstWeekDayNum(2);
    // Given newest time stamp first; the two of the week of 3 March run against their start times.
    const std::vector<VeskWorkoutRecordModel> stored{
        record(5000, berlinMs(2025, 3, 3, 8)),   // Monday, logged last
        record(4000, berlinMs(2025, 3, 6, 8)),   // Thursday
        record(3000, berlinMs(2025, 3, 12, 8)),  // the next week
        record(2000, berlinMs(2025, 2, 20, 8)),
    };
    // Weeks are ordered by when they took place: the one of 12 March comes first although its time
    // stamp, 3000, is lower than 5000 and 4000. Inside the week of 3 March the time stamps decide,
    // so Monday's workout, logged last, stands before Thursday's.
    const auto weeks = VeskHistoryWeeks::groupByWeek(stored, 2);
    ASSERT_EQ(weeks.size(), 3u);
    ASSERT_EQ(weeks[0].size(), 1u);
    EXPECT_EQ(weeks[0][0].timeStamp, 3000);
    ASSERT_EQ(weeks[1].size(), 2u);
    EXPECT_EQ(weeks[1][0].timeStamp, 5000);
    EXPECT_EQ(weeks[1][1].timeStamp, 4000);
    EXPECT_EQ(weeks[2][0].timeStamp, 2000);
    const auto texts = VeskHistoryWeeks::HeaderTextMaker().textsFor(weeks[1]);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->week, "Mar 3 - Mar 9") << "from the week's first record";
    EXPECT_EQ(texts->count, 2);
    EXPECT_EQ(texts->unit, "Workouts");
    // A week without records has no header texts.
    EXPECT_FALSE(VeskHistoryWeeks::HeaderTextMaker().textsFor({}));
}

TEST_F(VeskHistoryWeeksTest, TheCalendarsDayKeysAreThoseOfTheRecordsByDayFromTheirStartTimes) {
    // Days are counted in Berlin time: 00:30 on 10 March and 01:00 on 1 July are both still the
    // day before in GMT. The two workouts of 10 March share one key.
    for (const auto& [ts, start] : std::vector<std::pair<int64_t, int64_t>>{
             {1, berlinMs(2025, 3, 10, 0, 30)}, {2, berlinMs(2025, 3, 10, 20)}, {3, berlinMs(2024, 12, 31, 23, 59)},
             {4, berlinMs(2025, 7, 1, 1)}}) {
        auto r = record(ts, start);
        ASSERT_TRUE(VeskDataManager::saveNewWorkoutRecord(r));
    }
    auto deleted = record(9, berlinMs(2025, 5, 5, 10));
    // Saved like the others but marked deleted, so 5 May must be missing from the keys.
    deleted.isDeleted = true;
    ASSERT_TRUE(VeskDataManager::saveNewWorkoutRecord(deleted));
    std::vector<std::string> byDay;
    for (const auto& [key, records] : VeskDataManager::searchAllWorkoutDay()) byDay.push_back(key);
    // Both calls must agree in content and order. The keys ascend by date, not by the order of
    // saving: 31 December 2024 was stored third and comes first.
    EXPECT_EQ(VeskDataManager::searchAllWorkoutDayKeys(), byDay);
    EXPECT_EQ(byDay, (std::vector<std::string>{"20241231", "20250310", "20250701"}));
}

}  // namespace
