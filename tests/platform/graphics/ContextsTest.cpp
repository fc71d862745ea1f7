#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/graphics/ImageContext.h"
#include "tests/platform/graphics/GraphicsTestSupport.h"

using graphicstest::keep;
using graphicstest::rgba;
using platform::BitmapContext;
using platform::BitmapLayout;
using platform::Color;
using platform::GeneratedImage;
using platform::Image;
using platform::ImageContext;
using platform::Painter;
using platform::Path;
using platform::Point;
using platform::Rect;
using platform::Size;

TEST(ImageContext, SizeScaleOpacityAndInvalidSizes) {
    ImageContext ctx(Size(10.5, 3), false, 2);
    ASSERT_TRUE(ctx.isValid());
    auto clear = ctx.image();
    EXPECT_EQ(clear->pixelWidth(), 21);
    EXPECT_EQ(clear->scale(), 2);
    EXPECT_EQ(clear->pixelAt(0, 0).a, 0);

    auto opaque = ImageContext(Size(2, 2), true, 1).image();
    EXPECT_EQ(opaque->pixelAt(1, 1), rgba(0, 0, 0));
    // Sizes from sums of doubles do not gain a pixel.
    EXPECT_EQ(ImageContext(Size(0.1 + 0.2, 1), false, 10).image()->pixelWidth(), 3);

    for (auto [size, scale] :
         {std::pair{Size(0, 5), 1.0}, {Size(5, -1), 1.0}, {Size(5, 5), 0.0}, {Size(40000, 1), 1.0}}) {
        ImageContext bad(size, false, scale);
        EXPECT_FALSE(bad.isValid());
        bad.painter().fillRect(Rect(0, 0, 5, 5));  // harmless
        EXPECT_FALSE(bad.image());
    }
}

// The finished picture handed over is the one image() copies, opaque or not; the context then draws nowhere.
TEST(ImageContext, TakenImageIsTheDrawnPictureAndEndsTheContext) {
    for (bool opaque : {false, true}) {
        ImageContext ctx(Size(7, 5), opaque, 3);
        ctx.painter().setFillColor(Color::redColor().withAlphaComponent(0.5));
        ctx.painter().fillPath(Path::roundedRect(Rect(1, 1, 5, 3), platform::kAllCorners, Size(1.5, 1.5)));
        auto copied = ctx.image();
        auto taken = ctx.takeImage();
        ASSERT_TRUE(copied && taken) << opaque;
        ASSERT_EQ(taken->pixelWidth(), 21);
        ASSERT_EQ(taken->pixelHeight(), 15);
        EXPECT_EQ(taken->scale(), 3);
        EXPECT_TRUE(std::equal(copied->pixels(), copied->pixels() + 21 * 15, taken->pixels())) << opaque;
        EXPECT_EQ(taken->pixelAt(0, 0).a, opaque ? 255 : 0);
        EXPECT_FALSE(ctx.isValid());
        ctx.painter().fillRect(Rect(0, 0, 7, 5));  // harmless
        EXPECT_FALSE(ctx.image());
        EXPECT_FALSE(ctx.takeImage());
        EXPECT_EQ(taken->pixelAt(10, 7), copied->pixelAt(10, 7));
    }
}

TEST(BitmapContext, OnePixelReadBackGivesTheExactColourUnderAPoint) {
    // A dial of four sectors in exact colours on a clear ground.
    const Color sectors[] = {*Color::fromBytes(0, 168, 113), *Color::fromBytes(254, 210, 0),
                             *Color::fromBytes(255, 130, 0), *Color::fromBytes(235, 64, 52)};
    auto dial = ImageContext::draw(Size(200, 100), false, 3, [&](Painter& p) {
        for (int i = 0; i < 4; ++i) {
            Path sector;
            sector.moveTo({100, 100});
            sector.addArc({100, 100}, 100, M_PI + i * M_PI / 4, M_PI + (i + 1) * M_PI / 4, true);
            sector.close();
            p.setFillColor(sectors[i]);
            p.fillPath(sector);
        }
    });
    keep(dial, "dial");
    auto colourAt = [&](Point pt) {
        BitmapContext px(1, 1, BitmapLayout::RGBAUnpremultiplied);
        px.painter().translate(-pt.x, -pt.y);
        px.painter().drawImage(*dial, Rect(0, 0, 200, 100));
        auto b = px.bytes();
        return rgba(b[0], b[1], b[2], b[3]);
    };
    EXPECT_EQ(colourAt({20, 90}), sectors[0].bytes());
    EXPECT_EQ(colourAt({60, 30}), sectors[1].bytes());
    EXPECT_EQ(colourAt({140, 30}), sectors[2].bytes());
    EXPECT_EQ(colourAt({180, 90}), sectors[3].bytes());
    EXPECT_EQ(colourAt({2, 2}).a, 0);  // outside the dial
}

TEST(BitmapContext, LayoutsAndStartingBytes) {
    const uint8_t start[] = {10, 20, 30, 40, 0, 0, 0, 0};  // premultiplied-valid first pixel
    BitmapContext premul(2, 1, BitmapLayout::RGBAPremultiplied, 0, start);
    EXPECT_EQ(premul.bytes(), std::vector<uint8_t>(start, start + 8));

    BitmapContext bgra(1, 1, BitmapLayout::BGRAPremultiplied, 8);
    EXPECT_EQ(bgra.bytesPerRow(), 8u);
    bgra.painter().setFillColor(Color::rgb(1, 0, 0, 0.5));
    bgra.painter().fillRect(Rect(0, 0, 1, 1));
    auto b = bgra.bytes();
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[2], 128);
    EXPECT_EQ(b[3], 128);

    BitmapContext straight(1, 1, BitmapLayout::RGBAUnpremultiplied);
    straight.painter().setFillColor(Color::rgb(1, 0, 0, 0.5));
    straight.painter().fillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(straight.bytes(), (std::vector<uint8_t>{255, 0, 0, 128}));
    EXPECT_FALSE(BitmapContext(0, 1, BitmapLayout::RGBAPremultiplied).isValid());
    EXPECT_FALSE(BitmapContext(4, 1, BitmapLayout::RGBAPremultiplied, 8).isValid());  // rows too short
}

TEST(GeneratedImage, SolidGradientAndBadge) {
    auto confetti = GeneratedImage::solidColor(*Color::fromBytes(255, 0, 139), Size(13, 17), 1);
    EXPECT_EQ(confetti->pixelWidth(), 13);
    EXPECT_EQ(confetti->pixelHeight(), 17);
    EXPECT_EQ(confetti->pixelAt(12, 16), rgba(255, 0, 139));
    EXPECT_FALSE(GeneratedImage::solidColor(Color::redColor(), Size(0, 17), 1));

    auto fade = GeneratedImage::linearGradient(Size(10, 100), {{Color::whiteColor(), Color::blackColor()}, {}},
                                               Point(0, 0), Point(0, 50), 1);
    EXPECT_GE(fade->pixelAt(5, 0).r, 250);
    EXPECT_EQ(fade->pixelAt(5, 90), rgba(0, 0, 0));  // continues past the end

    bool contentDrawn = false;
    auto badge = GeneratedImage::badge(Color::redColor(), Size(20, 20), 2, true, [&](Painter& p, const Rect& bounds) {
        contentDrawn = true;
        EXPECT_EQ(bounds, Rect(0, 0, 20, 20));
        p.setFillColor(Color::whiteColor());
        p.fillRect(Rect(8, 8, 4, 4));
    });
    EXPECT_TRUE(contentDrawn);
    keep(badge, "badge");
    EXPECT_EQ(badge->pixelAtPoint(Point(10, 10)), rgba(255, 255, 255));
    EXPECT_EQ(badge->pixelAtPoint(Point(10, 3)), rgba(255, 0, 0));
    EXPECT_EQ(badge->pixelAtPoint(Point(0.5, 0.5)).a, 0);  // clipped to the circle
    EXPECT_FALSE(GeneratedImage::badge(Color::redColor(), Size(0, 20), 2, true));
}
