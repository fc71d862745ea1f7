// The yearly body-weight chart: the day tables of the years, the value axis by the weights of the year, the
// curve's control points and the fill outline, the placement of the offset and of the selection, taps, and
// paging to the neighbouring years; a picture in English and Arabic.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Daily/VeskChartAlertManager.h"
#include "app/Daily/Views/VeskChartView.h"
#include "app/Tool/VeskDate.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "tests/app/Daily/VeskReportFixture.h"

namespace {

using DM = VeskDataManager;

// One row of the table: a year and the number of days its tables must hold.
struct YearCase {
    int64_t year;
    size_t days;
};

class VeskChartYearTables : public ::testing::TestWithParam<YearCase> {};

// tick holds the day of the month as two digits and IDArray the day as yyyyMMdd, so 2024 runs from
// 20240101 to 20241231. The sizes follow the leap-year rule: 1900 divides by 100 but not by 400
// and has 365 days, 2000 divides by 400 and has 366.
TEST_P(VeskChartYearTables, HoldEveryDayOfTheYearOnce) {
    auto& manager = VeskChartAlertManager::shareInstance();
    auto table = manager.getYearTick(GetParam().year);
    ASSERT_EQ(table->tick.size(), GetParam().days);
    ASSERT_EQ(table->IDArray.size(), GetParam().days);
    EXPECT_EQ(table->tick.front(), "01");
    EXPECT_EQ(table->tick.back(), "31");
    EXPECT_EQ(table->IDArray.front(), platform::format("%ld0101", {GetParam().year}));
    EXPECT_EQ(table->IDArray.back(), platform::format("%ld1231", {GetParam().year}));
    // A second call must hand back the same object: the table of a year is shared between its
    // callers, so a change made through one pointer shows through the other.
    EXPECT_EQ(manager.getYearTick(GetParam().year).get(), table.get());
}

INSTANTIATE_TEST_SUITE_P(Years, VeskChartYearTables,
                         ::testing::Values(YearCase{2023, 365}, YearCase{2024, 366}, YearCase{2000, 366},
                                           YearCase{1900, 365}));

// No first of January can be made for year -3. The result must still be a table that can be
// dereferenced, with no days in it.
TEST(VeskChartYearTable, AYearWithoutAFirstOfJanuaryIsEmpty) {
    EXPECT_TRUE(VeskChartAlertManager::shareInstance().getYearTick(-3)->IDArray.empty());
}

class VeskWeightChart : public VeskReportFixture {
protected:
    // A chart of the board's size for 2024, loaded and laid out (the re-selection after half a second too).
    std::shared_ptr<VeskChartView> chart(int64_t year = 2024, std::optional<platform::Date> show = std::nullopt) {
        auto view = std::make_shared<VeskChartView>(platform::Rect{18, 130, 339 - 36, 160});
        view->setUp();
        // year and showDate go in before generateData starts the load, and the queue is drained
        // before the layout so that the loaded weights are there. The 0.6 s outlast the
        // half-second delay; a shorter wait would leave selectIndex and the bubble unsettled.
        view->year = year;
        view->showDate = show;
        root()->addSubview(view);
        view->generateData();
        drain();
        window()->layoutIfNeeded();
        advance(0.6);
        return view;
    }
    // Weights are saved in pounds whatever unit is shown, so a kilogram case multiplies by kLb
    // first. Four decimals keep 70 kg (154.3236 lb) exact enough for labels with one decimal.
    static void weigh(double pounds, unsigned month, unsigned day, int year = 2024) {
        DM::saveWeight(platform::format("%.4f", {pounds}), berlin(month, day, 9, 0, year));
    }
    // Counts from zero: 1 January is 0, 1 March 2024 is 31 + 29 = 60 and 13 March is 72.
    static int64_t dayIndex(unsigned month, unsigned day) {
        return VeskDate::getDaysSinceDate(berlin(month, day, 12), berlin(1, 1));
    }
};

struct WeightAxisCase {
    const char* name;
    // 1 shows kilograms, 0 pounds.
    int64_t unit;
    std::vector<double> pounds;
    // From the lowest label to the highest.
    std::vector<std::string> labels;
    size_t dots;
    // Whether fillPath returns a path. One weight gives a dot but no area to fill.
    bool fill;
};

class VeskWeightChartAxes : public VeskWeightChart, public ::testing::WithParamInterface<WeightAxisCase> {};

TEST_P(VeskWeightChartAxes, FollowTheYearsWeights) {
    // The unit is set before the chart loads, because yTickArr holds finished strings in that
    // unit.
    DM::setUserWeightUnit(GetParam().unit);
    unsigned day = 1;
    // Successive days from 1 February, so two equal weights give two dots instead of falling on
    // one day.
    for (double pounds : GetParam().pounds) weigh(pounds, 2, day++);
    auto view = chart();
    EXPECT_EQ(view->yTickArr(), GetParam().labels);
    const auto points = view->dataView()->points();
    EXPECT_EQ(points.size(), GetParam().dots);
    EXPECT_EQ(view->dataView()->fillPath(points).has_value(), GetParam().fill);
    EXPECT_EQ(view->coverView()->bubbleRect().has_value(), GetParam().dots > 0);
}

constexpr double kLb = 2.20462262185;

INSTANTIATE_TEST_SUITE_P(
    Weights, VeskWeightChartAxes,
    ::testing::Values(
        WeightAxisCase{"None", 1, {}, {"-1.0", "-0.6", "-0.2", "0.2", "0.6", "1.0"}, 0, false},
        WeightAxisCase{"OneWeight", 1, {70 * kLb}, {"69.0", "69.4", "69.8", "70.2", "70.6", "71.0"}, 1, false},
        WeightAxisCase{
            "TwoEqualWeights", 1, {70 * kLb, 70 * kLb}, {"69.0", "69.4", "69.8", "70.2", "70.6", "71.0"}, 2, true},
        WeightAxisCase{"SixtyAndNinety", 0, {60, 90}, {"60.0", "68.0", "76.0", "84.0", "92.0", "100.0"}, 2, true},
        WeightAxisCase{"PoundsShownInKilograms", 1, {165}, {"73.8", "74.2", "74.6", "75.0", "75.4", "75.8"}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The segment runs from the second point to the third; the outer two shape its ends. By hand: the
// three distances are 10, 14.142 and 10, so the line between the midpoints (5, 0) and (15, 5) is
// split at 10 / 24.142 = 0.414, at (9.142, 2.071). From (10, 0), 0.6 of the way from there to (15,
// 5) gives x = 10 + 0.6 * 5.858 = 13.515 and y = 0.6 * 2.929 = 1.757. c2 mirrors c1 about (15, 5).
TEST(VeskChartCurve, ControlPointsOfFourPoints) {
    platform::Path path;
    path.moveTo({10, 0});
    auto [c1, c2] = VeskChartDataView::getControlPoint({0, 0}, {10, 0}, {20, 10}, {30, 10}, path);
    EXPECT_NEAR(c1.x, 13.515, 1e-3);
    EXPECT_NEAR(c1.y, 1.757, 1e-3);
    EXPECT_NEAR(c2.x, 16.485, 1e-3);
    EXPECT_NEAR(c2.y, 8.243, 1e-3);
}

TEST_F(VeskWeightChart, TwoPointsFillAThinPolygonDownToTheLowestValue) {
    weigh(150, 1, 1);
    weigh(160, 1, 2);
    auto view = chart();
    const auto points = view->dataView()->points();
    ASSERT_EQ(points.size(), 2u);
    const double base = view->dataView()->bounds().height() - 30;
    EXPECT_DOUBLE_EQ(points[0].x, 45);
    EXPECT_DOUBLE_EQ(points[1].x, 55);
    EXPECT_NEAR(points[0].y, base, 0.01);
    const auto bounds = view->dataView()->fillPath(points)->bounds();
    EXPECT_NEAR(bounds.minX(), 43, 0.01);
    EXPECT_NEAR(bounds.maxX(), 57, 0.01);
    EXPECT_NEAR(bounds.maxY(), base, 0.01);
    renderer().invalidateAll();
    renderer().renderFrame();  // drawing lays the fill
    ASSERT_TRUE(view->dataView()->colorLayer());
    EXPECT_FALSE(view->dataView()->colorLayer()->isHidden());
}

// The offset centres 10 * 60 + 40 = 640, while the dot of 1 March is at 645, so the day comes near
// the middle and not exactly on it. 10 February is saved last, yet the selection goes by date, to
// index 72 for 13 March.
TEST_F(VeskWeightChart, TheShowDayComesNearTheMiddleAndTheSelectionMovesToTheLastWeighedDay) {
    weigh(150, 3, 1);
    weigh(152, 3, 13);
    weigh(151, 2, 10);
    auto view = chart(2024, berlin(3, 1, 12));
    const double width = view->scrollView()->bounds().width();
    EXPECT_NEAR(view->scrollView()->contentOffset().x, 10.0 * dayIndex(3, 1) + 40 - width / 2, 0.01);
    EXPECT_EQ(view->maxWidth(), 366 * 10 + 90);
    EXPECT_EQ(view->coverView()->selectIndex, dayIndex(3, 13));
    // The ends hold the offset inside the canvas.
    auto first = chart(2024, berlin(1, 1, 12));
    // Unclamped, index 0 would ask for 40 - width / 2, which is negative for a viewport wider than
    // 80.
    EXPECT_EQ(first->scrollView()->contentOffset().x, 0);
    auto last = chart(2024, berlin(12, 31, 12));
    // Index 365 would ask for 3690 - width / 2, more than the largest offset 3750 - width once the
    // viewport is wider than 120.
    EXPECT_NEAR(last->scrollView()->contentOffset().x, last->maxWidth() - width, 0.01);
}

TEST_F(VeskWeightChart, ATapSelectsTheNearestDayHalvesAwayFromZero) {
    weigh(150, 1, 5);
    weigh(152, 1, 6);
    auto view = chart();
    view->tapResponse(45 + 10 * 4 + 5);  // halfway between the 5th and the 6th
    // (90 - 45) / 10 is 4.5 and rounds up to index 5, which is 6 January.
    EXPECT_EQ(view->coverView()->selectIndex, 5);
    // weighStr is text in the unit shown, here kilograms: 152 lb are 68.9.
    EXPECT_EQ(platform::format("%0.1f", {platform::Value(view->coverView()->weighStr).doubleValue()}), "68.9");
    view->tapResponse(45 + 10 * 20);
    // Index 20 is 21 January, a day without a weight: the selection is dropped instead of moving
    // to a neighbour.
    EXPECT_EQ(view->coverView()->selectIndex, -1);
    EXPECT_FALSE(view->coverView()->bubbleRect());
}

TEST_F(VeskWeightChart, PullingPastAnEndPagesToTheNeighbouringYear) {
    weigh(150, 6, 1, 2023);
    auto view = chart();
    // This one reference is used through both page turns, so the test relies on the view keeping
    // its scroll view.
    auto& scroll = *view->scrollView();
    // A short fast pull past the start, let go while the content is out by more than 40 points: the previous
    // year comes in scrolled to its end, and stays there once the bounce has had its time.
    scroll.setContentOffset({0, 0});
    const double y = view->frame().midY();
    driver().drag({60, y}, {330, y}, 0.1);
    advance(1);
    EXPECT_EQ(view->year, 2023);
    // maxWidth is read after the turn: 2023 is 365 * 10 + 90 = 3740 wide, ten points less than
    // 2024.
    EXPECT_NEAR(scroll.contentOffset().x, view->maxWidth() - scroll.bounds().width(), 0.01);
    EXPECT_EQ(view->dataArr().size(), 1u);
    // The content already stands at the end of 2023, so a drag to the left goes straight past it.
    driver().drag({300, y}, {30, y}, 0.1);
    advance(1);
    EXPECT_EQ(view->year, 2024);
    // Today (13 March) is in view again.
    EXPECT_NEAR(scroll.contentOffset().x, 10.0 * dayIndex(3, 13) + 40 - scroll.bounds().width() / 2, 0.01);
    // A pull that stays within 40 points springs back and keeps the year.
    scroll.setContentOffset({0, 0});
    driver().drag({60, y}, {80, y}, 0.3);
    advance(1);
    EXPECT_EQ(view->year, 2024);
    EXPECT_NEAR(scroll.contentOffset().x, 0, 0.01);
}

TEST_F(VeskWeightChart, TheCanvasIsDrawnOnlyAroundTheDaysInView) {
    for (int day = 1; day <= 28; ++day) weigh(150 + day % 5, 3, day);
    auto view = chart(2024, berlin(3, 10, 12));
    renderer().renderFrame();
    const auto& scroll = *view->scrollView();
    const platform::Rect visible = scroll.bounds();
    for (const auto& canvas : std::vector<platform::VisiblePartDrawingView*>{view->dataView().get(),
                                                                             view->dataView()->dateView().get()}) {
        const auto drawn = canvas->drawnPart();
        EXPECT_LE(drawn.minX(), visible.minX());
        EXPECT_GE(drawn.maxX(), visible.maxX());
        // Three viewport widths leave room to scroll between redraws, while the year's 3750 points
        // are not drawn whole.
        EXPECT_LE(drawn.width(), 3 * visible.width());
    }
    // The fill covers the drawn part of the canvas only, and its mask lies in the canvas's coordinates.
    const auto fill = view->dataView()->colorLayer()->frame();
    EXPECT_EQ(fill.minX(), view->dataView()->drawnPart().minX());
    // A mask counted from the layer's own zero would lie off by the left edge of the drawn part.
    EXPECT_EQ(view->dataView()->fillMask()->bounds().minX(), fill.minX());
}

TEST_F(VeskWeightChart, TheCurrentMonthsNameStaysAtTheLeftWhileItsDaysScrollBy) {
    auto view = chart();
    window()->layoutIfNeeded();
    renderer().invalidateAll();
    renderer().renderFrame();  // draws the canvas and with it the month positions
    drain();
    const auto& months = *view->coverView()->displayMonthDic;
    ASSERT_EQ(months.size(), 12u);
    const auto march = months.find("March");
    ASSERT_NE(march, months.end());
    // Both offsets lie inside March, which is 31 * 10 = 310 points long, so its label must stay at
    // 10 for both. Setting contentOffsetX on the cover view stands in for scrolling.
    for (double x : {march->second[0] + 20, march->second[0] + 100}) {
        view->coverView()->contentOffsetX = x;
        EXPECT_DOUBLE_EQ(*view->coverView()->monthLabelX("March", march->second), 10);
    }
}

class VeskWeightChartPictures : public VeskWeightChart, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskWeightChartPictures, OfASampleYear) {
    setAppLanguage(GetParam());
    // Using 28 days a month keeps every date valid in February. The weights fall by 0.15 a day
    // with a weekly ripple: i = 0 is 170 on 1 January, i = 69 is 162.05 on 14 March.
    for (int i = 0; i < 70; ++i) weigh(170 - i * 0.15 + (i % 7) * 0.4, 1 + i / 28, 1 + i % 28);
    chart();
    keepPNG(std::string("weight-chart-") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, VeskWeightChartPictures, ::testing::Values("en", "ar"));

}  // namespace
