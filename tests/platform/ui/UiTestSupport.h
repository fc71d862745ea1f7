#pragma once
// Shared set-up of the UI tests: a manual clock and clean main loop, no layer actions, no transaction left
// open, the left-to-right default, and small screens (with their renderer) to draw on and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

namespace platform {
inline std::ostream& operator<<(std::ostream& os, const RGBA8& c) {
    return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.minX() << ", " << r.minY() << ", " << r.width() << ", " << r.height() << ")";
}
}  // namespace platform

namespace uitest {

inline platform::RGBA8 rgba(int r, int g, int b, int a = 255) {
    return {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

inline platform::Color hex(const char* text) { return platform::Color::fromHex(text).value(); }

// An opaque image of the given size in points, filled with one colour.
inline platform::Image::Ptr square(platform::Size size, const platform::Color& color) {
    return platform::ImageContext::draw(size, false, 1, [&](platform::Painter& p) {
        p.setFillColor(color);
        p.fillRect({{0, 0}, size});
    });
}

// A screen of the given size in points and scale, with no safe-area insets unless given.
inline std::shared_ptr<platform::Screen> makeScreen(double width, double height, double scale,
                                                     platform::EdgeInsets safe = {}) {
    platform::DeviceProfile p;
    p.name = "test";
    p.size = {width, height};
    p.scale = scale;
    p.safeAreaInsets = safe;
    return std::make_shared<platform::Screen>(p);
}

// Writes the renderer's surface as <build>/test-output/ui/<name>.png when the build folder is known.
inline void keep(const platform::Renderer& renderer, const std::string& name) {
    const char* build = std::getenv("VESK_BUILD_DIR");
    if (!build) return;
    auto dir = std::filesystem::path(build) / "test-output" / "ui";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    renderer.writePNG((dir / (name + ".png")).string());
}

class UiTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        reset();
    }
    void TearDown() override {
        reset();
        MainLoopFixture::TearDown();
    }

    // A visible window over a small screen, with a renderer for it.
    void makeStage(double width = 100, double height = 100, double scale = 3,
                   std::optional<platform::Color> background = platform::Color::whiteColor()) {
        screen = makeScreen(width, height, scale);
        window = platform::Window::make(screen);
        window->setBackgroundColor(background);
        window->makeKeyAndVisible();
        renderer = std::make_unique<platform::Renderer>(screen);
    }
    platform::Renderer::FrameStatistics frame() { return renderer->renderFrame(); }
    platform::RGBA8 at(double x, double y) const { return renderer->colorAtPoint({x, y}); }
    platform::RGBA8 pixel(int x, int y) const { return renderer->pixelAt(x, y); }

    std::shared_ptr<platform::Screen> screen;
    std::shared_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;

private:
    static void reset() {
        platform::Transaction::resetForTesting();
        platform::Layer::setActionHandler(nullptr);
        platform::View::setDefaultSemanticContentAttribute(platform::SemanticContentAttribute::Unspecified);
        platform::View::setLayoutEngineHooks({});
        platform::Window::setApplicationResponder(nullptr);
        platform::Renderer::resetForTesting();
    }
};

template <class T>
class UiTestWithParam : public UiTest, public ::testing::WithParamInterface<T> {};

}  // namespace uitest
