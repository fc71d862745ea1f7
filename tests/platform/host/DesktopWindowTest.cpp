// The SDL2 window path. It needs a display: the host_window ctest runs it under xvfb-run; elsewhere it skips.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/host/Desktop.h"
#include "platform/host/Host.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/platform/host/HostTestViews.h"
#include "tests/support/MainLoopFixture.h"

namespace {

using namespace platform;

// SDL's GL renderer has the display's GL library load its driver (Mesa's *_dri.so) and unload it again with the
// renderer. What the driver keeps for the life of its load, LeakSanitizer finds at exit in memory no longer mapped
// to a library, so it cannot name the library and no suppression of tests/lsan.supp matches. Every library loaded
// now stays loaded until the process ends (a second load finds the same copy), so that its allocations keep their
// library's name; our own leaks are reported as before.
void keepLoadedLibrariesUntilExit() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &paths);
    for (const auto& path : paths)
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
}

class DesktopWindow : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        if (!Host::displayAvailable()) {
            if (std::getenv("VESK_REQUIRE_DISPLAY")) FAIL() << "the virtual display did not start";
            GTEST_SKIP() << "no display; the host_window test runs this under xvfb-run";
        }
    }
    void TearDown() override {
        Screen::resetMainForTesting();
        MainLoopFixture::TearDown();
    }

    // A window of a 320 × 480 phone at zoom 1, where a window pixel is a point.
    static HostOptions phoneWindow() {
        HostOptions options;
        options.mode = HostOptions::Mode::Window;
        options.profile = *DeviceProfile::named("phone-320x480");
        options.zoom = 1;
        return options;
    }
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // The host's one SDL window: SDL maps a mouse event's window pixels to the screen's only for its window.
    static Uint32 hostWindowId() {
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_GetWindowFromID(id)) return id;
        return 0;
    }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = hostWindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = hostWindowId();
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        }
        return e;
    }
};

TEST_F(DesktopWindow, StartsDrawsTakesTouchesScreenshotsAndClosesWithWillTerminate) {
    Host host(phoneWindow());
    ASSERT_FALSE(host.isHeadless());
    keepLoadedLibrariesUntilExit();

    auto window = Window::make(host.screen());
    auto root = std::make_shared<View>(window->bounds());
    root->setBackgroundColor(Color::fromHex("#FF0000"));
    auto pad = std::make_shared<hosttest::TouchRecorder>(Rect{0, 200, 320, 280});
    pad->setBackgroundColor(Color::fromHex("#0000FF"));
    root->addSubview(pad);
    window->setRootView(root);
    window->makeKeyAndVisible();

    host.pump(0.05);
    auto top = host.windowPixelAt({160, 100});
    ASSERT_TRUE(top);
    EXPECT_EQ(*top, (RGBA8{255, 0, 0, 255}));
    EXPECT_EQ(host.windowPixelAt({160, 300}), (RGBA8{0, 0, 255, 255}));

    // At zoom 1 a window pixel is a point.
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 250));
    push(mouse(SDL_MOUSEMOTION, 120, 260));
    push(mouse(SDL_MOUSEBUTTONUP, 120, 260));
    host.pump(0);
    ASSERT_EQ(pad->records.size(), 3u);
    EXPECT_EQ(pad->records[0].location, Point(100, 50));
    EXPECT_EQ(pad->records[2].phase, TouchPhase::Ended);
    EXPECT_EQ(pad->records[2].location, Point(120, 60));

    const char* build = std::getenv("VESK_BUILD_DIR");
    auto shot = std::filesystem::path(build ? build : ::testing::TempDir()) / "test-output" / "host" / "window.png";
    std::string error;
    EXPECT_TRUE(host.screenshot(shot.string(), 1, &error)) << error;
    auto image = Image::fromFile(shot.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 320);

    bool terminated = false;
    NotificationCenter::defaultCenter().addObserver(UIApplicationWillTerminateNotification,
                                                    [&](const Notification&) { terminated = true; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(host.pump(0.1));
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(host.isStopped());
}

// The window's texture is sent only what changed: what did not change stays as first sent, what did shows, and
// a scroll view scrolled by moving its pixels shows them moved.
TEST_F(DesktopWindow, ShowsEachChangeOfTheScreenThoughOnlyWhatChangedIsSent) {
    Host host(phoneWindow());
    ASSERT_FALSE(host.isHeadless());

    auto window = Window::make(host.screen());
    auto root = std::make_shared<View>(window->bounds());
    root->setBackgroundColor(Color::fromHex("#FF0000"));
    auto corner = std::make_shared<View>(Rect{10, 10, 40, 40});
    corner->setBackgroundColor(Color::fromHex("#00FF00"));
    root->addSubview(corner);
    auto scroll = std::make_shared<ScrollView>(Rect{0, 200, 320, 280});
    scroll->setBackgroundColor(Color::fromHex("#FFFFFF"));
    scroll->setContentSize(Size(320, 1000));
    auto stripe = std::make_shared<View>(Rect{0, 100, 320, 20});
    stripe->setBackgroundColor(Color::fromHex("#0000FF"));
    scroll->addSubview(stripe);
    root->addSubview(scroll);
    window->setRootView(root);
    window->makeKeyAndVisible();
    host.pump(0.05);
    ASSERT_EQ(host.windowPixelAt({30, 30}), (RGBA8{0, 255, 0, 255}));
    ASSERT_EQ(host.windowPixelAt({160, 310}), (RGBA8{0, 0, 255, 255}));

    corner->setBackgroundColor(Color::fromHex("#000000"));
    scroll->setContentOffset(Point(0, 40));
    // The next frame is due a frame's time after the last.
    advance(0.05);
    host.pump(0.05);
    EXPECT_EQ(host.windowPixelAt({30, 30}), (RGBA8{0, 0, 0, 255}));
    EXPECT_EQ(host.windowPixelAt({100, 100}), (RGBA8{255, 0, 0, 255}));
    EXPECT_EQ(host.windowPixelAt({160, 310}), (RGBA8{255, 255, 255, 255}));
    EXPECT_EQ(host.windowPixelAt({160, 270}), (RGBA8{0, 0, 255, 255}));
}

TEST_F(DesktopWindow, MapsTextCompositionKeysWheelAndWindowEvents) {
    HostOptions options;
    options.mode = HostOptions::Mode::Window;
    options.profile = *DeviceProfile::named("phone-320x480");
    options.zoom = 1;
    options.statusBar = false;
    Host host(options);
    ASSERT_FALSE(host.isHeadless());
    keepLoadedLibrariesUntilExit();
    auto window = Window::make(host.screen());
    struct Field : hosttest::TextSink, WheelInput {
        using TextSink::TextSink;
        void scrollWheel(Point delta) override { wheel = delta; }
        Point wheel;
    };
    auto field = std::make_shared<Field>(window->bounds());
    window->setRootView(field);
    window->makeKeyAndVisible();
    ASSERT_TRUE(field->becomeFirstResponder());

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é1");
    push(text);
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::snprintf(edit.edit.text, sizeof edit.edit.text, "%s", "😀ab");
    edit.edit.start = 1;
    edit.edit.length = 1;
    push(edit);
    auto key = [&](SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        push(e);
    };
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    key(SDLK_LEFT);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1;
    wheel.wheel.y = -1;
    push(wheel);
    host.pump(0);
    EXPECT_EQ(field->text, "é\n");
    EXPECT_EQ(field->marked, "😀ab");
    EXPECT_EQ(field->markedSelection.location, 2u) << "the emoji is two UTF-16 units";
    EXPECT_EQ(field->markedSelection.length, 1u);
    EXPECT_EQ(field->keys, std::vector<Key>{Key::Left});
    EXPECT_EQ(field->wheel, Point(0, platform::DesktopWindow::kWheelStep)) << "turning the wheel towards you shows what is below";

    auto& life = ApplicationLifecycle::shared();
    key(SDLK_F2);
    host.pump(0);
    EXPECT_EQ(life.state(), ApplicationState::Inactive) << "F2 is focus loss";
    key(SDLK_F3);
    host.pump(0);
    EXPECT_EQ(life.state(), ApplicationState::Active);
    SDL_Event minimise{};
    minimise.type = SDL_WINDOWEVENT;
    minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(minimise);
    host.pump(0);
    EXPECT_EQ(life.state(), ApplicationState::Background);
    SDL_Event restore = minimise;
    restore.window.event = SDL_WINDOWEVENT_RESTORED;
    push(restore);
    host.pump(0);
    EXPECT_EQ(life.state(), ApplicationState::Active);
}

}  // namespace
