// The top notice: on the window in front of the root, found by its tag, sliding in, holding and sliding out
// on the clock, with its rounded shadow path following its size.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/ToastView.h"
#include "tests/platform/ui/AnimatedDriverFixture.h"

using namespace platform;

namespace {

class ToastViewTest : public uitest::AnimatedDriverFixture {};

TEST_F(ToastViewTest, SlidesDownHoldsTwoSecondsAndSlidesAwayOffTheWindow) {
    auto toast = std::make_shared<ToastView>(Rect(0, 0, 375, 100));
    auto label = std::make_shared<Label>(Rect(54, 57, 300, 20));
    label->setText("Saved");
    toast->addSubview(label);
    bool done = false;
    toast->presentInWindow(window(), [&] { done = true; });
    EXPECT_EQ(ToastView::find(window()), toast);
    EXPECT_DOUBLE_EQ(toast->layer().presentationState().position.y, -50);  // starts just above the screen

    advance(0.15);
    double midway = toast->layer().presentationState().position.y;
    EXPECT_GT(midway, -50);
    EXPECT_LT(midway, 50);
    advance(0.2);
    EXPECT_DOUBLE_EQ(toast->frame().minY(), 0);
    keepPNG("toast-shown");
    advance(1.9);
    EXPECT_DOUBLE_EQ(toast->frame().minY(), 0);
    advance(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(ToastView::find(window()), nullptr);
}

TEST_F(ToastViewTest, TheShadowIsCastByTheBackgroundPathRoundedAtTheBottom) {
    auto toast = std::make_shared<ToastView>(Rect(0, 0, 200, 80));
    toast->layoutIfNeeded();
    const auto& background = toast->backgroundLayer();
    ASSERT_TRUE(background->path().has_value());
    ASSERT_TRUE(background->shadowPath().has_value());
    EXPECT_TRUE(background->shadowPath()->bounds() == background->path()->bounds());
    EXPECT_EQ(toast->layer().sublayers().front(), background);  // beneath every subview
    toast->setFrame(Rect(0, 0, 200, 120));
    toast->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(background->path()->bounds().height(), 120);
    EXPECT_DOUBLE_EQ(background->shadowPath()->bounds().height(), 120);

    root()->setBackgroundColor(Color::blackColor());
    toast->presentInWindow(window());
    advance(0.4);
    // Square at the top, rounded at the bottom: a bottom corner shows the black root, a top corner white.
    EXPECT_EQ(colorAt(Point(0.5, 0.5)).r, 255);
    EXPECT_LT(colorAt(Point(0.5, 119.5)).r, 128);
}

}  // namespace
