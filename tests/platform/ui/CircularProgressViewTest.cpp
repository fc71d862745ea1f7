// The progress ring: the arc starts at the top and runs clockwise to the fraction, clamped; an animated
// change moves from the shown value over 0.3 s.
#include <gtest/gtest.h>

#include "platform/ui/CircularProgressView.h"
#include "tests/platform/ui/AnimatedDriverFixture.h"

using namespace platform;

namespace {

class CircularProgressViewTest : public uitest::AnimatedDriverFixture {
protected:
    void SetUp() override {
        AnimatedDriverFixture::SetUp();
        ring_ = std::make_shared<CircularProgressView>(Rect(100, 100, 100, 100));
        ring_->setTrackColor(Color::fromHex("#DDDDDD").value());
        ring_->setProgressColor(Color::fromHex("#FF0000").value());
        ring_->setBarWidth(10);  // wide enough to read pixels
        root()->addSubview(ring_);
    }
    double shownEnd() const { return ring_->progressLayer()->presentationState().strokeEnd; }
    bool redAt(Point p) {
        auto c = colorAt(p);
        return c.r > 200 && c.g < 80;
    }
    std::shared_ptr<CircularProgressView> ring_;
};

TEST_F(CircularProgressViewTest, TheArcRunsClockwiseFromTheTop) {
    ring_->setProgress(0.3);
    // On the ring (radius 45 around 150,150): just right of the top is red, just left of it is track.
    EXPECT_TRUE(redAt(Point(160, 105.5)));
    EXPECT_FALSE(redAt(Point(140, 105.5)));
    EXPECT_FALSE(redAt(Point(150, 194.5)));  // the bottom is past 30%
    ring_->setProgress(1.5);
    EXPECT_DOUBLE_EQ(ring_->progress(), 1);
    EXPECT_TRUE(redAt(Point(140, 105.5)));
    ring_->setProgress(-1);
    EXPECT_DOUBLE_EQ(ring_->progress(), 0);
    EXPECT_FALSE(redAt(Point(160, 105.5)));
}

TEST_F(CircularProgressViewTest, AnAnimatedChangeMovesFromTheShownValueOverPointThreeSeconds) {
    ring_->setProgress(0.2);
    ring_->setProgress(0.8, true);
    EXPECT_NEAR(shownEnd(), 0.2, 1e-6);
    advance(0.15);
    double midway = shownEnd();
    EXPECT_GT(midway, 0.2);
    EXPECT_LT(midway, 0.8);
    ring_->setProgress(0.4, true);  // from where it is shown, not from 0.8
    EXPECT_NEAR(shownEnd(), midway, 1e-6);
    advance(0.31);
    EXPECT_NEAR(shownEnd(), 0.4, 1e-6);
    EXPECT_DOUBLE_EQ(ring_->progress(), 0.4);
}

}  // namespace
