// Rendering, read back pixel by pixel: exact fills, hairline borders on device pixels, per-corner radii,
// shadows, masks, opacity groups, contents placement, drawn backings, the other layer kinds, several windows,
// renderInContext, and frames that repaint only what changed: shadows kept while what is under them changes
// and blurred small where they are wide, layers under an opaque one left undrawn, scroll views scrolled by
// moving their pixels, and the rectangles a display has to upload; masks that cut like clips, and stretched
// contents kept as drawn.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextLayer.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;
using uitest::hex;
using uitest::rgba;
using uitest::UiTest;

namespace {

const RGBA8 kWhite = rgba(255, 255, 255);
const RGBA8 kRed = rgba(255, 0, 0);
const RGBA8 kBlue = rgba(0x35, 0x4A, 0xD8);

ViewPtr box(const ViewPtr& parent, Rect frame, std::optional<Color> color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    parent->addSubview(v);
    return v;
}

int brightness(RGBA8 c) { return c.r + c.g + c.b; }

// Fills its bounds with its colour in drawRect and counts the calls.
class Painted : public View {
public:
    using View::View;
    void drawRect(Painter& p, const Rect& rect) override {
        ++draws;
        lastRect = rect;
        p.setFillColor(color);
        p.fillRect(bounds());
    }
    Color color = Color::redColor();
    int draws = 0;
    Rect lastRect;
};

Image::Ptr solid(Color c, Size size, double scale = 1) {
    return ImageContext::draw(size, false, scale, [&](Painter& p) {
        p.setFillColor(c);
        p.fillRect(Rect(Point(), size));
    });
}

void castShadow(View& v, double radius, Size offset = {0, 4}) {
    v.layer().setShadowColor(Color::blackColor());
    v.layer().setShadowOpacity(0.5);
    v.layer().setShadowRadius(radius);
    v.layer().setShadowOffset(offset);
}

// Draws straight into the frame and counts how often.
class CountingLayer : public Layer {
public:
    bool hasDirectContent() const override { return true; }
    void drawDirectContent(Painter& p, const LayerState& s) const override {
        ++draws;
        p.setFillColor(Color::greenColor());
        p.fillRect(s.bounds);
    }
    mutable int draws = 0;
};

// How many pixels of the last frame differ from the window's tree drawn whole through renderInContext.
int pixelsUnlikeDrawnWhole(Window& window, const Renderer& renderer) {
    const double scale = window.screen()->scale();
    ImageContext whole(Size(renderer.pixelWidth() / scale, renderer.pixelHeight() / scale), false, scale);
    window.layer().renderInContext(whole.painter());
    auto drawn = whole.image();
    int differing = 0;
    for (int y = 0; y < renderer.pixelHeight(); ++y)
        for (int x = 0; x < renderer.pixelWidth(); ++x)
            if (renderer.pixelAt(x, y) != drawn->pixelAt(x, y)) ++differing;
    return differing;
}

int channelDifference(RGBA8 a, RGBA8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

}  // namespace

TEST_F(UiTest, OpaqueFillsKeepTheirExactColour) {
    makeStage();
    box(window, Rect(10, 10, 50, 50), hex("#354AD8"));
    box(window, Rect(60, 10, 30, 30), Color::fromBytes(1, 2, 3).value());
    frame();
    uitest::keep(*renderer, "exact-fills");
    EXPECT_EQ(at(30, 30), kBlue);
    EXPECT_EQ(at(70, 20), rgba(1, 2, 3));
    EXPECT_EQ(at(5, 5), kWhite);
    // Nothing on screen is black.
    window->setHidden(true);
    frame();
    EXPECT_EQ(at(30, 30), rgba(0, 0, 0));
}

TEST_F(UiTest, HairlineBordersCoverExactlyOneDevicePixel) {
    makeStage();
    auto v = box(window, Rect(10, 10, 30, 20), std::nullopt);
    v->layer().setBorderWidth(1.0 / 3);
    v->layer().setBorderColor(Color::redColor());
    // A frame between pixels snaps to the nearest pixel edge: 50.2 points is pixel 150.6, so 151.
    auto snapped = box(window, Rect(50.2, 10, 30, 20), std::nullopt);
    snapped->layer().setBorderWidth(1.0 / 3);
    snapped->layer().setBorderColor(Color::redColor());
    frame();
    uitest::keep(*renderer, "hairlines");
    for (int y : {30, 45, 89}) {
        EXPECT_EQ(pixel(30, y), kRed) << y;
        EXPECT_EQ(pixel(119, y), kRed) << y;
        EXPECT_EQ(pixel(29, y), kWhite) << y;
        EXPECT_EQ(pixel(120, y), kWhite) << y;
    }
    EXPECT_EQ(pixel(31, 45), kWhite);
    EXPECT_EQ(pixel(60, 30), kRed);
    EXPECT_EQ(pixel(60, 31), kWhite);
    EXPECT_EQ(pixel(60, 89), kRed);
    EXPECT_EQ(pixel(151, 45), kRed);
    EXPECT_EQ(pixel(150, 45), kWhite);
    EXPECT_EQ(pixel(152, 45), kWhite);
}

TEST_F(UiTest, CornerRadiusRoundsOnlyTheMaskedCorners) {
    makeStage();
    auto v = box(window, Rect(10, 10, 60, 60), hex("#354AD8"));
    v->layer().setCornerRadius(20);
    v->layer().setMaskedCorners(kLayerMinXMinYCorner | kLayerMaxXMaxYCorner);
    // The other way: a shape mask with the two top corners rounded.
    auto masked = box(window, Rect(75, 10, 20, 20), hex("#354AD8"));
    auto mask = ShapeLayer::make();
    mask->setFrame(masked->bounds());
    mask->setPath(Path::roundedRect(masked->bounds(), kCornerTopLeft | kCornerTopRight, Size(8, 8)));
    masked->layer().setMask(mask);
    frame();
    uitest::keep(*renderer, "corners");
    EXPECT_EQ(at(11, 11), kWhite);
    EXPECT_EQ(at(68.8, 68.8), kWhite);
    EXPECT_EQ(at(68.8, 11.2), kBlue);
    EXPECT_EQ(at(11.2, 68.8), kBlue);
    EXPECT_EQ(at(40, 40), kBlue);
    EXPECT_EQ(at(75.5, 10.5), kWhite);
    EXPECT_EQ(at(94.5, 10.5), kWhite);
    EXPECT_EQ(at(75.5, 29.5), kBlue);
    EXPECT_EQ(at(85, 20), kBlue);
}

TEST_F(UiTest, ShadowsFallBelowUnclippedLayersOnly) {
    makeStage(100, 100, 2);
    auto card = box(window, Rect(20, 20, 40, 40), Color::whiteColor());
    card->layer().setCornerRadius(8);
    card->layer().setShadowOpacity(0.5);
    card->layer().setShadowRadius(3);
    card->layer().setShadowOffset({0, 4});
    auto icon = box(card, Rect(10, 10, 20, 20), hex("#354AD8"));
    frame();
    uitest::keep(*renderer, "shadow");
    RGBA8 below = at(40, 62), above = at(40, 18), far = at(40, 95);
    EXPECT_LT(brightness(below), brightness(kWhite) - 60) << below;
    EXPECT_LT(brightness(below), brightness(above));
    EXPECT_EQ(far, kWhite);
    EXPECT_EQ(at(25, 40), kWhite);  // inside the card: its own background
    EXPECT_EQ(at(40, 40), kBlue);

    // A change inside the card leaves its shadow as it was.
    icon->setBackgroundColor(Color::redColor());
    frame();
    EXPECT_EQ(at(40, 62), below);

    card->setClipsToBounds(true);
    frame();
    EXPECT_EQ(at(40, 62), kWhite);
}

TEST_F(UiTest, EqualCardsCastEqualShadowsAndOthersTheirOwn) {
    makeStage(200, 100, 2);
    auto card = [&](Rect frame, double radius) {
        auto c = box(window, frame, Color::whiteColor());
        c->layer().setCornerRadius(6);
        c->layer().setShadowOpacity(0.5);
        c->layer().setShadowRadius(radius);
        c->layer().setShadowOffset({0, 3});
        return c;
    };
    auto first = card(Rect(10, 10, 40, 30), 4);
    auto second = card(Rect(80, 20, 40, 30), 4);
    auto wider = card(Rect(150, 10, 40, 30), 8);
    frame();
    for (Point p : {Point(30, 42), Point(8, 25), Point(52, 44), Point(30, 47)})
        EXPECT_EQ(at(p.x, p.y), at(p.x + 70, p.y + 10)) << p;
    EXPECT_NE(at(30, 47), at(170, 47)) << "a wider blur reaches further";
    // Changing one leaves the other's as it was.
    RGBA8 under = at(100, 52);
    first->layer().setShadowOpacity(1);
    frame();
    EXPECT_LT(brightness(at(30, 42)), brightness(under));
    EXPECT_EQ(at(100, 52), under);
}

TEST_F(UiTest, ALargeCardsShadowIsTheSameAsTheBlurOfItsWholeOutline) {
    // One card casts its outline's shadow (made small and stretched), the other the same outline as a shadow
    // path (blurred whole); with single corners and a sideways offset to show any misplacement.
    makeStage(400, 300, 2);
    auto card = [&](double y) {
        auto c = box(window, Rect(40, y, 300, 90), Color::whiteColor());
        c->layer().setCornerRadius(12);
        c->layer().setMaskedCorners(kLayerMinXMinYCorner | kLayerMaxXMaxYCorner);
        c->layer().setShadowOpacity(0.6);
        c->layer().setShadowRadius(7);
        c->layer().setShadowOffset({3, 5});
        return c;
    };
    card(20);
    auto pathed = card(160);
    pathed->layer().setShadowPath(Path::roundedRect(pathed->bounds(), kLayerMinXMinYCorner | kLayerMaxXMaxYCorner,
                                                    Size(12, 12)));
    frame();
    int differing = 0, shaded = 0;
    for (int y = 0; y < 140 * 2; ++y)
        for (int x = 0; x < 400 * 2; ++x) {
            RGBA8 a = pixel(x, y), b = pixel(x, y + 140 * 2);
            if (a != b) ++differing;
            if (a != kWhite) ++shaded;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(shaded, 20000) << "the shadow is there";
}

TEST_F(UiTest, ShadowsFollowTheShadowPathOrTheDrawnShape) {
    makeStage(100, 100, 2);
    // No background: the shadow comes from what the tree draws (the small square).
    auto holder = box(window, Rect(10, 10, 40, 40), std::nullopt);
    box(holder, Rect(0, 0, 10, 10), hex("#354AD8"));
    holder->layer().setShadowOpacity(1);
    holder->layer().setShadowRadius(1);
    holder->layer().setShadowOffset({0, 12});
    // A shadow path away from the layer's own shape.
    auto pathed = box(window, Rect(60, 10, 20, 20), hex("#354AD8"));
    pathed->layer().setShadowOpacity(1);
    pathed->layer().setShadowRadius(1);
    pathed->layer().setShadowOffset({0, 0});
    pathed->layer().setShadowPath(Path::rect(Rect(0, 40, 20, 10)));
    frame();
    uitest::keep(*renderer, "shadow-shapes");
    EXPECT_LT(brightness(at(15, 27)), 200);  // under the square
    EXPECT_EQ(at(35, 27), kWhite);           // under the empty part of the holder
    EXPECT_LT(brightness(at(70, 55)), 200);
    EXPECT_EQ(at(70, 35), kWhite);
}

TEST_F(UiTest, MaskLayersShowTheLayerThroughTheirAlpha) {
    makeStage(100, 100, 1);
    auto v = box(window, Rect(0, 0, 60, 60), Color::redColor());
    box(v, Rect(0, 30, 60, 30), hex("#354AD8"));
    auto mask = Layer::make();
    mask->setFrame(Rect(0, 0, 30, 60));
    mask->setBackgroundColor(Color::blackColor());
    auto faint = Layer::make();
    faint->setFrame(Rect(30, 0, 30, 30));
    faint->setBackgroundColor(Color::white(0, 0.5));
    mask->addSublayer(faint);
    v->layer().setMask(mask);
    frame();
    uitest::keep(*renderer, "mask");
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(10, 40), kBlue);  // sublayers are masked with the layer
    EXPECT_EQ(at(45, 45), kWhite);
    RGBA8 half = at(45, 10);
    EXPECT_EQ(half.r, 255);
    EXPECT_NEAR(half.g, 128, 2);
}

TEST_F(UiTest, OpacityFadesALayerTreeAsOnePicture) {
    makeStage(100, 100, 1);
    auto group = box(window, Rect(10, 10, 60, 20), std::nullopt);
    group->setAlpha(0.5);
    box(group, Rect(0, 0, 40, 20), Color::redColor());
    box(group, Rect(20, 0, 40, 20), Color::redColor());
    // A single faded view on its own.
    box(window, Rect(10, 50, 20, 20), Color::redColor())->setAlpha(0.5);
    frame();
    uitest::keep(*renderer, "opacity");
    RGBA8 single = at(15, 20), overlap = at(40, 20), alone = at(20, 60);
    EXPECT_EQ(single, overlap);
    EXPECT_EQ(single, alone);
    EXPECT_EQ(single.r, 255);
    EXPECT_NEAR(single.g, 128, 1);
}

// A faded view whose sublayers draw nothing (a dimming button's empty title) is one fill; once one of them
// draws, the tree fades as one picture again.
TEST_F(UiTest, AFadedViewWhoseSublayersDrawNothingFadesLikeOneFill) {
    makeStage(100, 100, 1);
    auto dim = box(window, Rect(0, 0, 100, 40), Color::redColor());
    dim->setAlpha(0.5);
    box(dim, Rect(0, 0, 40, 40), std::nullopt);
    auto later = box(dim, Rect(60, 0, 40, 40), Color::redColor());
    later->setHidden(true);
    box(window, Rect(0, 60, 100, 40), Color::redColor())->setAlpha(0.5);
    frame();
    const RGBA8 alone = at(50, 80);
    EXPECT_EQ(at(20, 20), alone);
    EXPECT_EQ(at(80, 20), alone);

    later->setHidden(false);
    frame();
    EXPECT_EQ(at(80, 20), alone);
    EXPECT_EQ(at(20, 20), alone);
}

TEST_F(UiTest, ContentsArePlacedByGravityAndStretchAroundTheirCentre) {
    makeStage(100, 100, 1);
    auto green = solid(Color::greenColor(), Size(10, 10));
    auto fit = box(window, Rect(0, 0, 40, 20), std::nullopt);
    fit->layer().setContents(green);
    fit->setContentMode(ContentMode::ScaleAspectFit);
    auto fill = box(window, Rect(50, 0, 40, 20), std::nullopt);
    fill->layer().setContents(green);
    fill->setContentMode(ContentMode::ScaleAspectFill);
    auto corner = box(window, Rect(0, 30, 40, 20), std::nullopt);
    corner->layer().setContents(green);
    corner->setContentMode(ContentMode::TopRight);
    // A 30 × 30 red frame around a blue middle, stretched to 90 × 40 around its middle third.
    auto framed = ImageContext::draw(Size(30, 30), false, 1, [](Painter& p) {
        p.setFillColor(Color::redColor());
        p.fillRect(Rect(0, 0, 30, 30));
        p.setFillColor(Color::blueColor());
        p.fillRect(Rect(10, 10, 10, 10));
    });
    auto stretched = box(window, Rect(5, 55, 90, 40), std::nullopt);
    stretched->layer().setContents(framed);
    stretched->layer().setContentsCenter(Rect(1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3));
    frame();
    uitest::keep(*renderer, "gravity");
    RGBA8 g = rgba(0, 255, 0);
    EXPECT_EQ(at(5, 10), kWhite);
    EXPECT_EQ(at(20, 10), g);
    EXPECT_EQ(at(70, 10), g);
    EXPECT_EQ(at(70, 25), g);  // aspect fill reaches past the bounds of a view that does not clip
    fill->setClipsToBounds(true);
    frame();
    EXPECT_EQ(at(70, 25), kWhite);
    EXPECT_EQ(at(35, 35), g);
    EXPECT_EQ(at(25, 35), kWhite);
    EXPECT_EQ(at(35, 45), kWhite);
    EXPECT_EQ(at(8, 75), kRed);
    EXPECT_EQ(at(50, 75), rgba(0, 0, 255));
    EXPECT_EQ(at(92, 75), kRed);
    EXPECT_EQ(at(50, 92), kRed);
}

TEST_F(UiTest, DrawnBackingsAreRedrawnOnlyWhenMarked) {
    makeStage(100, 100, 2);
    auto v = std::make_shared<Painted>(Rect(10, 10, 40, 40));
    window->addSubview(v);
    auto plain = box(window, Rect(60, 60, 20, 20), std::nullopt);
    frame();
    EXPECT_EQ(v->draws, 1);
    EXPECT_EQ(at(20, 20), kRed);
    EXPECT_EQ(v->layer().contents()->scale(), 2);
    EXPECT_EQ(plain->layer().contents(), nullptr);  // a view that does not draw keeps no backing
    frame();
    v->setFrame(Rect(10, 10, 40, 40));
    frame();
    EXPECT_EQ(v->draws, 1);

    v->color = Color::blueColor();
    v->setNeedsDisplayInRect(Rect(0, 0, 20, 40));
    frame();
    EXPECT_EQ(v->draws, 2);
    EXPECT_EQ(v->lastRect, Rect(0, 0, 20, 40));
    EXPECT_EQ(at(15, 30), rgba(0, 0, 255));
    EXPECT_EQ(at(40, 30), kRed);  // the rest of the backing stays

    // A new size stretches the old backing, unless the view redraws on resize.
    v->setFrame(Rect(10, 10, 80, 40));
    frame();
    EXPECT_EQ(v->draws, 2);
    EXPECT_EQ(at(25, 30), rgba(0, 0, 255));
    v->setContentMode(ContentMode::Redraw);
    v->setFrame(Rect(10, 10, 60, 40));
    frame();
    EXPECT_EQ(v->draws, 3);
    EXPECT_EQ(at(25, 30), rgba(0, 0, 255));
}

// Draws a square where it is told and a bar that stays.
class SquareAndBar : public View {
public:
    using View::View;
    void drawRect(Painter& p, const Rect&) override {
        p.setFillColor(Color::redColor());
        p.fillRect(square);
        p.setFillColor(Color::greenColor());
        p.fillRect(Rect(50, 0, 10, 40));
    }
    Rect square = Rect(0, 0, 20, 20);
};

struct Redisplay {
    const char* what;
    bool part;  // only where the square was and is is marked
    bool held;  // the old backing is still held elsewhere
};

void PrintTo(const Redisplay& r, std::ostream* os) { *os << r.what; }

class BackingRedisplayTest : public uitest::UiTestWithParam<Redisplay> {};

// A backing of an unchanged size that nothing else holds is drawn again in its own pixels, cleared first
// (wholly, or the part redrawn), so nothing drawn before shows through; one held elsewhere is left as it was.
TEST_P(BackingRedisplayTest, ShowsTheNewDrawingOnly) {
    const Redisplay& c = GetParam();
    makeStage(100, 100, 2);
    auto v = std::make_shared<SquareAndBar>(Rect(10, 10, 60, 40));
    window->addSubview(v);
    frame();
    ASSERT_EQ(at(15, 15), kRed);
    const uint32_t* words = v->layer().contents()->pixels();
    Image::Ptr held = c.held ? v->layer().contents() : nullptr;

    v->square = Rect(25, 15, 20, 20);
    if (c.part)
        v->setNeedsDisplayInRect(Rect(0, 0, 45, 40));
    else
        v->setNeedsDisplay();
    frame();
    EXPECT_EQ(at(15, 15), kWhite) << "where the square was";
    EXPECT_EQ(at(40, 30), kRed) << "where it is";
    EXPECT_EQ(at(65, 30), rgba(0, 255, 0)) << "the bar";
    EXPECT_EQ(v->layer().contents()->pixels() == words, !c.held);
    if (held) {
        EXPECT_EQ(held->pixelAt(10, 10), kRed);
        EXPECT_EQ(held->pixelAt(70, 50).a, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Redisplays, BackingRedisplayTest,
                         ::testing::Values(Redisplay{"whole", false, false}, Redisplay{"part", true, false},
                                           Redisplay{"wholeHeld", false, true}, Redisplay{"partHeld", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(UiTest, AFrameRepaintsOnlyWhatChanged) {
    makeStage(100, 100, 3);
    auto a = box(window, Rect(10, 10, 20, 20), Color::redColor());
    auto b = box(window, Rect(60, 60, 20, 20), hex("#354AD8"));
    auto first = frame();
    ASSERT_EQ(first.damage.size(), 1u);
    EXPECT_EQ(first.damage[0], Rect(0, 0, 300, 300));
    EXPECT_FALSE(renderer->needsFrame());
    EXPECT_TRUE(frame().damage.empty());

    auto before = renderer->snapshot();
    a->setBackgroundColor(Color::greenColor());
    EXPECT_TRUE(renderer->needsFrame());
    auto stats = frame();
    ASSERT_EQ(stats.damage.size(), 1u);
    Rect d = stats.damage[0];
    EXPECT_TRUE(d.contains(Rect(30, 30, 60, 60))) << d;
    EXPECT_TRUE(Rect(28, 28, 64, 64).contains(d)) << d;
    EXPECT_EQ(at(20, 20), rgba(0, 255, 0));
    // Every pixel outside the damage is as it was.
    auto after = renderer->snapshot();
    int changedOutside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (!d.contains(Point(x + 0.5, y + 0.5)) && before->pixelAt(x, y) != after->pixelAt(x, y)) ++changedOutside;
    EXPECT_EQ(changedOutside, 0);

    // Moving repaints where it was and where it is; removing repaints where it was.
    b->setFrame(Rect(70, 60, 20, 20));
    stats = frame();
    Rect moved = Rect::null();
    for (const auto& r : stats.damage) moved = moved.unionWith(r);
    EXPECT_TRUE(moved.contains(Rect(180, 180, 90, 60))) << moved;
    EXPECT_LT(stats.repaintedPixels, 300 * 300 / 4);
    EXPECT_EQ(at(65, 70), kWhite);
    EXPECT_EQ(at(85, 70), kBlue);
    b->removeFromSuperview();
    stats = frame();
    ASSERT_FALSE(stats.damage.empty());
    EXPECT_EQ(at(85, 70), kWhite);
    EXPECT_LT(stats.repaintedPixels, 300 * 300 / 4);
}

TEST_F(UiTest, AChangeInsideACardRepaintsItsShadowOnlyWhenTheTreeCastsIt) {
    makeStage(200, 200, 2);
    // An opaque rounded card casts its outline's shadow; a clear one casts its content's.
    auto card = [&](double y, std::optional<Color> background) {
        auto c = box(window, Rect(20, y, 160, 60), background);
        c->layer().setCornerRadius(12);
        c->layer().setShadowOpacity(0.3);
        c->layer().setShadowRadius(6);
        auto label = std::make_shared<Painted>(Rect(40, 20, 80, 20));
        c->addSubview(label);
        return label;
    };
    auto opaque = card(20, Color::whiteColor());
    auto clear = card(120, std::nullopt);
    frame();

    opaque->color = Color::blueColor();
    opaque->setNeedsDisplay();
    auto stats = frame();
    ASSERT_EQ(stats.damage.size(), 1u);
    EXPECT_TRUE(Rect(118, 78, 164, 44).contains(stats.damage[0])) << "the label only: " << stats.damage[0];
    EXPECT_EQ(at(80, 50), rgba(0, 0, 255));

    // Half see-through: the clear card's silhouette, and so its shadow, changes.
    clear->color = Color::blueColor().withAlphaComponent(0.5);
    clear->setNeedsDisplay();
    stats = frame();
    Rect all = Rect::null();
    for (const auto& r : stats.damage) all = all.unionWith(r);
    EXPECT_TRUE(all.contains(Rect(40, 240, 320, 120))) << "the card and its shadow: " << all;
}

TEST_F(UiTest, HiddenLayersAndTheirTreesLeaveAndComeBack) {
    makeStage(100, 100, 1);
    auto parent = box(window, Rect(10, 10, 50, 50), std::nullopt);
    auto child = box(parent, Rect(0, 0, 20, 20), Color::redColor());
    frame();
    parent->setHidden(true);
    frame();
    EXPECT_EQ(at(5 + 10, 5 + 10), kWhite);
    child->setBackgroundColor(hex("#354AD8"));  // changes while hidden show once visible
    frame();
    EXPECT_EQ(at(15, 15), kWhite);
    parent->setHidden(false);
    frame();
    EXPECT_EQ(at(15, 15), kBlue);
}

TEST_F(UiTest, SublayersDrawInZOrderThenInOrder) {
    makeStage(100, 100, 1);
    auto back = box(window, Rect(10, 10, 30, 30), Color::redColor());
    auto front = box(window, Rect(20, 20, 30, 30), hex("#354AD8"));
    frame();
    EXPECT_EQ(at(30, 30), kBlue);
    back->layer().setZPosition(1);
    frame();
    EXPECT_EQ(at(30, 30), kRed);
}

TEST_F(UiTest, WindowsCompositeByLevel) {
    makeStage(100, 100, 1);
    auto alert = std::make_shared<Window>(Rect(0, 0, 50, 50), screen);
    alert->setBackgroundColor(Color::redColor());
    alert->setWindowLevel(Window::kLevelAlert);
    alert->setHidden(false);
    auto normal = std::make_shared<Window>(Rect(0, 0, 100, 100), screen);
    normal->setBackgroundColor(hex("#354AD8"));
    normal->makeKeyAndVisible();
    frame();
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(70, 70), kBlue);
    alert->setHidden(true);
    frame();
    EXPECT_EQ(at(10, 10), kBlue);
    normal.reset();  // a window that goes away takes its pixels with it
    frame();
    EXPECT_EQ(at(70, 70), kWhite);
}

TEST_F(UiTest, ShapeLayersFillAndStrokeThePartAsked) {
    makeStage(100, 100, 1);
    auto shape = ShapeLayer::make();
    Path line;
    line.moveTo({10, 50});
    line.lineTo({90, 50});
    shape->setPath(line);
    shape->setFillColor(std::nullopt);
    shape->setStrokeColor(Color::redColor());
    shape->setLineWidth(6);
    shape->setStrokeEnd(0.5);
    window->layer().addSublayer(shape);  // a zero-size layer draws its path all the same
    auto disc = ShapeLayer::make();
    disc->setPath(Path::oval(Rect(10, 10, 20, 20)));
    disc->setFillColor(hex("#354AD8"));
    window->layer().addSublayer(disc);
    frame();
    uitest::keep(*renderer, "shapes");
    EXPECT_EQ(at(30, 50), kRed);
    EXPECT_EQ(at(70, 50), kWhite);
    EXPECT_EQ(at(20, 20), kBlue);
    EXPECT_EQ(at(11, 11), kWhite);
    shape->setStrokeEnd(1);
    frame();
    EXPECT_EQ(at(70, 50), kRed);
}

TEST_F(UiTest, GradientLayersRunFromStartToEndInsideTheirCorners) {
    makeStage(100, 100, 1);
    auto gradient = GradientLayer::make();
    gradient->setFrame(Rect(0, 0, 100, 40));
    gradient->setColors({Color::redColor(), Color::blueColor()});
    gradient->setStartPoint({0, 0.5});
    gradient->setEndPoint({1, 0.5});
    gradient->setCornerRadius(10);
    window->layer().addSublayer(gradient);
    frame();
    uitest::keep(*renderer, "gradient");
    RGBA8 left = at(1, 20), right = at(98.5, 20), middle = at(50, 20);
    EXPECT_GT(left.r, 245);
    EXPECT_LT(left.b, 10);
    EXPECT_GT(right.b, 245);
    EXPECT_NEAR(middle.r, 128, 3);
    EXPECT_NEAR(middle.b, 128, 3);
    EXPECT_EQ(at(0.5, 0.5), kWhite);  // the rounded corner
}

TEST_F(UiTest, TextLayersDrawTheirStringAtTheirContentsScale) {
    if (const char* build = std::getenv("VESK_BUILD_DIR"))
        if (FontRegistry::shared().registeredFolders().empty())
            FontRegistry::shared().registerFontsInFolder(std::filesystem::path(build) / "bundle" / "Fonts");
    makeStage(100, 40, 2);
    auto text = TextLayer::make();
    text->setFrame(Rect(0, 0, 100, 40));
    text->setString("Wg");
    text->setFontSize(30);
    text->setForegroundColor(Color::blackColor());
    text->setAlignmentMode(TextLayer::AlignmentMode::Center);
    text->setContentsScale(2);
    window->layer().addSublayer(text);
    frame();
    uitest::keep(*renderer, "text-layer");
    ASSERT_TRUE(text->contents());
    EXPECT_EQ(text->contents()->scale(), 2);
    int inkLeft = 200, inkRight = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
            if (brightness(pixel(x, y)) < 300) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
    ASSERT_GE(inkRight, 0);
    EXPECT_NEAR((inkLeft + inkRight) / 2.0, 100, 6);  // centred
}

TEST_F(UiTest, RenderInContextReadsOneExactPixel) {
    // A dial of four exact colours, read a pixel at a time as its hit test does.
    auto dial = std::make_shared<View>(Rect(0, 0, 40, 40));
    const Color colors[] = {hex("#FF6B6B"), hex("#FFC24B"), hex("#4BC0FF"), hex("#7C4BFF")};
    for (int i = 0; i < 4; ++i) box(dial, Rect((i % 2) * 20, (i / 2) * 20, 20, 20), colors[i]);
    dial->setTransform(AffineTransform::makeScale(3, 3));  // its own transform does not count
    auto read = [&](double x, double y) {
        BitmapContext one(1, 1, BitmapLayout::RGBAUnpremultiplied);
        one.painter().translate(-x, -y);
        dial->layer().renderInContext(one.painter());
        auto b = one.bytes();
        return rgba(b[0], b[1], b[2], b[3]);
    };
    for (int i = 0; i < 4; ++i) {
        RGBA8 expected = colors[i].bytes();
        EXPECT_EQ(read((i % 2) * 20 + 7.3, (i / 2) * 20 + 11.6), expected) << i;
    }
    EXPECT_EQ(read(45, 10).a, 0);
}

TEST_F(UiTest, AViewsOwnLayerCanBeACustomClassWithLayersAboveIt) {
    class ShapeView : public View {
    public:
        explicit ShapeView(const Rect& frame) : View(ShapeLayer::make(), frame) {}
    };
    makeStage(100, 100, 1);
    auto v = std::make_shared<ShapeView>(Rect(10, 10, 40, 40));
    ASSERT_TRUE(v->layerAs<ShapeLayer>());
    v->layerAs<ShapeLayer>()->setPath(Path::rect(Rect(0, 0, 40, 40)));
    v->layerAs<ShapeLayer>()->setFillColor(Color::redColor());
    auto above = Layer::make();  // a player layer over the view's own
    above->setFrame(Rect(20, 0, 20, 40));
    above->setBackgroundColor(hex("#354AD8"));
    v->layer().addSublayer(above);
    window->addSubview(v);
    frame();
    EXPECT_EQ(at(15, 30), kRed);
    EXPECT_EQ(at(45, 30), kBlue);
}

// A masked or faded view inside a rounded card, clipped to its corners or not: the view shows where it stands,
// shaped by its mask, and the card's corners still cut the card.
enum class Grouped { PlainMask, GradientMask, Faded };

struct GroupInRoundedCard {
    const char* name;
    Grouped kind;
    bool clips;
};

class GroupedInsideRoundedCard : public uitest::UiTestWithParam<GroupInRoundedCard> {};

TEST_P(GroupedInsideRoundedCard, DrawsWhereTheViewStands) {
    const GroupInRoundedCard& c = GetParam();
    makeStage();
    auto card = box(window, Rect(10, 10, 80, 60), hex("#354AD8"));
    card->layer().setCornerRadius(12);
    card->setClipsToBounds(c.clips);
    auto v = box(card, Rect(10, 10, 60, 40), Color::redColor());
    RGBA8 shown = kRed;
    if (c.kind == Grouped::Faded) {
        // A faded tree is drawn as one picture.
        box(v, Rect(0, 0, 60, 40), Color::redColor());
        v->setAlpha(0.5);
        shown = rgba((255 + 0x35 + 1) / 2, 0x4A / 2, (0xD8 + 1) / 2);
    } else if (c.kind == Grouped::GradientMask) {
        // Opaque over the left half, fading out across the right half.
        auto g = GradientLayer::make();
        g->setColors({Color::blackColor(), Color::blackColor(), Color::white(0, 0)});
        g->setLocations({0, 0.5, 1});
        g->setStartPoint(Point(0, 0.5));
        g->setEndPoint(Point(1, 0.5));
        g->setFrame(Rect(0, 0, 60, 40));
        v->layer().setMask(g);
    } else {
        auto mask = Layer::make();
        mask->setBackgroundColor(Color::blackColor());
        mask->setFrame(Rect(0, 0, 30, 40));
        v->layer().setMask(mask);
    }
    frame();
    uitest::keep(*renderer, std::string("grouped-in-rounded-card-") + c.name);
    auto expectNear = [](RGBA8 got, RGBA8 want) {
        EXPECT_NEAR(got.r, want.r, 2);
        EXPECT_NEAR(got.g, want.g, 2);
        EXPECT_NEAR(got.b, want.b, 2);
    };
    expectNear(at(20.5, 20.5), shown);  // right from the view's corner
    expectNear(at(25, 49.5), shown);
    EXPECT_EQ(at(19.5, 30), kBlue);
    EXPECT_EQ(at(25, 60.5), kBlue);
    if (c.kind == Grouped::GradientMask) {
        RGBA8 mid = at(65, 30);  // three quarters along: half red over the card
        EXPECT_NEAR(mid.r, (255 + 0x35) / 2, 8);
        EXPECT_NEAR(mid.b, 0xD8 / 2, 8);
    }
    if (c.kind == Grouped::PlainMask) {
        EXPECT_EQ(at(65, 45), kBlue);  // past the mask the card shows
    }
    EXPECT_EQ(at(11, 11), kWhite);  // the card's corner is cut either way
}

INSTANTIATE_TEST_SUITE_P(Render, GroupedInsideRoundedCard,
                         ::testing::Values(GroupInRoundedCard{"plain_mask", Grouped::PlainMask, false},
                                           GroupInRoundedCard{"plain_mask_clipped", Grouped::PlainMask, true},
                                           GroupInRoundedCard{"gradient_mask", Grouped::GradientMask, false},
                                           GroupInRoundedCard{"gradient_mask_clipped", Grouped::GradientMask, true},
                                           GroupInRoundedCard{"faded", Grouped::Faded, false},
                                           GroupInRoundedCard{"faded_clipped", Grouped::Faded, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AShadowStaysAsItWasWhileWhatIsUnderItChanges) {
    makeStage(200, 240, 3);
    // A clear holder around an opaque rounded card: the card's outline casts the shadow.
    auto holder = box(window, Rect(20, 20, 160, 80), std::nullopt);
    castShadow(*holder, 8);
    auto card = box(holder, holder->bounds(), Color::whiteColor());
    card->layer().setCornerRadius(12);
    auto label = std::make_shared<Painted>(Rect(20, 20, 60, 30));
    card->addSubview(label);
    // A clear holder around two squares: the tree's drawing casts it.
    auto pair = box(window, Rect(20, 140, 160, 60), std::nullopt);
    castShadow(*pair, 8);
    box(pair, Rect(0, 0, 60, 60), hex("#354AD8"));
    auto right = std::make_shared<Painted>(Rect(100, 0, 60, 60));
    pair->addSubview(right);
    frame();
    uitest::keep(*renderer, "shadow-kept");
    const Point underCard(100, 108), besideCard(16, 60), underPair(130, 208);
    RGBA8 a = at(underCard.x, underCard.y), b = at(besideCard.x, besideCard.y), c = at(underPair.x, underPair.y);
    EXPECT_NE(a, kWhite);
    EXPECT_NE(c, kWhite);

    label->color = Color::blueColor();
    label->setNeedsDisplay();
    right->color = Color::greenColor();
    right->setNeedsDisplay();
    auto stats = frame();
    EXPECT_EQ(stats.shadowsBlurred, 0);
    EXPECT_EQ(at(50, 60), rgba(0, 0, 255));
    EXPECT_EQ(at(140, 170), rgba(0, 255, 0));
    EXPECT_LE(channelDifference(at(underCard.x, underCard.y), a), 1);
    EXPECT_LE(channelDifference(at(besideCard.x, besideCard.y), b), 1);
    EXPECT_LE(channelDifference(at(underPair.x, underPair.y), c), 1);

    // A new silhouette is blurred again.
    right->setFrame(Rect(100, 0, 60, 40));
    stats = frame();
    EXPECT_EQ(stats.shadowsBlurred, 1);
    EXPECT_GT(brightness(at(underPair.x, underPair.y)), brightness(c)) << "the shadow rose with the square";
}

TEST_F(UiTest, AWideShadowBlurredSmallIsWithinAGreyLevelOfTheWholeBlur) {
    // The same two squares twice: one casts its tree's shadow (blurred at a fraction of the resolution),
    // the other the same shape as a shadow path (blurred whole).
    makeStage(240, 360, 3);
    auto pair = [&](double y) {
        auto holder = box(window, Rect(30, y, 180, 80), std::nullopt);
        holder->layer().setShadowColor(Color::blackColor());
        holder->layer().setShadowOpacity(0.5);
        holder->layer().setShadowRadius(10);
        holder->layer().setShadowOffset({3, 6});
        box(holder, Rect(0, 0, 70, 80), hex("#354AD8"));
        box(holder, Rect(110, 20, 70, 40), hex("#354AD8"));
        return holder;
    };
    pair(20);
    auto pathed = pair(200);
    Path shape = Path::rect(Rect(0, 0, 70, 80));
    shape.appendRect(Rect(110, 20, 70, 40));
    pathed->layer().setShadowPath(shape);
    frame();
    uitest::keep(*renderer, "shadow-small-blur");
    int worst = 0, shaded = 0;
    for (int y = 0; y < 180 * 3; ++y)
        for (int x = 0; x < 240 * 3; ++x) {
            RGBA8 a = pixel(x, y), b = pixel(x, y + 180 * 3);
            worst = std::max(worst, channelDifference(a, b));
            if (a != kWhite) ++shaded;
        }
    EXPECT_LE(worst, 2);
    EXPECT_GT(shaded, 100000) << "the shadow is there";
}

TEST_F(UiTest, WhatAnOpaqueLayerCoversIsNotDrawn) {
    makeStage(100, 100, 2);
    auto under = std::make_shared<CountingLayer>();
    under->setFrame(Rect(20, 20, 30, 30));
    window->layer().addSublayer(under);
    auto top = box(window, Rect(10, 10, 50, 50), hex("#354AD8"));
    frame();
    under->draws = 0;

    // Under the opaque square: the change is not drawn, and the square shows.
    under->setBackgroundColor(Color::redColor());
    auto stats = frame();
    EXPECT_EQ(under->draws, 0);
    EXPECT_GE(stats.coveredTrees, 1);
    EXPECT_EQ(at(35, 35), rgba(0x35, 0x4A, 0xD8));

    // See-through, or moved off it, the layer is drawn again.
    top->setBackgroundColor(hex("#354AD8").withAlphaComponent(0.5));
    frame();
    EXPECT_GT(under->draws, 0);
    EXPECT_NE(at(35, 35), rgba(0x35, 0x4A, 0xD8));
    top->setBackgroundColor(hex("#354AD8"));
    frame();
    under->draws = 0;
    top->setFrame(Rect(30, 10, 50, 50));
    frame();
    EXPECT_GT(under->draws, 0);
    EXPECT_EQ(at(25, 25), rgba(0, 255, 0));
}

// An opaque layer across the width of a repainted rectangle but over only some of its rows (a list ending in
// the middle of it): what it covers is not drawn, and the frame has the pixels of one drawn whole.
TEST_F(UiTest, WhatAnOpaqueLayerCoversOfSomeRowsIsNotDrawn) {
    makeStage(100, 100, 3);
    auto under = std::make_shared<CountingLayer>();
    under->setFrame(Rect(20, 10, 30, 30));
    window->layer().addSublayer(under);
    auto beside = std::make_shared<CountingLayer>();
    beside->setFrame(Rect(20, 70, 30, 20));
    window->layer().addSublayer(beside);
    auto list = box(window, Rect(0, 0, 100, 50.2), hex("#354AD8"));
    box(list, Rect(30, 20, 40, 40), Color::redColor());  // reaching past the list's end
    auto first = frame();
    EXPECT_EQ(under->draws, 0);
    EXPECT_GT(beside->draws, 0);
    EXPECT_GE(first.coveredTrees, 1);
    renderer->invalidateAll();
    frame();
    EXPECT_EQ(under->draws, 0);

    EXPECT_EQ(pixelsUnlikeDrawnWhole(*window, *renderer), 0);
    EXPECT_EQ(at(25, 45), rgba(0x35, 0x4A, 0xD8));
    EXPECT_EQ(at(50, 55), kRed);
    EXPECT_EQ(at(25, 80), rgba(0, 255, 0));
}

// A rounded clipping cell over a picture drawn pixel for pixel (a label's backing): clear of the corners
// or not, the frame has the pixels of one drawn through the rounded clip, and the corners stay cut.
struct CellPicture {
    const char* what;
    Rect frame;  // of the picture in the cell
    Rect ink;    // what the picture draws, in its own points
};

class RoundedCellPicture : public uitest::UiTestWithParam<CellPicture> {};

void PrintTo(const CellPicture& c, std::ostream* os) { *os << c.what; }

TEST_P(RoundedCellPicture, LooksAsDrawnThroughTheOutline) {
    const CellPicture& c = GetParam();
    makeStage(100, 60, 3);
    auto cell = box(window, Rect(10.3, 10.6, 60, 30), hex("#354AD8"));
    cell->layer().setCornerRadius(8);
    cell->setClipsToBounds(true);
    auto picture = box(cell, c.frame, std::nullopt);
    picture->layer().setContents(ImageContext::draw(c.frame.size, false, 3, [&](Painter& p) {
        p.setFillColor(Color::redColor().withAlphaComponent(0.8));
        p.fillRect(c.ink);
    }));
    frame();
    // Drawn again: what the picture holds is known from its second frame on.
    renderer->invalidateAll();
    frame();
    EXPECT_EQ(pixelsUnlikeDrawnWhole(*window, *renderer), 0);
    EXPECT_EQ(at(10.5, 10.8), kWhite) << "the corner is cut";
    EXPECT_EQ(at(69.9, 40.4), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RoundedCellPicture,
    ::testing::Values(CellPicture{"inside", Rect(9, 8, 42, 14), Rect(1, 1, 40, 12)},
                      CellPicture{"clearMargins", Rect(0, 0, 60, 30), Rect(10, 9, 40, 12)},
                      CellPicture{"intoTheCorners", Rect(0, 0, 60, 30), Rect(0, 0, 60, 30)},
                      CellPicture{"pastTheEdge", Rect(-4, 8, 30, 14), Rect(0, 0, 30, 14)},
                      CellPicture{"nearTheCorner", Rect(1.5, 1.5, 20, 20), Rect(0, 0, 20, 20)}),
    [](const auto& info) { return std::string(info.param.what); });

// A scroll view of shadowed cards and painted rows under a floating button, scrolled by a step a frame.
struct ScrollCase {
    const char* name;
    Point step;
    bool changeInside;
};

class ScrolledByCopy : public uitest::UiTestWithParam<ScrollCase> {};

TEST_P(ScrolledByCopy, GivesThePixelsOfAFullRedraw) {
    const ScrollCase& param = GetParam();
    makeStage(200, 300, 3);
    box(window, Rect(0, 0, 200, 40), hex("#354AD8"));
    auto scroll = std::make_shared<ScrollView>(Rect(0, 40, 200, 260));
    scroll->setBackgroundColor(hex("#F2F2F4"));
    scroll->setContentSize(Size(400, 1200));
    window->addSubview(scroll);
    std::vector<std::shared_ptr<Painted>> rows;
    for (int i = 0; i < 20; ++i) {
        auto card = box(scroll, Rect(12 + (i % 3) * 5, 10 + i * 58, 330, 46), Color::whiteColor());
        card->layer().setCornerRadius(10);
        castShadow(*card, 4, {0, 2});
        auto row = std::make_shared<Painted>(Rect(10.5, 8, 120, 30));
        row->color = Color::rgb(i * 0.05, 0.4, 1 - i * 0.04);
        card->addSubview(row);
        rows.push_back(row);
    }
    // Drawn over the scroll view, and partly past it.
    auto button = box(window, Rect(130, 250, 56, 56), hex("#EB5757"));
    button->layer().setCornerRadius(28);
    frame();
    const double scale = 3;
    for (int i = 0; i < 6; ++i) {
        Point o = scroll->contentOffset();
        scroll->setContentOffset(Point(o.x + param.step.x, o.y + param.step.y));
        if (param.changeInside) {
            rows[static_cast<size_t>(i + 1)]->color = Color::blackColor();
            rows[static_cast<size_t>(i + 1)]->setNeedsDisplay();
        }
        auto stats = frame();
        ASSERT_EQ(stats.copied.size(), 1u) << "frame " << i;
        EXPECT_LT(stats.repaintedPixels, 200 * 260 * scale * scale / 2) << "frame " << i;
        auto copied = renderer->snapshot();
        renderer->invalidateAll();
        frame();
        auto redrawn = renderer->snapshot();
        int differing = 0;
        for (int y = 0; y < 300 * 3; ++y)
            for (int x = 0; x < 200 * 3; ++x)
                if (copied->pixelAt(x, y) != redrawn->pixelAt(x, y)) ++differing;

        EXPECT_EQ(differing, 0) << "frame " << i;
    }
    uitest::keep(*renderer, std::string("scrolled-by-copy-") + param.name);
}

INSTANTIATE_TEST_SUITE_P(Render, ScrolledByCopy,
                         ::testing::Values(ScrollCase{"down", {0, 12}, false}, ScrollCase{"up-after-down", {0, -7}, false},
                                           ScrollCase{"sideways", {5, 0}, false},
                                           ScrollCase{"with-a-change", {0, 12}, true}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

TEST_F(UiTest, ADisplayUploadsOnlyWhatChangedSinceItLastDid) {
    makeStage(100, 100, 2);
    auto a = box(window, Rect(10, 10, 10, 10), Color::redColor());
    auto b = box(window, Rect(70, 70, 10, 10), Color::redColor());
    frame();
    auto all = renderer->takeChangedRects();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], Rect(0, 0, 200, 200));
    EXPECT_TRUE(renderer->takeChangedRects().empty());

    // Two frames before the next upload: both changes, and nothing far from them.
    a->setBackgroundColor(Color::blueColor());
    frame();
    b->setBackgroundColor(Color::blueColor());
    frame();
    auto rects = renderer->takeChangedRects();
    Rect covered = Rect::null();
    double total = 0;
    for (const auto& r : rects) covered = covered.unionWith(r), total += r.width() * r.height();
    EXPECT_TRUE(covered.contains(Rect(20, 20, 20, 20)));
    EXPECT_TRUE(covered.contains(Rect(140, 140, 20, 20)));
    EXPECT_LT(total, 200 * 200 / 4);
}

TEST_F(UiTest, BringingTheFrontViewToTheFrontRepaintsNothing) {
    makeStage(100, 100, 2);
    auto back = box(window, Rect(10, 10, 40, 40), Color::redColor());
    auto front = box(window, Rect(30, 30, 40, 40), hex("#354AD8"));
    frame();
    window->bringSubviewToFront(front.get());
    EXPECT_TRUE(frame().damage.empty());
    window->bringSubviewToFront(back.get());
    EXPECT_FALSE(frame().damage.empty());
    EXPECT_EQ(at(40, 40), kRed);
}

// A mask that is one opaque filled path cuts its layer's tree as the masked picture would, sublayers and
// overlaps included; a mask of any other kind still masks the picture.
TEST_F(UiTest, AFilledPathMaskCutsLikeTheMaskedPicture) {
    makeStage(120, 80, 3);
    auto build = [&](double fillAlpha, double x) {
        auto card = box(window, Rect(x, 10, 50, 60), Color::redColor());
        box(card, Rect(0, 20, 50, 40), hex("#354AD8"));
        box(card, Rect(10, 30, 50, 10), Color::greenColor())->setAlpha(0.5);
        auto mask = ShapeLayer::make();
        mask->setFrame(card->bounds());
        mask->setPath(Path::roundedRect(card->bounds(), kCornerTopLeft | kCornerTopRight, Size(12, 12)));
        mask->setFillColor(Color::white(0, fillAlpha));
        card->layer().setMask(mask);
        return card;
    };
    build(1, 5);
    build(0.999, 65);  // not opaque: masked as a picture
    frame();
    uitest::keep(*renderer, "path-mask");
    int worst = 0;
    for (int y = 0; y < 80 * 3; ++y)
        for (int x = 0; x < 55 * 3; ++x)
            worst = std::max(worst, channelDifference(renderer->pixelAt(x, y), renderer->pixelAt(x + 60 * 3, y)));
    EXPECT_LE(worst, 2);
    EXPECT_EQ(at(6, 11), kWhite);  // the rounded corner
    EXPECT_EQ(at(6, 69), kBlue);  // the square corners below
    EXPECT_EQ(at(30, 15), kRed);
    EXPECT_EQ(at(57, 35), kWhite);  // the sublayer past the card is cut too
}

// Stretched contents are drawn once at their size on screen and copied from then on, within two levels of
// what the painter draws, until the image, its size or its centre changes; placed between pixels, they are
// the picture the painter draws from the nearest pixel.
TEST_F(UiTest, StretchedContentsAreKeptAsDrawnUntilTheyChange) {
    makeStage(120, 120, 3);
    auto framed = [](Color edge) {
        return ImageContext::draw(Size(30, 30), false, 3, [&](Painter& p) {
            p.setFillColor(edge);
            p.fillRect(Rect(0, 0, 30, 30));
            p.setFillColor(Color::blueColor());
            p.fillRect(Rect(10, 10, 10, 10));
        });
    };
    auto card = box(window, Rect(5, 5, 90, 41), std::nullopt);
    card->layer().setContents(framed(Color::redColor()));
    card->layer().setContentsCenter(Rect(1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3));
    auto rounded = std::make_shared<ImageView>(
        ImageContext::draw(Size(24, 24), false, 3, [](Painter& p) {
            p.setFillColor(hex("#354AD8"));
            p.fillPath(Path::roundedRect(Rect(0, 0, 24, 24), kAllCorners, Size(12, 12)));
        })->resizable(EdgeInsets::all(12), ImageResizingMode::Stretch));
    rounded->setFrame(Rect(5, 60, 100, 50));
    window->addSubview(rounded);
    // Cut by a clip, and faded.
    auto holder = box(window, Rect(70, 5, 45, 45), hex("#F2F2F4"));
    holder->setClipsToBounds(true);
    auto inside = box(holder, Rect(-5, -5, 40, 40), std::nullopt);
    inside->layer().setContents(framed(Color::redColor()));
    inside->layer().setContentsCenter(Rect(1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3));
    auto faded = box(holder, Rect(20, 20, 30, 30), std::nullopt);
    faded->layer().setContents(framed(Color::greenColor()));
    faded->layer().setContentsCenter(Rect(1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3));
    faded->setAlpha(0.5);

    // Frames on screen, and where the painter draws them: on the nearest pixels (a third of a point here).
    auto place = [&](const ViewPtr& v, Rect onScreen) {
        v->setFrame(onScreen);
        return std::make_pair(v, Rect(std::floor(onScreen.minX() * 3 + 0.5) / 3,
                                      std::floor(onScreen.minY() * 3 + 0.5) / 3, onScreen.width(), onScreen.height()));
    };
    std::vector<std::pair<ViewPtr, Rect>> placed;
    auto compare = [&](const char* when) {
        frame();
        std::vector<Rect> onScreen;
        for (auto& [v, snapped] : placed) onScreen.push_back(v->frame()), v->setFrame(snapped);
        ImageContext drawn(Size(120, 120), false, 3);
        window->layer().renderInContext(drawn.painter());
        for (size_t i = 0; i < placed.size(); ++i) placed[i].first->setFrame(onScreen[i]);
        auto painted = drawn.image();
        int worst = 0;
        for (int y = 0; y < 120 * 3; ++y)
            for (int x = 0; x < 120 * 3; ++x)
                worst = std::max(worst, channelDifference(renderer->pixelAt(x, y), painted->pixelAt(x, y)));
        EXPECT_LE(worst, 2) << when;
    };
    compare("first drawn");
    card->layer().setContents(framed(Color::greenColor()));
    compare("another image");
    EXPECT_EQ(at(8, 8), rgba(0, 255, 0));
    card->setFrame(Rect(5, 5, 60, 30));
    inside->setFrame(Rect(-5, -5, 42, 42));
    rounded->setFrame(Rect(5, 60, 110, 40));
    compare("other sizes");
    card->layer().setContentsCenter(Rect(0.4, 0.4, 0.2, 0.2));
    compare("another centre");

    placed = {place(card, Rect(5.2, 5.45, 60, 30)), place(rounded, Rect(5.1, 60.3, 110, 40.25))};
    compare("between pixels");
    placed = {place(card, Rect(5.6, 5.05, 60, 30)), place(rounded, Rect(5.3, 60.55, 110, 40.25))};
    compare("moved between pixels");
    card->layer().setContents(framed(Color::redColor()));
    compare("another image between pixels");
}

// Layers whose stretched images hold the same pixels (each row its own copy of one card) share one kept
// picture: drawn once, shown alike, and drawn anew for the layer whose image or size changes.
TEST_F(UiTest, EqualStretchedImagesAreDrawnOnceForAllTheirLayers) {
    makeStage(120, 120, 3);
    auto card = [](Color c) {
        return ImageContext::draw(Size(24, 24), false, 3, [&](Painter& p) {
            p.setFillColor(c);
            p.fillPath(Path::roundedRect(Rect(0, 0, 24, 24), kCornerBottomLeft | kCornerBottomRight, Size(10, 10)));
        })->resizable(EdgeInsets(0, 10, 10, 10), ImageResizingMode::Stretch);
    };
    std::vector<std::shared_ptr<ImageView>> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(std::make_shared<ImageView>(card(Color::redColor())));
        rows.back()->setFrame(Rect(5, 5 + i * 38, 100, 34.5));
        window->addSubview(rows.back());
    }
    EXPECT_EQ(frame().contentsDrawn, 1);
    auto sameAsFirst = [&](int row) {
        int differing = 0;
        for (int y = 0; y < 34 * 3; ++y)
            for (int x = 0; x < 110 * 3; ++x)
                if (pixel(x, 15 + y) != pixel(x, 15 + row * 38 * 3 + y)) ++differing;
        return differing;
    };
    EXPECT_EQ(sameAsFirst(1), 0);
    EXPECT_EQ(sameAsFirst(2), 0);
    EXPECT_EQ(at(50, 20), kRed);

    rows[1]->setImage(card(Color::greenColor()));
    EXPECT_EQ(frame().contentsDrawn, 1);
    EXPECT_EQ(at(50, 58), rgba(0, 255, 0));
    EXPECT_EQ(at(50, 96), kRed);
    rows[2]->setFrame(Rect(5, 81, 100, 30));
    EXPECT_EQ(frame().contentsDrawn, 1);
    EXPECT_EQ(at(50, 96), kRed);
    EXPECT_EQ(at(50, 112), kWhite);
}

// Plain contents shown at another size are smoothed onto the screen in the first frame that shows them, kept
// as smoothed in the next and copied from then on: within two levels of what the painter draws, the same
// pixels on every later full redraw, and kept anew when the image, the size or the position between pixels
// changes (not when they move by whole pixels).
TEST_F(UiTest, ScaledContentsAreSmoothedOnceWhileSizeAndPhaseStay) {
    makeStage(120, 120, 3);
    auto checks = [](Color a, Color b) {
        return ImageContext::draw(Size(24, 24), false, 1, [&](Painter& p) {
            for (int y = 0; y < 24; y += 4)
                for (int x = 0; x < 24; x += 4) {
                    p.setFillColor((x + y) % 8 ? a : b);
                    p.fillRect(Rect(x, y, 4, 4));
                }
            p.clearRect(Rect(20, 0, 4, 24));
        });
    };
    auto plain = std::make_shared<ImageView>(checks(Color::redColor(), hex("#354AD8")));
    plain->setFrame(Rect(5.2, 5.45, 47.3, 31.1));
    window->addSubview(plain);
    // Faded, inside a rounded clip.
    auto holder = box(window, Rect(60, 5, 55, 55), hex("#F2F2F4"));
    holder->layer().setCornerRadius(10);
    holder->setClipsToBounds(true);
    auto faded = std::make_shared<ImageView>(checks(Color::greenColor(), Color::blackColor()));
    faded->setFrame(Rect(-3.1, 4.3, 60.5, 33.3));
    faded->setAlpha(0.6);
    holder->addSubview(faded);

    auto snapshot = [&] {
        std::vector<RGBA8> px;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 360; ++x) px.push_back(pixel(x, y));
        return px;
    };
    auto painterDifference = [&] {
        ImageContext drawn(Size(120, 120), false, 3);
        window->layer().renderInContext(drawn.painter());
        auto painted = drawn.image();
        int worst = 0;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 360; ++x)
                worst = std::max(worst, channelDifference(pixel(x, y), painted->pixelAt(x, y)));
        return worst;
    };
    EXPECT_EQ(frame().contentsDrawn, 0);
    EXPECT_LE(painterDifference(), 2);
    renderer->invalidateAll();
    EXPECT_EQ(frame().contentsDrawn, 2);
    EXPECT_LE(painterDifference(), 2);
    auto kept = snapshot();
    renderer->invalidateAll();
    EXPECT_EQ(frame().contentsDrawn, 0);
    EXPECT_TRUE(snapshot() == kept);

    struct Step {
        const char* what;
        std::function<void()> change;
        int smoothed;
    };
    const Step steps[] = {
        {"moved by whole pixels", [&] { plain->setFrame(plain->frame().offsetBy(2, 1.0 / 3)); }, 0},
        {"moved between pixels", [&] { plain->setFrame(plain->frame().offsetBy(0.1, 0)); }, 1},
        {"another size", [&] { faded->setFrame(Rect(-3.1, 4.3, 50.5, 33.3)); }, 1},
        {"another image", [&] { plain->setImage(checks(Color::blackColor(), Color::greenColor())); }, 1},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(frame().contentsDrawn, 0) << step.what;
        EXPECT_LE(painterDifference(), 2) << step.what;
        renderer->invalidateAll();
        EXPECT_EQ(frame().contentsDrawn, step.smoothed) << step.what;
        EXPECT_LE(painterDifference(), 2) << step.what;
    }
    EXPECT_EQ(at(9, 9).g, 255);  // the new image's green
}
