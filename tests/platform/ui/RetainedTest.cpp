// Retained layer trees, read back pixel by pixel: a tree kept as one picture draws as it does when drawn layer
// by layer, is drawn again when anything inside it changes, and moves, fades or animates without drawing its
// sublayers; a costly tree that stays as it is is kept by the renderer on its own.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/graphics/Painter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ShapeLayer.h"
#include "tests/platform/ui/AnimationTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;
using uitest::hex;

namespace retained_test {

// Draws straight into the frame each time it is composited, and counts how often.
class CountedLayer : public Layer {
public:
    bool hasDirectContent() const override { return true; }
    void drawDirectContent(Painter& p, const LayerState& s) const override {
        ++draws;
        p.setFillColor(color);
        p.fillEllipse(s.bounds);
    }
    Color color = Color::rgb(0.1, 0.6, 0.3);
    mutable int draws = 0;
};

// A view whose backing is a filled rectangle of its colour.
class Filled : public View {
public:
    using View::View;
    void drawRect(Painter& p, const Rect&) override {
        p.setFillColor(color);
        p.fillRect(bounds().insetBy(2.5, 2.5));
    }
    Color color = Color::rgb(0.9, 0.3, 0.2);
};

Point shifted(Point p, double dx, double dy) { return Point(p.x + dx, p.y + dy); }

ViewPtr add(const ViewPtr& parent, Rect frame, std::optional<Color> color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    parent->addSubview(v);
    return v;
}

// The largest difference of any channel between two pictures of one size.
int largestDifference(const Image& a, const Image& b) {
    int most = 0;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x) {
            RGBA8 p = a.pixelAt(x, y), q = b.pixelAt(x, y);
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        }
    return most;
}

enum class Kind { RoundedClip, Faded, ShadowedAndFaded, Masked };

struct KindCase {
    const char* name;
    Kind kind;
};

// A card of several layers, with a counted layer and a drawn backing inside, built as `kind` asks.
struct Card {
    ViewPtr holder;
    ViewPtr body;
    std::shared_ptr<Filled> filled;
    std::shared_ptr<CountedLayer> counted;
    ViewPtr badge;
};

Card makeCard(const ViewPtr& parent, Kind kind) {
    Card c;
    c.holder = add(parent, Rect(20.2, 30, 150, 110), std::nullopt);
    c.body = add(c.holder, c.holder->bounds(), Color::whiteColor());
    c.body->layer().setCornerRadius(16);
    c.filled = std::make_shared<Filled>(Rect(-6, 12, 90, 40));
    c.body->addSubview(c.filled);
    c.counted = std::make_shared<CountedLayer>();
    c.counted->setFrame(Rect(96, 60, 70, 70));
    c.body->layer().addSublayer(c.counted);
    c.badge = add(c.body, Rect(10, 70, 60, 24), Color::rgb(0.2, 0.3, 0.85, 0.6));
    c.badge->layer().setCornerRadius(12);
    switch (kind) {
        case Kind::RoundedClip: c.body->setClipsToBounds(true); break;
        case Kind::Faded: c.holder->setAlpha(0.7); break;
        case Kind::ShadowedAndFaded:
            c.holder->layer().setShadowColor(Color::blackColor());
            c.holder->layer().setShadowOpacity(0.4);
            c.holder->layer().setShadowRadius(8);
            c.holder->layer().setShadowOffset({0, 4});
            c.holder->setAlpha(0.8);
            break;
        case Kind::Masked: {
            // A stroked shape: a mask drawn as a picture, not a clip.
            auto mask = std::make_shared<ShapeLayer>();
            mask->setPath(Path::roundedRect(Rect(8, 8, 134, 94), kLayerAllCorners, Size(20, 20)));
            mask->setFillColor(Color::blackColor());
            mask->setStrokeColor(Color::rgb(0, 0, 0, 0.5));
            mask->setLineWidth(6);
            mask->setFrame(c.holder->bounds());
            c.holder->layer().setMask(mask);
            break;
        }
    }
    return c;
}

class RetainedFixture : public uitest::UiTest {
protected:
    void stage() {
        makeStage(200, 200, 3, hex("#F0F1F5"));
        add(window, Rect(0, 0, 200, 24), hex("#354AD8"));
    }
    // The surface as a whole redraw draws it with `layer` drawn layer by layer; afterwards it is retained again.
    Image::Ptr drawnWithout(Layer& layer) {
        layer.setShouldRasterize(false);
        renderer->invalidateAll();
        frame();
        auto image = renderer->snapshot();
        layer.setShouldRasterize(true);
        return image;
    }
};

class RetainedKinds : public RetainedFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RetainedKinds, DrawAsWithoutAndMoveOrFadeWithoutDrawingTheirLayers) {
    stage();
    Card card = makeCard(window, GetParam().kind);
    // The same card on a screen of its own, drawn layer by layer.
    auto plainScreen = uitest::makeScreen(200, 200, 3);
    auto plainWindow = Window::make(plainScreen);
    plainWindow->setBackgroundColor(hex("#F0F1F5"));
    plainWindow->makeKeyAndVisible();
    add(plainWindow, Rect(0, 0, 200, 24), hex("#354AD8"));
    Card plain = makeCard(plainWindow, GetParam().kind);
    Renderer plainRenderer(plainScreen);

    card.holder->layer().setShouldRasterize(true);
    auto stats = frame();
    EXPECT_EQ(stats.retainedDrawn, 1);
    plainRenderer.renderFrame();
    EXPECT_LE(largestDifference(*renderer->snapshot(), *plainRenderer.snapshot()), 1);

    const int draws = card.counted->draws;
    struct Step {
        const char* what;
        std::function<void(Card&)> apply;
    };
    const Step steps[] = {
        {"moved by whole pixels", [](Card& c) { c.holder->setCenter(shifted(c.holder->center(), 1, 2)); }},
        {"moved back", [](Card& c) { c.holder->setCenter(shifted(c.holder->center(), -1, -2)); }},
        {"faded", [](Card& c) { c.holder->setAlpha(0.5); }},
        {"moved by one pixel", [](Card& c) { c.holder->setCenter(shifted(c.holder->center(), 1.0 / 3, 0)); }},
        {"shown whole again", [](Card& c) { c.holder->setAlpha(1); }},
    };
    for (const auto& step : steps) {
        step.apply(card);
        step.apply(plain);
        stats = frame();
        EXPECT_EQ(stats.retainedDrawn, 0) << step.what;
        EXPECT_FALSE(stats.damage.empty()) << step.what;
        EXPECT_EQ(card.counted->draws, draws) << step.what;
        plainRenderer.renderFrame();
        EXPECT_LE(largestDifference(*renderer->snapshot(), *plainRenderer.snapshot()), 1) << step.what;
    }
    EXPECT_GT(plain.counted->draws, draws);
    uitest::keep(*renderer, std::string("retained-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Render, RetainedKinds,
                         ::testing::Values(KindCase{"rounded_clip", Kind::RoundedClip}, KindCase{"faded", Kind::Faded},
                                           KindCase{"shadowed_and_faded", Kind::ShadowedAndFaded},
                                           KindCase{"masked", Kind::Masked}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase {
    const char* name;
    std::function<void(Card&)> change;
};

class ChangeUnderRetained : public RetainedFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeUnderRetained, IsDrawnAgainAndNeverStale) {
    stage();
    Card card = makeCard(window, Kind::RoundedClip);
    Layer& kept = card.holder->layer();
    kept.setShouldRasterize(true);
    frame();
    auto before = renderer->snapshot();
    GetParam().change(card);
    auto stats = frame();
    EXPECT_EQ(stats.retainedDrawn, 1);
    auto retained = renderer->snapshot();
    EXPECT_GT(largestDifference(*retained, *before), 16) << "the change shows";
    // A rounded clip over the surface and one over a clear picture round their edges apart by a level at most.
    EXPECT_LE(largestDifference(*retained, *drawnWithout(kept)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Render, ChangeUnderRetained,
    ::testing::Values(
        ChangeCase{"backing_redrawn",
                   [](Card& c) {
                       c.filled->color = Color::rgb(0.1, 0.1, 0.1);
                       c.filled->setNeedsDisplay();
                   }},
        ChangeCase{"direct_content_redrawn",
                   [](Card& c) {
                       c.counted->color = Color::rgb(0.8, 0.1, 0.6);
                       c.counted->setNeedsDisplay();
                   }},
        ChangeCase{"sublayer_moved", [](Card& c) { c.badge->setCenter(shifted(c.badge->center(), 30, -20)); }},
        ChangeCase{"sublayer_recoloured", [](Card& c) { c.badge->setBackgroundColor(Color::rgb(0.9, 0.7, 0.1)); }},
        ChangeCase{"sublayer_added", [](Card& c) { add(c.badge, Rect(4, 4, 16, 16), Color::blackColor()); }},
        ChangeCase{"sublayer_removed", [](Card& c) { c.badge->removeFromSuperview(); }},
        ChangeCase{"sublayer_hidden", [](Card& c) { c.filled->setHidden(true); }},
        ChangeCase{"own_background", [](Card& c) { c.body->setBackgroundColor(Color::rgb(0.8, 0.9, 1.0)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What changes while the tree is not drawn is not walked: the kept picture must not outlive it.
TEST_F(RetainedFixture, ATreeChangedWhileHiddenIsDrawnAgainWhenShown) {
    stage();
    Card card = makeCard(window, Kind::RoundedClip);
    Layer& kept = card.holder->layer();
    kept.setShouldRasterize(true);
    frame();
    card.holder->setHidden(true);
    frame();
    card.badge->setBackgroundColor(Color::blackColor());
    frame();
    card.holder->setHidden(false);
    EXPECT_EQ(frame().retainedDrawn, 1);
    auto retained = renderer->snapshot();
    EXPECT_LE(largestDifference(*retained, *drawnWithout(kept)), 1);
    // The badge shows black.
    EXPECT_EQ(retained->pixelAtPoint(card.badge->convertPointToView(Point(30, 12), window.get())), (RGBA8{0, 0, 0, 255}));
}

TEST_F(RetainedFixture, ACostlyTreeThatStaysIsKeptOnTheRenderersOwnUntilItChanges) {
    stage();
    Card card = makeCard(window, Kind::RoundedClip);
    frame();
    auto drawn = renderer->snapshot();
    // Unchanged for two frames, then kept from the next full redraw on.
    frame();
    frame();
    renderer->invalidateAll();
    EXPECT_EQ(frame().retainedDrawn, 1);
    EXPECT_LE(largestDifference(*renderer->snapshot(), *drawn), 1);
    const int draws = card.counted->draws;
    renderer->invalidateAll();
    EXPECT_EQ(frame().retainedDrawn, 0);
    EXPECT_EQ(card.counted->draws, draws);
    // Changing: drawn layer by layer, and right.
    card.counted->color = Color::rgb(0.8, 0.1, 0.6);
    card.counted->setNeedsDisplay();
    EXPECT_EQ(frame().retainedDrawn, 0);
    EXPECT_GT(card.counted->draws, draws);
    auto changed = renderer->snapshot();
    EXPECT_GT(largestDifference(*changed, *drawn), 16);
    renderer->invalidateAll();
    frame();
    EXPECT_LE(largestDifference(*renderer->snapshot(), *changed), 1);
}

class AnimatedRetained : public uitest::AnimationTest {};

TEST_F(AnimatedRetained, AnAnimatedMoveCompositesTheKeptPictureWithoutDrawingItsLayers) {
    makeStage(200, 200, 3, hex("#F0F1F5"));
    Card card = makeCard(window, Kind::RoundedClip);
    Layer& kept = card.holder->layer();
    kept.setShouldRasterize(true);
    frame();
    const int draws = card.counted->draws;
    // 30 points in a second, a point a frame every 1/30 s: always on whole pixels.
    auto move = BasicAnimation::animationWithKeyPath("position.x");
    move->fromValue = kept.position().x;
    move->toValue = kept.position().x + 30;
    move->duration = 1;
    move->timingFunction = MediaTimingFunction::named(MediaTimingFunction::Name::Linear);
    kept.addAnimation(move, "slide");
    for (int i = 1; i <= 10; ++i) {
        advance(1.0 / 30);
        auto stats = frame();
        EXPECT_EQ(stats.retainedDrawn, 0) << "frame " << i;
        EXPECT_FALSE(stats.damage.empty()) << "frame " << i;
    }
    EXPECT_EQ(card.counted->draws, draws);
    EXPECT_NEAR(kept.presentationState().position.x, kept.position().x + 10, 1e-6);
}

}  // namespace retained_test
