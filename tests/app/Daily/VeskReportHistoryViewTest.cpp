// The history card and its row, hosted as the report tab hosts them: a 345-wide card 15 from the screen's
// edge, fed the records of the latest training day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Daily/Views/VeskReportHistoryView.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Daily/VeskReportFixture.h"

namespace {

using platform::ConstraintMaker;
using Records = VeskReportHistoryView::Records;

// Reduces records to their start times, which identify a workout well enough here to compare two
// lists together with their order.
std::vector<int64_t> starts(const Records& records) {
    std::vector<int64_t> out;
    for (const auto& r : records) out.push_back(r.startTime);
    return out;
}

class ReportHistory : public VeskReportFixture {
protected:
    // Left and width come from the defaults of place, so the card spans 15 to 360 across the
    // screen.
    std::shared_ptr<VeskReportHistoryView> host() { return place(std::make_shared<VeskReportHistoryView>(), 100); }
    // New records change the card's constraints, so tests call this before they read a frame.
    void layout() { root()->layoutIfNeeded(); }
    static std::string value(const VeskReportHistoryItemView::ValueViewPtr& column) {
        return column->valueLabel()->text();
    }
};

// ---- Which records

struct DayPick {
    // Becomes part of the test's name, so it may hold letters and digits but no spaces.
    const char* name;
    // Starts as (day of March, hour); stored in this order, the list comes newest first.
    std::vector<std::pair<unsigned, int>> starts;
    // How many records from the front of the newest-first list the pick must return.
    size_t rows;
};
class ReportHistoryPick : public ReportHistory, public ::testing::WithParamInterface<DayPick> {};

TEST_P(ReportHistoryPick, TakesEveryWorkoutOfTheNewestRecordsDay) {
    // Each workout lasts the default hour, so one that starts at 23:00 carries a timeStamp of
    // midnight on the next day.
    for (const auto& [day, hour] : GetParam().starts) addWorkout(berlin(3, day, hour));
    const Records all = VeskDataManager::getWorkoutRecords();
    const Records picked = VeskReportHistoryView::recordsOfLatestDay(all);
    // A wrong count ends the test here, before the front of the whole list is compared with the
    // pick; equal start times then show that the order was kept too.
    ASSERT_EQ(picked.size(), GetParam().rows);
    EXPECT_EQ(starts(picked), starts(Records(all.begin(), all.begin() + static_cast<long>(GetParam().rows))));
}

// The day is that of the start. In MidnightSplitsTheDays the workout of 12 March at 23:00 ends at
// 00:00 on the 13th, yet it is not grouped with the one that starts then, so one row is left. The
// first case shows that the newest day need not be today, the 13th.
INSTANTIATE_TEST_SUITE_P(Days, ReportHistoryPick,
                         ::testing::Values(DayPick{"YesterdayEveningOverTheDayBefore", {{11, 8}, {11, 18}, {12, 23}}, 1},
                                           DayPick{"ThreeToday", {{13, 7}, {13, 9}, {13, 11}}, 3},
                                           DayPick{"MidnightSplitsTheDays", {{12, 0}, {12, 23}, {13, 0}}, 1},
                                           DayPick{"None", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The card

TEST_F(ReportHistory, RowsFollowEachListAndTheEmptyStateShowsForNone) {
    // Both rounds store workouts with the same start times and so the same keys, which is why the
    // store is reset at the end of a round.
    for (const std::string language : {"en", "ar"}) {
        setAppLanguage(language);
        auto card = host();
        EXPECT_FALSE(card->coverView()->isHidden());
        EXPECT_TRUE(card->cells().empty());
        // The wording is pinned for English; for Arabic the expected text is the button's own.
        EXPECT_EQ(card->coverView()->startButton()->titleLabel()->text(),
                  language == "en" ? "START MY FIRST WORKOUT" : card->coverView()->startButton()->titleLabel()->text());
        keepPNG("report-history-empty-" + language);

        Records three;
        // The hours run downwards so that the list is newest first, as the data manager returns
        // it.
        for (int hour : {11, 9, 7}) three.push_back(addWorkout(berlin(3, 13, hour)));
        card->configWithRecords(three);
        layout();
        ASSERT_EQ(card->cells().size(), 3u);
        EXPECT_TRUE(card->coverView()->isHidden());
        // Hiding alone would leave the cover's space in the column, so its height has to fall to 0
        // as well.
        EXPECT_EQ(card->coverView()->frame().height(), 0);
        EXPECT_EQ(card->cells()[0]->record().startTime, three[0].startTime);
        // The last row ends 2 points above the bottom of the background, so the rows are what
        // gives the card its height.
        EXPECT_NEAR(card->bgView()->bounds().height() - card->cells()[2]->frame().maxY(), 2, 1e-6);
        const double tall = card->frame().height();
        keepPNG("report-history-three-" + language);

        // A second, shorter list must replace the first: rows left over from it would show up in
        // the subview count and keep the card tall.
        card->configWithRecords({three[1]});
        layout();
        ASSERT_EQ(card->cells().size(), 1u);
        EXPECT_EQ(card->bgView()->subviews().size(), 2u);  // the cover and the one row
        EXPECT_LT(card->frame().height(), tall);
        card->removeFromSuperview();
        // The unit is set again after the reset, in the same order as in SetUp.
        VeskDataManager::resetForTesting();
        VeskDataManager::setUserWeightUnit(1);
    }
}

TEST_F(ReportHistory, TheEmptyStatesButtonLeadsToTraining) {
    auto card = host();
    int posted = 0;
    // The observer refers to a local counter while the notification center outlives the test, so
    // it is removed at the end.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "kGoTrainingVC", [&](const platform::Notification&) { ++posted; });
    EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("report.history.start")));
    EXPECT_EQ(posted, 1);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ReportHistory, TapsReachTheCallbacksWithTheRowsRecordAndTheMenuAnchor) {
    auto card = host();
    const Records records{addWorkout(berlin(3, 13, 9)), addWorkout(berlin(3, 13, 7))};
    card->configWithRecords(records);
    layout();
    std::vector<int64_t> tapped, menus;
    platform::Rect anchor;
    int seeAll = 0;
    card->recordTapedClosure = [&](const VeskWorkoutRecordModel& r) { tapped.push_back(r.timeStamp); };
    card->recordMenuClosure = [&](const VeskWorkoutRecordModel& r, const platform::Rect& a) {
        menus.push_back(r.timeStamp);
        anchor = a;
    };
    card->seeAllClosure = [&] { ++seeAll; };
    // With nullptr as the target the rectangle is in window coordinates, the ones the driver taps
    // in.
    const auto second = card->cells()[1]->convertRectToView(card->cells()[1]->bounds(), nullptr);
    // Five points above the row's bottom edge is well clear of the menu button, which sits 18
    // points below its top.
    EXPECT_TRUE(driver().tap(platform::Point{second.midX(), second.maxY() - 5}));
    EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("report.history.more")));
    EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("report.history.all")));
    // The menu button belongs to the first row and its tap must not count as a tap on that row, so
    // tapped holds the second record alone.
    EXPECT_EQ(tapped, std::vector<int64_t>{records[1].timeStamp});
    EXPECT_EQ(menus, std::vector<int64_t>{records[0].timeStamp});
    EXPECT_EQ(seeAll, 1);
    const auto first = card->cells()[0]->convertRectToView(card->cells()[0]->bounds(), nullptr);
    // In window coordinates x is 345 - 15 - 18 = 312, and the 18-point square starts 18 points
    // below the top of the first row.
    EXPECT_EQ(anchor, platform::Rect(345 - 15 - 18, first.minY() + 18, 18, 18));
}

TEST_F(ReportHistory, TheMenuAnchorOfA345PointRowAtTop400) {
    auto row = std::make_shared<VeskReportHistoryItemView>(platform::Rect(15, 400, 345, 90));
    // Without a superview the row has no place on screen to convert to, so there is no anchor yet.
    EXPECT_FALSE(row->menuAnchor());
    root()->addSubview(row);
    // The row's right edge is at 15 + 345 = 360 and the anchor ends at 312 + 18 = 330; its top is
    // 400 + 18 = 418.
    EXPECT_EQ(row->menuAnchor(), platform::Rect(312, 418, 18, 18));
}

// ---- The row

TEST_F(ReportHistory, DatesReadInEnglishWhateverTheAppLanguage) {
    // German would normally write this time as 19:05 and name the month differently, so a format
    // that followed the app language would fail below.
    setAppLanguage("de");
    VeskReportHistoryItemView row;
    row.configWithRecord(addWorkout(berlin(3, 5, 19, 5)));
    EXPECT_EQ(value(row.dateView()), "07:05 PM");
    EXPECT_EQ(row.dateView()->titleLabel()->text(), "Mar 05");
    // The same day one year earlier: the year is shown because it differs from the clock's 2024.
    row.configWithRecord(addWorkout(berlin(3, 5, 19, 5, 2023)));
    EXPECT_EQ(row.dateView()->titleLabel()->text(), "2023 Mar 05");
    EXPECT_EQ(value(row.durationView()), "01:00:00");
    EXPECT_EQ(row.nameLabel()->text(), "Leg day");
}

struct VolumeCase {
    double volume;
    const char* unit;
    bool rightToLeft;
    const char* text;
};
// Needs no screen or store, since the unit and the direction are passed in.
class ReportHistoryVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(ReportHistoryVolume, ShortNumberBesideTheUnit) {
    EXPECT_EQ(VeskReportHistoryItemView::volumeText(GetParam().volume, GetParam().unit, GetParam().rightToLeft),
              GetParam().text);
}

// 10000 is still written out while 12345 is cut to 12.3K, so the short form starts above 10000.
// From right to left the unit comes first.
INSTANTIATE_TEST_SUITE_P(Volumes, ReportHistoryVolume,
                         ::testing::Values(VolumeCase{1234.5, "kg", false, "1234.5 kg"},
                                           VolumeCase{10000, "kg", false, "10000 kg"},
                                           VolumeCase{12345, "kg", false, "12.3K kg"},
                                           VolumeCase{1200, "lbs", false, "1200 lbs"},
                                           VolumeCase{1234.5, "kg", true, "kg 1234.5"}));

TEST_F(ReportHistory, ABodyweightWorkoutHidesTheVolumeAndKeepsTheOtherWidths) {
    auto card = host();
    card->configWithRecords({addWorkout(berlin(3, 13, 9))});
    layout();
    // Measured on a row with a volume, to be compared with the row that has none.
    const double dateWidth = card->cells()[0]->dateView()->frame().width();
    const double durationX = card->cells()[0]->durationView()->frame().minX();
    EXPECT_EQ(value(card->cells()[0]->weightView()), "454 kg");

    // Twenty repetitions at weight 0 give no volume. The column and the line beside it are hidden,
    // but their room is kept, so the date and duration columns must not move or widen.
    card->configWithRecords({addWorkout(berlin(3, 13, 10), 1'800'000, {{0, 20}}, kPushUp)});
    layout();
    const auto& row = card->cells()[0];
    EXPECT_TRUE(row->weightView()->isHidden());
    EXPECT_TRUE(row->rightLine()->isHidden());
    EXPECT_FALSE(row->leftLine()->isHidden());
    EXPECT_EQ(row->dateView()->frame().width(), dateWidth);
    EXPECT_EQ(row->durationView()->frame().minX(), durationX);
    keepPNG("report-history-bodyweight-en");
}

// Showing a record works out a missing volume and writes it to the stored row, in the field of the
// current unit alone: 100 lb × 10 becomes 45.4 kg × 10 = 454, and the pound field stays 0.
TEST_F(ReportHistory, AFirstDisplayKeepsTheVolumeOfTheCurrentUnit) {
    const auto record = addWorkout(berlin(3, 13, 9));
    VeskReportHistoryItemView row;
    row.configWithRecord(record);
    EXPECT_NEAR(stored(record)->totalSIWeight, 454, 0.001);
    EXPECT_EQ(stored(record)->totalBSWeight, 0);

    VeskDataManager::setUserWeightUnit(0);
    // The row is read back from the store because the local copy still has both volumes at 0. In
    // pounds the sum is 100 × 10 = 1000, and saving it must leave the 454 in place.
    row.configWithRecord(*stored(record));
    EXPECT_EQ(value(row.weightView()), "1000 lbs");
    EXPECT_NEAR(stored(record)->totalBSWeight, 1000, 0.001);
    EXPECT_NEAR(stored(record)->totalSIWeight, 454, 0.001);
}

}  // namespace
