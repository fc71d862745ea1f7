#include "platform/graphics/internal/Blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"

using platform::Color;
using platform::Image;
using platform::ImageContext;
using platform::Painter;
using platform::Path;
using platform::Rect;
using platform::Shadow;
using platform::Size;

namespace {

// The blur as it is defined: each box, one pixel at a time, along every row and then down every column, the
// samples beyond the edges repeating the edge pixels, each average rounded half up.
std::vector<uint8_t> definedBlur(std::vector<uint8_t> px, int w, int h, int channels, double sigma) {
    auto pass = [&](bool rows, int width) {
        const int r = (width - 1) / 2;
        if (r <= 0) return;
        std::vector<uint8_t> out(px.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < channels; ++c) {
                    int sum = 0;
                    for (int j = -r; j <= r; ++j) {
                        int sx = rows ? std::clamp(x + j, 0, w - 1) : x, sy = rows ? y : std::clamp(y + j, 0, h - 1);
                        sum += px[(static_cast<size_t>(sy) * w + sx) * channels + c];
                    }
                    out[(static_cast<size_t>(y) * w + x) * channels + c] = static_cast<uint8_t>((sum + width / 2) / width);
                }
        px = std::move(out);
    };
    for (int width : platform::blur::boxWidths(sigma)) pass(true, width);
    for (int width : platform::blur::boxWidths(sigma)) pass(false, width);
    return px;
}

struct BlurCase {
    const char* name;
    int width, height, channels;
    double sigma;
};

class BlurMatchesItsDefinition : public ::testing::TestWithParam<BlurCase> {};

}  // namespace

// Random bytes with hard edges of 0 and 255 (where the sums reach their ends), on planes whose rows are not
// a whole number of the wide steps, narrower and lower than the boxes, and of one and four channels.
TEST_P(BlurMatchesItsDefinition, EveryByte) {
    const BlurCase& c = GetParam();
    std::mt19937 random(7);
    std::vector<uint8_t> px(static_cast<size_t>(c.width) * c.height * c.channels);
    for (size_t i = 0; i < px.size(); ++i) {
        const size_t pixel = i / c.channels;
        const int x = static_cast<int>(pixel % c.width);
        px[i] = x < c.width / 3 ? 255 : x < c.width / 2 ? 0 : static_cast<uint8_t>(random());
    }
    std::vector<uint8_t> expected = definedBlur(px, c.width, c.height, c.channels, c.sigma);
    platform::blur::gaussian(px.data(), c.width, c.height, static_cast<size_t>(c.width) * c.channels, c.channels,
                             c.channels, c.sigma);
    EXPECT_EQ(px, expected);
}

INSTANTIATE_TEST_SUITE_P(Planes, BlurMatchesItsDefinition,
                         ::testing::Values(BlurCase{"alpha", 70, 45, 1, 3.3}, BlurCase{"alpha_wide", 131, 97, 1, 18},
                                           BlurCase{"alpha_below_the_box", 9, 5, 1, 12},
                                           BlurCase{"alpha_hardly", 33, 17, 1, 0.6},
                                           BlurCase{"colour", 37, 29, 4, 5.5}, BlurCase{"colour_tall", 5, 61, 4, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shadow is worked out only around the shape, as far as the blur carries: in a large picture it is, pixel
// for pixel, the blur of the whole picture's alpha.
TEST(Blur, AShadowIsTheBlurOfTheWholePicture) {
    Shadow shadow;
    shadow.color = Color::blackColor();
    shadow.opacity = 0.6;
    shadow.offset = Size(2, 3);
    shadow.blur = 14;
    const Path shape = Path::roundedRect(Rect(80, 60, 30.4, 20.7), platform::kAllCorners, Size(6, 6));
    const Size canvas(200, 160);
    Image::Ptr cast = ImageContext::draw(canvas, false, 2, [&](Painter& p) { p.drawShadowOfPath(shape, shadow); });
    Image::Ptr drawn = ImageContext::draw(canvas, false, 2, [&](Painter& p) {
        p.setFillColor(Color::blackColor());
        p.fillPath(shape);
    });
    ASSERT_TRUE(cast && drawn);
    const int w = drawn->pixelWidth(), h = drawn->pixelHeight();
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = drawn->pixels()[i] >> 24;
    // The blur's standard deviation is half the shadow's blur value, in pixels; the offset is 4 and 6 pixels.
    const std::vector<uint8_t> blurred = definedBlur(alpha, w, h, 1, 14);
    int shaded = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x - 4, sy = y - 6;
            const uint8_t v = sx >= 0 && sy >= 0 ? blurred[static_cast<size_t>(sy) * w + sx] : 0;
            const uint32_t want = static_cast<uint32_t>(std::lround(v * 0.6)) << 24;
            ASSERT_EQ(cast->pixels()[static_cast<size_t>(y) * w + x], want) << x << ", " << y;
            shaded += want != 0;
        }
    EXPECT_GT(shaded, 8000);
}

namespace {

struct PathShadowCase {
    const char* name;
    Rect shape;
    double radius;
    Size offset;
    double blur, opacity;
};

class ShadowOfAPath : public ::testing::TestWithParam<PathShadowCase> {};

}  // namespace

// Made on its own, a path's shadow is what drawing it into a clear picture of the area gives, every pixel: in the
// middle, against the area's edges (where the blur meets the picture's edge), far off it, and when clear.
TEST_P(ShadowOfAPath, IsWhatDrawingItGives) {
    const PathShadowCase& c = GetParam();
    Shadow shadow;
    shadow.color = Color::fromHex("#203040").value();
    shadow.offset = c.offset;
    shadow.blur = c.blur;
    shadow.opacity = c.opacity;
    const Path path = c.radius > 0 ? Path::roundedRect(c.shape, platform::kAllCorners, Size(c.radius, c.radius))
                                   : Path::rect(c.shape);
    const Rect area(-20, 10, 160, 90);
    Image::Ptr drawn = ImageContext::draw(area.size, false, 1, [&](Painter& p) {
        p.translate(-area.minX(), -area.minY());
        p.drawShadowOfPath(path, shadow);
    });
    Image::Ptr made = Painter::shadowOfPath(path, shadow, area);
    ASSERT_TRUE(drawn && made);
    ASSERT_EQ(made->pixelWidth(), drawn->pixelWidth());
    ASSERT_EQ(made->pixelHeight(), drawn->pixelHeight());
    const size_t n = static_cast<size_t>(made->pixelWidth()) * made->pixelHeight();
    size_t differing = 0;
    for (size_t i = 0; i < n; ++i) differing += made->pixels()[i] != drawn->pixels()[i];
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShadowOfAPath,
    ::testing::Values(PathShadowCase{"rounded", Rect(10.3, 30.6, 70.2, 40.5), 9, Size(0, 4), 12, 0.4},
                      PathShadowCase{"square_on_pixels", Rect(20, 30, 50, 30), 0, Size(-3, 2), 6, 1},
                      PathShadowCase{"against_the_edges", Rect(-22, 8, 90, 95), 14, Size(5, 0), 20, 0.7},
                      PathShadowCase{"outside", Rect(300, 300, 20, 20), 4, Size(0, 4), 8, 1},
                      PathShadowCase{"clear", Rect(10, 30, 40, 40), 4, Size(0, 4), 8, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Blur, AShadowOffsetBetweenPixelsIsLeftToDrawing) {
    Shadow shadow;
    shadow.offset = Size(0.5, 2);
    shadow.blur = 4;
    EXPECT_EQ(Painter::shadowOfPath(Path::rect(Rect(0, 0, 10, 10)), shadow, Rect(-10, -10, 40, 40)), nullptr);
}
