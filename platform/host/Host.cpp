/*
 * Builds the screen, the renderer and the input router, opens a desktop window when one is wanted,
 * and drives them until the host stops. run() takes one of three paths: a tour, a single headless
 * frame, or repeated pump() calls. Each pump with a window handles its events, runs the run loop
 * once and then presents, so what input and timers changed shows in the same turn. Window events
 * and most debug keys end in handle(HostEvent), and stop() sets the flag that pump() tests between
 * its steps.
 */
#include "platform/host/Host.h"

#include <cstdio>
#include <filesystem>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/host/Desktop.h"
#include "platform/host/StatusBarWindow.h"
#include "platform/host/TestDriver.h"
#include "platform/host/Tour.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/View.h"

namespace platform {
namespace {

constexpr double kFrameInterval = 1.0 / 60;

// The function lives in a local static built on first use, so a toggle can be set before any Host
// exists, and one toggle serves them all.
std::function<void()>& keyboardToggle() {
    static std::function<void()> toggle;
    return toggle;
}

}  // namespace

// Deriving from DesktopWindow lets Host.h name a nested type without including Desktop.h; the
// constructor is inherited as it is.
struct Host::Desktop : DesktopWindow {
    using DesktopWindow::DesktopWindow;
};

// ---- Options ----

bool HostOptions::parseArgument(int& i, int argc, char** argv, std::string* error) {
    std::string_view arg = argv[i];
    // Takes the argument after the flag and leaves i on it: with "--zoom" at 1 and "2" at 2, i
    // ends at 2. With nothing left it sets *error and i stays on the flag.
    auto value = [&](const char* what) -> const char* {
        if (i + 1 >= argc) {
            *error = std::string(arg) + " needs " + what;
            return nullptr;
        }
        return argv[++i];
    };
    if (arg == "--headless") {
        mode = Mode::Headless;
    } else if (arg == "--window") {
        mode = Mode::Window;
    } else if (arg == "--device") {
        const char* name = value("a device name");
        // True means only that the flag was recognised. A missing or wrong value is reported
        // through *error alone, so a caller has to look at both.
        if (!name) return true;
        auto named = DeviceProfile::named(name);
        if (!named) {
            *error = std::string("unknown device '") + name + "'; one of:";
            for (const auto& p : DeviceProfile::all()) *error += " " + p.name;
            return true;
        }
        profile = *named;
    } else if (arg == "--real-time") {
        manualClock = false;
    } else if (arg == "--tour") {
        if (const char* path = value("a tour file")) tourPath = path;
    } else if (arg == "--shots") {
        if (const char* dir = value("a folder")) shotsDir = dir;
    } else if (arg == "--zoom") {
        const char* text = value("a number");
        if (!text) return true;
        auto z = numbers::parseDouble(text);
        // Zero is refused here although it is the default of `zoom`: fitting the display is had by
        // leaving the flag out.
        if (!z || *z <= 0 || *z > 8) {
            *error = "--zoom needs a number above 0 and at most 8";
            return true;
        }
        zoom = *z;
    } else {
        return false;
    }
    return true;
}

const char* HostOptions::usage() {
    return "  --device NAME   the device screen (phone-375, phone-320x480, phone-320x568, phone-375x667,\n"
           "                  phone-390x844, phone-414x896, tablet-768x1024)\n"
           "  --headless      no window, even with a display (--window: a window or fail)\n"
           "  --tour FILE     runs a scripted tour headless, one step a line\n"
           "  --shots DIR     where tour shots and F12 screenshots go\n"
           "  --zoom N        window pixels per point (default: fit the display)\n"
           "  --real-time     headless on the system clock instead of the manual one\n";
}

// ---- The host ----

Host::Host(HostOptions options)
    : options_(std::move(options)),
      screen_(std::make_shared<Screen>(options_.profile)),
      renderer_(std::make_unique<Renderer>(screen_)),
      input_(screen_) {
    Screen::setMain(screen_);
    // In Automatic a tour rules the window out even when a display is there, and the display is
    // asked about only after the other tests pass.
    bool wantWindow = options_.mode == HostOptions::Mode::Window ||
                      (options_.mode == HostOptions::Mode::Automatic && options_.tourPath.empty() && displayAvailable());
    headless_ = !wantWindow;
    if (!headless_) {
        desktop_ = std::make_unique<Desktop>(*this);
        std::string error;
        if (!desktop_->open(options_.title, options_.zoom, &error)) {
            std::fprintf(stderr, "host: no window (%s); running headless\n", error.c_str());
            desktop_.reset();
            headless_ = true;
        }
    }
    // This follows the attempt to open a window because a failed one turns the host headless, and
    // then it needs the manual clock too. A manual clock that is already installed is kept, and
    // installedClock_ stays false so that the destructor leaves it in place.
    if (headless_ && options_.manualClock && !dynamic_cast<ManualClock*>(Clock::current().get())) {
        Clock::install(std::make_shared<ManualClock>());
        installedClock_ = true;
    }
    // The status bar comes after the clock: install() reads the time at once and sets its timer
    // from it.
    if (options_.statusBar) statusBar_ = StatusBarWindow::install(screen_);
}

Host::~Host() {
    // The shared StatusBar is not owned by the host, so its observer is cleared first. The window
    // goes while the rest of the host is still alive, as it was given a reference to it, and the
    // clock is taken out last, only if this host put it in.
    StatusBar::shared().setAppearanceObserver(nullptr);
    statusBar_.reset();
    desktop_.reset();
    if (installedClock_) Clock::install(nullptr);
}

bool Host::displayAvailable() { return DesktopWindow::displayAvailable(); }

// Renders first, so the image includes changes still waiting for a frame. A scale of 0 or less, or
// the screen's own, returns the image without rescaling.
Image::Ptr Host::snapshot(double scale) {
    renderer_->renderFrame();
    auto image = renderer_->snapshot();
    if (image && scale > 0 && scale != screen_->scale()) image = image->scaledToSize(screen_->bounds().size, scale);
    return image;
}

bool Host::screenshot(const std::string& path, double scale, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    auto image = snapshot(scale);
    if (!image) return fail("nothing to draw");
    auto png = ImageCodec::encodePNG(*image);
    if (!png) return fail("the image could not be encoded");
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The error code is tested rather than the result, because create_directories also returns
    // false when the folder already exists. A bare file name has an empty parent and needs no
    // folder.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) return fail("cannot make " + parent.string() + ": " + ec.message());
    return writeFileAtomically(path, png->toString(), error);
}

bool Host::screenshotToShotsFolder(std::string* path) {
    std::filesystem::path dir = options_.shotsDir.empty() ? "." : options_.shotsDir;
    // The number goes up before the attempt, so a failed screenshot uses one up. The count starts
    // at 0 in each Host, so a later run begins at screenshot-1.png again.
    std::string file = (dir / ("screenshot-" + std::to_string(++screenshotCount_) + ".png")).string();
    std::string error;
    bool ok = screenshot(file, 0, &error);
    if (ok)
        std::printf("host: screenshot %s\n", file.c_str());
    else
        std::fprintf(stderr, "host: screenshot %s failed: %s\n", file.c_str(), error.c_str());
    // The path is handed back on failure as well; only the result tells whether the file was
    // written.
    if (path) *path = file;
    return ok;
}

void Host::handle(HostEvent event) {
    // The life cycle hears of the close before the loop is told to stop.
    input_.raise(event);
    if (event == HostEvent::Closed) stop();
}

void Host::handle(DebugKey key) {
    // The window-like keys go through handle(HostEvent) instead of changing state here, so the
    // close key also stops the host, just as closing the window does.
    switch (key) {
        case DebugKey::ToggleKeyboard:
            if (keyboardToggle()) keyboardToggle()();
            break;
        case DebugKey::FocusLost: handle(HostEvent::FocusLost); break;
        case DebugKey::FocusGained: handle(HostEvent::FocusGained); break;
        case DebugKey::Minimise: handle(HostEvent::Minimised); break;
        case DebugKey::Restore: handle(HostEvent::Restored); break;
        case DebugKey::Close: handle(HostEvent::Closed); break;
        case DebugKey::ToggleAnimations:
            View::setAnimationsEnabled(!View::areAnimationsEnabled());
            break;
        case DebugKey::Screenshot: screenshotToShotsFolder(); break;
    }
}

void Host::setKeyboardToggle(std::function<void()> toggle) { keyboardToggle() = std::move(toggle); }

void Host::stop() {
    stopped_ = true;
    RunLoop::main().stop();
}

// Returns 2 when the tour cannot be loaded, 1 when running it fails and 0 when it ran through. A
// shot named "home" is written as home.png in the shots folder, or in the current folder when none
// is given.
int Host::runTour() {
    std::string error;
    auto tour = Tour::load(options_.tourPath, &error);
    if (!tour) {
        std::fprintf(stderr, "tour: %s\n", error.c_str());
        return 2;
    }
    TestDriver driver(screen_);
    driver.drain();
    std::filesystem::path dir = options_.shotsDir.empty() ? "." : options_.shotsDir;
    auto shot = [&](const std::string& name, std::string* shotError) {
        return screenshot((dir / (name + ".png")).string(), 0, shotError);
    };
    if (!tour->run(driver, shot, &error)) {
        std::fprintf(stderr, "tour %s: %s\n", options_.tourPath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int Host::run() {
    if (!options_.tourPath.empty()) return runTour();
    if (headless_) {
        // Work queued on the main queue during start-up runs before the one frame is drawn, so its
        // effects are in it.
        RunLoop::main().drainMainQueue();
        if (options_.shotsDir.empty()) {
            renderer_->renderFrame();
            return 0;
        }
        std::string error;
        auto path = (std::filesystem::path(options_.shotsDir) / "launch.png").string();
        if (!screenshot(path, 0, &error)) {
            std::fprintf(stderr, "host: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        return 0;
    }
    while (pump(0.5)) {
    }
    return 0;
}

void Host::presentIfDue(bool force) {
    if (!desktop_) return;
    double now = Clock::monotonicNow();
    // `force` skips both tests, since an exposed window needs its contents back even when nothing
    // changed.
    if (!force && (!renderer_->needsFrame() || now - lastFrame_ < kFrameInterval)) return;
    renderer_->renderFrame();
    desktop_->present(*renderer_);
    // `now` was read before rendering, so the interval runs from start to start: after a frame
    // that took 10 ms the next is due about 6.7 ms later.
    lastFrame_ = now;
}

bool Host::pump(double maxWaitSeconds) {
    if (stopped_) return false;
    if (!desktop_) {
        RunLoop::main().runOnce(0);
        return !stopped_;
    }
    // The wait is the shortest of the caller's limit, the time to the next timer and the time to
    // the next frame, with overdue ones counting as 0. With a limit of 0.5 s, a timer due in 0.2 s
    // and a frame needed 10 ms after the last, it is about 6.7 ms.
    double wait = maxWaitSeconds;
    if (auto next = RunLoop::main().nextFireTime()) wait = std::min(wait, std::max(0.0, *next - Clock::monotonicNow()));
    if (renderer_->needsFrame()) wait = std::min(wait, std::max(0.0, lastFrame_ + kFrameInterval - Clock::monotonicNow()));
    bool exposed = desktop_->processEvents(wait);
    // An event just handled may have closed the host; no timers run and no frame is drawn after
    // that.
    if (stopped_) return false;
    // The waiting was done in processEvents, so the run loop gets no time to wait of its own.
    RunLoop::main().runOnce(0);
    presentIfDue(exposed);
    return !stopped_;
}

std::optional<RGBA8> Host::windowPixelAt(Point point) {
    if (!desktop_) return std::nullopt;
    return desktop_->pixelAt(point);
}

}  // namespace platform
