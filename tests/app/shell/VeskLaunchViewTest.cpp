/*
 * Runs the launch view alone on two phone widths and compares its frames with a design drawn for a
 * width of 375. The view is laid out once for its start position, then the manual clock carries it
 * past the end of the animation, where the delegate must have been told once and the frames are
 * measured again.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Tool/VeskScreen.h"
#include "app/shell/VeskLaunchView.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

class CountingLaunchDelegate : public VeskLaunchViewDelegate {
public:
    int finished = 0;
    void animationFinished() override { ++finished; }
};

class VeskLaunchViewLayout : public AppShellFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Chosen in the constructor, so the screen size is fixed before `SetUp` builds the window.
    VeskLaunchViewLayout() { useProfile(GetParam()); }

    platform::Rect frameOf(const platform::ViewPtr& v) const { return v->convertRectToView(v->bounds(), nullptr); }
};

TEST_P(VeskLaunchViewLayout, ScalesTheDesignByTheScreenWidthAndSlidesTheLogoIn) {
    auto delegate = std::make_shared<CountingLaunchDelegate>();
    auto launch = VeskLaunchView::make(window()->bounds());
    launch->setDelegate(delegate);
    window()->addSubview(launch);
    window()->layoutIfNeeded();
    // The scale for the design's lengths. At a width of 414 it is 1.104, so the logo is 208.5 ·
    // 1.104 = 230.18 wide and slides down by 22.08.
    const double k = VeskScreen::width() / 375;
    const double top = VeskScreen::statusBarHeight();

    auto logo = frameOf(launch->logoImageView());
    EXPECT_NEAR(logo.width(), 208.5 * k, 0.01);
    EXPECT_NEAR(logo.height(), 208.5 * k * 0.34811166, 0.01);
    EXPECT_NEAR(logo.minY(), top + 260 * k, 0.01);
    EXPECT_NEAR(logo.midX(), VeskScreen::width() / 2 - 3, 0.01);
    EXPECT_TRUE(launch->animateContainerView()->isHidden());

    const double leftStart = launch->leftView()->frame().minX();
    drain();  // the next turn starts the animation
    EXPECT_FALSE(launch->animateContainerView()->isHidden());
    advance(1.0);
    EXPECT_EQ(delegate->finished, 0);
    // Brings the clock to 2.05 s in total; the delegate may not hear of the end at 1.0 s but must
    // have by now.
    advance(1.05);
    drain();
    EXPECT_EQ(delegate->finished, 1);
    window()->layoutIfNeeded();
    logo = frameOf(launch->logoImageView());
    EXPECT_NEAR(logo.minY(), top + 280 * k, 0.01) << "slid down by 20·k";
    EXPECT_DOUBLE_EQ(launch->logoImageView()->alpha(), 1);
    EXPECT_DOUBLE_EQ(launch->wordsImageView()->alpha(), 1);

    // The dots have swapped places in the model and keep swinging.
    auto holder = launch->animateContainerView()->bounds();
    EXPECT_NEAR(holder.width(), 36 * k, 0.01);
    EXPECT_DOUBLE_EQ(leftStart, 0);
    // The left dot, 12·k wide, ends flush with the holder's right edge: 36·k − 12·k = 24·k.
    EXPECT_NEAR(launch->leftView()->frame().minX(), holder.width() - 12 * k, 0.01);
    EXPECT_DOUBLE_EQ(launch->rightView()->frame().minX(), 0);
    auto dots = frameOf(launch->animateContainerView());
    EXPECT_NEAR(dots.maxY(), VeskScreen::height() - VeskScreen::bottomSafeHeight() - 30 * k, 0.01);
    EXPECT_NEAR(frameOf(launch->wordsImageView()).maxY(), dots.minY() - 25, 0.01);
    keepPNG(std::string("shell-launch-") + GetParam());
    launch->removeFromSuperview();
}

INSTANTIATE_TEST_SUITE_P(Phones, VeskLaunchViewLayout, ::testing::Values("phone-375", "phone-414x896"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "phone-375" becomes "phone_375".
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
