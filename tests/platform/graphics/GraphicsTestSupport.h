#pragma once
// Helpers of the graphics tests: pixel reads and PNGs written into the build folder for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace platform {
inline std::ostream& operator<<(std::ostream& os, const RGBA8& c) {
    return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace platform

namespace graphicstest {

inline platform::RGBA8 rgba(int r, int g, int b, int a = 255) {
    return {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

// Writes the image as <build>/test-output/graphics/<name>.png when the build folder is known.
inline void keep(const platform::Image::Ptr& image, const std::string& name) {
    const char* build = std::getenv("VESK_BUILD_DIR");
    if (!build || !image) return;
    auto dir = std::filesystem::path(build) / "test-output" / "graphics";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto png = platform::ImageCodec::encodePNG(*image);
    if (!png) return;
    std::ofstream(dir / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes.data()), static_cast<std::streamsize>(png->size()));
}

}  // namespace graphicstest
