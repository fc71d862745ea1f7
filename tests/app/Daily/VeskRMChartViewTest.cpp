// The record chart card hosted as the records page hosts it: a 345 × 265 card 15 points from the screen's
// edge, fed points of one measure per training day; the bars taken by the driver's taps and drags.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Daily/Views/VeskRMChartView.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Calendar.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using platform::IndexPath;

// The day is written yyyyMMdd. The model is shared, so a test that keeps the pointer can change
// the value before the card gets it and read isSelect from it afterwards.
VeskChartRecordModelPtr point(const std::string& day, float value, int64_t type = 0) {
    auto p = std::make_shared<VeskChartRecordModel>();
    p->setXValue(day);
    p->setYValue(value);
    p->dataType = type;
    return p;
}

// The first value falls on 20240110 and the next ones on the days after it, so up to 22 values
// give real January days.
std::vector<VeskChartRecordModelPtr> values(const std::vector<float>& ys) {
    std::vector<VeskChartRecordModelPtr> points;
    for (size_t i = 0; i < ys.size(); ++i) points.push_back(point("202401" + std::to_string(10 + i), ys[i]));
    return points;
}

// One point every other day from the first day on, values between 40 and 99 and none of them 120.
std::vector<VeskChartRecordModelPtr> days(int count, const std::string& first = "20230101") {
    // With the default first day, index i is 1 January plus 2 × i days: index 5 is 2023-01-11 and
    // index 79 is 2023-06-08. Even 80 points stay in one year and so in one section.
    std::vector<VeskChartRecordModelPtr> points;
    auto date = *VeskDate::keyDateWithString(first, "yyyyMMdd");
    for (int i = 0; i < count; ++i) {
        // 37 and 60 share no factor, so the values jump about and repeat only after 60 points: 40,
        // 77, 54 and so on. None passes 99, which lets a test make a clear best day by setting one
        // point to 120.
        points.push_back(point(VeskDate::keyStringWithFormat(date, "yyyyMMdd"), 40 + static_cast<float>((i * 37) % 60)));
        date = *platform::Calendar::gregorian().dateByAdding(platform::CalendarUnitDay, 2, date);
    }
    return points;
}

// ---- The point and the axis

struct DayCase {
    std::string day;
    std::string xShow;
};
class ChartPointDay : public ::testing::TestWithParam<DayCase> {};

// The shown text is derived, while xValue must give back the string exactly as it was set, even
// when it is too short to hold a month and day.
TEST_P(ChartPointDay, ShowsMonthAndDayWithoutLeadingZeros) {
    VeskChartRecordModel p;
    p.setXValue(GetParam().day);
    EXPECT_EQ(p.xShow(), GetParam().xShow);
    EXPECT_EQ(p.xValue(), GetParam().day);
}

// 20240307 and 20241005 have a zero to drop in the month or the day. "2024" stops before the
// month, so both parts read as 0.
INSTANTIATE_TEST_SUITE_P(Days, ChartPointDay,
                         ::testing::Values(DayCase{"20240307", "3-7"}, DayCase{"20231231", "12-31"},
                                           DayCase{"20241005", "10-5"}, DayCase{"2024", "0-0"}));

// 2.5 giving 3 rules out rounding to the even neighbour, and -2.5 giving -3 rules out rounding
// halves upward. The rounding belongs to the shown number; yValue keeps the fraction.
TEST(ChartPoint, KeepsItsValueRoundedHalfAwayFromZero) {
    for (auto [value, shown] : {std::pair{2.5f, 3}, {2.49f, 2}, {-2.5f, -3}, {0.0f, 0}, {97.5f, 98}}) {
        VeskChartRecordModel p;
        p.setYValue(value);
        EXPECT_EQ(p.yShow(), shown) << value;
        EXPECT_EQ(p.yValue(), value);
    }
}

struct AxisCase {
    std::vector<float> values;
    float top;
    // The five axis texts from the bottom up, at quarters of the top.
    std::vector<std::string> texts;
    // Index of the best point, or -1 when there are no points.
    int64_t best;
};
class ChartAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(ChartAxis, RoundsTheTopUpWithHeadroomAndKeepsZero) {
    const auto axis = VeskRMChartView::axisFor(values(GetParam().values));
    EXPECT_EQ(axis.yMaxValue, GetParam().top);
    EXPECT_EQ(axis.yMinValue, 0);
    EXPECT_EQ(axis.yTickArr, GetParam().texts);
    EXPECT_EQ(axis.maxIndex, GetParam().best);
}

// The tops of the positive cases fit a quarter more than the best, then the next multiple of 5
// above that: 8 gives 10 and so 15, 80 gives 100 and so 105. Without a positive value the top is
// 100. Quarters are cut, not rounded: 15 gives 3.75, 7.5 and 11.25, shown as 3, 7 and 11. Of equal
// best values the last one counts, so the two 80s give index 2.
INSTANTIATE_TEST_SUITE_P(
    Values, ChartAxis,
    ::testing::Values(AxisCase{{}, 100, {"0", "25", "50", "75", "100"}, -1},
                      AxisCase{{0, 0, 0}, 100, {"0", "25", "50", "75", "100"}, 2},
                      AxisCase{{1}, 5, {"0", "1", "2", "3", "5"}, 0},
                      AxisCase{{8}, 15, {"0", "3", "7", "11", "15"}, 0},
                      AxisCase{{3, 10}, 15, {"0", "3", "7", "11", "15"}, 1},
                      AxisCase{{80}, 105, {"0", "26", "52", "78", "105"}, 0},
                      AxisCase{{100, 20}, 130, {"0", "32", "65", "97", "130"}, 0},
                      AxisCase{{60, 80, 80, 40}, 105, {"0", "26", "52", "78", "105"}, 2}));

// ---- The card on screen

class RecordChartCard : public VeskAppUiFixture {
protected:
    std::shared_ptr<VeskRMChartView> show(std::vector<VeskChartRecordModelPtr> points) {
        // Tests call this once per language, so the card of the previous round has to leave the
        // root before a new one is laid at the same place.
        if (card_) card_->removeFromSuperview();
        card_ = std::make_shared<VeskRMChartView>(platform::Rect(15, 120, 345, 265));
        root()->addSubview(card_);
        card_->setAllWork(std::move(points));
        settle();
        return card_;
    }
    // The rebuild's turn and the first scroll's animation.
    void settle() {
        drain();
        advance(1);
        // Work queued while the clock moved needs a turn of its own before a test looks at the
        // card.
        drain();
    }
    // Usable after settle() or drain(): until the main queue has run the card has no dataView, and
    // this would dereference null.
    WVNormalBarChatView& chart() { return *card_->dataView(); }
    platform::CollectionView& bars() { return *chart().collectionView(); }
    // Null when the bar is scrolled out of view, which the tests also use to check whether a bar
    // is on screen.
    std::shared_ptr<WVNormalBarChartCell> cell(const IndexPath& path) {
        return std::dynamic_pointer_cast<WVNormalBarChartCell>(bars().cellForItemAtIndexPath(path));
    }
    // Gives a view's bounds in the card's coordinates, so that edges can be compared with 0 and
    // with the card's width of 345.
    platform::Rect inCard(const platform::ViewPtr& view) { return view->convertRectToView(view->bounds(), card_.get()); }
    bool pillShown() { return !card_->searchBestControl()->isHidden(); }

    std::shared_ptr<VeskRMChartView> card_;
};

// This test builds the card by hand, because show() drains the queue and would skip the moment
// between setAllWork and the rebuild.
TEST_F(RecordChartCard, TheRebuildWaitsForTheMainQueueAndPlacesTheBarsByTheirLeadingEdge) {
    for (const std::string language : {"en", "ar"}) {
        setAppLanguage(language);
        card_ = std::make_shared<VeskRMChartView>(platform::Rect(15, 120, 345, 265));
        root()->addSubview(card_);
        card_->setAllWork(days(3));
        EXPECT_FALSE(card_->dataView()) << "the bars come one main-queue turn later";
        // The three values are 40, 77 and 54; 77 and a quarter is 96.25, which goes up to 100.
        EXPECT_EQ(card_->yTickArr().back(), "100") << "the axis comes at once";
        drain();
        ASSERT_TRUE(card_->dataView());
        const platform::Rect frame = card_->dataView()->frame();
        // The 47 points are 35 on the leading side, for the axis texts, and 12 on the trailing
        // side.
        EXPECT_EQ(frame.size, platform::Size(345 - 47, 160));
        EXPECT_EQ(frame.minY(), 65);
        // In Arabic the card is mirrored, so the leading gap is measured from the right edge of
        // the 345 points.
        EXPECT_EQ(language == "en" ? frame.minX() : 345 - frame.maxX(), 35) << language;
        card_->removeFromSuperview();
    }
}

TEST_F(RecordChartCard, OnePointIsBestNewestAndSelectedWithItsCallout) {
    for (const std::string language : {"en", "ar"}) {
        setAppLanguage(language);
        show({point("20240307", 80)});
        ASSERT_EQ(chart().datas().size(), 1u);
        auto bar = cell({0, 0});
        ASSERT_TRUE(bar);
        // A single point is both the best and the newest, so one bar carries both flags and the
        // callout takes the place of the plain value label.
        EXPECT_TRUE(bar->model()->isBest && bar->model()->isSelect);
        EXPECT_FALSE(bar->iconView()->isHidden());
        EXPECT_TRUE(bar->label()->isHidden());
        EXPECT_EQ(bar->bestLabel()->text(), language == "en" ? "BEST 1RM" : "أفضل 1RM");
        EXPECT_EQ(bar->valueLabel()->text(), "80");
        EXPECT_EQ(bar->unitLabel()->text(), VeskDataManager::currentWeightUnitStr());
        EXPECT_EQ(bar->indexLabel()->text(), "3-7");
        // The axis for 80 ends at 105 and a full bar is 140 high, so this bar is about 106.7 high.
        EXPECT_DOUBLE_EQ(bar->bottomViewHeight(), 80.0 / 105 * 140);
        EXPECT_FALSE(pillShown()) << "the best bar is in view";
        keepPNG("record-chart-one-day-" + language);
    }
}

TEST_F(RecordChartCard, WithoutPointsTheAxisRunsToAHundredAndNothingIsSelected) {
    for (const std::string language : {"en", "ar"}) {
        setAppLanguage(language);
        show({});
        EXPECT_EQ(card_->yTickArr(), (std::vector<std::string>{"0", "25", "50", "75", "100"}));
        EXPECT_EQ(chart().numberOfSections(), 0);
        // With nothing to select the path is absent, not {0, 0}, so it has to be tested before it
        // is dereferenced.
        EXPECT_FALSE(chart().currentSelect());
        EXPECT_FALSE(chart().fullBestCell());
        EXPECT_FALSE(pillShown());
        keepPNG("record-chart-empty-" + language);
    }
}

TEST_F(RecordChartCard, AnAxisValueWiderThanItsBoxStaysWholeOnOneLine) {
    show({point("20240101", 200000), point("20240102", 10)});
    // 200000 and a quarter is 250000, already a multiple of 5, so the top goes one step further.
    ASSERT_EQ(card_->yTickArr().back(), "250005");
    // The best bar is the first one, next to the axis, and its callout could put ink where the
    // pixels are probed below.
    ASSERT_TRUE(driver().tap(cell({0, 1}))) << "the best bar's callout goes";
    renderer().renderFrame();
    // The top text, centred on its box (card x 10 to 40) at card y 65.
    auto inkAt = [&](double x, double y) { return renderer().colorAtPoint({15 + x, 120 + y}).r < 128; };
    // Starts at the box's right edge, so a scan that finds no ink fails the check below.
    double left = 40;
    for (double x = 0; x < 40; x += 0.5) {
        // Three heights are probed because a single row can pass between the strokes of the
        // digits.
        if (inkAt(x, 65) || inkAt(x, 63) || inkAt(x, 67)) {
            left = x;
            break;
        }
    }
    EXPECT_LT(left, 10) << "the text spills out of its box on both sides";
    // Card y 80 is 15 below the centre of the top text, where a wrapped second line would show.
    for (double x = 10; x < 40; x += 0.5) EXPECT_FALSE(inkAt(x, 80)) << "no second line at x " << x;
}

TEST_F(RecordChartCard, YearsMakeSectionsInOrderWhateverTheLanguage) {
    for (const std::string language : {"en", "ar"}) {
        setAppLanguage(language);
        // The years arrive mixed and the two days of 2024 arrive newest first, so the order of
        // years and the order within a year can be told apart.
        show({point("20240110", 50), point("20230505", 60), point("20240102", 70), point("20231201", 40)});
        ASSERT_EQ(chart().datas().size(), 2u) << language;
        std::vector<std::string> order;
        for (const auto& year : chart().datas()) {
            for (const auto& p : year) order.push_back(p->xValue());
        }
        // The years are sorted, but within a year the points keep the order they were given in: 10
        // January stays before 2 January.
        EXPECT_EQ(order, (std::vector<std::string>{"20230505", "20231201", "20240110", "20240102"})) << language;
        auto header = bars().supplementaryViewForElementKind(platform::kCollectionElementKindSectionHeader, {0, 0});
        ASSERT_TRUE(header && !header->subviews().empty());
        EXPECT_EQ(std::dynamic_pointer_cast<platform::Label>(header->subviews().front())->text(), "2023");
    }
}

TEST_F(RecordChartCard, TappingAnOrdinaryBarShowsItsValueAndHidesTheCallout) {
    auto points = days(20);
    // Index 18 would be 46 by the formula; at 120 it becomes the best. It is set before show(),
    // because the axis and the best bar are worked out from the values handed over.
    points[18]->setYValue(120);
    show(points);
    ASSERT_TRUE(chart().currentSelect());
    EXPECT_EQ(*chart().currentSelect(), (IndexPath{0, 18})) << "the best bar and the newest fit on one screen";
    ASSERT_TRUE(cell({0, 18}) && !cell({0, 18})->iconView()->isHidden());

    ASSERT_TRUE(driver().tap(cell({0, 16})));
    auto tapped = cell({0, 16});
    EXPECT_EQ(tapped->bottomView()->backgroundColor(), colorWithHexString("#404ECA"));
    EXPECT_FALSE(tapped->label()->isHidden());
    EXPECT_EQ(tapped->label()->text(), std::to_string(points[16]->yShow()));
    EXPECT_TRUE(cell({0, 18})->iconView()->isHidden());
    // The neighbour was neither tapped nor selected before, so it shows the colour of a bar at
    // rest.
    EXPECT_EQ(cell({0, 17})->bottomView()->backgroundColor(), colorWithHexString("#354AD8").withAlphaComponent(0.6));
    // The selection is kept in the point models too, and moving it must clear the old one.
    EXPECT_TRUE(points[16]->isSelect);
    EXPECT_FALSE(points[18]->isSelect);

    // A second tap on the selected bar must not switch it off.
    ASSERT_TRUE(driver().tap(cell({0, 16})));
    EXPECT_EQ(*chart().currentSelect(), (IndexPath{0, 16}));
    EXPECT_TRUE(points[16]->isSelect);
    EXPECT_FALSE(cell({0, 16})->label()->isHidden());
}

TEST_F(RecordChartCard, AZeroBarIsFlatAndALargeValueReadsInThousands) {
    show({point("20240101", 0), point("20240102", 12345), point("20240103", 20000)});
    EXPECT_DOUBLE_EQ(cell({0, 0})->bottomViewHeight(), 0);
    // 20000 is the best and newest and is selected at first, so the middle bar has to be tapped
    // before its own label shows.
    ASSERT_TRUE(driver().tap(cell({0, 1})));
    auto large = cell({0, 1});
    EXPECT_EQ(large->label()->text(), "12.3K");
    EXPECT_LE(large->label()->font()->pointSize(), 13);
    // The axis runs to 25005: 20000 and a quarter is 25000, and the top lies above it. The bar is
    // then about 69 high.
    EXPECT_DOUBLE_EQ(WVNormalBarChartCell::barHeight(12345, 0, 25005), 12345.0 / 25005 * 140);
}

TEST_F(RecordChartCard, ABestDayLongBeforeTheNewestWaitsBehindThePill) {
    auto points = days(80);
    points[5]->setYValue(120);
    show(points);
    const IndexPath newest{0, 79};
    const IndexPath best{0, 5};
    // The best and the newest bar are too far apart for one screen, so the newest is selected and
    // the pill leads to the best.
    EXPECT_EQ(chart().currentSelect(), newest);
    ASSERT_TRUE(cell(newest)) << "the newest bar is in view";
    EXPECT_FALSE(cell(best));
    auto value = cell(newest)->label();
    EXPECT_FALSE(value->isHidden());
    // Converted to the strip's own coordinates, so that it can be held against the strip's bounds.
    const platform::Rect shown = value->convertRectToView(value->bounds(), &bars());
    EXPECT_LE(shown.maxX(), bars().bounds().maxX()) << "the newest bar's value is not cut by the strip";
    EXPECT_TRUE(pillShown());
    card_->layoutIfNeeded();
    // An arrow is taken away by giving it no width, so the layout has to be up to date before its
    // frame is read.
    EXPECT_EQ(card_->arrow_prev()->frame().width(), 10) << "the best day lies toward the older bars";
    EXPECT_EQ(card_->arrow_next()->frame().width(), 0);
    EXPECT_EQ(card_->contentLabel()->text(), "🏅Best:120.0 " + VeskDataManager::currentWeightUnitStr());
    EXPECT_EQ(card_->dateLabel()->text(), "2023-01-11");
    keepPNG("record-chart-pill-en");

    ASSERT_TRUE(driver().tap(card_->searchBestControl()));
    advance(1);
    ASSERT_TRUE(cell(best));
    EXPECT_EQ(chart().currentSelect(), best);
    EXPECT_FALSE(cell(best)->iconView()->isHidden());
    // The bars begin 35 + 5 points from the card's left edge. The strip is 288 wide, so its centre
    // lies at 184.
    EXPECT_NEAR(inCard(cell(best)).center().x, 35 + 5 + bars().frame().width() / 2, 0.5) << "centred";
    EXPECT_FALSE(pillShown());
}

TEST_F(RecordChartCard, ThePillPointsTowardTheNewerBarsWhenTheBestIsAfterThem) {
    for (const std::string language : {"en", "ar"}) {
        setAppLanguage(language);
        auto points = days(80);
        points[79]->setYValue(120);
        show(points);
        EXPECT_FALSE(pillShown());
        const platform::Rect strip = bars().convertRectToView(bars().bounds(), nullptr);
        // The finger moves the way the content moves: to the right in English to bring in older
        // bars from the left, and the other way in the mirrored Arabic strip.
        const double toOlder = language == "en" ? 250 : -250;
        // One drag of 250 is shorter than the strip's 288 points; four of them, each left to come
        // to rest, carry the newest bar out of view.
        for (int i = 0; i < 4; ++i) {
            driver().drag(strip.center(), {strip.center().x + toOlder, strip.center().y}, 0.5);
            advance(3);
        }
        ASSERT_FALSE(cell({0, 79}));
        EXPECT_TRUE(pillShown()) << language;
        card_->layoutIfNeeded();
        EXPECT_EQ(card_->arrow_prev()->frame().width(), 0);
        EXPECT_EQ(card_->arrow_next()->frame().width(), 10);
        const platform::Rect next = inCard(card_->arrow_next());
        const platform::Rect pill = inCard(card_->searchBestControl());
        // The gap between the arrow and the pill's trailing edge, which is the left edge in
        // Arabic.
        EXPECT_NEAR(language == "en" ? pill.maxX() - next.maxX() : next.minX() - pill.minX(), 12.5, 0.01) << language;
    }
}

// ---- The callout at the edges of the strip

struct EdgeCase {
    std::string language;
    bool trailing;  // the best bar at the strip's trailing end, else at its leading end
};
// The parameter comes in through WithParamInterface because the card fixture is already a gtest
// fixture; TestWithParam would bring in ::testing::Test a second time.
class RecordChartCallout : public RecordChartCard, public ::testing::WithParamInterface<EdgeCase> {
protected:
    // Scrolls so that the best bar stands `inside` points within the strip's edge (negative: past it).
    void placeBest(double inside) {
        const IndexPath best = *chart().bestIndexPath();
        const auto layout = bars().collectionViewLayout();
        // The frame comes from the layout and not from the cell, because the bar may be off screen
        // and have no cell.
        const platform::Rect f = layout->layoutAttributesForItemAtIndexPath(best)->frame;
        const double width = bars().bounds().width();
        // Counted from the leading end. Trailing with inside 0 and a bar ending at 320 in a 288
        // wide strip gives 32, so the bar ends where the strip does. Leading with -18 starts the
        // strip 18 past the bar's edge, leaving 2 of its 20 points in view.
        const double leading = GetParam().trailing ? f.maxX() + inside - width : f.minX() - inside;
        const double content = layout->collectionViewContentSize().width;
        // The layout's frames count from the leading end, but the offset counts from the left. In
        // Arabic it is therefore mirrored: a content of 600 with leading 32 and width 288 gives
        // 280.
        bars().setContentOffset({GetParam().language == "ar" ? content - leading - width : leading, 0});
        bars().layoutIfNeeded();
    }
};

TEST_P(RecordChartCallout, StaysOnTheCardAndIsCopiedOutsideTheStrip) {
    setAppLanguage(GetParam().language);
    // The best bar sits in the middle of 30, so there are bars on both sides to scroll past and it
    // can reach either edge.
    auto points = days(30);
    points[15]->setYValue(120);
    show(points);
    card_->gotoBestRecord();
    advance(1);
    ASSERT_TRUE(points[15]->isSelect);
    // How far the callout reaches past the 20 wide bar on one side when it is centred on it.
    const double overhang = (chart().bestViewWidth() - 20) / 2;
    const bool rtl = GetParam().language == "ar";
    // Trailing: 12 + 5 points of card beside the strip; leading: 35 + 5 less the 18 of the bar past the edge.
    const double room = GetParam().trailing ? 17 : 22;
    // With more room than overhang the callout would need no shift, and the checks below would
    // prove nothing.
    ASSERT_GT(overhang, room);

    placeBest(GetParam().trailing ? 0 : -18);
    auto best = cell({0, 15});
    ASSERT_TRUE(best);
    const double inward = GetParam().trailing == rtl ? 1 : -1;  // the sign of a move away from the edge
    // The callout moves inward by what does not fit. One 100 wide has an overhang of 40, and with
    // 17 of room it moves 23.
    EXPECT_NEAR(best->bestViewCenterX(), inward * (overhang - room), 1e-9);
    // The indicator moves back by the same amount inside the callout and so keeps pointing at the
    // bar.
    EXPECT_NEAR(best->indicatorCenterX(), -best->bestViewCenterX(), 1e-9);
    best->layoutIfNeeded();
    const platform::Rect callout = inCard(best->iconView());
    // Trailing in Arabic and leading in English are both the left edge; the other two cases are
    // the right edge.
    EXPECT_NEAR(GetParam().trailing == rtl ? callout.minX() : 345 - callout.maxX(), 0, 1e-6) << "at the card's edge";

    auto overlay = chart().fullBestCell();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->isHidden());
    // The copy lies over the strip, so it has to let touches through to the bars.
    EXPECT_FALSE(overlay->isUserInteractionEnabled());
    // The copy shows the callout alone; the bar itself stays with the cell in the strip.
    EXPECT_TRUE(overlay->bottomView()->isHidden() && overlay->arrowImv()->isHidden());
    overlay->layoutIfNeeded();
    const platform::Rect copy = inCard(overlay->iconView());
    EXPECT_NEAR(copy.minX(), callout.minX(), 1e-6);
    EXPECT_NEAR(copy.width(), callout.width(), 1e-6);
    keepPNG(std::string("record-chart-callout-") + (GetParam().trailing ? "trailing-" : "leading-") +
            GetParam().language);

    // The bar is 20 wide, so at 21 past the edge no part of it is left in view.
    placeBest(-21);
    EXPECT_TRUE(overlay->isHidden()) << "the bar left the strip by more than its width";
}

INSTANTIATE_TEST_SUITE_P(Edges, RecordChartCallout,
                         ::testing::Values(EdgeCase{"en", true}, EdgeCase{"en", false}, EdgeCase{"ar", true},
                                           EdgeCase{"ar", false}),
                         [](const auto& info) {
                             // Gives names such as enTrailing; gtest accepts letters, digits and
                             // underscores here.
                             return info.param.language + (info.param.trailing ? "Trailing" : "Leading");
                         });

}  // namespace
