#include "tests/support/TestClips.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/services/detail/VideoCodec.h"

namespace testsupport {

using namespace platform;

RGBA8 colourOfFrame(int index) {
    // Neighbouring frames differ by 24 in red and green, far more than coding noise.
    return RGBA8{uint8_t(16 + (index * 24) % 224), uint8_t(232 - (index * 24) % 224), 128, 255};
}

bool isColourOfFrame(RGBA8 pixel, int index) {
    RGBA8 want = colourOfFrame(index);
    auto near = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= 8; };
    return near(pixel.r, want.r) && near(pixel.g, want.g) && near(pixel.b, want.b);
}

bool writeTestClip(const std::string& path, const TestClip& clip) {
    std::string error;
    bool ok = video::encode(path, {clip.width, clip.height, clip.frameRate, clip.title}, clip.frames, [&](int i) {
        return ImageContext::draw({double(clip.width), double(clip.height)}, true, 1, [&](Painter& p) {
            RGBA8 c = colourOfFrame(i);
            p.setFillColor(Color::rgb(c.r / 255.0, c.g / 255.0, c.b / 255.0));
            p.fillRect({0, 0, double(clip.width), double(clip.height)});
        });
    }, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

}  // namespace testsupport
