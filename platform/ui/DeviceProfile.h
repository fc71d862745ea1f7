#pragma once
// DeviceProfile: the screen a run or a test pretends to be: point size, scale, status bar and safe area. The
// default "phone-375" is 375 × 812 points at 3× (status bar 44, home indicator inset 34, a notch), on which
// the design sizes hold exactly; the others are there to check smaller, wider and older screens.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Geometry.h"

namespace platform {

struct DeviceProfile {
    std::string name;
    // Portrait size in points.
    Size size;
    double scale = 1;
    double statusBarHeight = 20;
    // Insets of the full-screen safe area (status bar or notch at the top, home indicator at the bottom).
    EdgeInsets safeAreaInsets;
    bool hasNotch = false;
    bool isTablet = false;
    // The height of the keyboard stand-in, without an accessory view.
    double keyboardHeight = 216;

    // The size in pixels.
    Size pixelSize() const { return {size.width * scale, size.height * scale}; }
    Rect bounds() const { return {Point(), size}; }
    // One device pixel in points.
    double hairline() const { return 1.0 / scale; }

    static const DeviceProfile& defaultProfile();
    static const std::vector<DeviceProfile>& all();
    // A profile by name ("phone-375", "phone-320x568" …); none for an unknown name.
    static std::optional<DeviceProfile> named(std::string_view name);
};

}  // namespace platform
