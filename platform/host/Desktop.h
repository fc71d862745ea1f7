#pragma once
// DesktopWindow: the host's SDL2 window (SDL stays inside Desktop.cpp). It shows the renderer's surface
// through a streaming texture, letterboxed to keep the screen's shape, and turns SDL's events into the
// host's: the mouse into the one touch, the wheel, text, input-method composition and keys into the
// InputRouter, window events into HostEvents and the function keys into DebugKeys.
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

namespace platform {

class Host;
class Renderer;

class DesktopWindow {
public:
    // One wheel notch scrolls this many points.
    static constexpr double kWheelStep = 40;

    explicit DesktopWindow(Host& host);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    static bool displayAvailable();

    // Opens the window at `zoom` window pixels per point (0: as large as fits the display).
    bool open(const std::string& title, double zoom, std::string* error);
    // Waits up to `maxWait` seconds for the first event (or a wake from the run loop), then handles every
    // pending one. True when the window must be drawn again whole (exposed, resized, restored).
    bool processEvents(double maxWait);
    // Shows the renderer's surface, uploading only what changed since the last time.
    void present(Renderer& renderer);
    // What the window shows at a point of the screen, read back from the window's renderer.
    std::optional<RGBA8> pixelAt(Point point);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
