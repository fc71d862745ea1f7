// The this-week card and its figures, over records started at Berlin wall times around Wednesday 13 March
// 2024, 12:00 (the manual clock).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Daily/Views/VeskReportWeekView.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Daily/VeskReportFixture.h"

namespace {

using platform::ConstraintMaker;

class ReportWeek : public VeskReportFixture {
protected:
    // Takes the start as a wall time and the duration in milliseconds. The start lies 999 ms past
    // the given minute, so a record at 18 March 0:00 starts at 0:00:00.999 and still belongs to
    // the 18th.
    static VeskWorkoutRecordModel record(platform::Date start, int64_t durationMs) {
        VeskWorkoutRecordModel r;
        r.startTime = ms(start) + 999;
        r.duration = durationMs;
        return r;
    }
    // One flag per day in the order of the figures, so index 0 is the user's first weekday and not
    // a fixed Monday.
    static std::vector<bool> marks(const VeskReportWeekView::WeekFigures& figures) {
        std::vector<bool> out;
        for (const auto& day : figures.days) out.push_back(day.isRecordExsit);
        return out;
    }
    std::shared_ptr<VeskReportWeekView> host() { return place(std::make_shared<VeskReportWeekView>(), 100); }
    // Band i lies between day i and day i + 1, which makes six bands for seven days.
    static std::vector<bool> bandsShown(const VeskReportWeekView& card) {
        std::vector<bool> out;
        for (const auto& band : card.weekdayBgViews()) out.push_back(!band->isHidden());
        return out;
    }
};

// ---- The week's days

struct WeekCase {
    // The weekday numbers run from 1 for Sunday to 7 for Saturday; today and firstDay are days of
    // March 2024.
    const char* name;
    int64_t firstWeekday;
    unsigned today;
    unsigned firstDay;
};
class ReportWeekDays : public ReportWeek, public ::testing::WithParamInterface<WeekCase> {};

TEST_P(ReportWeekDays, RunFromTheFirstWeekdayOnOrBeforeToday) {
    VeskDataManager::setFirstDayOfWeek(GetParam().firstWeekday);
    // The week is taken from the clock, since weekFigures gets no date. Noon keeps today away from
    // both of its midnights.
    clock().setWallMs(ms(berlin(3, GetParam().today, 12)));
    const auto days = VeskReportWeekView::weekFigures({}).days;
    ASSERT_EQ(days.size(), 7u);
    for (unsigned i = 0; i < 7; ++i) EXPECT_EQ(*days[i].date, berlin(3, GetParam().firstDay + i)) << i;
    // Braces around the days build a WeekFigures with its texts left at their defaults, which lets
    // marks serve here too. Without records the seven days must still be there, unmarked.
    EXPECT_EQ(marks({days}), std::vector<bool>(7, false));
}

// Sunday 17 March in a week that starts on Monday reaches back six days to the 11th, the longest
// way back. Saturday 16 is its own first day when weeks start on Saturday, and Wednesday 13 goes
// back three days to Sunday 10.
INSTANTIATE_TEST_SUITE_P(Weeks, ReportWeekDays,
                         ::testing::Values(WeekCase{"MondayFirstOnSunday", 2, 17, 11},
                                           WeekCase{"SaturdayFirstOnSaturday", 7, 16, 16},
                                           WeekCase{"SundayFirstOnWednesday", 1, 13, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The figures

struct FigureCase {
    const char* name;
    // Starts as (day of March, hour, minute) and durations in seconds.
    std::vector<std::tuple<unsigned, int, int, int64_t>> records;
    std::vector<bool> marks;
    const char* today;
    const char* average;
};
class ReportWeekFigures : public ReportWeek, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(ReportWeekFigures, MarksTodayAndTheAverage) {
    // With Monday first the week is 11 to 17 March and today, the 13th, is index 2 of the marks.
    VeskDataManager::setFirstDayOfWeek(2);
    std::vector<VeskWorkoutRecordModel> records;
    for (const auto& [day, hour, minute, seconds] : GetParam().records)
        records.push_back(record(berlin(3, day, hour, minute), seconds * 1000));
    const auto figures = VeskReportWeekView::weekFigures(records);
    EXPECT_EQ(marks(figures), GetParam().marks);
    EXPECT_EQ(figures.todayText, GetParam().today);
    EXPECT_EQ(figures.averageText, GetParam().average);
}

const std::vector<bool> kNone(7, false);
// The average is the week's minutes over seven days, to one decimal and without a trailing ".0":
// 3600 s give 60 / 7 = "8.6", 4200 s give "10". It comes from the unrounded time, as 150 s give
// 2.5 / 7 = "0.4", where today's rounded 2 would give "0.3". A workout counts whole for the day it
// starts on, even when it runs past midnight, and a start later this week counts too.
INSTANTIATE_TEST_SUITE_P(
    Records, ReportWeekFigures,
    ::testing::Values(
        FigureCase{"None", {}, kNone, "0", "0"},
        // Halves go to the even number: 2.5 → 2, 3.5 → 4.
        FigureCase{"Today150Seconds", {{13, 8, 0, 100}, {13, 9, 0, 50}}, {0, 0, 1, 0, 0, 0, 0}, "2", "0.4"},
        FigureCase{"Today210Seconds", {{13, 8, 0, 210}}, {0, 0, 1, 0, 0, 0, 0}, "4", "0.5"},
        FigureCase{"Today89Seconds", {{13, 8, 0, 89}}, {0, 0, 1, 0, 0, 0, 0}, "1", "0.2"},
        FigureCase{"AnHourThisWeek", {{11, 8, 0, 3600}}, {1, 0, 0, 0, 0, 0, 0}, "0", "8.6"},
        FigureCase{"SeventyMinutes", {{12, 8, 0, 2400}, {12, 18, 0, 1800}}, {0, 1, 0, 0, 0, 0, 0}, "0", "10"},
        FigureCase{"LateYesterdayCountsForYesterday", {{12, 23, 50, 1800}}, {0, 1, 0, 0, 0, 0, 0}, "0", "4.3"},
        FigureCase{"ALaterStartThisWeek", {{15, 9, 0, 4200}}, {0, 0, 0, 0, 1, 0, 0}, "0", "10"},
        FigureCase{"LastWeekAndNextWeek", {{10, 23, 59, 4200}, {18, 0, 0, 4200}}, kNone, "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportWeek, ADeletedRecordChangesNothing) {
    VeskDataManager::setFirstDayOfWeek(2);
    // The deleted workout is today's, so if it still counted it would set the mark at index 2.
    auto gone = addWorkout(berlin(3, 13, 8));
    addWorkout(berlin(3, 12, 8), 600'000);
    ASSERT_TRUE(VeskDataManager::deleteWorkoutRecord(gone));
    const auto figures = VeskReportWeekView::weekFigures(VeskDataManager::getWorkoutRecords());
    EXPECT_EQ(marks(figures), (std::vector<bool>{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(figures.todayText, "0");
    // The remaining 600,000 ms are 10 minutes, and 10 / 7 rounds to 1.4.
    EXPECT_EQ(figures.averageText, "1.4");
}

// ---- The card

struct BandCase {
    const char* name;
    std::vector<unsigned> days;
    std::vector<bool> bands;
};
class ReportWeekBands : public ReportWeek, public ::testing::WithParamInterface<BandCase> {};

// Bands are set by configWeekDays from the marks of the days, so the test goes from records
// through weekFigures to the card.
TEST_P(ReportWeekBands, JoinNeighbouringMarkedDaysOnly) {
    VeskDataManager::setFirstDayOfWeek(2);
    auto card = host();
    std::vector<VeskWorkoutRecordModel> records;
    for (unsigned day : GetParam().days) records.push_back(record(berlin(3, day, 8), 600'000));
    card->configWeekDays(VeskReportWeekView::weekFigures(records).days);
    EXPECT_EQ(bandsShown(*card), GetParam().bands);
}

// The 12th and 13th are indexes 1 and 2, joined by band 1. The 12th and 14th leave the 13th
// unmarked between them, so no band shows. Three days in a row need two bands, 0 and 1.
INSTANTIATE_TEST_SUITE_P(Days, ReportWeekBands,
                         ::testing::Values(BandCase{"TuesdayAndWednesday", {12, 13}, {0, 1, 0, 0, 0, 0}},
                                           BandCase{"TuesdayAndThursday", {12, 14}, {0, 0, 0, 0, 0, 0}},
                                           BandCase{"MondayToWednesday", {11, 12, 13}, {1, 1, 0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportWeek, CirclesTellWorkoutsTodayAndTheRestAndTheRowReadsInTheLanguagesDirection) {
    VeskDataManager::setFirstDayOfWeek(2);
    for (const std::string language : {"en", "ar"}) {
        setAppLanguage(language);
        auto card = host();
        const auto& days = card->weekdayViews();
        // Before the test hands over any figures the card already shows today, the 13th, as a
        // black circle with a duration of 0.
        EXPECT_EQ(days[2]->dayLabel()->backgroundColor(), platform::Color::blackColor()) << language;
        EXPECT_EQ(days[2]->dayLabel()->text(), "13");
        EXPECT_EQ(card->todayDuration()->valueLabel()->text(), "0");
        const bool firstOnTheLeft = days[0]->frame().minX() < days[6]->frame().minX();
        EXPECT_EQ(firstOnTheLeft, language == "en");
        keepPNG("report-week-empty-" + language);

        const auto figures = VeskReportWeekView::weekFigures(
            {record(berlin(3, 11, 8), 1'800'000), record(berlin(3, 12, 8), 1'800'000), record(berlin(3, 13, 9), 600'000)});
        card->configWeekDays(figures.days);
        card->setTodayDurationText(figures.todayText);
        card->setWeekAverageText(figures.averageText);
        // A workout turns today's circle from black to blue with white text. The 14th, with no
        // workout and not today, keeps the light grey.
        EXPECT_EQ(days[2]->dayLabel()->backgroundColor(), colorWithHexString("#354AD8"));
        EXPECT_EQ(days[2]->dayLabel()->textColor(), platform::Color::whiteColor());
        EXPECT_EQ(days[3]->dayLabel()->backgroundColor(), colorWithHexString("#F8F8F8"));
        // 30 + 30 + 10 minutes make 70, and 70 / 7 is 10.
        EXPECT_EQ(card->weekAvarageDuration()->valueLabel()->text(), "10");
        if (language == "en") {
            EXPECT_EQ(days[0]->weekDayLabel()->text(), "M");
            EXPECT_EQ(card->titleLabel()->text(), "This Week");
        }
        keepPNG("report-week-marked-" + language);
        // The card leaves the screen before the next language builds its own, so each picture
        // shows one card.
        card->removeFromSuperview();
    }
}

TEST_F(ReportWeek, ATapOnTheDaysRunsTheCallback) {
    auto card = host();
    int taps = 0;
    card->tapClosure = [&] { ++taps; };
    EXPECT_TRUE(driver().tap(card->weekdayViews()[3]));
    // This tap must also return true yet leave the count at 1, which shows that the callback
    // belongs to the days and not to the durations.
    EXPECT_TRUE(driver().tap(card->todayDuration()));
    EXPECT_EQ(taps, 1);
}

}  // namespace
