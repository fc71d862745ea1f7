// The progress HUD over a view: the text notice's look and timing (self-hide after its delay, removed when
// hidden, touches passing through), the blocking spinner, finding and hiding a view's HUDs, and a waiting
// hide replaced by a later show.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "tests/platform/ui/AnimatedDriverFixture.h"

using namespace platform;

namespace {

// Puts a button over the whole screen and counts its taps, which shows whether a HUD added above
// it lets touches through or stops them.
class ProgressHudTest : public uitest::AnimatedDriverFixture {
protected:
    void SetUp() override {
        AnimatedDriverFixture::SetUp();
        button_ = std::make_shared<Button>(Rect(0, 0, 375, 812));  // the whole screen below
        button_->setIsIgnore(true);
        button_->addTarget([this](Control&, const Event*) { ++taps_; }, kControlEventTouchUpInside);
        root()->addSubview(button_);
    }
    // A tap at the point, answering whether the button below got it.
    bool tapReachesBelow(Point p) {
        // Compares with the count before the tap, so a test can ask several times without
        // resetting anything.
        int before = taps_;
        driver().tap(p);
        return taps_ > before;
    }

    std::shared_ptr<Button> button_;
    int taps_ = 0;
};

TEST_F(ProgressHudTest, ATextNoticeSitsAtItsOffsetLetsTouchesThroughAndGoesAfterItsDelay) {
    auto hud = ProgressHud::showHUDAddedTo(root(), true);
    hud->setMode(ProgressHudMode::Text);
    hud->label()->setText("Name already used");
    hud->setMargin(10);
    hud->setOffset(Point(0, 200));
    hud->bezelView()->layer().setCornerRadius(10);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setUserInteractionEnabled(false);
    bool completed = false;
    hud->setCompletionBlock([&] { completed = true; });
    // The delay starts here, so the times below count from this call: still up at 1.9 seconds,
    // fading at 2.1, gone at 2.5.
    hud->hideAnimated(true, 2);
    // The frames read next are settled only once layout has run with the text, margin and offset
    // set above.
    root()->layoutIfNeeded();

    Rect bezel = hud->bezelView()->frame();
    Size text = hud->label()->frame().size;
    EXPECT_DOUBLE_EQ(bezel.midX(), root()->bounds().midX());
    EXPECT_DOUBLE_EQ(bezel.midY(), root()->bounds().midY() + 200);
    // The margin of 10 counts on both sides, hence 20 more than the text in each direction.
    EXPECT_DOUBLE_EQ(bezel.width(), text.width + 20);
    EXPECT_DOUBLE_EQ(bezel.height(), text.height + 20);
    EXPECT_TRUE(hud->indicator()->isHidden());
    EXPECT_TRUE(tapReachesBelow(bezel.center()));

    advance(1.9);
    EXPECT_EQ(ProgressHud::HUDForView(root()), hud);
    keepPNG("progress-hud-text");
    advance(0.2);  // the fade-out is under way
    EXPECT_EQ(hud->superview(), root());
    // The completion block waits for the end of the fade, not for the end of the delay.
    EXPECT_FALSE(completed);
    advance(0.4);
    EXPECT_EQ(hud->superview(), nullptr);
    EXPECT_TRUE(completed);
    EXPECT_EQ(ProgressHud::HUDForView(root()), nullptr);
}

TEST_F(ProgressHudTest, TheSpinnerBlocksTouchesUntilHiddenAndStopsWithIt) {
    auto hud = ProgressHud::showHUDAddedTo(root(), false);
    hud->detailsLabel()->setText("Loading");
    EXPECT_TRUE(hud->indicator()->isAnimating());
    EXPECT_DOUBLE_EQ(hud->alpha(), 1);
    // The point is near the corner, away from the spinner in the middle: the HUD stops touches
    // over the whole view, not just on its bezel.
    EXPECT_FALSE(tapReachesBelow(Point(20, 20)));
    root()->layoutIfNeeded();
    EXPECT_LT(hud->indicator()->frame().maxY(), hud->detailsLabel()->frame().minY());

    // Without animation the hiding and removal are done before the call returns. The answer tells
    // whether there was a HUD to hide, so the same call at the end gives false.
    EXPECT_TRUE(ProgressHud::hideHUDForView(root(), false));
    EXPECT_FALSE(hud->indicator()->isAnimating());
    EXPECT_EQ(hud->superview(), nullptr);
    EXPECT_TRUE(tapReachesBelow(Point(20, 20)));
    EXPECT_FALSE(ProgressHud::hideHUDForView(root(), false));
}

TEST_F(ProgressHudTest, AViewsHudsAreItsTaggedSubviewsAndTheFrontOneIsFoundFirst) {
    auto first = ProgressHud::showHUDAddedTo(root(), false);
    auto second = ProgressHud::showHUDAddedTo(root(), false);
    EXPECT_EQ(ProgressHud::allHUDsForView(root()).size(), 2u);
    // The two lookups run in opposite directions: the tag search meets the HUD added first, while
    // HUDForView gives the one in front.
    EXPECT_EQ(root()->viewWithTag(ProgressHud::kTag), first);
    EXPECT_EQ(ProgressHud::HUDForView(root()), second);
    // Hides the front one, the second. During its fade the search already passes over it and gives
    // the first; half a second later it has left the view as well.
    ProgressHud::hideHUDForView(root(), true);  // fading: no longer the one to find
    EXPECT_EQ(ProgressHud::HUDForView(root()), first);
    advance(0.5);
    EXPECT_EQ(ProgressHud::allHUDsForView(root()).size(), 1u);
}

TEST_F(ProgressHudTest, ALaterShowCancelsAWaitingHide) {
    auto hud = ProgressHud::showHUDAddedTo(root(), false);
    hud->hideAnimated(false, 2);
    advance(1);
    hud->showAnimated(false);
    // The waiting hide was due one second after the show; at six seconds in all, the HUD is still
    // there, so the show cancelled it.
    advance(5);
    EXPECT_EQ(hud->superview(), root());
    // No time passes between the two calls, so the show meets a fade that has just begun. The end
    // of that fade must not remove the HUD or leave it transparent.
    hud->hideAnimated(true);
    hud->showAnimated(true);  // before the fade-out ends: it stays
    advance(1);
    EXPECT_EQ(hud->superview(), root());
    EXPECT_DOUBLE_EQ(hud->alpha(), 1);
}

}  // namespace
