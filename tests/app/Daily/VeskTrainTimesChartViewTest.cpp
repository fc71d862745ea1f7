// The workouts-per-week chart as the totals card hosts it: 375 wide, heightForView high, in Berlin with the
// user's first day of the week, records fed through its relay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Daily/Views/VeskTrainTimesChartCell.h"
#include "app/Daily/Views/VeskTrainTimesChartView.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Daily/VeskReportFixture.h"

namespace {

using platform::ConstraintMaker;
using platform::IndexPath;
using Records = VeskTrainTimesChartView::Records;

// Cuts the start to whole seconds and adds half a second, so the chart gets millisecond stamps
// that are not on a full second.
VeskWorkoutRecordModel at(platform::Date start) {
    VeskWorkoutRecordModel r;
    r.startTime = static_cast<int64_t>(start.secondsSince1970) * 1000 + 500;
    return r;
}

class TrainTimesChart : public VeskReportFixture {
protected:
    // The first weekday must be set before the chart is made, because the chart lays out its weeks
    // without waiting for records: tests read dataSource right after this call. The layout pass at
    // the end gives the views their frames.
    std::shared_ptr<VeskTrainTimesChartView> host(int64_t firstWeekday = 2) {
        VeskDataManager::setFirstDayOfWeek(firstWeekday);
        auto chart = std::make_shared<VeskTrainTimesChartView>();
        root()->addSubview(chart);
        chart->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(root().get()).offset(100);
            make.left().right().equalTo(root().get());
            make.height().equalTo(VeskTrainTimesChartView::heightForView());
        });
        root()->layoutIfNeeded();
        return chart;
    }
    static std::vector<std::string> levels(const VeskTrainTimesChartView& chart) {
        std::vector<std::string> out;
        for (const auto& label : chart.horizontalValues()) out.push_back(label->text());
        return out;
    }
    // A section is a year and a row a week within it. The path is not checked, so it must come
    // from weekOf or the chart itself.
    static const VeskWorkoutWeedDataModel& week(const VeskTrainTimesChartView& chart, IndexPath path) {
        return *chart.dataSource()[static_cast<size_t>(path.section)][static_cast<size_t>(path.row)];
    }
    // The path of the week that starts on the day.
    static std::optional<IndexPath> weekOf(const VeskTrainTimesChartView& chart, platform::Date start) {
        // Compares dates exactly, so the start has to be the local midnight of the user's first
        // weekday; a day in the middle of a week finds nothing.
        for (size_t s = 0; s < chart.dataSource().size(); ++s)
            for (size_t i = 0; i < chart.dataSource()[s].size(); ++i)
                if (chart.dataSource()[s][i]->date == start) return IndexPath{int64_t(s), int64_t(i)};
        return std::nullopt;
    }
    static int64_t selectedCount(const VeskTrainTimesChartView& chart) {
        int64_t n = 0;
        for (const auto& year : chart.dataSource())
            for (const auto& w : year) n += w->isSelected;
        return n;
    }
    static double maxOffset(const VeskTrainTimesChartView& chart) {
        return chart.listView()->maximumContentOffset().x;
    }
};

// ---- The scale

struct ScaleCase {
    // Workouts in the fullest week, workouts per level line, number of levels above zero, and
    // points between two lines.
    int64_t largest;
    int64_t perLevel;
    int64_t levels;
    double spacing;
};
class TrainTimesScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TrainTimesScale, FromTheLargestWeek) {
    const auto scale = VeskTrainTimesChartView::scaleForLargestWeek(GetParam().largest);
    EXPECT_EQ(scale.yLevelSpace, GetParam().perLevel);
    EXPECT_EQ(scale.levelCount, GetParam().levels);
    EXPECT_NEAR(scale.lineVerticalSpace, GetParam().spacing, 0.01);
}

// The levels share 136 points and must reach the largest week. For 5 workouts at 2 per level,
// three levels are needed (up to 6), each 136 / 3 = 45.33 high; for 13 at 4 per level, four levels
// (up to 16) of 34.
INSTANTIATE_TEST_SUITE_P(Counts, TrainTimesScale,
                         ::testing::Values(ScaleCase{1, 1, 1, 136}, ScaleCase{3, 1, 3, 45.33}, ScaleCase{5, 2, 3, 45.33},
                                           ScaleCase{8, 2, 4, 34}, ScaleCase{13, 4, 4, 34}));

TEST_F(TrainTimesChart, LevelLinesReadFromTheBottomUpAndAnEmptyListKeepsTheScale) {
    auto chart = host();
    // A chart without records starts with five levels, which makes six lines with the zero line.
    EXPECT_EQ(levels(*chart), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(chart->dashLines().size(), 6u);
    Records five;
    // Five workouts fall in the week of 11 March and one in the week before, so the largest week
    // is 5 and the lines step by 2.
    for (unsigned day = 11; day <= 15; ++day) five.push_back(at(berlin(3, day, 8)));
    five.push_back(at(berlin(3, 5, 8)));
    chart->workouts.accept(five);
    EXPECT_EQ(levels(*chart), (std::vector<std::string>{"0", "2", "4", "6"}));
    const auto path = *weekOf(*chart, berlin(3, 11));
    // The scroll to the newest week comes after a short delay, and the list hands out cells just
    // for weeks in sight. The clock has to move and the layout has to run before a cell is asked
    // for.
    advance(0.2);
    root()->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<VeskTrainTimesChartCell>(chart->listView()->cellForItemAtIndexPath(path));
    ASSERT_TRUE(cell);
    // Five workouts at 2 per level are 2.5 levels of 136 / 3 points, about 113.3.
    EXPECT_NEAR(cell->barView()->frame().height(), 5.0 / 2 * 136 / 3, 0.01);
    EXPECT_EQ(cell->numLabel()->text(), "5");
    EXPECT_FALSE(cell->numLabel()->isHidden());
    // An empty list leaves the level labels at 0 to 6 but clears the selection.
    chart->workouts.accept({});
    EXPECT_EQ(levels(*chart), (std::vector<std::string>{"0", "2", "4", "6"}));
    EXPECT_EQ(selectedCount(*chart), 0);
}

TEST_F(TrainTimesChart, ANewListOverTheSameWeeksRedrawsTheShownBarsAndTheScale) {
    auto chart = host();
    // Two workouts this week and one last week give two levels, so this week's bar fills the 136
    // points.
    chart->workouts.accept({at(berlin(3, 12, 8)), at(berlin(3, 11, 8)), at(berlin(3, 5, 8))});
    advance(0.2);
    root()->layoutIfNeeded();
    const auto thisWeek = *weekOf(*chart, berlin(3, 11));
    const auto lastWeek = *weekOf(*chart, berlin(3, 4));
    // Looks the cell up anew on each call, so comparing it with shownCell below tells whether the
    // list kept the cell.
    auto bar = [&](IndexPath path) {
        auto cell = std::dynamic_pointer_cast<VeskTrainTimesChartCell>(chart->listView()->cellForItemAtIndexPath(path));
        EXPECT_TRUE(cell);
        return cell;
    };
    EXPECT_NEAR(bar(thisWeek)->barView()->frame().height(), 136, 0.01);
    const auto shownCell = bar(lastWeek);

    // The counts turn round: one workout this week, three last week. With three levels this week's
    // bar falls to 136 / 3 while last week's takes the full height.
    chart->workouts.accept({at(berlin(3, 11, 8)), at(berlin(3, 7, 8)), at(berlin(3, 6, 8)), at(berlin(3, 5, 8))});
    advance(0.2);
    root()->layoutIfNeeded();
    EXPECT_EQ(levels(*chart), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(bar(lastWeek), shownCell) << "the same weeks keep their cells";
    EXPECT_NEAR(bar(thisWeek)->barView()->frame().height(), 136.0 / 3, 0.01);
    EXPECT_EQ(bar(thisWeek)->numLabel()->text(), "1");
    EXPECT_FALSE(bar(thisWeek)->numLabel()->isHidden()) << "the latest week with workouts stays selected";
    EXPECT_NEAR(bar(lastWeek)->barView()->frame().height(), 136, 0.01);
    EXPECT_EQ(bar(lastWeek)->numLabel()->text(), "3");
    // The number is filled in for each bar but shown just over the selected one.
    EXPECT_TRUE(bar(lastWeek)->numLabel()->isHidden());
    EXPECT_EQ(selectedCount(*chart), 1);
}

// ---- The weeks

TEST_F(TrainTimesChart, TheFirstBarIsTheFirstWeekThatStartsIn2018) {
    // 1 January 2018 was a Monday. Weeks from Monday therefore start with that day, while weeks
    // from Sunday start with 7 January, as the week around New Year began in 2017.
    for (auto [weekday, day] : {std::pair<int64_t, unsigned>{2, 1}, {1, 7}}) {
        auto chart = host(weekday);
        EXPECT_EQ(chart->dataSource().front().front()->date, berlin(1, day, 0, 0, 2018)) << weekday;
        EXPECT_EQ(chart->dataSource().size(), 7u);  // 2018 to 2024
        const auto& last = chart->dataSource().back().back();
        EXPECT_EQ(last->date, weekday == 2 ? berlin(3, 11) : berlin(3, 10));
        chart->removeFromSuperview();
    }
}

TEST_F(TrainTimesChart, AWeekBelongsToTheYearItStartsIn) {
    auto chart = host(7);
    // With Saturday first, the week of 29 December 2018 runs to 4 January 2019 and stays whole in
    // the 2018 section; 2019 opens with 5 January.
    EXPECT_EQ(chart->dataSource()[0].back()->date, berlin(12, 29, 0, 0, 2018));
    EXPECT_EQ(chart->dataSource()[1].front()->date, berlin(1, 5, 0, 0, 2019));
}

TEST_F(TrainTimesChart, RecordsCountInTheirLocalWeekAcrossClockChanges) {
    // The chart ends with the current week, so the clock moves to April before the chart is built;
    // otherwise the weeks after the spring change would not exist.
    clock().setWallMs(ms(berlin(4, 10, 12)));
    auto chart = host(2);
    // Sunday 23:59 and Monday 00:01; the weeks of the spring change (31 March) and of the autumn one
    // (29 October 2023), and the weeks after them.
    chart->workouts.accept({at(berlin(3, 17, 23, 59)), at(berlin(3, 18, 0, 1)),
                            at(testsupport::wallTime(2024, 3, 31, 12, 0, 0, 7200)), at(testsupport::wallTime(2024, 4, 2, 9, 0, 0, 7200)),
                            at(testsupport::wallTime(2023, 10, 29, 9, 0, 0, 3600)), at(testsupport::wallTime(2023, 10, 31, 9, 0, 0, 3600))});
    // Each start carries the offset valid on that day, in seconds: 7200 in summer, 3600 in winter.
    // The week of 23 October 2023 begins in summer time and lasts 169 hours, so a step of 168
    // hours would end on Sunday at 23:00 and miss the Monday start of the next one.
    for (auto [start, count] : std::vector<std::pair<platform::Date, int64_t>>{
             {berlin(3, 11), 1}, {berlin(3, 18), 1}, {berlin(3, 25), 1}, {testsupport::wallTime(2024, 4, 1, 0, 0, 0, 7200), 1},
             {testsupport::wallTime(2023, 10, 23, 0, 0, 0, 7200), 1}, {berlin(10, 30, 0, 0, 2023), 1}}) {
        auto path = weekOf(*chart, start);
        ASSERT_TRUE(path) << start.secondsSince1970;
        EXPECT_EQ(week(*chart, *path).times, count) << start.secondsSince1970;
    }
}

// ---- The selection

TEST_F(TrainTimesChart, TheLatestWeekWithWorkoutsIsSelectedAndTheNewestWeekScrolledIn) {
    auto chart = host();
    chart->workouts.accept({at(berlin(2, 20, 8)), at(berlin(2, 6, 8)), at(berlin(2, 7, 8))});
    // 20 February lies in the week of the 19th. The latest week goes by date and not by place in
    // the list: here its record comes first, in the right-to-left test it comes last.
    const auto latest = *weekOf(*chart, berlin(2, 19));
    EXPECT_EQ(chart->latestIndexPath(), latest);
    EXPECT_EQ(chart->currentSelectIndexPath(), latest);
    EXPECT_TRUE(week(*chart, latest).isSelected);
    // Right after the records arrive the list is still short of its end; the scroll is done once
    // 0.1 s has passed.
    EXPECT_LT(chart->listView()->contentOffset().x, maxOffset(*chart) - 1);
    advance(0.1);
    EXPECT_NEAR(chart->listView()->contentOffset().x, maxOffset(*chart), 0.5);
    keepPNG("report-weeks-selected-en");

    const auto older = *weekOf(*chart, berlin(2, 5));
    const auto empty = *weekOf(*chart, berlin(2, 26));
    chart->didSelectItemAtIndexPath(empty);
    // Checked after both taps: whatever the tap on the empty week did, a tap on the latest week
    // ends with that week selected.
    chart->didSelectItemAtIndexPath(latest);
    EXPECT_EQ(chart->currentSelectIndexPath(), latest);
    chart->didSelectItemAtIndexPath(older);
    EXPECT_EQ(chart->currentSelectIndexPath(), older);
    EXPECT_FALSE(week(*chart, latest).isSelected);
    EXPECT_EQ(selectedCount(*chart), 1);
    // The notification takes the selection back to the latest week with workouts and must clear
    // the older one, so the count stays at 1.
    platform::NotificationCenter::defaultCenter().post("ShowLatestWeekTrainTimes");
    EXPECT_EQ(chart->currentSelectIndexPath(), latest);
    EXPECT_TRUE(week(*chart, latest).isSelected);
    EXPECT_EQ(selectedCount(*chart), 1);
}

TEST_F(TrainTimesChart, ARecordInALaterYearScrollsToTheNewestWeekThatExists) {
    auto chart = host();
    // The clock stands in 2024, so the 2025 record adds an eighth section, index 7, that has no
    // weeks yet. It takes no inset and no header, and the scroll must aim at the last week of 2024
    // instead of a row that is not there.
    chart->workouts.accept({at(berlin(3, 5, 8)), at(berlin(2, 3, 8, 0, 2025))});
    ASSERT_EQ(chart->dataSource().size(), 8u);
    EXPECT_TRUE(chart->dataSource().back().empty());
    EXPECT_EQ(chart->insetForSectionAtIndex(7), platform::EdgeInsets{});
    EXPECT_EQ(chart->referenceSizeForHeaderInSection(7), platform::Size(0, 0));
    advance(0.1);
    EXPECT_NEAR(chart->listView()->contentOffset().x, maxOffset(*chart), 0.5);
}

TEST_F(TrainTimesChart, RightToLeftMirrorsTheWeeks) {
    setAppLanguage("ar");
    auto chart = host();
    chart->workouts.accept({at(berlin(3, 5, 8)), at(berlin(3, 12, 8))});
    advance(0.1);
    root()->layoutIfNeeded();
    keepPNG("report-weeks-selected-ar");
    const auto latest = *weekOf(*chart, berlin(3, 11));
    auto cell = chart->listView()->cellForItemAtIndexPath(latest);
    ASSERT_TRUE(cell);
    const auto frame = cell->convertRectToView(cell->bounds(), nullptr);
    // Converting to a null view gives window coordinates. The newest week, on the right in
    // English, must now lie in the left half of the 375 points.
    EXPECT_LT(frame.midX(), 375.0 / 2);
}

}  // namespace
