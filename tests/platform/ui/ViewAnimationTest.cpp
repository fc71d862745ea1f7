// View animations under the manual clock: curves, completion with its finished flag, interruption and
// begin-from-current, repeat with autoreverse, delays, layout inside a block, the off switch and the test mode,
// and model values that change at once (hit testing) while the presentation moves.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ProgressAnimation.h"
#include "tests/platform/ui/AnimationTestSupport.h"

using namespace platform;
using uitest::AnimationTest;

namespace {

// The options carry the curve under test, and atHalf is the share of the way covered when half the
// time has gone.
struct CurveCase {
    const char* name;
    uint64_t options;
    double atHalf;  // the presentation's progress halfway through
};

class ViewCurveTest : public AnimationTest, public ::testing::WithParamInterface<CurveCase> {};

}  // namespace

TEST_P(ViewCurveTest, PresentationFollowsTheCurveAndTheModelChangesAtOnce) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<bool> done;
    View::animateWithDuration(
        2, 0, GetParam().options, [&] { v->setCenter({105, 5}); }, [&](bool finished) { done.push_back(finished); });
    EXPECT_EQ(v->center(), Point(105, 5));
    // No time has passed, so the layer is still shown at its start although the model already
    // holds the target.
    EXPECT_DOUBLE_EQ(shown(*v).position.x, 5);
    advance(1);
    EXPECT_NEAR(shown(*v).position.x, 5 + 100 * GetParam().atHalf, 1e-4);
    EXPECT_TRUE(done.empty());
    advance(1);
    EXPECT_DOUBLE_EQ(shown(*v).position.x, 105);
    EXPECT_EQ(done, std::vector<bool>{true});
    // A finished animation takes itself off the layer; one left behind would go on covering later
    // model changes.
    EXPECT_TRUE(v->layer().animationKeys().empty());
}

// EaseInOut is symmetric, so like Linear it is at 0.5 halfway. EaseIn and EaseOut mirror each
// other, so their two values add up to 1. Keyboard has no named constant here and is passed as
// curve number 7 in the bits from 16 up.
INSTANTIATE_TEST_SUITE_P(Curves, ViewCurveTest,
                         ::testing::Values(CurveCase{"EaseInOut", kViewAnimationOptionCurveEaseInOut, 0.5},
                                           CurveCase{"EaseIn", kViewAnimationOptionCurveEaseIn, 0.315357},
                                           CurveCase{"EaseOut", kViewAnimationOptionCurveEaseOut, 0.684643},
                                           CurveCase{"Linear", kViewAnimationOptionCurveLinear, 0.5},
                                           CurveCase{"Keyboard", uint64_t{7} << 16, 0.930838}),
                         [](const auto& info) { return std::string(info.param.name); });

// One block changes five properties, and its completion must come once, after the last of them has
// ended.
TEST_F(AnimationTest, EveryAnimatedViewValueMovesAndCompletionWaitsForTheLast) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    v->setBackgroundColor(Color::rgb(1, 0, 0));
    bool finished = false;
    View::animateWithDuration(
        1, 0, kViewAnimationOptionCurveLinear,
        [&] {
            // The frame is set while the transform is still the identity, so the bounds take the
            // full 30 by 50 and the centre goes to (15, 25).
            v->setFrame(Rect(0, 0, 30, 50));
            v->setAlpha(0);
            v->setTransform(AffineTransform::makeScale(3, 3));
            v->setBackgroundColor(Color::rgb(0, 0, 1));
        },
        [&](bool f) { finished = f; });
    advance(0.5);
    // Halfway on a linear curve each value is the mean of its ends: width 10 to 30 gives 20,
    // height 10 to 50 gives 30, the centre (5, 5) to (15, 25) gives (10, 15), scale 1 to 3 gives
    // 2, and red and blue cross at 0.5.
    LayerState s = shown(*v);
    EXPECT_EQ(s.bounds, Rect(0, 0, 20, 30));
    EXPECT_EQ(s.position, Point(10, 15));
    EXPECT_DOUBLE_EQ(s.opacity, 0.5);
    EXPECT_NEAR(s.transform.m11, 2, 1e-9);
    EXPECT_NEAR(s.backgroundColor->red(), 0.5, 1e-9);
    EXPECT_NEAR(s.backgroundColor->blue(), 0.5, 1e-9);
    EXPECT_FALSE(finished);
    advance(0.5);
    EXPECT_TRUE(finished);
    // Comparing the whole state shows that no property is left short of its target.
    EXPECT_EQ(shown(*v), v->layer().modelState());
}

// The second block replaces the animation on the same key, which ends the first with finished set
// to false. The first had set the model to 0, so the second runs from 0 to 1 and the shown opacity
// jumps from 0.5 to 0 when it is added.
TEST_F(AnimationTest, AnimatingAKeyAgainInterruptsTheFirstBlock) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<std::string> log;
    View::animateWithDuration(
        1, 0, kViewAnimationOptionCurveLinear, [&] { v->setAlpha(0); },
        [&](bool f) { log.push_back(std::string("first ") + (f ? "yes" : "no")); });
    advance(0.5);
    View::animateWithDuration(
        1, 0, kViewAnimationOptionCurveLinear, [&] { v->setAlpha(1); },
        [&](bool f) { log.push_back(std::string("second ") + (f ? "yes" : "no")); });
    // Not begun from the current state: the new animation starts from the old target.
    EXPECT_DOUBLE_EQ(shown(*v).opacity, 0);
    EXPECT_TRUE(log.empty());  // never inside the call
    // The interrupted block's completion was queued on the main loop; draining delivers it without
    // moving the clock, so the second animation is still at its start.
    drain();
    EXPECT_EQ(log, std::vector<std::string>{"first no"});
    advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first no", "second yes"}));
}

// After 0.25 s of the 100-point trip the view is shown at 5 + 25 = 30. The second block starts
// there and not at the model's 105, so there is no jump, and half of the way from 30 back to 5 is
// 17.5.
TEST_F(AnimationTest, BeginFromCurrentStateStartsWhereTheViewIsShown) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    View::animateWithDuration(1, 0, kViewAnimationOptionCurveLinear, [&] { v->setCenter({105, 5}); });
    advance(0.25);
    EXPECT_DOUBLE_EQ(shown(*v).position.x, 30);
    View::animateWithDuration(1, 0, kViewAnimationOptionCurveLinear | kViewAnimationOptionBeginFromCurrentState,
                              [&] { v->setCenter({5, 5}); });
    EXPECT_DOUBLE_EQ(shown(*v).position.x, 30);
    advance(0.5);
    EXPECT_DOUBLE_EQ(shown(*v).position.x, 17.5);
}

// With the animation gone the layer shows its model value of 0.2 at once. The completion still
// comes, on the next turn and with false, and the later second on the clock must not bring
// another.
TEST_F(AnimationTest, RemovingAViewsAnimationsCompletesItsBlockUnfinished) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<bool> done;
    View::animateWithDuration(1, [&] { v->setAlpha(0.2); }, [&](bool f) { done.push_back(f); });
    advance(0.3);
    v->layer().removeAllAnimations();
    EXPECT_DOUBLE_EQ(shown(*v).opacity, 0.2);
    drain();
    EXPECT_EQ(done, std::vector<bool>{false});
    advance(1);
    EXPECT_EQ(done, std::vector<bool>{false});
}

// The completion captures the view by value, so once v is reset the pending animation alone keeps
// the view alive. Letting go takes both steps below: removing the animations queues their
// completions, and resetting the main loop drops those queued blocks with the references they
// hold.
TEST_F(AnimationTest, TakingEveryAnimationOffForTheTestsEndLetsGoOfWhatItsBlocksHold) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));  // in no window
    std::weak_ptr<View> weak = v;
    View::animateWithDuration(1, [v] { v->setAlpha(0.2); }, [v](bool) { v->setAlpha(1); });
    v.reset();
    advance(0.3);
    ASSERT_FALSE(weak.expired()) << "the running animation holds its view";
    AnimationEngine::removeAllAnimationsForTesting();
    RunLoop::main().resetForTesting();  // as a test's end does, dropping the completion
    EXPECT_TRUE(weak.expired());
}

// Each leg takes 0.5 s, so a full swing takes 1 s. A repeating animation has no end of its own:
// its completion stays silent through 60 more swings and comes with false when the animation is
// removed.
TEST_F(AnimationTest, RepeatWithAutoreverseSwingsUntilRemoved) {
    auto dot = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<bool> done;
    View::animateWithDuration(
        0.5, 0, kViewAnimationOptionCurveLinear | kViewAnimationOptionRepeat | kViewAnimationOptionAutoreverse,
        [&] { dot->setFrame(Rect(40, 0, 10, 10)); }, [&](bool f) { done.push_back(f); });
    // These are centres, not left edges: frames at x 0 and 40 with width 10 have centres at 5 and
    // 45. Samples 0.25 s apart fall on the ends and the middle of each leg.
    const double expected[] = {5, 25, 45, 25, 5, 25, 45};
    for (double x : expected) {
        EXPECT_NEAR(shown(*dot).position.x, x, 1e-9);
        advance(0.25);
    }
    advance(60);
    EXPECT_TRUE(done.empty());
    dot->layer().removeAllAnimations();
    drain();
    EXPECT_EQ(done, std::vector<bool>{false});
}

// The model is at 0 from the start, but the shown opacity stays at 1 until the delay of 0.5 s is
// over. At 1.0 s the animation has run for 0.5 s and shows 0.5; at 1.5 s it is done.
TEST_F(AnimationTest, DelayedAnimationsHoldTheirStartDuringTheDelay) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    bool finished = false;
    View::animateWithDuration(
        1, 0.5, kViewAnimationOptionCurveLinear, [&] { v->setAlpha(0); }, [&](bool f) { finished = f; });
    EXPECT_DOUBLE_EQ(v->alpha(), 0);
    advance(0.4);
    EXPECT_DOUBLE_EQ(shown(*v).opacity, 1);
    advance(0.6);
    EXPECT_DOUBLE_EQ(shown(*v).opacity, 0.5);
    advance(0.5);
    EXPECT_TRUE(finished);
}

TEST_F(AnimationTest, LayoutInsideABlockAnimatesTheConstrainedFrames) {
    makeStage(200, 200, 1);
    auto card = std::make_shared<View>();
    window->addSubview(card);
    // Kept from the set-up so that this one constraint can be given a new offset later.
    std::shared_ptr<MakerConstraint> top;
    card->mas_makeConstraints([&](ConstraintMaker& make) {
        top = make.top().equalTo(0);
        make.leading().equalTo(0);
        make.size().equalTo(Size(50, 20));
    });
    // The first layout runs outside a block, so the card is in place, and not animating, before
    // the move is tested.
    window->layoutIfNeeded();
    ASSERT_EQ(card->frame(), Rect(0, 0, 50, 20));
    // The new offset does not move the card by itself. The frame changes when the layout runs, and
    // as that happens inside the block, the change is animated.
    top->offset(100);
    View::animateWithDuration(1, 0, kViewAnimationOptionCurveLinear, [&] { window->layoutIfNeeded(); });
    EXPECT_EQ(card->frame(), Rect(0, 100, 50, 20));
    advance(0.5);
    EXPECT_DOUBLE_EQ(shown(*card).frame().minY(), 50);
    // Hit testing follows the model, not what is shown.
    EXPECT_EQ(window->hitTest({10, 110}, nullptr), card);
    // The card's model covers y 100 to 120, while it is shown at 50 to 70. A point at y 55 is on
    // the shown card and must still miss it.
    EXPECT_NE(window->hitTest({10, 55}, nullptr), card);
}

TEST_F(AnimationTest, ChangesOutsideABlockShowAtOnce) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    v->setAlpha(0.5);
    v->setFrame(Rect(20, 20, 5, 5));
    EXPECT_EQ(shown(*v), v->layer().modelState());
    EXPECT_TRUE(v->layer().animationKeys().empty());
}

// A block run with the switch off changes the view at once but still owes a completion, which
// waits for the next turn. In the second block only the part inside performWithoutAnimation is
// exempt; the centre set after it animates as usual.
TEST_F(AnimationTest, TheOffSwitchAndPerformWithoutAnimationApplyAtOnceAndComplete) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<bool> done;
    View::setAnimationsEnabled(false);
    EXPECT_FALSE(View::areAnimationsEnabled());
    View::animateWithDuration(1, [&] { v->setAlpha(0.5); }, [&](bool f) { done.push_back(f); });
    EXPECT_DOUBLE_EQ(shown(*v).opacity, 0.5);
    View::setAnimationsEnabled(true);
    View::animateWithDuration(1, [&] {
        View::performWithoutAnimation([&] { v->setAlpha(0.25); });
        v->setCenter({50, 50});
    }, [&](bool f) { done.push_back(f); });
    EXPECT_DOUBLE_EQ(shown(*v).opacity, 0.25);
    // Only the centre got an animation; a key for the opacity would mean that the inner change had
    // been animated too.
    EXPECT_EQ(v->layer().animationKeys(), std::vector<std::string>{"position"});
    EXPECT_TRUE(done.empty());
    // The clock stands still here, so this delivers the first block's completion alone. The second
    // block needs its full second.
    drain();
    EXPECT_EQ(done, std::vector<bool>{true});
    advance(1);
    EXPECT_EQ(done, (std::vector<bool>{true, true}));
}

// Both earlier states of the switch are tried, since performWithoutAnimation has to put back what
// it found and not simply turn animations on. The two rounds use different alphas, so the second
// cannot pass on what the first left behind, and neither completion is delivered until the drain
// after the loop.
TEST_F(AnimationTest, ABlockStartedInsidePerformWithoutAnimationAppliesAtOnceAndCompletesNextTurn) {
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<bool> done;
    for (bool enabledBefore : {true, false}) {
        View::setAnimationsEnabled(enabledBefore);
        View::performWithoutAnimation([&] {
            EXPECT_FALSE(View::areAnimationsEnabled());
            View::animateWithDuration(1, [&] { v->setAlpha(enabledBefore ? 0.5 : 0.75); },
                                      [&](bool f) { done.push_back(f); });
        });
        EXPECT_EQ(View::areAnimationsEnabled(), enabledBefore) << "the switch is as it was";
        EXPECT_DOUBLE_EQ(shown(*v).opacity, enabledBefore ? 0.5 : 0.75);
        EXPECT_TRUE(v->layer().animationKeys().empty());
    }
    View::setAnimationsEnabled(true);
    EXPECT_TRUE(done.empty()) << "never inside the call";
    drain();
    EXPECT_EQ(done, (std::vector<bool>{true, true}));
}

// The view's animation has a delay and repeats without end, so only the test mode can finish it.
TEST_F(AnimationTest, TestModeFinishesEveryAnimationAtOnce) {
    AnimationEngine::setFinishesAnimationsAtOnce(true);
    auto v = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<std::string> log;
    View::animateWithDuration(
        3, 1, kViewAnimationOptionRepeat, [&] { v->setAlpha(0); }, [&](bool f) { log.push_back(f ? "view yes" : "view no"); });
    auto kept = BasicAnimation::animationWithKeyPath("transform.scale");
    kept->fromValue = 1.0;
    kept->toValue = 0.0;
    kept->duration = 5;
    kept->fillMode = FillMode::Forwards;
    // Together with the forwards fill this keeps the animation's last value on show after its end:
    // the shown scale stays 0 though the model's transform was never changed.
    kept->removedOnCompletion = false;
    kept->delegate = std::make_shared<uitest::StopRecorder>(log, "layer");
    v->layer().addAnimation(kept, "popDown");
    EXPECT_DOUBLE_EQ(shown(*v).opacity, 0);
    EXPECT_NEAR(shown(*v).transform.m11, 0, 1e-12);
    // Both ends are reported on the next turn, in the order in which the animations were added.
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"view yes", "layer finished"}));
}

// Three steps in 0.05 s mean a frame every 1/60 s. The third falls halfway through the 0.1 s run
// and the sixth at its end, after which the rest of the 0.1 s brings no further step.
TEST_F(AnimationTest, ProgressAnimationsStepTheirOwnerEveryFrame) {
    std::vector<double> steps;
    std::vector<bool> done;
    auto a = ProgressAnimation::start(0.1, MediaTimingFunction(), [&](double p) { steps.push_back(p); },
                                      [&](bool f) { done.push_back(f); });
    EXPECT_TRUE(a->isRunning());
    advance(0.05);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps.back(), 0.5, 1e-9);
    advance(0.1);
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps.back(), 1);
    EXPECT_EQ(done, std::vector<bool>{true});
    auto cut = ProgressAnimation::start(1, MediaTimingFunction(), [&](double p) { steps.push_back(p); },
                                        [&](bool f) { done.push_back(f); });
    // Long enough for one frame, the seventh step in all. After stop no more steps come, and the
    // completion gets false.
    advance(0.02);
    cut->stop();
    advance(1);
    EXPECT_EQ(steps.size(), 7u);
    EXPECT_EQ(done, (std::vector<bool>{true, false}));
    AnimationEngine::setFinishesAnimationsAtOnce(true);
    // In test mode the last step, 1, is taken inside start itself, while the completion still
    // waits for the drain.
    ProgressAnimation::start(1, MediaTimingFunction(), [&](double p) { steps.push_back(p); }, [&](bool f) { done.push_back(f); });
    EXPECT_EQ(steps.back(), 1);
    drain();
    EXPECT_EQ(done.back(), true);
}

// The old look is held in a snapshot above the panel, whose own colour changes at once. It fades
// over 1 s, so the middle frame mixes red and blue evenly, about 128 each, with 2 allowed for
// rounding.
TEST_F(AnimationTest, CrossDissolveShowsTheOldLookGivingWayToTheNew) {
    makeStage(20, 20, 1);
    auto panel = std::make_shared<View>(Rect(0, 0, 20, 20));
    panel->setBackgroundColor(Color::rgb(1, 0, 0));
    window->addSubview(panel);
    frame();
    bool finished = false;
    View::transitionWithView(panel, 1, kViewAnimationOptionTransitionCrossDissolve | kViewAnimationOptionCurveLinear,
                             [&] { panel->setBackgroundColor(Color::rgb(0, 0, 1)); }, [&](bool f) { finished = f; });
    EXPECT_EQ(panel->backgroundColor(), Color::rgb(0, 0, 1));
    // No time has passed since the transition began, so the screen must still show red although
    // the model is blue.
    frame();
    EXPECT_EQ(at(10, 10), uitest::rgba(255, 0, 0));
    advance(0.5);
    frame();
    auto mid = at(10, 10);
    EXPECT_NEAR(mid.r, 128, 2);
    EXPECT_NEAR(mid.b, 128, 2);
    advance(0.5);
    frame();
    EXPECT_TRUE(finished);
    EXPECT_EQ(at(10, 10), uitest::rgba(0, 0, 255));
    EXPECT_EQ(panel->layer().sublayers().size(), 0u);  // the snapshot left
}

// The setters between beginAnimations and commitAnimations describe the pending block, and nothing
// runs until the commit. The interface is recoloured only after it, yet the first half of the flip
// must still show red, so the old look has to be captured by then.
TEST_F(AnimationTest, TheWindowFlipsFromTheLeftWithTheBeginCommitForm) {
    makeStage(20, 20, 1);
    auto root = std::make_shared<View>(Rect(0, 0, 20, 20));
    root->setBackgroundColor(Color::rgb(1, 0, 0));
    window->addSubview(root);
    frame();
    View::beginAnimations("translateView");
    View::setAnimationDuration(0.5);
    View::setAnimationTransition(ViewAnimationTransition::FlipFromLeft, window, false);
    View::commitAnimations();
    root->setBackgroundColor(Color::rgb(0, 1, 0));  // the rebuilt interface
    // A quarter of the 0.5 s. The turning window is narrower than the screen, so x 1 lies outside
    // it while the middle still shows the old side.
    advance(0.125);
    frame();
    // Edge-on halfway through the first half, showing the old look; behind it the screen is black.
    EXPECT_EQ(at(10, 10), uitest::rgba(255, 0, 0));
    EXPECT_EQ(at(1, 10), uitest::rgba(0, 0, 0));
    // At 0.375 s, three quarters through, the new side faces front but does not yet reach the
    // edge.
    advance(0.25);
    frame();
    EXPECT_EQ(at(10, 10), uitest::rgba(0, 255, 0));
    EXPECT_EQ(at(1, 10), uitest::rgba(0, 0, 0));
    advance(0.125);
    frame();
    EXPECT_EQ(at(1, 10), uitest::rgba(0, 255, 0));
    EXPECT_TRUE(window->layer().animationKeys().empty());
}

// Nothing about the view changes here: the transition alone takes the shown opacity from 0 to the
// model's 1. The curve is symmetric, so half of the 0.2 s gives 0.5.
TEST_F(AnimationTest, AFadeTransitionOnALayerFadesTheNewLookIn) {
    auto label = std::make_shared<View>(Rect(0, 0, 10, 10));
    auto fade = TransitionAnimation::animation();
    fade->duration = 0.2;
    fade->timingFunction = MediaTimingFunction::named(MediaTimingFunction::Name::EaseInEaseOut);
    label->layer().addAnimation(fade, "transition");
    EXPECT_EQ(shown(*label).opacity, 0);
    advance(0.1);
    EXPECT_NEAR(shown(*label).opacity, 0.5, 1e-9);
    advance(0.1);
    EXPECT_EQ(shown(*label).opacity, 1);
}

TEST_F(AnimationTest, CompletionsChainTheNextAnimation) {
    // The toast: in over 0.3 s, two seconds shown, out over 0.3 s.
    auto toast = std::make_shared<View>(Rect(0, -50, 100, 50));
    std::vector<std::string> log;
    View::animateWithDuration(0.3, 0, kViewAnimationOptionCurveLinear, [&] { toast->setFrame(Rect(0, 0, 100, 50)); },
                              [&](bool inFinished) {
                                  log.push_back(inFinished ? "in" : "in cut");
                                  // Started from inside the first completion, this sets the model
                                  // back to y -50 at once, while the delay of 2 s keeps the toast
                                  // shown at 0.
                                  View::animateWithDuration(
                                      0.3, 2, kViewAnimationOptionCurveLinear,
                                      [&] { toast->setFrame(Rect(0, -50, 100, 50)); },
                                      [&](bool outFinished) { log.push_back(outFinished ? "out" : "out cut"); });
                              });
    // The first completion runs within this step, so the second block's clock starts at 0.3 s.
    advance(0.3);
    EXPECT_EQ(log, std::vector<std::string>{"in"});
    EXPECT_EQ(toast->frame().minY(), -50);
    advance(2);
    EXPECT_DOUBLE_EQ(shown(*toast).frame().minY(), 0);  // held through the delay
    // Halfway through the way out: half of the 50 points up from 0.
    advance(0.15);
    EXPECT_NEAR(shown(*toast).frame().minY(), -25, 1e-9);
    advance(0.15);
    EXPECT_EQ(log, (std::vector<std::string>{"in", "out"}));
}
