// The question pages' bases and the top bar, on the manual clock.
#include <gtest/gtest.h>

#include "app/Guide/VeskGuideNavigationView.h"
#include "app/Guide/View/KMGuideCoverViewNew.h"
#include "app/Guide/View/VeskGuideBaseView.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/UiDriverFixture.h"

namespace {

// Also the width a cover page gives itself, and the distance by which its parts wait to the right.
constexpr double kScreen = 375;

// Inherits the constructors so that VeskGuideBaseView::make can build it with a frame. The parts
// get their final frames and go into animateViews before the base's setContentUI runs, so the base
// finds all four when it sets up the slide.
class FourPartsPage : public VeskGuideBaseView {
public:
    using VeskGuideBaseView::VeskGuideBaseView;
    void setContentUI() override {
        for (int i = 0; i < 4; ++i) {
            auto part = std::make_shared<platform::View>(platform::Rect{20, 100.0 * i, 100, 40});
            addSubview(part);
            animateViews.push_back(part);
        }
        VeskGuideBaseView::setContentUI();
    }
};

// Places its parts at viewX, which the test finds to be 24. They are only collected here; moving
// them aside and back is left to the base class.
class FourPartsCover : public KMGuideCoverViewNew {
public:
    void initUI() override {
        for (int i = 0; i < 4; ++i) {
            auto part = std::make_shared<platform::View>(platform::Rect{viewX, 100.0 * i, 100, 40});
            addSubview(part);
            animationArr.push_back(part);
        }
    }
};

using GuidePageBases = testsupport::UiDriverFixture;

// Looks at the presentation layer, since the model frame already has its final value. The position
// is a part's centre, so a left edge of 20 and a width of 100 give 70 on arrival.
TEST_F(GuidePageBases, ASlidingPagesPartsArriveOneAfterAnother) {
    auto page = VeskGuideBaseView::make<FourPartsPage>(platform::Rect{0, 0, kScreen, 600});
    root()->addSubview(page);
    EXPECT_DOUBLE_EQ(page->animateViews[0]->frame().minX(), 20) << "placed while it is built";
    drain();
    // Arrival after 0.2, 0.5, 0.8 and 1.1 s, all starting together.
    const double arrivals[] = {0.2, 0.5, 0.8, 1.1};
    double now = 0;
    for (int i = 0; i < 4; ++i) {
        // Stops 0.01 s before each arrival. For the second part that is 0.5 - 0.21 - 0.01 = 0.28
        // s, which moves the clock from 0.21 to 0.49.
        advance(arrivals[i] - now - 0.01);
        EXPECT_GT(page->animateViews[i]->layer().presentationState().position.x, 70.001) << i;
        advance(0.02);
        now = arrivals[i] + 0.01;
        EXPECT_DOUBLE_EQ(page->animateViews[i]->layer().presentationState().position.x, 70) << i;
        if (i < 3) {
            EXPECT_GT(page->animateViews[i + 1]->layer().presentationState().position.x, 70.001);
        }
    }
}

// Until startAnimation() the parts wait one screen width to the right. After it their frames are
// final at once, and only the presentation layer shows the staggered travel.
TEST_F(GuidePageBases, ACoverPagesPartsStartStaggeredAndTakeAThirdOfASecond) {
    auto page = KMGuideCoverViewNew::make<FourPartsCover>();
    root()->addSubview(page);
    EXPECT_DOUBLE_EQ(page->frame().width(), kScreen);
    EXPECT_DOUBLE_EQ(page->animationArr[2]->frame().minX(), 24 + kScreen) << "waiting to the right";
    page->startAnimation();
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(page->animationArr[i]->frame().minX(), 24) << "the model at once";
    // Left edge as shown on screen: the animated centre less half of the part's width of 100.
    auto shownX = [&](int i) { return page->animationArr[i]->layer().presentationState().position.x - 50; };
    advance(0.19);
    EXPECT_LT(shownX(0), 24 + kScreen);
    EXPECT_DOUBLE_EQ(shownX(1), 24 + kScreen) << "the second starts at 0.2 s";
    advance(0.22);  // 0.41 s
    EXPECT_DOUBLE_EQ(shownX(0), 24) << "the first arrived at 0.4 s";
    EXPECT_LT(shownX(3), 24 + kScreen);
    advance(0.3);  // 0.71 s
    EXPECT_DOUBLE_EQ(shownX(3), 24);
    int posted = 0;
    // A cover announces its next step by notification instead of calling a delegate. The observer
    // captures a local counter by reference, so it must be removed before the test returns.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "guideNext", [&](const platform::Notification&) { ++posted; });
    page->nextStep();
    EXPECT_EQ(posted, 1);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

class BackListener : public VeskGuideNavigationViewDelegate {
public:
    void back() override { ++backs; }
    int backs = 0;
};

// The track is 190 wide, so a progress of 0.5 fills 95. Each 0.16 s lets the change of width
// finish. The back button starts hidden and has to be shown before a tap can reach it.
TEST_F(GuidePageBases, TheTopBarFillsItsTrackAndCountsEveryBackTap) {
    auto bar = std::make_shared<VeskGuideNavigationView>(platform::Rect{0, 0, kScreen, 88});
    auto listener = std::make_shared<BackListener>();
    bar->setDelegate(listener);
    root()->addSubview(bar);
    bar->layoutIfNeeded();
    EXPECT_TRUE(bar->backButton()->isHidden());
    EXPECT_DOUBLE_EQ(bar->progressTotalView()->frame().width(), 190);
    bar->updateProgress(0.5);
    advance(0.16);
    EXPECT_DOUBLE_EQ(bar->progressView()->frame().width(), 95);
    bar->updateProgress(1);
    advance(0.16);
    EXPECT_DOUBLE_EQ(bar->progressView()->frame().width(), 190);
    bar->setBackButtonHideWith(false);
    // The clock stands still between the taps, so a guard against quick repeats would let only the
    // first through.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver().tap(bar->backButton()));
    EXPECT_EQ(listener->backs, 3) << "exempt from the repeated-tap guard";
}

}  // namespace
