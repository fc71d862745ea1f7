// Window levels, tagged overlays, device profiles and the status bar the host draws.
#include <gtest/gtest.h>

#include "platform/host/StatusBarWindow.h"
#include "platform/ui/StatusBar.h"
#include "tests/platform/host/HostTestViews.h"
#include "tests/support/DateEnvironment.h"
#include "tests/support/UiDriverFixture.h"

namespace {

using namespace platform;

const Color kRed = Color::fromHex("#FF0000").value();
const Color kGreen = Color::fromHex("#00FF00").value();
const Color kBlue = Color::fromHex("#0000FF").value();
// Each colour exists twice: a Color to set on views and the opaque pixel it reads back as, so a
// probe also fails if the alpha is not 255.
constexpr RGBA8 kRedPixel{255, 0, 0, 255}, kGreenPixel{0, 255, 0, 255}, kBluePixel{0, 0, 255, 255};

class Windows : public testsupport::UiDriverFixture {};

// Levels are compared first, and within one level the window shown last is in front. windows()
// lists them from back to front.
TEST_F(Windows, ScreensOrderWindowsByLevelThenByWhenTheyWereShown) {
    auto make = [&](double level) {
        auto w = Window::make(screen());
        w->setWindowLevel(level);
        w->setHidden(false);
        return w;
    };
    // The windows are made from the highest level down, so creation order alone would give the
    // reverse of the expected list.
    auto alertAbove = make(Window::kLevelAlert + 1);
    auto alert = make(Window::kLevelAlert);
    auto bar = make(Window::kLevelStatusBar);
    auto later = make(Window::kLevelNormal);
    EXPECT_EQ(screen()->windows(), (std::vector<std::shared_ptr<Window>>{window(), later, bar, alert, alertAbove}));
    // Showing the app window again moves it from index 0 to index 1: past later, which has the
    // same level, but still behind bar.
    window()->makeKeyAndVisible();
    EXPECT_EQ(screen()->windows().at(1), window()) << "shown again, the app window is in front of its level";
    EXPECT_TRUE(window()->isKeyWindow());
}

TEST_F(Windows, TaggedOverlaysStayOverAReplacedRootAndUnderHigherWindows) {
    auto toast = std::make_shared<hosttest::TouchRecorder>(Rect{0, 300, 375, 100});
    toast->setTag(7289);
    toast->setBackgroundColor(kGreen);
    // The toast goes straight into the window, beside the root view and not inside it. That is why
    // replacing the root does not take it away.
    window()->addSubview(toast);

    auto newRoot = std::make_shared<View>(window()->bounds());
    newRoot->setBackgroundColor(kRed);
    window()->setRootView(newRoot);
    // Subviews also run from back to front, so newRoot must be put in under the toast and not
    // appended after it.
    EXPECT_EQ(window()->subviews(), (std::vector<ViewPtr>{newRoot, toast}));
    EXPECT_EQ(window()->viewWithTag(7289), toast);
    // The toast covers y from 300 to 400, so 350 reads green and 100 reads the red root.
    EXPECT_EQ(colorAt({10, 350}), kGreenPixel);
    EXPECT_EQ(colorAt({10, 100}), kRedPixel);
    EXPECT_TRUE(driver().tap(ViewQuery::withTag(7289)));

    auto alert = Window::make(screen());
    alert->setWindowLevel(Window::kLevelAlert);
    // The card covers y from 320 to 360, inside the toast's 300 to 400. A probe at 340 meets both,
    // one at 380 only the toast.
    auto card = std::make_shared<View>(Rect{0, 320, 375, 40});
    card->setBackgroundColor(kBlue);
    alert->addSubview(card);
    // Without a background the rest of the alert window lets the windows below show through, which
    // the green probe at 380 depends on.
    alert->setBackgroundColor(std::nullopt);
    alert->makeKeyAndVisible();
    EXPECT_EQ(colorAt({10, 340}), kBluePixel) << "the alert window covers the overlay";
    EXPECT_EQ(colorAt({10, 380}), kGreenPixel);
    // The tap by tag above may already have left records, so the counts are compared instead of
    // expecting an empty list.
    size_t before = toast->records.size();
    driver().tap(Point{10, 340});
    EXPECT_EQ(toast->records.size(), before) << "the alert takes the touch";
    keepPNG("host/overlays");
}

// ---- Device profiles ----

struct ProfileCase {
    const char* name;
    Size points;
    double scale;
    // In each case listed below the first inset equals the status bar height.
    EdgeInsets safeArea;
    double statusBar;
};

class Profiles : public testsupport::UiDriverFixture, public ::testing::WithParamInterface<ProfileCase> {
protected:
    // gtest sets the parameter before it builds the fixture, so GetParam() works here and the
    // profile is chosen before SetUp runs.
    Profiles() { useProfile(GetParam().name); }
};

TEST_P(Profiles, GiveBoundsScaleSafeAreaAndStatusBar) {
    const auto& c = GetParam();
    EXPECT_EQ(screen()->bounds(), Rect({0, 0}, c.points));
    EXPECT_EQ(screen()->scale(), c.scale);
    // Points times scale gives pixels: 375 by 812 at scale 3 is 1125 by 2436.
    EXPECT_EQ(screen()->pixelSize(), Size(c.points.width * c.scale, c.points.height * c.scale));
    EXPECT_EQ(window()->windowSafeAreaInsets(), c.safeArea);
    EXPECT_EQ(StatusBar::shared().height(), c.statusBar);
    auto bar = StatusBarWindow::install(screen());
    EXPECT_EQ(bar->frame(), Rect(0, 0, c.points.width, c.statusBar));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, Profiles,
    ::testing::Values(ProfileCase{"phone-375", {375, 812}, 3, {44, 0, 34, 0}, 44},
                      ProfileCase{"phone-320x480", {320, 480}, 2, {20, 0, 0, 0}, 20},
                      ProfileCase{"phone-320x568", {320, 568}, 2, {20, 0, 0, 0}, 20},
                      ProfileCase{"phone-375x667", {375, 667}, 2, {20, 0, 0, 0}, 20},
                      ProfileCase{"phone-390x844", {390, 844}, 3, {47, 0, 34, 0}, 47},
                      ProfileCase{"phone-414x896", {414, 896}, 2, {48, 0, 34, 0}, 48},
                      ProfileCase{"tablet-768x1024", {768, 1024}, 2, {20, 0, 0, 0}, 20}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in a test name, so "phone-320x480"
        // becomes "phone_320x480". Names must also stay unique after the change.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

// ---- The status bar ----

class StatusBarDrawing : public testsupport::UiDriverFixture {
protected:
    // The expected texts are clock times, so the zone is fixed here and not left to the machine.
    // As a member it is in place before the test body starts.
    testsupport::ScopedDateEnvironment zone{"GMT"};
};

TEST_F(StatusBarDrawing, ShowsTheTimeAndFollowsTheStyleSourceAndVisibility) {
    root()->setBackgroundColor(kBlue);
    auto bar = StatusBarWindow::install(screen());
    EXPECT_EQ(bar->timeText(), "9:00");
    driver().advance(60);
    EXPECT_EQ(bar->timeText(), "9:01") << "the clock moves on each minute";
    driver().advance(3600);
    EXPECT_EQ(bar->timeText(), "10:01");

    // The time is drawn dark by default, light once the top controller asks for it.
    auto brightest = [&] {
        // A new frame is drawn first, so that the samples show the present style.
        renderer().renderFrame();
        int best = 0;
        for (double x = 0; x < 110; x += 0.5)
            for (double y = 10; y < 35; y += 0.5) {
                // The half-point steps are fine enough to land on thin strokes of the digits. The
                // sum runs from 0 for black to 765 for white.
                auto p = renderer().colorAtPoint({x, y});
                best = std::max(best, p.r + p.g + p.b);
            }
        return best;
    };
    // Pure blue sums to 0 + 0 + 255, and dark text over it can only lower that, so 255 is the
    // exact maximum.
    EXPECT_EQ(brightest(), 255) << "only the blue root shows through dark content";
    StatusBarStyle style = StatusBarStyle::LightContent;
    StatusBar::shared().setStyleSource([&] { return style; });
    EXPECT_TRUE(StatusBar::shared().isLightContent());
    // White text comes near 765. The limit of 600 leaves room for softened glyph edges and is
    // still far above the blue root's 255.
    EXPECT_GT(brightest(), 600);
    // The source reads this local by reference, so the assignment changes its next answer but not
    // the one already taken.
    style = StatusBarStyle::DarkContent;
    EXPECT_TRUE(StatusBar::shared().isLightContent()) << "the style is asked again only when told";
    StatusBar::shared().setNeedsStatusBarAppearanceUpdate();
    EXPECT_FALSE(StatusBar::shared().isLightContent());

    // Hiding acts on both sides: the host's window is hidden and the reported height drops to 0.
    StatusBar::shared().setHidden(true);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(StatusBar::shared().height(), 0);
    EXPECT_TRUE(driver().tap(Point{20, 20})) << "the status bar never takes touches";
}

}  // namespace
