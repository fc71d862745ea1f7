/*
 * Checks the screen metrics under three device profiles and the choice of the front window among
 * stacked ones. The metric test loads a profile by name and compares the static VeskScreen values
 * with a table row. The window tests stack extra windows over the fixture's own and ask
 * frontWindow() which one counts. They touch the shared keyboard manager and status bar, so that
 * state is put back afterwards.
 */
#include "app/Tool/VeskScreen.h"

#include <gtest/gtest.h>

#include "platform/ui/KeyboardManager.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextField.h"
#include "tests/support/UiDriverFixture.h"

namespace {

struct ProfileCase {
    const char* profile;
    double width;
    double aspect;
    bool narrow;
    double statusBar;
    double bottomSafe;
};

class VeskScreenMetrics : public testsupport::UiDriverFixture, public ::testing::WithParamInterface<ProfileCase> {
protected:
    // The profile is chosen in the constructor because googletest runs it before SetUp, so the
    // fixture starts with the right device.
    VeskScreenMetrics() { useProfile(GetParam().profile); }
};

TEST_P(VeskScreenMetrics, FollowTheMainScreen) {
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(VeskScreen::width(), c.width);
    EXPECT_NEAR(VeskScreen::aspect375(), c.aspect, 1e-9);
    // The comparison is strict: the 375-point profile itself expects false.
    EXPECT_EQ(VeskScreen::isWidthLessThan375(), c.narrow);
    EXPECT_DOUBLE_EQ(VeskScreen::statusBarHeight(), c.statusBar);
    EXPECT_DOUBLE_EQ(VeskScreen::statusBarAndNavigationBarHeight(), c.statusBar + 44);
    EXPECT_DOUBLE_EQ(VeskScreen::bottomSafeHeight(), c.bottomSafe);
    EXPECT_DOUBLE_EQ(VeskScreen::tabbarHeight(), 49);
}

// The expected aspect is width / 375, so 414 gives 1.104 and 320 gives about 0.853.
INSTANTIATE_TEST_SUITE_P(Profiles, VeskScreenMetrics,
                         ::testing::Values(ProfileCase{"phone-320x568", 320, 320.0 / 375, true, 20, 0},
                                           ProfileCase{"phone-375", 375, 1.0, false, 44, 34},
                                           ProfileCase{"phone-414x896", 414, 1.104, false, 48, 34}));

class KeyboardWindow : public platform::Window {
public:
    using Window::Window;
    // The name is the only difference from a plain window, so the idle keyboard window below can
    // be passed over only because of it.
    std::string className() const override { return "UIRemoteKeyboardWindow"; }
};

// The status bar the host draws over the app.
class StatusBarWindow : public platform::Window {
public:
    using Window::Window;
    std::string className() const override { return "UIStatusBarWindow"; }
};

class VeskFrontWindow : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        // The manager is shared by the whole process; a keyboard left showing by one test would
        // change the front window in the next.
        platform::KeyboardManager::resetForTesting();
    }
    void TearDown() override {
        platform::KeyboardManager::resetForTesting();
        UiDriverFixture::TearDown();
    }
    std::shared_ptr<platform::Window> show(std::shared_ptr<platform::Window> w, double level) {
        w->setWindowLevel(level);
        w->setHidden(false);
        return w;
    }
};

// Each extra window has one reason to be skipped: hidden, alpha 0, a level below zero, or a
// keyboard window with no keyboard showing. By level alone the keyboard window at 10 would win.
TEST_F(VeskFrontWindow, SkipsHiddenTransparentLowAndIdleKeyboardWindows) {
    EXPECT_EQ(frontWindow(), window());
    auto hidden = show(platform::Window::make(screen()), 5);
    hidden->setHidden(true);
    auto clear = show(platform::Window::make(screen()), 6);
    clear->setAlpha(0);
    auto low = show(platform::Window::make(screen()), -1);
    auto keyboard = show(std::make_shared<KeyboardWindow>(screen()), 10);
    EXPECT_EQ(frontWindow(), window());

    // While the keyboard shows its window counts.
    platform::TextField field;
    platform::KeyboardManager::sharedManager().keyboardWillShow(field, {0, 500, 375, 300});
    EXPECT_EQ(frontWindow(), keyboard);

    // Level 20 beats the showing keyboard's 10, so the keyboard gets no precedence beyond its
    // level.
    auto alert = show(platform::Window::make(screen()), 20);
    EXPECT_EQ(frontWindow(), alert);
}

TEST_F(VeskFrontWindow, TheSystemStatusBarIsNoFrontWindowSoTheSafeAreaIsTheApps) {
    show(std::make_shared<StatusBarWindow>(screen()), platform::Window::kLevelStatusBar);
    EXPECT_EQ(frontWindow(), window());
    EXPECT_DOUBLE_EQ(VeskScreen::bottomSafeHeight(), window()->windowSafeAreaInsets().bottom);
    // The equality above would also hold with two zero insets; this rules that out.
    EXPECT_GT(VeskScreen::bottomSafeHeight(), 0) << "the 375 x 812 profile has a home indicator";
}

TEST_F(VeskFrontWindow, StatusBarHeightIsZeroWhileHidden) {
    platform::StatusBar::shared().setHidden(true);
    EXPECT_DOUBLE_EQ(VeskScreen::statusBarHeight(), 0);
    // The status bar is shared, so a hidden state left here would reach later tests.
    platform::StatusBar::shared().resetForTesting();
}

}  // namespace
