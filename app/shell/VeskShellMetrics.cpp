/*
 * Loads a named image from the main bundle's Images folder at the main screen's scale.
 */
#include "app/shell/VeskShellMetrics.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Screen.h"

namespace shell {
platform::Image::Ptr imageNamed(std::string_view name) {
    return platform::Image::named(name, platform::Bundle::main()->path() + "/Images", platform::Screen::main()->scale());
}
}  // namespace shell
