#pragma once
// Shared set-up of the text tests: the bundle's Fonts/ folder that the build fills, registered once, and the
// engine's language back to "en" for every test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/graphics/FontRegistry.h"

namespace texttest {

inline std::filesystem::path buildDir() {
    const char* dir = std::getenv("VESK_BUILD_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

inline std::filesystem::path fontsDir() { return buildDir() / "bundle" / "Fonts"; }

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = platform::FontRegistry::shared();
        registry.setLanguage("en");
        if (registry.registeredFolders().empty()) {
            ASSERT_GT(registry.registerFontsInFolder(fontsDir()), 0) << "no fonts in " << fontsDir();
        }
    }
};

template <typename T>
class TextTestWithParam : public TextTest, public ::testing::WithParamInterface<T> {};

}  // namespace texttest

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/graphics/Painter.h"

namespace texttest {

// A white image to draw text into, one pixel per point, with read-back.
class Canvas {
public:
    Canvas(int width, int height)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          cr_(cairo_create(surface_)),
          painter_(std::make_unique<platform::Painter>(cr_, 1.0)) {
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
    }
    ~Canvas() {
        painter_.reset();
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    platform::Painter& painter() { return *painter_; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }

    struct Pixel {
        int r, g, b;
        bool isInk() const { return r < 200 || g < 200 || b < 200; }
        bool isReddish() const { return r > 150 && g < 110 && b < 110; }
    };
    Pixel at(int x, int y) const {
        cairo_surface_flush(surface_);
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
    }
    // The smallest box holding every pixel that matches; empty (negative width) when none does.
    struct Box {
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        bool empty() const { return maxX < 0; }
    };
    Box boxOf(const std::function<bool(const Pixel&)>& match, int x0 = 0, int x1 = -1) const {
        Box box;
        if (x1 < 0) x1 = width();
        for (int y = 0; y < height(); ++y) {
            for (int x = x0; x < x1; ++x) {
                if (!match(at(x, y))) continue;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        }
        return box;
    }
    Box inkBox() const {
        return boxOf([](const Pixel& p) { return p.isInk(); });
    }
    // Runs of rows that hold ink, as [first, last] pairs.
    std::vector<std::pair<int, int>> inkBands() const {
        std::vector<std::pair<int, int>> bands;
        for (int y = 0; y < height(); ++y) {
            bool ink = false;
            for (int x = 0; x < width() && !ink; ++x) ink = at(x, y).isInk();
            if (!ink) continue;
            if (!bands.empty() && bands.back().second == y - 1) {
                bands.back().second = y;
            } else {
                bands.push_back({y, y});
            }
        }
        return bands;
    }
    bool writePng(const std::filesystem::path& path) const {
        std::filesystem::create_directories(path.parent_path());
        return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::unique_ptr<platform::Painter> painter_;
};

}  // namespace texttest
