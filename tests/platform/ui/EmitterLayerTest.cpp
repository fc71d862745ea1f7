// The particle emitter: the same seed gives the same particles, birth-rate animations drive the births,
// particles fly, turn, grow and fade as their cells say and die after their lifetime, and the renderer draws
// them while they live.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/graphics/ImageContext.h"
#include "platform/ui/EmitterLayer.h"
#include "tests/platform/ui/AnimationTestSupport.h"

using namespace platform;
using uitest::AnimationTest;

namespace {

Image::Ptr square(const Color& color, double side = 4) {
    return ImageContext::draw(Size(side, side), true, 1, [&](Painter& p) {
        p.setFillColor(color);
        p.fillRect(Rect(0, 0, side, side));
    });
}

// The finish page's confetti: a line along the top edge, cells spread downwards with every range in use.
std::shared_ptr<EmitterLayer> confetti(uint32_t seed, double rate = 30) {
    auto emitter = EmitterLayer::make();
    emitter->emitterPosition = Point(50, 0);
    emitter->emitterSize = Size(100, 0);
    emitter->emitterMode = EmitterLayer::Mode::Outline;
    emitter->emitterShape = EmitterLayer::Shape::Line;
    emitter->renderMode = EmitterLayer::RenderMode::Additive;
    emitter->setSeed(seed);
    std::vector<std::shared_ptr<EmitterCell>> cells;
    for (const char* name : {"red", "blue"}) {
        auto c = EmitterCell::emitterCell();
        c->name = name;
        c->contents = square(name[0] == 'r' ? Color::rgb(1, 0, 0.5) : Color::rgb(0.2, 0.7, 0.8));
        c->birthRate = rate;
        c->lifetime = 20;
        c->velocity = 40, c->velocityRange = 20;
        c->emissionLongitude = M_PI, c->emissionRange = M_PI / 2;
        c->scale = 0.6, c->scaleRange = 0.6, c->scaleSpeed = -0.05;
        c->spin = 2 * M_PI, c->spinRange = 2 * M_PI;
        cells.push_back(c);
    }
    emitter->setEmitterCells(cells);
    return emitter;
}

}  // namespace

TEST_F(AnimationTest, EmittersAreDeterministicUnderTheirSeed) {
    auto a = confetti(7), b = confetti(7), c = confetti(8);
    double start = now();
    a->particlesAt(start), b->particlesAt(start), c->particlesAt(start);
    advance(1);
    auto first = a->particlesAt(now());
    EXPECT_EQ(first.size(), 60u);
    EXPECT_EQ(first, b->particlesAt(now()));
    EXPECT_NE(first, c->particlesAt(now()));
    // Downwards from the line, within the ranges.
    for (const auto& p : first) {
        EXPECT_GE(p.position.y, 0) << p.cell;
        EXPECT_LE(std::hypot(p.position.x - 50, p.position.y), 50 + 60 * p.age + 1e-9);
        EXPECT_LE(p.scale, 1.2);
    }
}

TEST_F(AnimationTest, ParticlesMoveAsTheirCellSaysAndDieAfterTheirLifetime) {
    auto emitter = EmitterLayer::make();
    emitter->emitterPosition = Point(10, 10);
    auto heart = EmitterCell::emitterCell();
    heart->name = "sprite";
    heart->contents = square(Color::redColor());
    heart->birthRate = 3;
    heart->lifetime = 4;
    heart->velocity = 40;
    heart->emissionLongitude = 2 * M_PI;  // straight up
    heart->scale = 0.2, heart->scaleSpeed = 0.05;
    heart->color = Color::white(1, 0.9);
    heart->alphaSpeed = -0.12;
    emitter->setEmitterCells({heart});
    emitter->particlesAt(now());
    advance(2);
    auto ps = emitter->particlesAt(now());
    ASSERT_EQ(ps.size(), 6u);
    const auto& oldest = ps.front();
    EXPECT_NEAR(oldest.position.x, 10, 1e-9);
    EXPECT_NEAR(oldest.position.y, 10 - 40 * oldest.age, 1e-9);
    EXPECT_NEAR(oldest.scale, 0.2 + 0.05 * oldest.age, 1e-9);
    EXPECT_NEAR(oldest.alpha, 0.9 - 0.12 * oldest.age, 1e-9);
    advance(10);
    EXPECT_EQ(emitter->particlesAt(now()).size(), 12u);  // three a second, four seconds each
    emitter->birthRate = 0;
    advance(4);
    EXPECT_TRUE(emitter->particlesAt(now()).empty());
}

TEST_F(AnimationTest, BirthRateAnimationsDriveABurst) {
    auto emitter = confetti(3, 0);
    auto group = AnimationGroup::animation();
    for (const char* name : {"red", "blue"}) {
        auto a = BasicAnimation::animationWithKeyPath(std::string("emitterCells.") + name + ".birthRate");
        a->fromValue = 30.0;
        a->toValue = 0.0;
        a->duration = 0.5;
        group->animations.push_back(a);
    }
    group->duration = 0.5;
    emitter->addAnimation(group, "heartsBurst");
    emitter->particlesAt(now());
    advance(1);
    // 30 a second falling to 0 over half a second: about 7.5 births a cell.
    auto burst = emitter->particlesAt(now());
    EXPECT_NEAR(static_cast<double>(burst.size()), 15, 2);
    advance(2);
    EXPECT_EQ(emitter->particlesAt(now()).size(), burst.size());
}

TEST_F(AnimationTest, TheRendererDrawsLiveParticles) {
    makeStage(100, 100, 1, Color::blackColor());
    auto emitter = confetti(11);
    window->layer().addSublayer(emitter);
    frame();
    EXPECT_TRUE(renderer->needsFrame());
    advance(1);
    frame();
    uitest::keep(*renderer, "emitter-confetti");
    int lit = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) lit += pixel(x, y).r > 0 || pixel(x, y).b > 0;
    EXPECT_GT(lit, 100);
}
