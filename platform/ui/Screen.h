#pragma once
// Screen: the device screen of a profile (the platform's UIScreen) and the windows on it, back to front.
//
// Windows join their screen when they are first shown; the screen orders them by window level, and among one
// level the one shown (or made key) last is in front. The renderer composites them in that order.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/DeviceProfile.h"

namespace platform {

class Window;

class Screen : public Object {
public:
    explicit Screen(DeviceProfile profile = DeviceProfile::defaultProfile());
    ~Screen() override;
    std::string className() const override { return "UIScreen"; }

    // The main screen (the default profile unless replaced).
    static std::shared_ptr<Screen> main();
    static void setMain(std::shared_ptr<Screen> screen);
    // A new main screen of the default profile.
    static void resetMainForTesting();

    const DeviceProfile& profile() const { return profile_; }
    Rect bounds() const { return profile_.bounds(); }
    double scale() const { return profile_.scale; }
    // The size in pixels (currentMode.size).
    Size pixelSize() const { return profile_.pixelSize(); }

    // Every window that joined this screen and is alive, back to front (hidden ones included).
    std::vector<std::shared_ptr<Window>> windows() const;
    std::vector<std::shared_ptr<Window>> visibleWindows() const;
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    // The frontmost visible window that takes a touch at a point of the screen.
    std::shared_ptr<Window> windowForTouchAt(Point point) const;
    // Changes whenever the order of the windows changes.
    uint64_t orderVersion() const { return orderVersion_; }

private:
    friend class Window;
    void bringToFront(Window& window);
    void setKeyWindow(Window* window);
    void windowOrderChanged() { ++orderVersion_; }

    DeviceProfile profile_;
    struct Entry {
        WeakRef<Window> window;
        uint64_t stamp = 0;
    };
    std::vector<Entry> windows_;
    WeakRef<Window> keyWindow_;
    uint64_t nextStamp_ = 1;
    uint64_t orderVersion_ = 0;
};

}  // namespace platform
