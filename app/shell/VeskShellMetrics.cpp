#include "app/shell/VeskShellMetrics.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"

namespace shell {
double screenWidth() { return platform::Screen::main()->bounds().width(); }
double aspect375() { return screenWidth() / 375.0; }
double statusBarHeight() { return platform::StatusBar::shared().height(); }
double bottomSafeHeight() { return platform::Screen::main()->profile().safeAreaInsets.bottom; }
platform::Image::Ptr imageNamed(std::string_view name) {
    return platform::Image::named(name, platform::Bundle::main()->path() + "/Images", platform::Screen::main()->scale());
}
}  // namespace shell
