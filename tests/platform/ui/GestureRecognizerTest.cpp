// Gesture recognisers on a window: tap, double tap, long press, pan, edge pan and pinch, and the arbitration
// between recognisers and with the views (vetoes, failure requirements, simultaneous recognition, cancelled
// and delayed view touches).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/platform/ui/TouchTestSupport.h"

using namespace platform;
using S = GestureRecognizerState;

namespace {

// The states a recogniser reported, and where.
struct GestureLog {
    std::vector<S> states;
    std::vector<Point> locations;
    GestureRecognizer::Action action(const View* in = nullptr) {
        return [this, in](GestureRecognizer& g) {
            states.push_back(g.state());
            locations.push_back(g.locationInView(in));
        };
    }
};

// A delegate with scripted answers.
class RecordingDelegate : public GestureRecognizerDelegate {
public:
    std::function<bool(GestureRecognizer&)> shouldBegin;
    std::function<bool(GestureRecognizer&, const Touch&)> shouldReceive;
    bool simultaneous = false;
    bool gestureRecognizerShouldBegin(GestureRecognizer& g) override { return !shouldBegin || shouldBegin(g); }
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& g, const Touch& t) override {
        return !shouldReceive || shouldReceive(g, t);
    }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override {
        return simultaneous;
    }
};

class GestureTest : public uitest::TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        makeStage(200, 200, 1);
        outer = std::make_shared<uitest::TouchRecorder>(Rect(0, 0, 200, 200));
        inner = std::make_shared<uitest::TouchRecorder>(Rect(50, 50, 100, 100));
        window->addSubview(outer);
        outer->addSubview(inner);
    }
    template <class G>
    std::shared_ptr<G> attach(View& view, GestureLog& log, const View* in = nullptr) {
        auto g = std::make_shared<G>(log.action(in));
        view.addGestureRecognizer(g);
        return g;
    }
    std::shared_ptr<uitest::TouchRecorder> outer, inner;
};

using Phases = std::vector<std::string>;

}  // namespace

TEST_F(GestureTest, ATapIsRecognisedAtTheLiftWhereItWasAndTakesTheTouchFromTheView) {
    GestureLog log;
    auto recognizer = attach<TapGestureRecognizer>(*inner, log, inner.get());
    auto t = down({60, 70});
    EXPECT_EQ(recognizer->state(), S::Possible);
    EXPECT_TRUE(log.states.empty());
    advance(0.1);
    up(t, {62, 71});
    EXPECT_EQ(log.states, std::vector<S>{S::Ended});
    EXPECT_EQ(log.locations[0], Point(12, 21));
    // The view saw the touch begin, then lost it.
    EXPECT_EQ(inner->phases, (Phases{"began", "cancelled"}));
    EXPECT_EQ(recognizer->state(), S::Possible);  // reset once its touch is over

    recognizer->setCancelsTouchesInView(false);
    inner->phases.clear();
    tap({60, 70});
    EXPECT_EQ(log.states.size(), 2u);
    EXPECT_EQ(inner->phases, (Phases{"began", "ended"}));
}

TEST_F(GestureTest, ATapThatMovesOrUsesTwoFingersFailsAndLeavesTheTouchToTheView) {
    GestureLog log;
    attach<TapGestureRecognizer>(*inner, log);
    auto t = down({60, 60});
    move(t, {72, 60});
    up(t);
    EXPECT_TRUE(log.states.empty());
    EXPECT_EQ(inner->phases, (Phases{"began", "moved", "ended"}));

    auto a = down({60, 60});
    auto b = down({90, 90});
    up(a);
    up(b);
    EXPECT_TRUE(log.states.empty());
}

TEST_F(GestureTest, ADoubleTapWinsOverASingleTapThatWaitsForItToFail) {
    GestureLog single, twice;
    auto one = attach<TapGestureRecognizer>(*inner, single);
    auto two = attach<TapGestureRecognizer>(*inner, twice);
    two->setNumberOfTapsRequired(2);
    one->requireGestureRecognizerToFail(two);

    // Two quick taps: the double tap only.
    tap({60, 60});
    advance(0.2);
    EXPECT_TRUE(single.states.empty());
    // The view's first touch end waits for the double tap to decide.
    EXPECT_EQ(inner->phases, (Phases{"began"}));
    tap({64, 62});
    EXPECT_EQ(twice.states, std::vector<S>{S::Ended});
    advance(1);
    EXPECT_TRUE(single.states.empty());
    EXPECT_EQ(inner->phases, (Phases{"began", "began", "cancelled", "cancelled"}));

    // One tap: the single tap fires once the double tap has given up.
    tap({60, 60});
    advance(TapGestureRecognizer::kMaximumTapInterval - 0.05);
    EXPECT_TRUE(single.states.empty());
    advance(0.1);
    EXPECT_EQ(single.states, std::vector<S>{S::Ended});
    EXPECT_EQ(twice.states.size(), 1u);

    // A second tap too late is a new single tap.
    tap({60, 60});
    advance(0.5);
    tap({60, 60});
    advance(0.5);
    EXPECT_EQ(single.states.size(), 3u);
    EXPECT_EQ(twice.states.size(), 1u);
}

TEST_F(GestureTest, ALongPressBeginsAfterTheHoldReportsMovesAndEndsAtTheLift) {
    GestureLog log;
    auto press = attach<LongPressGestureRecognizer>(*inner, log, inner.get());
    auto t = down({60, 60});
    advance(0.45);
    EXPECT_TRUE(log.states.empty());
    EXPECT_EQ(inner->phases, (Phases{"began"}));
    advance(0.1);
    EXPECT_EQ(log.states, std::vector<S>{S::Began});
    EXPECT_EQ(inner->phases, (Phases{"began", "cancelled"}));
    move(t, {60, 120});  // free to move once it has begun (drag to reorder)
    up(t);
    EXPECT_EQ(log.states, (std::vector<S>{S::Began, S::Changed, S::Ended}));
    EXPECT_EQ(log.locations[1], Point(10, 70));

    // Lifting early or moving away first fails it.
    tap({60, 60});
    t = down({60, 60});
    move(t, {60, 75});
    advance(1);
    up(t);
    EXPECT_EQ(log.states.size(), 3u);
    EXPECT_EQ(press->state(), S::Possible);
}

TEST_F(GestureTest, APanReportsTranslationAndVelocityAndTakesTheTouchOnceItBegins) {
    GestureLog log;
    auto pan = attach<PanGestureRecognizer>(*inner, log);
    std::vector<Point> translations;
    pan->addTarget([&](GestureRecognizer&) { translations.push_back(pan->translationInView(inner.get())); });
    auto t = down({60, 60});
    advance(0.01);
    move(t, {65, 60});  // within the hysteresis
    EXPECT_EQ(pan->state(), S::Possible);
    EXPECT_EQ(inner->phases, (Phases{"began", "moved"}));
    drag(t, {125, 60}, 6, 0.02);  // 10 points per 0.02 s
    EXPECT_EQ(log.states.front(), S::Began);
    EXPECT_EQ(log.states.back(), S::Changed);
    EXPECT_EQ(translations.back(), Point(65, 0));
    EXPECT_NEAR(pan->velocityInView(nullptr).x, 500, 1e-6);
    EXPECT_NEAR(pan->velocityInView(nullptr).y, 0, 1e-6);
    EXPECT_EQ(inner->phases, (Phases{"began", "moved", "cancelled"}));

    // setTranslation counts on from the value given.
    pan->setTranslation({0, 0}, inner.get());
    advance(0.02);
    move(t, {130, 50});
    EXPECT_EQ(translations.back(), Point(5, -10));
    up(t);
    EXPECT_EQ(log.states.back(), S::Ended);
    // Reset to possible, it has no translation or velocity left from the ended pan.
    EXPECT_EQ(pan->state(), S::Possible);
    EXPECT_EQ(pan->translationInView(inner.get()), Point(0, 0));
    EXPECT_EQ(pan->translationInView(nullptr), Point(0, 0));
    EXPECT_EQ(pan->velocityInView(nullptr), Point(0, 0));

    // A lift before it began fails it; a finger that rested before lifting has no velocity left.
    t = down({60, 60});
    up(t);
    EXPECT_EQ(log.states.back(), S::Ended);
    t = down({60, 60});
    drag(t, {100, 60}, 4);
    advance(0.5);
    up(t);
    EXPECT_EQ(pan->velocityInView(nullptr), Point(0, 0));
}

struct EdgeCase {
    uint32_t edges;
    double startX;
    bool vertical;
    bool begins;
};

class EdgePanTest : public GestureTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgePanTest, TheEdgePanBeginsOnlyFromItsEdgeAndLeavesOtherDragsToOtherPans) {
    GestureLog edgeLog, panLog;
    auto edge = attach<ScreenEdgePanGestureRecognizer>(*outer, edgeLog);
    edge->setEdges(GetParam().edges);
    attach<PanGestureRecognizer>(*outer, panLog);
    double x = GetParam().startX;
    auto t = down({x, 100});
    if (GetParam().vertical) drag(t, {x + 2, 140}, 4);
    else drag(t, {x < 100 ? x + 40 : x - 40, 100}, 4);
    up(t);
    EXPECT_EQ(!edgeLog.states.empty(), GetParam().begins);
    // The plain pan gets the drags the edge pan leaves.
    EXPECT_EQ(panLog.states.empty(), GetParam().begins);
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgePanTest,
                         ::testing::Values(EdgeCase{kRectEdgeLeft, 5, false, true},
                                           EdgeCase{kRectEdgeLeft, 60, false, false},
                                           EdgeCase{kRectEdgeLeft, 195, false, false},
                                           EdgeCase{kRectEdgeLeft, 5, true, false},  // a scroll from the edge
                                           EdgeCase{kRectEdgeRight, 195, false, true},
                                           EdgeCase{kRectEdgeRight, 5, false, false}));

TEST_F(GestureTest, TheDelegateVetoesABeginningAndTheOuterPanTakesTheVerticalDrag) {
    // A horizontal slider inside a vertical scroller: the slider's pan yields vertical moves.
    GestureLog sliderLog, scrollLog;
    auto slider = attach<PanGestureRecognizer>(*inner, sliderLog);
    attach<PanGestureRecognizer>(*outer, scrollLog);
    auto delegate = std::make_shared<RecordingDelegate>();
    delegate->shouldBegin = [&](GestureRecognizer&) {
        Point t = slider->translationInView(inner.get());
        return std::abs(t.x) >= std::abs(t.y);
    };
    slider->setDelegate(delegate);

    auto t = down({100, 100});
    drag(t, {102, 130}, 3);
    up(t);
    EXPECT_TRUE(sliderLog.states.empty());
    EXPECT_EQ(scrollLog.states.front(), S::Began);
    EXPECT_EQ(scrollLog.states.back(), S::Ended);

    t = down({100, 100});
    drag(t, {130, 102}, 3);
    up(t);
    EXPECT_EQ(sliderLog.states.front(), S::Began);
    EXPECT_EQ(scrollLog.states.size(), 3u + 1u);  // nothing more for the scroller
}

TEST_F(GestureTest, NestedPansRecogniseTogetherOnlyWhenADelegateAllowsIt) {
    GestureLog innerLog, outerLog;
    auto innerPan = attach<PanGestureRecognizer>(*inner, innerLog);
    attach<PanGestureRecognizer>(*outer, outerLog);
    auto t = down({100, 100});
    drag(t, {140, 100}, 4);
    up(t);
    EXPECT_FALSE(innerLog.states.empty());
    EXPECT_TRUE(outerLog.states.empty());

    auto delegate = std::make_shared<RecordingDelegate>();
    delegate->simultaneous = true;
    innerPan->setDelegate(delegate);
    t = down({100, 100});
    drag(t, {140, 100}, 4);
    up(t);
    EXPECT_EQ(outerLog.states.front(), S::Began);
    EXPECT_EQ(outerLog.states.back(), S::Ended);
}

TEST_F(GestureTest, TheViewWhereATouchBeganMayVetoARecogniserAbove) {
    class Thumb : public uitest::TouchRecorder {
    public:
        using TouchRecorder::TouchRecorder;
        bool gestureRecognizerShouldBegin(GestureRecognizer& g) override { return g.view().get() == this; }
    };
    auto thumb = std::make_shared<Thumb>(Rect(10, 10, 20, 20));
    inner->addSubview(thumb);
    GestureLog log;
    attach<PanGestureRecognizer>(*outer, log);
    auto t = down({70, 70});
    drag(t, {70, 120}, 3);
    up(t);
    EXPECT_TRUE(log.states.empty());
    EXPECT_EQ(thumb->phases.back(), "ended");
}

TEST_F(GestureTest, AContentTouchIsCancelledWhenTheScrollerStartsDragging) {
    // The scroll view's situation: the content's touch fires on a plain tap and is cancelled by a drag.
    GestureLog log;
    attach<PanGestureRecognizer>(*outer, log);
    tap({70, 70});
    EXPECT_EQ(inner->phases, (Phases{"began", "ended"}));
    inner->phases.clear();
    auto t = down({70, 70});
    drag(t, {70, 30}, 4);
    up(t);
    EXPECT_EQ(inner->phases, (Phases{"began", "cancelled"}));
}

TEST_F(GestureTest, DelayedTouchesReachTheViewOnlyWhenTheRecogniserFails) {
    GestureLog log;
    auto pan = attach<PanGestureRecognizer>(*outer, log);
    pan->setDelaysTouchesBegan(true);
    auto t = down({70, 70});
    EXPECT_TRUE(inner->phases.empty());
    up(t);  // the pan fails: the view gets the whole touch
    EXPECT_EQ(inner->phases, (Phases{"began", "ended"}));
    inner->phases.clear();
    t = down({70, 70});
    drag(t, {70, 20}, 3);
    up(t);
    EXPECT_TRUE(inner->phases.empty());  // the pan won: the view never saw the touch
    EXPECT_FALSE(log.states.empty());
}

TEST_F(GestureTest, ATapOutsideIgnoresTouchesInTheViewsItIsToldToIgnore) {
    GestureLog log;
    auto outside = attach<TapGestureRecognizer>(*outer, log);
    auto delegate = std::make_shared<RecordingDelegate>();
    delegate->shouldReceive = [&](GestureRecognizer&, const Touch& touch) {
        return !touch.view()->isDescendantOfView(inner.get());
    };
    outside->setDelegate(delegate);
    tap({70, 70});
    EXPECT_TRUE(log.states.empty());
    EXPECT_EQ(inner->phases, (Phases{"began", "ended"}));
    tap({10, 10});
    EXPECT_EQ(log.states, std::vector<S>{S::Ended});
}

TEST_F(GestureTest, AnEdgeSwipeIsRequiredToFailByTheScreensOtherRecognisers) {
    // The base screen's answer: every other recogniser waits for the back swipe to fail.
    class Waited : public GestureRecognizerDelegate {
    public:
        bool gestureRecognizerShouldBeRequiredToFailBy(GestureRecognizer&, GestureRecognizer&) override { return true; }
    };
    GestureLog edgeLog, panLog;
    attach<PanGestureRecognizer>(*outer, panLog);  // sees the moves first
    auto edge = attach<ScreenEdgePanGestureRecognizer>(*outer, edgeLog);
    edge->setEdges(kRectEdgeLeft);
    auto waited = std::make_shared<Waited>();
    edge->setDelegate(waited);
    auto t = down({5, 20});  // at the edge: the pan waits, and the swipe wins
    drag(t, {45, 20}, 3);
    up(t);
    EXPECT_EQ(edgeLog.states.front(), S::Began);
    EXPECT_TRUE(panLog.states.empty());
    t = down({30, 20});  // not at the edge: the swipe fails at once, the pan is free
    drag(t, {70, 20}, 3);
    up(t);
    EXPECT_EQ(panLog.states.front(), S::Began);
    EXPECT_EQ(edgeLog.states.size(), 4u);
}

TEST_F(GestureTest, APinchScalesWithTheFingersSpread) {
    GestureLog log;
    auto pinch = attach<PinchGestureRecognizer>(*outer, log);
    auto a = down({80, 100});
    auto b = down({120, 100});
    advance(0.1);
    a->update(TouchPhase::Moved, {60, 100}, now());
    b->update(TouchPhase::Moved, {140, 100}, now());
    send({a, b});
    EXPECT_EQ(log.states, std::vector<S>{S::Began});
    EXPECT_DOUBLE_EQ(pinch->scale(), 2);
    EXPECT_NEAR(pinch->velocity(), 10, 1e-9);
    pinch->setScale(1);
    advance(0.1);
    b->update(TouchPhase::Moved, {100, 100}, now());
    send({b});
    EXPECT_DOUBLE_EQ(pinch->scale(), 0.5);
    up(a);
    EXPECT_EQ(log.states.back(), S::Ended);
    up(b);
    EXPECT_EQ(pinch->state(), S::Possible);
}

TEST_F(GestureTest, ARecogniserDisabledWhileIdleRecognisesAgainOnceEnabled) {
    GestureLog log;
    auto recognizer = attach<TapGestureRecognizer>(*inner, log);
    recognizer->setEnabled(false);
    tap({60, 70});
    EXPECT_TRUE(log.states.empty());
    recognizer->setEnabled(true);
    EXPECT_EQ(recognizer->state(), S::Possible);
    tap({60, 70});
    EXPECT_EQ(log.states, std::vector<S>{S::Ended});
}

TEST_F(GestureTest, DisablingEndsAGestureAndRemovingDetachesIt) {
    GestureLog log;
    auto pan = attach<PanGestureRecognizer>(*inner, log);
    auto t = down({60, 60});
    drag(t, {100, 60}, 3);
    pan->setEnabled(false);
    EXPECT_EQ(log.states.back(), S::Cancelled);
    drag(t, {120, 60}, 2);
    up(t);
    EXPECT_EQ(log.states.back(), S::Cancelled);
    EXPECT_EQ(pan->state(), S::Possible);

    pan->setEnabled(true);
    inner->removeGestureRecognizer(pan.get());
    EXPECT_EQ(pan->view(), nullptr);
    EXPECT_TRUE(inner->gestureRecognizers().empty());
    size_t before = log.states.size();
    t = down({60, 60});
    drag(t, {100, 60}, 3);
    up(t);
    EXPECT_EQ(log.states.size(), before);
}
