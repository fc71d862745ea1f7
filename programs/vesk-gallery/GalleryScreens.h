#pragma once
// The gallery's screens: one per platform widget, each in its own file under screens/, adding itself with
//
//   VESK_GALLERY_SCREEN("Buttons", [](platform::Size size) -> platform::ViewPtr { ... });
//
// The builder gets the size of the area under the gallery's header and returns the screen's view (placed at
// that size). The list shows the screens sorted by title; headless, each is written as "<name>.png", the
// name being the title in lower case with dashes for the spaces and other signs.
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

namespace gallery {

using Builder = std::function<platform::ViewPtr(platform::Size size)>;

struct ScreenEntry {
    std::string title;
    Builder build;
};

// Adds a screen (returns true, for the macro's static).
bool addScreen(std::string title, Builder build);
// Every screen added, sorted by title.
std::vector<ScreenEntry> screens();
// The file and identifier name of a title ("Views and layers" → "views-and-layers").
std::string fileName(const std::string& title);
// A colour written as "#RRGGBB" in a screen's source (always well formed there).
inline platform::Color hex(const char* text) { return platform::Color::fromHex(text).value(); }

}  // namespace gallery

#define VESK_GALLERY_SCREEN_JOIN2(a, b) a##b
#define VESK_GALLERY_SCREEN_JOIN(a, b) VESK_GALLERY_SCREEN_JOIN2(a, b)
#define VESK_GALLERY_SCREEN(title, ...)                                                                   \
    namespace {                                                                                           \
    [[maybe_unused]] const bool VESK_GALLERY_SCREEN_JOIN(galleryScreen, __COUNTER__) =                     \
        ::gallery::addScreen(title, __VA_ARGS__);                                                          \
    }
