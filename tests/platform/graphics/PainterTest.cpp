#include "platform/graphics/Painter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <numbers>

#include "platform/graphics/GeneratedImage.h"
#include "platform/graphics/ImageContext.h"
#include "tests/platform/graphics/GraphicsTestSupport.h"

using graphicstest::keep;
using graphicstest::rgba;
using platform::Color;
using platform::FillRule;
using platform::GeneratedImage;
using platform::Gradient;
using platform::Image;
using platform::ImageContext;
using platform::Painter;
using platform::Path;
using platform::Point;
using platform::Rect;
using platform::RGBA8;
using platform::Shadow;
using platform::Size;

namespace {

// Draws on a transparent canvas of the size at the scale and returns the picture.
Image::Ptr paint(Size size, double scale, const std::function<void(Painter&)>& draw) {
    return ImageContext::draw(size, false, scale, draw);
}

}  // namespace

class ExactFill : public ::testing::TestWithParam<std::tuple<double, int>> {};

TEST_P(ExactFill, OpaqueFillsKeepEveryByte) {
    auto [scale, seed] = GetParam();
    // Colours of the app's artwork that are picked back by exact value, and a spread of others.
    const RGBA8 colours[] = {rgba(0, 168, 113), rgba(254, 210, 0), rgba(53, 74, 216), rgba(1, 2, 3),
                             rgba(seed, 255 - seed, (seed * 7) % 256)};
    for (const RGBA8& c : colours) {
        auto image = paint(Size(3.5, 2), scale, [&](Painter& p) {
            p.setFillColor(*Color::fromBytes(c.r, c.g, c.b));
            p.fillRect(Rect(0, 0, 3.5, 2));
        });
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelAt(0, 0), c);
        EXPECT_EQ(image->pixelAtPoint(Point(1.5, 1.5)), c);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ExactFill,
                         ::testing::Combine(::testing::Values(1.0, 2.0, 3.0), ::testing::Values(0, 77, 128, 255)));

TEST(Painter, RoundedRectRoundsOnlyTheGivenCorners) {
    using namespace platform;
    const double s = 3;
    auto image =
        GeneratedImage::roundedRect(Color::whiteColor(), Size(100, 50), kCornerTopLeft | kCornerTopRight, 16, s);
    ASSERT_TRUE(image);
    keep(image, "rounded-top-corners");
    EXPECT_EQ(image->pixelWidth(), 300);
    EXPECT_EQ(image->pixelHeight(), 150);
    // Rounded corners leave their very corner pixel clear; square ones fill it.
    EXPECT_EQ(image->pixelAt(0, 0).a, 0);
    EXPECT_EQ(image->pixelAt(299, 0).a, 0);
    EXPECT_EQ(image->pixelAt(0, 149), rgba(255, 255, 255));
    EXPECT_EQ(image->pixelAt(299, 149), rgba(255, 255, 255));
    // Just inside the arc is filled: the point on the diagonal 2 points inside the circle.
    double inside = 16 - 14 / std::numbers::sqrt2;
    EXPECT_EQ(image->pixelAtPoint(Point(inside + 0.5, inside + 0.5)).a, 255);
    // The middle of the top edge is filled.
    EXPECT_EQ(image->pixelAt(150, 0), rgba(255, 255, 255));

    // A radius beyond half the height is clamped, so the four-corner version is a pill.
    auto pill = GeneratedImage::roundedRect(Color::whiteColor(), Size(100, 20), kAllCorners, 50, 1);
    EXPECT_EQ(pill->pixelAt(1, 10).a, 255);
    EXPECT_EQ(pill->pixelAt(2, 2).a, 0);
    EXPECT_EQ(pill->pixelAt(50, 0).a, 255);
}

TEST(Painter, EvenOddAndReversedInnerRectsCutHoles) {
    Path outer = Path::rect(Rect(0, 0, 20, 20));
    Path sameWay = outer;
    sameWay.appendRect(Rect(5, 5, 10, 10));
    Path reversed = outer;
    reversed.append(Path::rect(Rect(5, 5, 10, 10)).reversed());

    struct Case {
        const char* name;
        const Path* path;
        FillRule rule;
        bool hole;
    } cases[] = {{"nonzero-same-direction", &sameWay, FillRule::NonZero, false},
                 {"evenodd", &sameWay, FillRule::EvenOdd, true},
                 {"nonzero-reversed", &reversed, FillRule::NonZero, true}};
    for (const Case& c : cases) {
        auto image = paint(Size(20, 20), 2, [&](Painter& p) {
            p.setFillColor(Color::blackColor());
            p.fillPath(*c.path, c.rule);
        });
        keep(image, std::string("hole-") + c.name);
        EXPECT_EQ(image->pixelAtPoint(Point(2, 2)), rgba(0, 0, 0)) << c.name;
        EXPECT_EQ(image->pixelAtPoint(Point(10, 10)).a, c.hole ? 0 : 255) << c.name;
        EXPECT_EQ(c.path->contains(Point(10, 10), c.rule), !c.hole) << c.name;
    }
}

TEST(Painter, GradientMaskedByAPolygonShowsOnlyInside) {
    // A vertical fade from 50 % blue at the top to clear at the bottom, shown through a triangle.
    Gradient g{{Color::fromHex("#004AFF", 0.5).value(), Color::fromHex("#004AFF", 0).value()}, {0, 1}};
    auto image = paint(Size(40, 40), 2, [&](Painter& p) {
        Path triangle;
        triangle.moveTo({0, 40});
        triangle.lineTo({40, 0});
        triangle.lineTo({40, 40});
        triangle.close();
        p.clip(triangle);
        p.drawLinearGradient(g, Point(0, 0), Point(0, 40));
    });
    keep(image, "gradient-polygon-mask");
    EXPECT_EQ(image->pixelAtPoint(Point(5, 5)).a, 0);  // outside the triangle
    RGBA8 high = image->pixelAtPoint(Point(38, 4)), low = image->pixelAtPoint(Point(38, 36));
    EXPECT_NEAR(high.a, 0.45 * 255, 6);
    EXPECT_LT(low.a, 20);
    EXPECT_EQ(high.b, 255);
    EXPECT_NEAR(high.g, 0x4A, 2);
}

TEST(Painter, GradientMaskedByAStroke) {
    Gradient g{{Color::redColor(), Color::blueColor()}, {}};
    Path line;
    line.moveTo({5, 20});
    line.lineTo({35, 20});
    auto image = paint(Size(40, 40), 1, [&](Painter& p) {
        p.setLineWidth(6);
        p.clipToStroke(line);
        p.drawLinearGradient(g, Point(0, 0), Point(40, 0));
    });
    keep(image, "gradient-stroke-mask");
    EXPECT_EQ(image->pixelAt(20, 10).a, 0);
    EXPECT_EQ(image->pixelAt(2, 20).a, 0);  // butt cap: nothing before the start
    RGBA8 left = image->pixelAt(6, 20), right = image->pixelAt(34, 20);
    EXPECT_EQ(left.a, 255);
    EXPECT_GT(left.r, 200);
    EXPECT_GT(right.b, 200);
}

TEST(Painter, MaskFromAnImageAndNestedMasksMultiply) {
    auto half = GeneratedImage::solidColor(Color::white(1, 0.5), Size(10, 10), 1);
    auto image = paint(Size(20, 10), 1, [&](Painter& p) {
        p.clipToMask(*half, Rect(0, 0, 10, 10));
        p.clipToMask(*half, Rect(0, 0, 20, 10));
        p.setFillColor(Color::blackColor());
        p.fillRect(Rect(0, 0, 20, 10));
    });
    EXPECT_NEAR(image->pixelAt(5, 5).a, 64, 2);
    EXPECT_EQ(image->pixelAt(15, 5).a, 0);  // outside the first mask's rectangle
}

TEST(Painter, ShadowIsDrawnUnderTheContentAndOffsetInPoints) {
    Shadow shadow;
    shadow.color = Color::blackColor();
    shadow.offset = Size(0, 6);
    shadow.blur = 4;
    shadow.opacity = 0.5;
    auto image = paint(Size(60, 60), 2, [&](Painter& p) {
        p.setShadow(shadow);
        p.setFillColor(Color::whiteColor());
        p.fillRect(Rect(15, 15, 30, 30));
    });
    keep(image, "shadow-under-content");
    // The content keeps its exact colour: the shadow is beneath it.
    EXPECT_EQ(image->pixelAtPoint(Point(30, 30)), rgba(255, 255, 255));
    // Below the box the shadow shows in black at about half strength; above it there is (almost) none.
    RGBA8 below = image->pixelAtPoint(Point(30, 48));
    EXPECT_EQ(below.r, 0);
    EXPECT_GT(below.a, 60);
    EXPECT_LE(below.a, 128);
    EXPECT_LT(image->pixelAtPoint(Point(30, 12)).a, below.a / 4);
    // Far away nothing.
    EXPECT_EQ(image->pixelAtPoint(Point(2, 2)).a, 0);

    // A shadow path casts the shadow alone.
    auto alone =
        paint(Size(60, 60), 1, [&](Painter& p) { p.drawShadowOfPath(Path::rect(Rect(15, 15, 30, 30)), shadow); });
    EXPECT_GT(alone->pixelAt(30, 48).a, 60);
    EXPECT_NEAR(alone->pixelAt(30, 30).a, 128, 2);
}

TEST(Painter, TransparencyLayerCastsOneShadowAndAppliesAlphaOnce) {
    auto image = paint(Size(30, 10), 1, [&](Painter& p) {
        p.setAlpha(0.5);
        p.beginTransparencyLayer();
        p.setFillColor(Color::blackColor());
        p.fillRect(Rect(0, 0, 20, 10));
        p.fillRect(Rect(10, 0, 20, 10));  // overlaps the first
        p.endTransparencyLayer();
    });
    EXPECT_NEAR(image->pixelAt(5, 5).a, 128, 1);
    EXPECT_NEAR(image->pixelAt(15, 5).a, 128, 1);  // no double alpha where the two overlap
}

TEST(Painter, SaveRestoreTransformsAndClip) {
    auto image = paint(Size(20, 20), 1, [&](Painter& p) {
        p.save();
        p.translate(10, 10);
        p.rotate(std::numbers::pi / 2);
        p.clipToRect(Rect(0, 0, 10, 10));
        p.setFillColor(Color::redColor());
        p.fillRect(Rect(-20, -20, 40, 40));
        p.restore();
        // Restored: identity transform, no clip, black fill.
        EXPECT_TRUE(p.transform().isIdentity());
        EXPECT_EQ(p.fillColor(), Color::blackColor());
        p.fillRect(Rect(0, 0, 2, 2));
        p.restore();  // unbalanced: ignored
    });
    // A quarter turn maps the clip (0..10, 0..10) onto x in (0..10) to the left of 10: x 0..10, y 10..20.
    EXPECT_EQ(image->pixelAt(5, 15), rgba(255, 0, 0));
    EXPECT_EQ(image->pixelAt(15, 15).a, 0);
    EXPECT_EQ(image->pixelAt(15, 5).a, 0);
    EXPECT_EQ(image->pixelAt(1, 1), rgba(0, 0, 0));
}

TEST(Painter, StrokeDashesAndBadSettingsDoNotStopDrawing) {
    Path line;
    line.moveTo({0, 5});
    line.lineTo({40, 5});
    auto image = paint(Size(40, 10), 1, [&](Painter& p) {
        p.setLineWidth(2);
        p.setLineDash(0, {4, 4});
        p.strokePath(line);
        // Settings that would break the Cairo context are taken as a solid line / nothing drawn.
        p.setLineDash(0, {0, 0});
        p.save();
        p.scaleBy(0, 1);
        p.fillRect(Rect(0, 0, 40, 10));
        p.restore();
        p.setFillColor(Color::redColor());
        p.fillRect(Rect(0, 8, 1, 1));
    });
    EXPECT_EQ(image->pixelAt(1, 5).a, 255);
    EXPECT_EQ(image->pixelAt(5, 5).a, 0);
    EXPECT_EQ(image->pixelAt(9, 5).a, 255);
    EXPECT_EQ(image->pixelAt(20, 1).a, 0);  // the degenerate fill drew nothing
    EXPECT_EQ(image->pixelAt(0, 8), rgba(255, 0, 0));
}

TEST(Painter, ARegionOfALargeCanvasDrawsInCanvasCoordinates) {
    // A 3,750-point canvas at 3×; only 100 points of it become pixels.
    ImageContext region(Rect(3000, 0, 100, 50), false, 3);
    ASSERT_TRUE(region.isValid());
    Painter& p = region.painter();
    Rect visible = p.clipBoundingBox();
    EXPECT_EQ(visible, Rect(3000, 0, 100, 50));
    p.setFillColor(Color::blueColor());
    p.fillRect(Rect(0, 0, 3050, 50));  // ends in the middle of the region
    auto image = region.image();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 300);
    EXPECT_EQ(image->pixelAtPoint(Point(10, 10)), rgba(0, 0, 255));
    EXPECT_EQ(image->pixelAtPoint(Point(60, 10)).a, 0);
}

TEST(Painter, GlobalAlphaAndImageAlphaMultiply) {
    auto red = GeneratedImage::solidColor(Color::redColor(), Size(4, 4), 1);
    auto image = paint(Size(4, 4), 1, [&](Painter& p) {
        p.setAlpha(0.5);
        p.drawImage(*red, Rect(0, 0, 4, 4), 0.5);
    });
    EXPECT_NEAR(image->pixelAt(1, 1).a, 64, 1);
    EXPECT_EQ(image->pixelAt(1, 1).r, 255);
}

TEST(Painter, LinearGradientStopsLocationsAndEnds) {
    Gradient g{{Color::redColor(), Color::greenColor(), Color::blueColor()}, {0.25, 0.5, 0.75}};
    auto both = paint(Size(100, 4), 1, [&](Painter& p) { p.drawLinearGradient(g, Point(0, 0), Point(100, 0)); });
    auto after = paint(Size(100, 4), 1, [&](Painter& p) {
        p.drawLinearGradient(g, Point(20, 0), Point(80, 0), platform::kGradientDrawsAfterEnd);
    });
    keep(both, "gradient-three-stops");
    EXPECT_EQ(both->pixelAt(5, 1), rgba(255, 0, 0));    // before the first location: its colour
    EXPECT_GT(both->pixelAt(50, 1).g, 240);             // the middle stop
    EXPECT_EQ(both->pixelAt(95, 1), rgba(0, 0, 255));   // after the last location
    EXPECT_EQ(after->pixelAt(10, 1).a, 0);              // not drawn before the start point
    EXPECT_EQ(after->pixelAt(95, 1), rgba(0, 0, 255));  // drawn after the end
}

TEST(Painter, DrawWithCairoGoesThroughTheEffects) {
    auto image = paint(Size(10, 10), 1, [&](Painter& p) {
        p.setAlpha(0.5);
        p.setFillColor(Color::blueColor());
        // What text drawing does: paint with the current source.
        p.drawWithCairo([](_cairo* cr) { cairo_paint(cr); });
    });
    EXPECT_NEAR(image->pixelAt(5, 5).a, 128, 1);
    EXPECT_EQ(image->pixelAt(5, 5).b, 255);
}
