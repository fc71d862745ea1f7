// The scrolling ruler, flat and upright, headless on the manual clock: where it starts, what it reports,
// its labels, where a released drag settles, and that only the ticks in view exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/Guide/View/RulerView.h"
#include "app/Tool/VeskTextMeasure.h"
#include "tests/support/UiDriverFixture.h"

namespace {

class RecordingRulerDelegate : public RulerViewDelegate {
public:
    void rulerSelectValue(int64_t value, double indicatorPos) override {
        values.push_back(value);
        positions.push_back(indicatorPos);
    }
    std::vector<int64_t> values;
    std::vector<double> positions;
};

RulerConfig flatConfig(int64_t min, int64_t max, double start) {
    RulerConfig c = RulerConfig::defaultConfig();
    c.scaleWidth = 2;
    c.distanceBetweenScale = 6;
    c.min = min;
    c.max = max;
    c.defaultNumber = start;
    c.isDecimal = true;
    return c;
}

class RulerTest : public testsupport::UiDriverFixture {
protected:
    void TearDown() override {
        ruler_.reset();
        testsupport::UiDriverFixture::TearDown();
    }
    void show(const RulerConfig& config, platform::Rect frame = {0, 100, 375, 80}) {
        ruler_ = RulerView::make(frame);
        *ruler_->rulerConfig = config;
        ruler_->setDelegate(delegate_);
        root()->addSubview(ruler_);
        root()->layoutIfNeeded();
        drain();
    }
    platform::CollectionView& list() const { return *ruler_->rulerCollectionView(); }
    // The centre of a tick in the ruler's coordinates.
    double tickCentreX(int64_t index) const {
        return ruler_->rulerLayout()->frameOfItem(index).midX() - list().contentOffset().x;
    }

    std::shared_ptr<RecordingRulerDelegate> delegate_ = std::make_shared<RecordingRulerDelegate>();
    std::shared_ptr<RulerView> ruler_;
};

struct StartCase {
    const char* name;
    int64_t min, max;
    double start;
    int64_t index;  // the tick under the indicator
    int64_t reported;
};

class RulerStart : public RulerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RulerStart, AFlatRulerStartsWithTheDefaultTickUnderTheIndicator) {
    const StartCase c = GetParam();
    show(flatConfig(c.min, c.max, c.start));
    ASSERT_FALSE(delegate_->values.empty());
    EXPECT_EQ(delegate_->values.back(), c.reported);
    EXPECT_EQ(ruler_->selectIndex(), c.index);
    EXPECT_DOUBLE_EQ(tickCentreX(c.index), ruler_->indicatorView()->center().x) << "lined up with the indicator";
    EXPECT_NEAR(ruler_->indicatorView()->center().x, 375.0 / 2, 0.5);
    EXPECT_DOUBLE_EQ(delegate_->positions.back(), ruler_->indicatorView()->frame().maxX());
}

INSTANTIATE_TEST_SUITE_P(Records, RulerStart,
                         ::testing::Values(StartCase{"Inside", 300, 2500, 750, 450, 750},
                                           StartCase{"PastTheEnd", 300, 2500, 2600, 2200, 2500},
                                           StartCase{"BeforeTheStart", 610, 5500, 12, 0, 610}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulerTest, ARecordWithoutARangeBuildsNoTicksAndReportsNothing) {
    for (auto [min, max] : {std::pair<int64_t, int64_t>{500, 500}, {0, 0}, {900, 300}}) {
        show(flatConfig(min, max, 500));
        EXPECT_TRUE(ruler_->indexArray().empty());
        EXPECT_EQ(list().numberOfItemsInSection(0), 0);
        ruler_->removeFromSuperview();
    }
    EXPECT_TRUE(delegate_->values.empty());
}

TEST_F(RulerTest, AnUprightReversedRulerMovesItsIndicatorFromAQuarterToThreeQuarters) {
    RulerConfig c = flatConfig(1000, 2500, 2500);
    c.numberDirection = 2;
    c.reverse = true;
    c.pointSize = {1, 200};
    const double h = 443;
    show(c, {0, 50, 92, h});
    EXPECT_EQ(ruler_->indexArray().front().value, 2500) << "the largest value first, at the top";
    EXPECT_EQ(delegate_->values.back(), 2500);
    EXPECT_DOUBLE_EQ(ruler_->indicatorView()->center().y, h / 4 + 1);
    const double length = 1501 * 8 - 6 - h / 2;
    list().setContentOffset({0, length - h / 4});
    EXPECT_EQ(delegate_->values.back(), 1000);
    EXPECT_DOUBLE_EQ(ruler_->indicatorView()->center().y, 3 * h / 4 - 1);
    EXPECT_DOUBLE_EQ(delegate_->positions.back(), ruler_->indicatorView()->frame().maxY());
    // A release settles on a whole position.
    const double u = length / 1500;
    const auto target = ruler_->rulerLayout()->targetContentOffsetForProposedContentOffset({0, 10 * u + 0.4 * u - h / 4}, {});
    EXPECT_NEAR(target.y, 10 * u - h / 4, 1e-9);
}

TEST_F(RulerTest, AReleaseHalfwayBetweenTwoTicksSettlesOnTheFirst) {
    show(flatConfig(300, 2500, 750));
    // Ticks 100 and 101 have their centres at 801 and 809; the proposed centre is 805.
    const auto target = ruler_->rulerLayout()->targetContentOffsetForProposedContentOffset({805 - 187.5, 0}, {});
    EXPECT_DOUBLE_EQ(target.x, 801 - 187.5);
    const auto nearer = ruler_->rulerLayout()->targetContentOffsetForProposedContentOffset({806 - 187.5, 0}, {});
    EXPECT_DOUBLE_EQ(nearer.x, 809 - 187.5);
}

struct LabelCase {
    int64_t radix;
    int64_t value;
    bool isLong;
    const char* label;
};

class RulerLabels : public RulerTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(RulerLabels, LongTicksCarryTheValueOverThePeriod) {
    const LabelCase c = GetParam();
    RulerConfig config = flatConfig(0, 2500, 0);
    config.rulerRadixType = c.radix;
    auto cell = std::make_shared<RulerCollectionViewCell>();
    cell->rulerConfig = std::make_shared<RulerConfig>(config);
    cell->index_value = c.value;
    cell->configure();
    EXPECT_EQ(cell->textLayer()->string(), c.label);
    EXPECT_DOUBLE_EQ(cell->ruleImageView()->frame().height(), c.isLong ? config.longScaleLength : config.shortScaleLength);
}

INSTANTIATE_TEST_SUITE_P(Periods, RulerLabels,
                         ::testing::Values(LabelCase{0, 1750, true, "175"}, LabelCase{0, 1751, false, ""},
                                           LabelCase{1, 60, true, "5"}, LabelCase{1, 61, false, ""}));

TEST_F(RulerTest, LabelBoxesAreSizedForAsManyNinesAsTheLargestValueHasDigits) {
    RulerConfig config = flatConfig(610, 5500, 0);
    config.isDecimal = false;
    auto cell = std::make_shared<RulerCollectionViewCell>();
    cell->rulerConfig = std::make_shared<RulerConfig>(config);
    cell->index_value = 610;
    cell->configure();
    EXPECT_EQ(cell->textLayer()->string(), "610");
    const double width = textAutoWidthWithHeight("9999", std::numeric_limits<double>::max(), config.numberFont) + 1;
    EXPECT_DOUBLE_EQ(cell->textLayer()->frame().width(), width);
    EXPECT_DOUBLE_EQ(cell->textLayer()->frame().minY(), config.longScaleStart + config.longScaleLength +
                                                             config.distanceFromScaleToNumber)
        << "below the tick";
}

TEST_F(RulerTest, OnlyTheTicksInViewExistAsCells) {
    show(flatConfig(610, 5500, 610));
    ASSERT_EQ(ruler_->indexArray().size(), 4891u);
    size_t most = 0;
    const double end = list().contentSize().width;
    for (double x = -187.5; x <= end; x += 97) {
        list().setContentOffset({x, 0});
        list().layoutIfNeeded();
        most = std::max(most, list().visibleCells().size());
    }
    list().setContentOffset({end - 187.5, 0});
    EXPECT_GT(most, 40u);
    EXPECT_LE(most, 375 / 8 + 3u);
    EXPECT_EQ(delegate_->values.back(), 5500) << "reported up to the end";
}

}  // namespace
