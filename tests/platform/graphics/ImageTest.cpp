#include <gtest/gtest.h>

#include "platform/graphics/GeneratedImage.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/internal/Pixels.h"
#include "tests/platform/graphics/GraphicsTestSupport.h"

using graphicstest::keep;
using graphicstest::rgba;
using platform::Color;
using platform::EdgeInsets;
using platform::GeneratedImage;
using platform::Image;
using platform::ImageContext;
using platform::ImageOrientation;
using platform::ImageResizingMode;
using platform::Painter;
using platform::Point;
using platform::Rect;
using platform::RGBA8;
using platform::Size;

namespace {

const RGBA8 kRed = rgba(255, 0, 0), kGreen = rgba(0, 255, 0), kBlue = rgba(0, 0, 255), kWhite = rgba(255, 255, 255);

// A w × h bitmap whose top-left pixel is red, top-right green, bottom-left blue, the rest white.
Image::Ptr cornerImage(int w, int h, double scale = 1) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    auto set = [&](int x, int y, RGBA8 c) {
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    set(0, 0, kRed);
    set(w - 1, 0, kGreen);
    set(0, h - 1, kBlue);
    return Image::fromRGBA(w, h, px.data(), 0, scale);
}

struct Corners {
    RGBA8 topLeft, topRight, bottomLeft, bottomRight;
};

Corners cornersOf(const Image& i) {
    int w = i.pixelWidth() - 1, h = i.pixelHeight() - 1;
    return {i.pixelAt(0, 0), i.pixelAt(w, 0), i.pixelAt(0, h), i.pixelAt(w, h)};
}

}  // namespace

TEST(ImagePixels, PremultiplyingRoundTripsEveryStoredValue) {
    using namespace platform::pixels;
    for (int a = 0; a <= 255; ++a)
        for (int c = 0; c <= a; ++c) {
            uint32_t p = (uint32_t(a) << 24) | (uint32_t(c) << 16) | (uint32_t(c) << 8) | uint32_t(c);
            RGBA8 s = unpremultiply(p);
            ASSERT_EQ(premultiply(s.r, s.g, s.b, s.a), p) << a << " " << c;
        }
    // Opaque colours come back exactly.
    EXPECT_EQ(unpremultiply(premultiply(12, 200, 99, 255)), rgba(12, 200, 99));
}

TEST(Image, SizeFollowsScaleAndOrientation) {
    auto image = cornerImage(48, 24, 2);
    EXPECT_EQ(image->size(), Size(24, 12));
    EXPECT_EQ(image->withOrientation(ImageOrientation::Left, 2)->size(), Size(12, 24));
    EXPECT_EQ(image->withOrientation(ImageOrientation::RightMirrored, 1)->size(), Size(24, 48));
    EXPECT_FALSE(Image::fromPixels(2, 2, std::vector<uint32_t>(3)));
    EXPECT_FALSE(Image::fromPixels(0, 2, {}));
}

struct OrientationCase {
    int code;
    int width, height;
    Corners corners;  // of the redrawn bitmap
};

class ImageOrientationCode : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(ImageOrientationCode, RedrawsThePixelsAsTheOrientationShowsThem) {
    const OrientationCase& c = GetParam();
    auto source = cornerImage(48, 24, 2);
    auto turned = source->rotatedByOrientationCode(c.code);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->scale(), 1);
    EXPECT_EQ(turned->orientation(), ImageOrientation::Up);
    EXPECT_EQ(turned->pixelWidth(), c.width);
    EXPECT_EQ(turned->pixelHeight(), c.height);
    Corners got = cornersOf(*turned);
    EXPECT_EQ(got.topLeft, c.corners.topLeft);
    EXPECT_EQ(got.topRight, c.corners.topRight);
    EXPECT_EQ(got.bottomLeft, c.corners.bottomLeft);
    EXPECT_EQ(got.bottomRight, c.corners.bottomRight);
    // The image shown under that orientation reads the same at every corner.
    auto shown = source->withOrientation(static_cast<ImageOrientation>(c.code), 1);
    EXPECT_EQ(shown->pixelAtPoint(Point(0.5, 0.5)), c.corners.topLeft);
    EXPECT_EQ(shown->pixelAtPoint(Point(c.width - 0.5, c.height - 0.5)), c.corners.bottomRight);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ImageOrientationCode,
    ::testing::Values(OrientationCase{1, 48, 24, {kWhite, kBlue, kGreen, kRed}},
                      // Left: a quarter turn counter-clockwise; the top edge becomes the left edge.
                      OrientationCase{2, 24, 48, {kGreen, kWhite, kRed, kBlue}},
                      OrientationCase{3, 24, 48, {kBlue, kRed, kWhite, kGreen}},
                      OrientationCase{4, 48, 24, {kGreen, kRed, kWhite, kBlue}},
                      OrientationCase{5, 48, 24, {kBlue, kWhite, kRed, kGreen}},
                      OrientationCase{6, 24, 48, {kRed, kBlue, kGreen, kWhite}},
                      OrientationCase{7, 24, 48, {kWhite, kGreen, kBlue, kRed}}));

TEST(Image, OrientationCodeZeroAndUnknownCodesReturnTheSameImage) {
    auto image = cornerImage(4, 4);
    EXPECT_EQ(image->rotatedByOrientationCode(0), image);
    EXPECT_EQ(image->rotatedByOrientationCode(9), image);
    EXPECT_EQ(image->upright(), image);
    // Flipping twice gives the pixels back.
    auto twice = image->flippedHorizontally()->flippedHorizontally();
    EXPECT_EQ(twice->rgbaBytes(), image->rgbaBytes());
}

TEST(Image, UprightRedrawsAtTheSameScale) {
    auto left = cornerImage(48, 24, 2)->withOrientation(ImageOrientation::Left, 2);
    auto up = left->upright();
    EXPECT_EQ(up->orientation(), ImageOrientation::Up);
    EXPECT_EQ(up->scale(), 2);
    EXPECT_EQ(up->pixelWidth(), 24);
    EXPECT_EQ(up->pixelAt(0, 47), kRed);
}

TEST(Image, RotatedByAnAngleGetsTheTurnedBoundingBox) {
    auto image = cornerImage(40, 20);
    auto quarter = image->rotatedByDegrees(90);
    EXPECT_EQ(quarter->pixelWidth(), 20);
    EXPECT_EQ(quarter->pixelHeight(), 40);
    // Clockwise on screen: the top-left pixel goes to the top-right.
    EXPECT_EQ(quarter->pixelAt(19, 0), kRed);
    auto diagonal = image->rotatedByDegrees(45);
    EXPECT_EQ(diagonal->pixelWidth(), 43);  // (40 + 20) / √2 = 42.43, rounded up
    EXPECT_EQ(diagonal->pixelAt(0, 0).a, 0);
}

TEST(Image, ScaleCropTileAndMerge) {
    auto image = cornerImage(8, 4, 2);
    auto scaled = image->scaledToSize(Size(10, 10), 3);
    EXPECT_EQ(scaled->pixelWidth(), 30);
    EXPECT_EQ(scaled->scale(), 3);
    EXPECT_EQ(scaled->pixelAt(0, 0), kRed);  // edges are not faded

    auto crop = image->cropped(Rect(6, -2, 10, 3));
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->pixelWidth(), 2);
    EXPECT_EQ(crop->pixelHeight(), 1);
    EXPECT_EQ(crop->pixelAt(1, 0), kGreen);
    EXPECT_FALSE(image->cropped(Rect(20, 20, 2, 2)));

    auto tiled = image->tiled(Size(20, 6));
    EXPECT_EQ(tiled->pixelWidth(), 20);
    EXPECT_EQ(tiled->pixelAt(8, 0), kRed);
    EXPECT_EQ(tiled->pixelAt(16, 4), kRed);

    auto small = GeneratedImage::solidColor(Color::blueColor(), Size(2, 2), 1);
    auto merged = Image::merged(*image, *small);
    EXPECT_EQ(merged->pixelWidth(), 8);
    EXPECT_EQ(merged->pixelAt(0, 0), kBlue);
    EXPECT_EQ(merged->pixelAt(7, 0), kGreen);
}

TEST(Image, TemplateTintPaintsTheAlphaInOneColour) {
    // An icon: an opaque black disc with a soft edge on a clear ground.
    auto icon = ImageContext::draw(Size(24, 24), false, 3, [](Painter& p) {
        p.setFillColor(Color::blackColor());
        p.fillEllipse(Rect(2, 2, 20, 20));
    });
    auto templ = icon->withRenderingMode(platform::ImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(templ->renderingMode(), platform::ImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(icon->renderingMode(), platform::ImageRenderingMode::Automatic);
    auto tinted = templ->tinted(*Color::fromHex("#354AD8"));
    keep(tinted, "tinted-template-icon");
    EXPECT_EQ(tinted->pixelAtPoint(Point(12, 12)), rgba(0x35, 0x4A, 0xD8));
    EXPECT_EQ(tinted->pixelAtPoint(Point(0.5, 0.5)).a, 0);
    // The soft edge keeps its coverage in the new colour.
    int edgeX = 2 * 3;  // the disc's left edge, in pixels
    for (int x = edgeX - 1; x <= edgeX + 1; ++x) {
        RGBA8 before = icon->pixelAt(x, 36), after = tinted->pixelAt(x, 36);
        EXPECT_EQ(before.a, after.a);
        if (after.a > 40) {
            EXPECT_NEAR(after.b, 0xD8, 3);
        }
    }
    // A half-transparent tint halves the alpha.
    EXPECT_NEAR(icon->tinted(Color::redColor().withAlphaComponent(0.5))->pixelAtPoint(Point(12, 12)).a, 128, 1);
}

TEST(Image, NineSliceKeepsCapsAtTwoSizes) {
    // 30 × 30 points at 2×: a red 8-point frame around a blue middle, with caps of 8 on every side.
    auto card = ImageContext::draw(Size(30, 30), false, 2, [](Painter& p) {
                    p.setFillColor(Color::redColor());
                    p.fillRect(Rect(0, 0, 30, 30));
                    p.setFillColor(Color::blueColor());
                    p.fillRect(Rect(8, 8, 14, 14));
                })->resizable(EdgeInsets::all(8), ImageResizingMode::Stretch);
    for (Size target : {Size(100, 40), Size(300, 200)}) {
        auto drawn =
            ImageContext::draw(target, false, 2, [&](Painter& p) { p.drawImage(*card, Rect(Point(), target)); });
        keep(drawn, "nine-slice-" + std::to_string(int(target.width)));
        // The frame stays 8 points wide whatever the size.
        EXPECT_EQ(drawn->pixelAtPoint(Point(7.7, target.height / 2)), kRed);
        EXPECT_EQ(drawn->pixelAtPoint(Point(8.3, target.height / 2)), kBlue);
        EXPECT_EQ(drawn->pixelAtPoint(Point(target.width - 7.7, target.height / 2)), kRed);
        EXPECT_EQ(drawn->pixelAtPoint(Point(target.width - 8.3, target.height / 2)), kBlue);
        EXPECT_EQ(drawn->pixelAtPoint(Point(target.width / 2, 7.7)), kRed);
        EXPECT_EQ(drawn->pixelAtPoint(Point(target.width / 2, 8.3)), kBlue);
        EXPECT_EQ(drawn->pixelAtPoint(Point(target.width / 2, target.height - 7.7)), kRed);
        // Every pixel is fully opaque: no seams between the cells.
        EXPECT_TRUE(drawn->isOpaque());
    }
    // Smaller than both caps: the caps shrink together and still meet.
    auto tiny = ImageContext::draw(Size(10, 10), false, 1, [&](Painter& p) { p.drawImage(*card, Rect(0, 0, 10, 10)); });
    EXPECT_TRUE(tiny->isOpaque());
}

TEST(Image, TiledResizableRepeatsTheMiddle) {
    // A 3-point image: red, green, red columns; caps of 1 point left and right.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255};
    auto image = Image::fromRGBA(3, 1, px.data())->resizable(EdgeInsets(0, 1, 0, 1), ImageResizingMode::Tile);
    auto drawn = ImageContext::draw(Size(6, 1), false, 1, [&](Painter& p) { p.drawImage(*image, Rect(0, 0, 6, 1)); });
    EXPECT_EQ(drawn->pixelAt(0, 0), kRed);
    for (int x = 1; x <= 4; ++x) EXPECT_EQ(drawn->pixelAt(x, 0), kGreen) << x;
    EXPECT_EQ(drawn->pixelAt(5, 0), kRed);
}

TEST(Image, BlurSpreadsDesaturatesAndTints) {
    auto sharp = ImageContext::draw(Size(40, 40), true, 1, [](Painter& p) {
        p.setFillColor(Color::whiteColor());
        p.fillRect(Rect(0, 0, 40, 40));
        p.setFillColor(Color::redColor());
        p.fillRect(Rect(0, 0, 20, 40));
    });
    auto blurred = sharp->blurred(4, std::nullopt);
    keep(blurred, "blur-radius-4");
    RGBA8 edge = blurred->pixelAt(20, 20);
    EXPECT_GT(edge.g, 60);  // red and white mixed across the edge
    EXPECT_LT(edge.g, 200);
    EXPECT_EQ(blurred->pixelAt(2, 20), kRed);  // far from the edge nothing changes
    EXPECT_EQ(blurred->size(), sharp->size());

    auto grey = sharp->blurred(0, std::nullopt, 0);
    RGBA8 g = grey->pixelAt(2, 20);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);

    // The loading overlay's look: black at 20 % over the blurred picture.
    auto veiled = sharp->blurred(10, Color::white(0, 0.2), 1);
    EXPECT_NEAR(veiled->pixelAt(39, 20).r, 204, 2);
    EXPECT_EQ(veiled->pixelAt(39, 20).a, 255);
}

TEST(Image, VariantsShareThePixelsAndKeepTheirMarks) {
    auto image = cornerImage(4, 4);
    auto rtl = image->imageFlippedForRightToLeftLayoutDirection();
    EXPECT_TRUE(rtl->flipsForRightToLeftLayoutDirection());
    EXPECT_FALSE(image->flipsForRightToLeftLayoutDirection());
    EXPECT_EQ(rtl->pixels(), image->pixels());
    EXPECT_FALSE(platform::same(*rtl, *image));
    auto mirrored = image->withHorizontallyFlippedOrientation();
    EXPECT_EQ(mirrored->orientation(), ImageOrientation::UpMirrored);
    EXPECT_EQ(mirrored->withHorizontallyFlippedOrientation()->orientation(), ImageOrientation::Up);
    EXPECT_EQ(image->withOrientation(ImageOrientation::Left, 1)->withHorizontallyFlippedOrientation()->orientation(),
              ImageOrientation::RightMirrored);
    auto caps = image->resizable(EdgeInsets::all(1));
    EXPECT_TRUE(caps->tinted(Color::redColor())->isResizable());
}
