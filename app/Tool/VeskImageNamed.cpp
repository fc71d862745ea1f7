#include "app/Tool/VeskImageNamed.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Screen.h"

platform::Image::Ptr imageNamed(std::string_view name) {
    auto screen = platform::Screen::main();
    return platform::Image::named(name, platform::Bundle::main()->path() + "/Images", screen ? screen->scale() : 1);
}
