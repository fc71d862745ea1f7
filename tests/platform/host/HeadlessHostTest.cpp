// The host without a window: the manual clock, screenshots at any scale, tours and its flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/host/Host.h"
#include "platform/host/TestDriver.h"
#include "platform/host/StatusBarWindow.h"
#include "platform/graphics/Image.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

namespace {

using namespace platform;

class HeadlessHost : public ::testing::Test {
protected:
    // The status bar and the main screen are shared by the whole process, so they are reset for
    // the next test. The error_code overload keeps a failed removal from throwing out of the
    // teardown.
    void TearDown() override {
        StatusBar::shared().resetForTesting();
        Screen::resetMainForTesting();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // The device name must be a known one, because the looked-up profile is dereferenced straight
    // away.
    static HostOptions headless(const char* device = "phone-375") {
        HostOptions o;
        o.mode = HostOptions::Mode::Headless;
        o.profile = *DeviceProfile::named(device);
        return o;
    }
    // Fills the host's screen with one colour, so that a pixel can be checked. The label is what
    // the tour step "expect text:Root" looks for.
    static std::shared_ptr<Window> show(Host& host, const Color& color) {
        auto window = Window::make(host.screen());
        auto root = std::make_shared<View>(window->bounds());
        root->setBackgroundColor(color);
        root->setAccessibilityLabel("Root");
        window->setRootView(root);
        window->makeKeyAndVisible();
        return window;
    }
    // The process id keeps test processes running side by side out of each other's files.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
        ("vesk-headless-host-" + std::to_string(::getpid()));
};

TEST_F(HeadlessHost, RunsOnTheManualClockAndScreenshotsTheWindowStackAtAnyScale) {
    {
        // The host lives in a block of its own, so that it is gone before the last check looks at
        // the clock.
        Host host(headless("phone-320x480"));
        ASSERT_TRUE(host.isHeadless());
        EXPECT_TRUE(dynamic_cast<ManualClock*>(Clock::current().get())) << "headless runs are repeatable";
        EXPECT_EQ(Screen::main(), host.screen());
        auto window = show(host, Color::fromHex("#FF0000").value());
        ASSERT_TRUE(host.statusBarWindow());

        std::string error;
        // Nothing here creates the directory, so a successful screenshot also shows that missing
        // parent directories are made.
        auto path = (dir / "shots" / "one.png").string();
        ASSERT_TRUE(host.screenshot(path, 1, &error)) << error;
        auto image = Image::fromFile(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), 320);
        EXPECT_EQ(image->pixelHeight(), 480);
        // Without a scale the picture has the device's own: 320 points at 2 pixels each give 640.
        auto full = host.snapshot();
        EXPECT_EQ(full->pixelWidth(), 640);
        // These are pixels, so at scale 2 this is the point (5, 150), well away from the status
        // bar at the top.
        EXPECT_EQ(full->pixelAt(10, 300), (RGBA8{255, 0, 0, 255}));
        // No directory can be made under /proc, so the write has to fail and fill in the error.
        EXPECT_FALSE(host.screenshot("/proc/vesk/none.png", 0, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(dynamic_cast<ManualClock*>(Clock::current().get())) << "the host puts the system clock back";
}

TEST_F(HeadlessHost, RunsATourWithShotsAndFailsOnABadOne) {
    std::filesystem::create_directories(dir);
    auto tour = (dir / "ok.tour").string();
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // host reads it.
    std::ofstream(tour) << "expect text:Root\nwait 1\nshot first\n";
    auto options = headless();
    options.tourPath = tour;
    options.shotsDir = (dir / "tour").string();
    {
        Host host(options);
        auto window = show(host, Color::whiteColor());
        EXPECT_EQ(host.run(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "tour" / "first.png"));

    // Opening the file again truncates it, so this single step replaces the whole earlier script.
    // No view has that identifier, and the run ends with 1, while a script that is not there gives
    // 2.
    std::ofstream(tour) << "tap id:nothing\n";
    {
        Host host(options);
        EXPECT_EQ(host.run(), 1);
    }
    options.tourPath = (dir / "missing.tour").string();
    {
        Host host(options);
        EXPECT_EQ(host.run(), 2);
    }
}

TEST_F(HeadlessHost, ARealTimeRunKeepsTheSystemClockAndItsToursWaitForReal) {
    auto options = headless();
    options.manualClock = false;
    Host host(options);
    EXPECT_FALSE(dynamic_cast<ManualClock*>(Clock::current().get()));
    TestDriver driver(host.screen());
    bool fired = false;
    // Due at 0.02 s, inside the 0.05 s wait, so the driver has to run the main queue while real
    // time passes.
    DispatchQueue::main().after(0.02, [&] { fired = true; });
    double start = Clock::monotonicNow();
    driver.advance(0.05);
    // A lower bound, because a real wait may take longer than asked.
    EXPECT_GE(Clock::monotonicNow() - start, 0.05);
    EXPECT_TRUE(fired);
}

TEST_F(HeadlessHost, DebugKeysSwitchAnimationsAndTheKeyboardAndRaiseWindowEvents) {
    Host host(headless());
    int keyboardToggles = 0;
    // The toggle is static and captures a local by reference, so it is cleared below before the
    // counter goes out of scope.
    Host::setKeyboardToggle([&] { ++keyboardToggles; });
    host.handle(DebugKey::ToggleKeyboard);
    EXPECT_EQ(keyboardToggles, 1);
    Host::setKeyboardToggle(nullptr);

    host.handle(DebugKey::ToggleAnimations);
    EXPECT_FALSE(View::areAnimationsEnabled());
    // The switch is shared by all views, so toggling it twice also leaves animations on for later
    // tests.
    host.handle(DebugKey::ToggleAnimations);
    EXPECT_TRUE(View::areAnimationsEnabled());

    host.handle(DebugKey::Minimise);
    EXPECT_EQ(ApplicationLifecycle::shared().state(), ApplicationState::Background);
    host.handle(DebugKey::Restore);
    EXPECT_EQ(ApplicationLifecycle::shared().state(), ApplicationState::Active);
    host.handle(DebugKey::Close);
    EXPECT_TRUE(ApplicationLifecycle::shared().isTerminating());
    EXPECT_TRUE(host.isStopped());
    // Closing leaves the shared life cycle terminating, which the next test would otherwise
    // inherit.
    ApplicationLifecycle::shared().resetForTesting();
}

// A flag that is known but has a bad value counts as taken and sets an error. Only a flag the host
// does not know is not taken.
struct ArgumentCase {
    std::vector<const char*> args;
    bool taken;
    const char* error;
};

class HostArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(HostArguments, AreReadOrRefusedClearly) {
    auto args = GetParam().args;
    // Stands in for the program name at index 0, which is why parsing starts at 1.
    args.insert(args.begin(), "vesk");
    HostOptions options;
    int i = 1;
    std::string error;
    EXPECT_EQ(options.parseArgument(i, static_cast<int>(args.size()), const_cast<char**>(args.data()), &error),
              GetParam().taken);
    // Compares only the beginning, so the unknown-device case need not list every device name.
    EXPECT_EQ(error.substr(0, std::string(GetParam().error).size()), GetParam().error);
    if (GetParam().taken && error.empty()) {
        // With "--device phone-390x844" there are three arguments and i moves from 1 to 2. With
        // "--headless" there are two and i stays at 1.
        EXPECT_EQ(i, static_cast<int>(args.size()) - 1) << "i is on the last value used";
    }
}

// "2x" is refused although it starts with a number, so the whole value has to parse.
INSTANTIATE_TEST_SUITE_P(Flags, HostArguments,
                         ::testing::Values(ArgumentCase{{"--device", "phone-390x844"}, true, ""},
                                           ArgumentCase{{"--device", "phone-1"}, true, "unknown device 'phone-1'; one of: phone-375"},
                                           ArgumentCase{{"--device"}, true, "--device needs a device name"},
                                           ArgumentCase{{"--zoom", "1.5"}, true, ""},
                                           ArgumentCase{{"--zoom", "0"}, true, "--zoom needs a number above 0"},
                                           ArgumentCase{{"--zoom", "2x"}, true, "--zoom needs a number above 0"},
                                           ArgumentCase{{"--tour", "a.tour"}, true, ""},
                                           ArgumentCase{{"--headless"}, true, ""},
                                           ArgumentCase{{"--real-time"}, true, ""},
                                           ArgumentCase{{"--data-dir", "x"}, false, ""}));

}  // namespace
