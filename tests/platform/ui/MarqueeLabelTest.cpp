// The scrolling label on the clock: still through the pause, then 30 points a second for one width plus the
// spacing and round again; a text that fits stands still unfaded; rightward when set; started again from the
// beginning when the app becomes active.
#include <gtest/gtest.h>

#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/ui/MarqueeLabel.h"
#include "tests/platform/ui/AnimatedDriverFixture.h"

using namespace platform;

namespace {

class MarqueeLabelTest : public uitest::AnimatedDriverFixture {
protected:
    void SetUp() override {
        AnimatedDriverFixture::SetUp();
        label_ = std::make_shared<MarqueeLabel>(Rect(20, 100, 120, 20));
        label_->setFont(Font::systemFontOfSize(14));
        root()->addSubview(label_);
    }
    // Where the moving text is shown now (its left edge in the label).
    double shownX() const {
        const auto& content = *label_->scrollContent();
        return content.layer().presentationState().position.x - content.bounds().width() / 2;
    }
    double step() const { return label_->textLabel()->frame().width() + MarqueeLabel::kDefaultLabelSpacing; }

    std::shared_ptr<MarqueeLabel> label_;
};

TEST_F(MarqueeLabelTest, ALongTextWaitsThePauseThenRunsAtThirtyPointsASecondAndGoesRound) {
    label_->setText("Barbell bench press with a long pause at the chest");
    ASSERT_TRUE(label_->isScrolling());
    EXPECT_NE(label_->layer().mask(), nullptr);
    advance(1.6);
    EXPECT_NEAR(shownX(), 0, 1e-6);
    advance(0.1 + 1.0);  // the pause is over, then a second of running
    EXPECT_NEAR(shownX(), -30, 0.5);
    double turn = step() / 30;
    advance(turn - 1.0 + 0.01);  // the turn ended: back at the start for the next pause
    EXPECT_NEAR(shownX(), 0, 0.5);
    advance(1.5);
    EXPECT_NEAR(shownX(), 0, 0.5);
    advance(0.2 + 0.5);
    EXPECT_NEAR(shownX(), -15, 0.5);
    keepPNG("marquee-label");
}

TEST_F(MarqueeLabelTest, AShortTextStandsStillWithoutFade) {
    label_->setText("Squat");
    label_->setTextAlignment(TextAlignment::Right);
    EXPECT_FALSE(label_->isScrolling());
    EXPECT_EQ(label_->layer().mask(), nullptr);
    advance(5);
    EXPECT_NEAR(shownX(), 0, 1e-6);
    EXPECT_DOUBLE_EQ(label_->textLabel()->frame().width(), 120);  // the alignment places it
}

TEST_F(MarqueeLabelTest, RightwardRunsTheOtherWayWithTheCopyBehindOnTheLeft) {
    label_->setScrollDirection(MarqueeScrollDirection::Right);
    label_->setText("Romanian deadlift on a deficit platform");
    advance(1.7 + 1.0);
    EXPECT_NEAR(shownX(), 30, 0.5);
}

TEST_F(MarqueeLabelTest, BecomingActiveStartsAgainFromTheBeginning) {
    label_->observeApplicationNotifications();
    label_->setText("Barbell bench press with a long pause at the chest");
    advance(1.7 + 2.0);
    EXPECT_NEAR(shownX(), -60, 0.5);
    ApplicationLifecycle::shared().resignActive();
    ApplicationLifecycle::shared().becomeActive();
    advance(1.0);
    EXPECT_NEAR(shownX(), 0, 1e-6);  // in the pause again
    advance(0.7 + 1.0);
    EXPECT_NEAR(shownX(), -30, 0.5);
}

}  // namespace
