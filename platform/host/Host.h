#pragma once
// Host: runs the application's screen on the desktop. With a display it shows the device screen in an SDL2
// window, scaled to fit, redrawn when something changed at up to 60 frames a second; without one (or when
// asked) it runs headless, rendering into an image only. Headless runs use the manual clock (unless asked for
// real time), so tours and screenshots come out the same every time; the window uses the system clock.
//
// Window events and keys: focus loss, minimise, restore and close map to the life cycle (HostEvent.h); the
// mouse is one finger, the wheel scrolls the view under it, text and keys go to the first responder
// (InputRouter.h). Debug keys:
//   F1 the keyboard stand-in on or off      F2 focus lost      F3 focus gained      F4 minimise
//   F5 restore      F6 close      F9 animations off or on (View::setAnimationsEnabled)
//   F12 a screenshot into the shots folder
//
// The host makes the main screen from the device profile and draws the status bar over the app's windows.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/host/HostEvent.h"
#include "platform/host/InputRouter.h"
#include "platform/ui/DeviceProfile.h"

namespace platform {

class Renderer;
class Screen;
class StatusBarWindow;
class Window;

struct HostOptions {
    enum class Mode { Automatic, Window, Headless };

    DeviceProfile profile = DeviceProfile::defaultProfile();
    // Automatic: a window when a display is there, else headless.
    Mode mode = Mode::Automatic;
    std::string title = "Vesk";
    // A tour to run (headless), and the folder its shots and the F12 screenshots go to.
    std::string tourPath;
    std::string shotsDir;
    // Window pixels per point; 0 fits the screen into the display.
    double zoom = 0;
    bool statusBar = true;
    // Headless runs install the manual clock (unless one is installed); false keeps the system clock, so
    // tours wait in real time.
    bool manualClock = true;

    // Reads the host's flags at argv[i] (--device NAME, --headless, --window, --tour FILE, --shots DIR,
    // --zoom N, --real-time), moving i past what it used. Returns false when argv[i] is none of them; sets *error when
    // it is one but its value is missing or wrong.
    bool parseArgument(int& i, int argc, char** argv, std::string* error);
    // The usage lines of those flags.
    static const char* usage();
};

enum class DebugKey { ToggleKeyboard, FocusLost, FocusGained, Minimise, Restore, Close, ToggleAnimations, Screenshot };

class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    const HostOptions& options() const { return options_; }
    bool isHeadless() const { return headless_; }
    const std::shared_ptr<Screen>& screen() const { return screen_; }
    Renderer& renderer() { return *renderer_; }
    InputRouter& input() { return input_; }
    // The status bar's window (null when the options leave it out).
    const std::shared_ptr<StatusBarWindow>& statusBarWindow() const { return statusBar_; }

    // Whether a desktop display can be opened.
    static bool displayAvailable();

    // ---- Screenshots ----
    // The screen as it is now (laid out and drawn), every visible window back to front, at a scale (0: the
    // screen's own).
    Image::Ptr snapshot(double scale = 0);
    // Writes it as PNG, creating the folder; false (and *error) when it cannot.
    bool screenshot(const std::string& path, double scale = 0, std::string* error = nullptr);
    // The next numbered screenshot in the shots folder ("screenshot-1.png" …), or the current folder.
    bool screenshotToShotsFolder(std::string* path = nullptr);

    // ---- Events ----
    void handle(HostEvent event);
    void handle(DebugKey key);

    // ---- Running ----
    // Window: until closed. Headless: the tour when one is given (0 when it ran through), else one frame
    // (written as "launch.png" when a shots folder is given). Returns the exit status.
    int run();
    // One turn of the window's loop: events, the run loop, a frame when due. False once the host stopped.
    bool pump(double maxWaitSeconds);
    void stop();
    bool isStopped() const { return stopped_; }
    // What the desktop window shows at a point of the screen (the window path's own pixels); none when
    // headless.
    std::optional<RGBA8> windowPixelAt(Point point);

    // ---- Switches other packages set ----
    // Called when the keyboard key is pressed (the keyboard host's show-or-hide).
    static void setKeyboardToggle(std::function<void()> toggle);

private:
    struct Desktop;
    int runTour();
    void presentIfDue(bool force);

    HostOptions options_;
    bool headless_ = true;
    bool stopped_ = false;
    bool installedClock_ = false;
    int screenshotCount_ = 0;
    double lastFrame_ = -1;
    std::shared_ptr<Screen> screen_;
    std::unique_ptr<Renderer> renderer_;
    InputRouter input_;
    std::shared_ptr<StatusBarWindow> statusBar_;
    std::unique_ptr<Desktop> desktop_;
};

}  // namespace platform
