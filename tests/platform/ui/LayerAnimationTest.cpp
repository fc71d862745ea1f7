// Layer animations under the manual clock: timing curves with overshoot, from/to/by, keyed replacement and
// removal with the delegate's finished flag, repeat, autoreverse and cumulative passes, fill and removal at the
// end, key frames with key times, groups with a delayed begin, implicit animations and transactions, and the
// renderer drawing presentation values.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ShapeLayer.h"
#include "tests/platform/ui/AnimationTestSupport.h"

using namespace platform;
using uitest::AnimationTest;
using uitest::StopRecorder;

namespace {

struct TimingCase {
    const char* name;
    MediaTimingFunction function;
    double quarter, half, threeQuarters;
};

class TimingFunctionTest : public ::testing::TestWithParam<TimingCase> {};

std::shared_ptr<BasicAnimation> basic(const char* keyPath, std::optional<AnimationValue> from,
                                      std::optional<AnimationValue> to, double duration = 1) {
    auto a = BasicAnimation::animationWithKeyPath(keyPath);
    a->fromValue = std::move(from);
    a->toValue = std::move(to);
    a->duration = duration;
    return a;
}

}  // namespace

TEST_P(TimingFunctionTest, EvaluatesTheCubicFromStartToEnd) {
    const auto& c = GetParam();
    EXPECT_EQ(c.function.evaluate(0), 0);
    EXPECT_EQ(c.function.evaluate(1), 1);
    EXPECT_NEAR(c.function.evaluate(0.25), c.quarter, 1e-5);
    EXPECT_NEAR(c.function.evaluate(0.5), c.half, 1e-5);
    EXPECT_NEAR(c.function.evaluate(0.75), c.threeQuarters, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, TimingFunctionTest,
    ::testing::Values(
        TimingCase{"Linear", MediaTimingFunction(), 0.25, 0.5, 0.75},
        TimingCase{"EaseIn", MediaTimingFunction::named(MediaTimingFunction::Name::EaseIn), 0.093465, 0.315357, 0.621862},
        TimingCase{"EaseOut", MediaTimingFunction::named(MediaTimingFunction::Name::EaseOut), 0.378138, 0.684643, 0.906535},
        TimingCase{"EaseInEaseOut", MediaTimingFunction::named(MediaTimingFunction::Name::EaseInEaseOut), 0.129162, 0.5,
                   0.870838},
        TimingCase{"Default", MediaTimingFunction::named(MediaTimingFunction::Name::Default), 0.408511, 0.802403, 0.960459},
        // The pop that swells past its end and the shrink that first grows.
        TimingCase{"Overshoot", MediaTimingFunction(0.5, 1.7, 0.6, 0.85), 0.725246, 1.071153, 1.017501},
        TimingCase{"Undershoot", MediaTimingFunction(0.4, 0.15, 0.5, -0.7), -0.017501, -0.071153, 0.274754}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, OvershootingScaleShowsPastItsEnd) {
    auto popup = Layer::make();
    auto pop = basic("transform.scale", 0.0, 1.0, 0.3);
    pop->timingFunction = MediaTimingFunction(0.5, 1.7, 0.6, 0.85);
    popup->addAnimation(pop, "popUp");
    advance(0.15);
    EXPECT_NEAR(shown(*popup).transform.m11, 1.071153, 1e-5);
    EXPECT_NEAR(shown(*popup).transform.m22, 1.071153, 1e-5);
    advance(0.15);
    EXPECT_TRUE(shown(*popup).transform.isIdentity());
}

namespace {

struct EndsCase {
    const char* name;
    std::optional<double> from, to, by;
    double atStart, atHalf, atEnd;  // with the layer's own opacity 0.5
};

class BasicEndsTest : public AnimationTest, public ::testing::WithParamInterface<EndsCase> {};

}  // namespace

TEST_P(BasicEndsTest, MissingEndsComeFromTheLayer) {
    const auto& c = GetParam();
    auto layer = Layer::make();
    layer->setOpacity(0.5);
    auto a = BasicAnimation::animationWithKeyPath("opacity");
    if (c.from) a->fromValue = *c.from;
    if (c.to) a->toValue = *c.to;
    if (c.by) a->byValue = *c.by;
    a->duration = 2;
    a->fillMode = FillMode::Both;
    a->removedOnCompletion = false;
    layer->addAnimation(a, "fade");
    EXPECT_NEAR(shown(*layer).opacity, c.atStart, 1e-12);
    advance(1);
    EXPECT_NEAR(shown(*layer).opacity, c.atHalf, 1e-12);
    advance(5);
    EXPECT_NEAR(shown(*layer).opacity, c.atEnd, 1e-12);
    EXPECT_DOUBLE_EQ(layer->opacity(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Ends, BasicEndsTest,
                         ::testing::Values(EndsCase{"FromTo", 0.0, 1.0, {}, 0, 0.5, 1},
                                           EndsCase{"FromBy", 0.2, {}, 0.4, 0.2, 0.4, 0.6},
                                           EndsCase{"ByTo", {}, 0.9, 0.4, 0.5, 0.7, 0.9},
                                           EndsCase{"FromOnly", 0.1, {}, {}, 0.1, 0.3, 0.5},
                                           EndsCase{"ToOnly", {}, 0.1, {}, 0.5, 0.3, 0.1},
                                           EndsCase{"ByOnly", {}, {}, 0.3, 0.5, 0.65, 0.8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, KeyedAddReplacesAndRemovalTellsTheDelegate) {
    auto layer = Layer::make();
    std::vector<std::string> log;
    auto first = basic("opacity", 1.0, 0.0);
    first->delegate = std::make_shared<StopRecorder>(log, "first");
    auto second = basic("opacity", 0.0, 1.0);
    second->delegate = std::make_shared<StopRecorder>(log, "second");
    auto third = basic("position.x", 0.0, 10.0, 2);
    third->delegate = std::make_shared<StopRecorder>(log, "third");
    layer->addAnimation(first, "fade");
    first->duration = 9;  // the layer runs its own copy
    EXPECT_EQ(layer->animationForKey("fade")->duration, 1);
    layer->addAnimation(second, "fade");
    layer->addAnimation(third, "move");
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"fade", "move"}));
    drain();
    EXPECT_EQ(log, std::vector<std::string>{"first stopped"});
    advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first stopped", "second finished"}));
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"move"});
    layer->removeAnimationForKey("move");
    layer->removeAnimationForKey("none");
    drain();
    EXPECT_EQ(log.back(), "third stopped");
    EXPECT_TRUE(layer->animationKeys().empty());
    EXPECT_FALSE(layer->presentationSource());
}

TEST_F(AnimationTest, RepeatAutoreverseAndCumulativePasses) {
    auto layer = Layer::make();
    auto swing = basic("position.x", 0.0, 10.0);
    swing->repeatCount = 2;
    swing->autoreverses = true;
    auto spin = basic("transform.rotation.z", 0.0, 1.0);
    spin->repeatCount = 3;
    spin->cumulative = true;
    std::vector<std::string> log;
    swing->delegate = std::make_shared<StopRecorder>(log, "swing");
    layer->addAnimation(swing, "swing");
    layer->addAnimation(spin, "spin");
    const double xs[] = {0, 5, 10, 5, 0, 5, 10, 5};
    const double turns[] = {0, 0.5, 1, 1.5, 2, 2.5, 0, 0};  // three passes, then gone
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(shown(*layer).position.x, xs[i], 1e-9) << i;
        EXPECT_NEAR(std::atan2(shown(*layer).transform.m12, shown(*layer).transform.m11),
                    std::remainder(turns[i], 2 * M_PI), 1e-9)
            << i;
        EXPECT_TRUE(log.empty());
        advance(0.5);
    }
    EXPECT_EQ(log, std::vector<std::string>{"swing finished"});
    EXPECT_EQ(shown(*layer), layer->modelState());
}

TEST_F(AnimationTest, ForwardsFillWithoutRemovalKeepsTheEndState) {
    auto layer = Layer::make();
    std::vector<std::string> log;
    auto shrink = basic("transform.scale", 1.0, 0.0, 0.3);
    shrink->fillMode = FillMode::Forwards;
    shrink->removedOnCompletion = false;
    shrink->delegate = std::make_shared<StopRecorder>(log, "popDown");
    layer->addAnimation(shrink, "popDown");
    advance(1);
    EXPECT_EQ(log, std::vector<std::string>{"popDown finished"});
    EXPECT_NEAR(shown(*layer).transform.m11, 0, 1e-12);
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"popDown"});
    layer->removeAllAnimations();  // ended already: nothing more to tell
    drain();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(shown(*layer).transform.isIdentity());
}

TEST_F(AnimationTest, KeyframesFollowTheirKeyTimes) {
    auto star = Layer::make();
    auto bounce = KeyframeAnimation::animationWithKeyPath("transform.scale");
    bounce->values = {0.0, 1.1, 1.0};
    bounce->keyTimes = {0, 0.3, 0.5};
    bounce->duration = 0.5;
    star->addAnimation(bounce, "checkMarkStrokeAnim");
    const std::pair<double, double> expected[] = {{0.075, 0.55}, {0.075, 1.1}, {0.05, 1.05}, {0.1, 1.0}, {0.1, 1.0}};
    for (auto [step, scale] : expected) {
        advance(step);
        EXPECT_NEAR(shown(*star).transform.m11, scale, 1e-9);
    }
    // Discrete key frames jump.
    auto blink = KeyframeAnimation::animationWithKeyPath("opacity");
    blink->values = {1.0, 0.0};
    blink->calculationMode = KeyframeAnimation::CalculationMode::Discrete;
    blink->duration = 1;
    star->addAnimation(blink, "blink");
    advance(0.49);
    EXPECT_EQ(shown(*star).opacity, 1);
    advance(0.02);
    EXPECT_EQ(shown(*star).opacity, 0);
}

TEST_F(AnimationTest, GroupsBeginLateAndCutTheirMembersOff) {
    auto layer = Layer::make();
    auto group = AnimationGroup::animation();
    auto fade = basic("opacity", 0.0, 1.0, 1);
    auto move = basic("position.y", 0.0, 100.0, 1);
    move->beginTime = 0.5;  // after the group's start
    group->animations = {fade, move};
    group->duration = 1;
    group->beginTime = now() + 0.2;
    std::vector<std::string> log;
    group->delegate = std::make_shared<StopRecorder>(log, "group");
    layer->addAnimation(group, "");
    EXPECT_TRUE(layer->animationKeys().empty());  // added under no key
    advance(0.1);
    EXPECT_EQ(shown(*layer).opacity, 1);  // not begun yet
    advance(0.6);                          // 0.5 into the group
    EXPECT_NEAR(shown(*layer).opacity, 0.5, 1e-9);
    EXPECT_NEAR(shown(*layer).position.y, 0, 1e-9);
    advance(0.25);
    EXPECT_NEAR(shown(*layer).position.y, 25, 1e-9);
    advance(0.25);  // the group's second ran out before the move's
    EXPECT_EQ(log, std::vector<std::string>{"group finished"});
    EXPECT_EQ(shown(*layer), layer->modelState());
    // Without a duration of its own a group lasts 0.25 s.
    auto bare = AnimationGroup::animation();
    bare->animations = {basic("opacity", 0.0, 1.0, 1)};
    layer->addAnimation(bare, "bare");
    advance(0.2);
    EXPECT_NEAR(shown(*layer).opacity, 0.2, 1e-9);
    advance(0.05);
    EXPECT_EQ(shown(*layer).opacity, 1);
}

TEST_F(AnimationTest, ShownStandaloneLayersAnimateImplicitlyUnlessActionsAreDisabled) {
    makeStage(20, 20, 1);
    auto bar = std::make_shared<ShapeLayer>();
    window->layer().addSublayer(bar);
    bar->setStrokeEnd(0);  // not on screen yet: at once
    EXPECT_TRUE(bar->animationKeys().empty());
    frame();
    bar->setStrokeEnd(1);
    EXPECT_EQ(bar->animationKeys(), std::vector<std::string>{"strokeEnd"});
    EXPECT_DOUBLE_EQ(shown(*bar).strokeEnd, 0);
    advance(0.125);
    EXPECT_NEAR(shown(*bar).strokeEnd, MediaTimingFunction::named(MediaTimingFunction::Name::Default).evaluate(0.5), 1e-9);
    advance(0.125);
    EXPECT_DOUBLE_EQ(shown(*bar).strokeEnd, 1);
    {
        Transaction::Scope scope(true);
        bar->setStrokeEnd(0.5);
    }
    EXPECT_DOUBLE_EQ(shown(*bar).strokeEnd, 0.5);
    EXPECT_TRUE(bar->animationKeys().empty());
    // A view's own layer does not animate outside a block.
    auto v = std::make_shared<View>(Rect(0, 0, 5, 5));
    window->addSubview(v);
    frame();
    v->layer().setOpacity(0.5);
    EXPECT_TRUE(v->layer().animationKeys().empty());
}

TEST_F(AnimationTest, TheRendererDrawsPresentationValuesOnTheClock) {
    makeStage(100, 20, 1);
    auto box = std::make_shared<View>(Rect(0, 0, 20, 20));
    box->setBackgroundColor(Color::rgb(1, 0, 0));
    window->addSubview(box);
    frame();
    View::animateWithDuration(1, 0, kViewAnimationOptionCurveLinear, [&] { box->setFrame(Rect(80, 0, 20, 20)); });
    EXPECT_TRUE(renderer->needsFrame());
    frame();
    EXPECT_EQ(at(10, 10), uitest::rgba(255, 0, 0));
    EXPECT_EQ(at(90, 10), uitest::rgba(255, 255, 255));
    advance(0.5);
    frame();
    uitest::keep(*renderer, "animation-halfway");
    EXPECT_EQ(at(10, 10), uitest::rgba(255, 255, 255));
    EXPECT_EQ(at(50, 10), uitest::rgba(255, 0, 0));
    advance(0.5);
    frame();
    EXPECT_EQ(at(90, 10), uitest::rgba(255, 0, 0));
    EXPECT_EQ(at(50, 10), uitest::rgba(255, 255, 255));
    EXPECT_FALSE(renderer->needsFrame());
}
