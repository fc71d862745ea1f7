// The result page's parts on a 375-point screen: the chart's geometry and animation, the summary rows'
// fitting, the greeting's font and alignment, and the start button's guard.
#include <gtest/gtest.h>

#include "app/Guide/View/VeskGuideChartView.h"
#include "app/Guide/View/VeskGuideResultDateCell.h"
#include "app/Guide/View/VeskGuideResultView.h"
#include "app/Tool/VeskFont.h"
#include "app/data/VeskDataManager.h"
#include "platform/services/Analytics.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

// Puts the guide's result page on a stage and checks it through its accessors, its static helpers
// and taps on the start button. Google Test makes a new fixture object for each test, so the
// listener that showResult() sets as the page's delegate begins with no starts counted. Tests move
// time with advance(), which lets them look at the animation and at the tap guard on both sides of
// their limits. The static helpers for geometry, font and row width are called without a page.
class StartListener : public VeskGuideResultViewDelegate {
public:
    void start() override { ++starts; }
    int starts = 0;
};

class GuideResultParts : public AppShellFixture {
protected:
    const platform::ViewPtr& stage() const { return testsupport::UiDriverFixture::root(); }
    std::shared_ptr<VeskGuideResultView> showResult() {
        auto view = VeskGuideBaseView::make<VeskGuideResultView>();
        view->setDelegate(listener_);
        view->setFrame(stage()->bounds());
        stage()->addSubview(view);
        stage()->layoutIfNeeded();
        drain();
        return view;
    }
    std::shared_ptr<StartListener> listener_ = std::make_shared<StartListener>();
};

// The expected numbers hang together: 148 - 27 gives y1 = 121, and two more steps of 27 give t =
// 67. On the real page the card is 345 wide, and 345 × 43 / 69 = 215, the size passed in here.
TEST_F(GuideResultParts, TheChartOfTheCardHasItsMeasures) {
    auto g = VeskGuideChartView::geometryFor({345, 215});
    EXPECT_DOUBLE_EQ(g.c, 66.25);
    EXPECT_DOUBLE_EQ(g.b, 148);
    EXPECT_DOUBLE_EQ(g.s, 27);
    EXPECT_DOUBLE_EQ(g.y1, 121);
    EXPECT_DOUBLE_EQ(g.t, 67);
    auto view = showResult();
    EXPECT_NEAR(view->chartView()->frame().width(), 345, 0.01);
    EXPECT_NEAR(view->chartView()->frame().height(), 215, 0.01) << "43/69 of the width";
}

TEST_F(GuideResultParts, TheEndMarkerAndAfterBubbleWaitForTheLine) {
    auto view = showResult();
    auto chart = view->chartView()->chartView();
    ASSERT_TRUE(chart->endCircleLayer() && chart->afterBgLayer());
    EXPECT_DOUBLE_EQ(chart->endCircleLayer()->opacity(), 0);
    // The checks bracket the one-second mark: at 0.9 s the bubble is still hidden, and at 1.1 s
    // both layers are fully opaque.
    advance(0.9);
    EXPECT_DOUBLE_EQ(chart->afterBgLayer()->opacity(), 0);
    advance(0.2);
    drain();
    EXPECT_DOUBLE_EQ(chart->endCircleLayer()->opacity(), 1);
    EXPECT_DOUBLE_EQ(chart->afterBgLayer()->opacity(), 1);
    keepPNG("guide-result-en");
}

TEST_F(GuideResultParts, AWordWiderThanTheRowShrinksTheAnswer) {
    auto cell = VeskBaseTableViewCell::create<VeskGuideResultDateCell>();
    const double size = cell->contentLabel()->font()->pointSize();
    cell->configWithModel({"x", "Goal", "Strength"});
    EXPECT_DOUBLE_EQ(cell->contentLabel()->font()->pointSize(), size);
    // The same cell is configured again, so the font has to follow the new model. This answer is a
    // single word, so breaking it between words cannot make it fit.
    cell->configWithModel({"x", "Goal", "Unbelievablystrongandenduringathletics"});
    EXPECT_LT(cell->contentLabel()->font()->pointSize(), size);
    EXPECT_DOUBLE_EQ(VeskGuideResultDateCell::rowWidth(), 170);
}

TEST_F(GuideResultParts, TheGreetingShrinksForALongWordAndNeverGrows) {
    const double base = veskFontOf(13, 26)->pointSize();
    EXPECT_DOUBLE_EQ(VeskGuideResultView::greetingFont("your plan is ready")->pointSize(), base);
    EXPECT_LT(VeskGuideResultView::greetingFont("your musclebuildingandconditioning plan")->pointSize(), base);
    auto view = showResult();
    EXPECT_EQ(view->titleLabel()->textAlignment(), platform::TextAlignment::Left);
}

TEST_F(GuideResultParts, TheGreetingIsRightAlignedInArabic) {
    setAppLanguage("ar");
    auto view = showResult();
    EXPECT_EQ(view->titleLabel()->textAlignment(), platform::TextAlignment::Right);
    advance(1.2);
    keepPNG("guide-result-ar");
}

TEST_F(GuideResultParts, StartTappedTwiceWithinTwoSecondsCountsOnce) {
    showResult();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.result.start")));
    advance(0.5);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.result.start")));
    EXPECT_EQ(listener_->starts, 1);
    EXPECT_EQ(platform::Analytics::recordedEvents("guide_startnow_click").size(), 1u);
    // The second tap came 0.5 s after the first and was dropped, for the delegate and the
    // analytics event alike. These two seconds put the third tap 2.5 s after the counted one, so
    // it counts again.
    advance(2);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.result.start")));
    EXPECT_EQ(listener_->starts, 2);
}

}  // namespace
