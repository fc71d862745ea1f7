#pragma once
// GalleryApp: the gallery's one window: a header with the title (and a back row on a screen), the list of
// screens, and the screen that was picked.
#include <memory>
#include <string>

#include "platform/ui/TextLayer.h"
#include "platform/ui/Window.h"

namespace platform {
class Host;
}

namespace gallery {

class GalleryApp {
public:
    static constexpr double kHeaderHeight = 44;
    static constexpr double kRowHeight = 44;

    explicit GalleryApp(std::shared_ptr<platform::Screen> screen);

    const std::shared_ptr<platform::Window>& window() const { return window_; }
    void showList();
    // Shows the screen at an index of screens(); false when there is none or its builder failed.
    bool showScreen(size_t index, std::string* error = nullptr);

    // Writes the list as "index.png" and every screen as "<name>.png" into a folder; the number of failures.
    int renderAll(platform::Host& host, const std::string& folder);

private:
    void setContent(const std::string& title, platform::ViewPtr content, bool back);

    std::shared_ptr<platform::Window> window_;
    platform::ViewPtr root_;
    platform::ViewPtr header_;
    std::shared_ptr<platform::TextLayer> title_;
    platform::ViewPtr back_;
    platform::ViewPtr content_;
};

}  // namespace gallery
