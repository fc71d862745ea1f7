// The scroll view under a finger and on the clock: dragging with rubber-banding, deceleration at the two
// rates, the delegate's resting offset, paging, bounce-back, a touch that stops the content, animated
// offsets, zooming, the layout guides and the observed properties.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

// Records the delegate's calls by name, and lets a test change the resting offset or give a zoom view.
struct Recorder : ScrollViewDelegate {
    std::vector<std::string> calls;
    // Counted apart from calls because the number of scroll callbacks depends on how many frames
    // pass, which would spoil exact comparisons of the call list.
    int scrolls = 0;
    // The velocity is in points per millisecond: a flick of 200 points in 0.1 s arrives as 2.0.
    // The proposed offset is the one the scroll view offered, before retarget has changed it.
    Point velocity, proposed, releasedAt;
    // Left empty, it lets the proposed resting offset stand.
    std::function<void(Point&)> retarget;
    ViewPtr zoom;

    void scrollViewDidScroll(ScrollView&) override { ++scrolls; }
    void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("willBeginDragging"); }
    void scrollViewWillEndDragging(ScrollView& s, Point v, Point& target) override {
        calls.push_back("willEndDragging");
        velocity = v;
        // The target is a reference that retarget may overwrite, so it has to be copied before
        // that call.
        proposed = target;
        releasedAt = s.contentOffset();
        if (retarget) retarget(target);
    }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        calls.push_back(decelerate ? "didEndDragging+decelerate" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { calls.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { calls.push_back("didEndScrollingAnimation"); }
    ViewPtr viewForZoomingInScrollView(ScrollView&) override { return zoom; }
    void scrollViewWillBeginZooming(ScrollView&, View*) override { calls.push_back("willBeginZooming"); }
    void scrollViewDidEndZooming(ScrollView&, View*, double scale) override {
        // The scale is written in rounded tenths, 2.0 becoming "20", so that tiny floating-point
        // differences cannot change the recorded text.
        calls.push_back("didEndZooming " + std::to_string(int(std::lround(scale * 10))));
    }
};

using Calls = std::vector<std::string>;

// Content of 375 by 3000 in a 375 by 600 view leaves a vertical range of 0 to 3000 - 600 = 2400
// and none sideways. Many expected numbers below rest on these sizes, so changing them here means
// working those out again.
class ScrollViewTest : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        // The base goes first, since root() and driver() belong to it.
        UiDriverFixture::SetUp();
        scroll = std::make_shared<ScrollView>(Rect(0, 0, 375, 600));
        scroll->setContentSize({375, 3000});
        recorder = std::make_shared<Recorder>();
        scroll->setDelegate(recorder);
        root()->addSubview(scroll);
    }
    // A finger dragged at an even pace that stops, waits and lifts: no speed left.
    void dragAndHold(Point from, Point to) {
        // The path is cut into 20 equal steps, one per 1/60 s. The step length matters to the
        // expected offsets: over 200 points each step is 10, which is just the travel spent on
        // beginning the pan.
        driver().input().pointerDown(from);
        for (int i = 1; i <= 20; ++i) {
            advance(1.0 / 60);
            driver().input().pointerMoved({from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20});
        }
        // The pause and the repeated position make the latest movement zero, so the lift carries
        // no speed and the content is judged by its position alone.
        advance(0.2);
        driver().input().pointerMoved(to);
        driver().input().pointerUp(to);
        driver().drain();
    }
    // Lets everything in motion come to rest.
    void settle() { advance(8); }

    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(ScrollViewTest, TheContentFollowsTheFingerFromWhereTheDragBegan) {
    dragAndHold({187, 500}, {187, 300});
    // The pan begins after its 10-point hysteresis (the first 10-point step); from there the content follows.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 200 - 10);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 0);  // nothing to scroll sideways
    // The last entry has no "+decelerate": the finger lifted without speed and the content lies
    // inside its range, so nothing is left to animate.
    EXPECT_EQ(recorder->calls, (Calls{"willBeginDragging", "willEndDragging", "didEndDragging"}));
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FALSE(scroll->isTracking());
    // The first of the 20 moves goes into beginning the pan, which leaves 19 that can scroll; 15
    // allows some slack.
    EXPECT_GE(recorder->scrolls, 15);
}

// The finger pulls down 300 points from offset 0, so the offset turns negative. The pull is read
// while the finger is still down, then again during the spring-back and at rest.
TEST_F(ScrollViewTest, PastTheEndTheContentRubberBandsAndSpringsBack) {
    driver().input().pointerDown({187, 100});
    for (int i = 1; i <= 30; ++i) {
        advance(1.0 / 60);
        driver().input().pointerMoved({187, 100 + 10.0 * i});
    }
    double pulled = -scroll->contentOffset().y;
    EXPECT_GT(pulled, 50);
    // The finger travels 300 points, 290 of them after the pan begins, so the pull must stay below
    // 174.
    EXPECT_LT(pulled, 290 * 0.6);  // less than the finger moved
    EXPECT_EQ(RunLoop::main().currentMode(), RunLoopMode::Tracking);
    // Waiting here removes the finger's speed, so the deceleration that follows the lift comes
    // from the overshoot and not from a flick.
    advance(0.2);
    driver().input().pointerUp({187, 400});
    driver().drain();
    EXPECT_TRUE(scroll->isDecelerating());
    advance(0.2);
    EXPECT_LT(-scroll->contentOffset().y, pulled);
    settle();
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // The spring-back is reported to the delegate as a deceleration, with the same begin and end
    // calls as a glide.
    EXPECT_EQ(recorder->calls, (Calls{"willBeginDragging", "willEndDragging", "didEndDragging+decelerate",
                                      "willBeginDecelerating", "didEndDecelerating"}));
    EXPECT_EQ(RunLoop::main().currentMode(), RunLoopMode::Default);
}

TEST_F(ScrollViewTest, WithoutBouncingTheContentStopsAtItsEnds) {
    scroll->setBounces(false);
    // Pulling down at offset 0 would go negative if bouncing were on; here the offset stays at
    // exactly 0.
    dragAndHold({187, 100}, {187, 400});
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // The bottom inset of 50 lengthens the range, so the end moves from 2400 to 2450. Starting at
    // 2300, a drag of 400 points would go far beyond it and has to be cut off there.
    scroll->setContentInset({20, 0, 50, 0});
    scroll->setContentOffset({0, 2300});
    dragAndHold({187, 500}, {187, 100});
    EXPECT_EQ(scroll->contentOffset().y, 3000 - 600 + 50);
}

// Runs the same flick once for each deceleration rate.
class FlickRate : public ScrollViewTest, public ::testing::WithParamInterface<double> {};

TEST_P(FlickRate, AFlickDeceleratesToTheOffsetTheRatePredicts) {
    double rate = GetParam();
    scroll->setDecelerationRate(rate);
    // The large content and the start at 20000 leave room on both sides, so no end cuts the glide
    // short and the prediction can be checked by itself.
    scroll->setContentSize({375, 100000});
    scroll->setContentOffset({0, 20000});
    driver().drag({187, 500}, {187, 300}, 0.1);  // 2,000 points per second, lifted at full speed
    EXPECT_NEAR(recorder->velocity.y, 2.0, 1e-9);  // points per millisecond
    // The speed is multiplied by the rate each millisecond, so the distance is the sum v * (r +
    // r^2 + ...) = v * r / (1 - r). With a rate of 0.99, for instance, 2 points per millisecond
    // give 2 * 0.99 / 0.01 = 198 points.
    double predicted = recorder->releasedAt.y + 2.0 * rate / (1 - rate);
    EXPECT_NEAR(recorder->proposed.y, predicted, 1e-6);
    EXPECT_TRUE(scroll->isDecelerating());
    // Half a second in, the content must lie strictly between the release point and the target,
    // which shows that it glides there and does not jump.
    advance(0.5);
    double halfway = scroll->contentOffset().y;
    EXPECT_GT(halfway, recorder->releasedAt.y);
    EXPECT_LT(halfway, predicted);
    settle();
    EXPECT_NEAR(scroll->contentOffset().y, predicted, 1e-6);
    EXPECT_EQ(recorder->calls.back(), "didEndDecelerating");
}

INSTANTIATE_TEST_SUITE_P(Rates, FlickRate,
                         ::testing::Values(ScrollView::kDecelerationRateNormal, ScrollView::kDecelerationRateFast));

TEST_F(ScrollViewTest, TheDelegatesRestingOffsetIsWhereTheContentStops) {
    // The delegate changes the target through the reference, and the glide has to end at exactly
    // 300 whatever the speed of the flick predicts.
    recorder->retarget = [](Point& target) { target.y = 300; };
    driver().drag({187, 500}, {187, 400}, 0.1);
    settle();
    EXPECT_EQ(scroll->contentOffset().y, 300);
    // A resting offset beyond the end is held at the end.
    recorder->retarget = [](Point& target) { target.y = 99999; };
    driver().drag({187, 500}, {187, 400}, 0.1);
    settle();
    EXPECT_EQ(scroll->contentOffset().y, 2400);
}

TEST_F(ScrollViewTest, AFlickPastTheEndRunsOnAndSpringsBack) {
    // From 2000, a drag of 200 points releases the content near 2200 with enough speed left to
    // cross the end at 2400.
    scroll->setContentOffset({0, 2000});
    driver().drag({187, 500}, {187, 300}, 0.1);
    EXPECT_EQ(recorder->proposed.y, 2400);  // the delegate hears the end as the resting offset
    double furthest = 0;
    // Samples the offset at each frame for two seconds, since the furthest point is passed in
    // motion and cannot be read once the content is at rest.
    for (int i = 0; i < 120; ++i) {
        advance(1.0 / 60);
        furthest = std::max(furthest, scroll->contentOffset().y);
    }
    // The overshoot must be visible yet bounded: more than 5 points past the end, fewer than 80.
    EXPECT_GT(furthest, 2400 + 5);
    EXPECT_LT(furthest, 2400 + 80);
    settle();
    EXPECT_EQ(scroll->contentOffset().y, 2400);
    // Running past the end and springing back count as one deceleration, so the delegate hears a
    // single end.
    EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "didEndDecelerating"), 1);
    // Without bouncing it stops at the end.
    scroll->setBounces(false);
    scroll->setContentOffset({0, 2000});
    driver().drag({187, 500}, {187, 300}, 0.1);
    // Checked at every frame, because a brief overshoot would no longer show in the final offset.
    for (int i = 0; i < 120; ++i) {
        advance(1.0 / 60);
        EXPECT_LE(scroll->contentOffset().y, 2400);
    }
}

// Three moments are compared with the offset read right after the touch: the touch itself, a
// second of holding still, and a second after lifting. The glide must not resume, even though the
// finger never moved to begin a new drag.
TEST_F(ScrollViewTest, ATouchStopsTheDecelerationWhereTheContentIs) {
    driver().drag({187, 500}, {187, 300}, 0.1);
    advance(0.3);
    // If the content had already come to rest, the remaining checks would pass without testing
    // anything, so the test ends here in that case.
    ASSERT_TRUE(scroll->isDecelerating());
    driver().input().pointerDown({187, 300});
    double stopped = scroll->contentOffset().y;
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_TRUE(scroll->isTracking());
    advance(1);
    EXPECT_EQ(scroll->contentOffset().y, stopped);
    driver().input().pointerUp({187, 300});
    driver().drain();
    advance(1);
    EXPECT_EQ(scroll->contentOffset().y, stopped);
    EXPECT_FALSE(scroll->isTracking());
}

// Pages are 375 wide and the test starts on the second one, at 375. The halfway mark to the next
// page is therefore 562.5, and the neighbouring pages rest at 0 and 750.
struct PagingCase {
    const char* name;
    // A negative value moves the finger to the right, back towards the first page.
    double by;       // finger travel to the left
    // When true, distance decides the page; when false, the finger lifts at full speed and the
    // direction of the flick can decide.
    bool hold;       // stops before lifting
    double restsAt;  // page offset
};

class Paging : public ScrollViewTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, SnapsToAPage) {
    const PagingCase& c = GetParam();
    // Four pages side by side, with a height of 0 so that nothing scrolls vertically.
    scroll->setContentSize({375 * 4, 0});
    scroll->setPagingEnabled(true);
    scroll->setContentOffset({375, 0});
    // A held drag of 120 reaches at most 495, short of 562.5, and returns to 375. One of 230 gets
    // past 562.5 even after the travel lost to beginning the pan, and goes on to 750. A flick of
    // 60 reaches at most 435, yet its speed carries it to 750.
    if (c.hold)
        dragAndHold({300, 300}, {300 - c.by, 300});
    else
        driver().drag({300, 300}, {300 - c.by, 300}, 0.1);
    settle();
    EXPECT_EQ(scroll->contentOffset().x, c.restsAt) << c.name;
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Paging,
                         ::testing::Values(PagingCase{"short slow drag goes back", 120, true, 375},
                                           PagingCase{"past half goes on", 230, true, 750},
                                           PagingCase{"short fast flick goes on", 60, false, 750},
                                           PagingCase{"fast flick back", -60, false, 0},
                                           PagingCase{"a long flick moves one page only", 360, false, 750}),
                         [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST_F(ScrollViewTest, AnAnimatedOffsetTellsEveryStepAndItsEnd) {
    std::vector<double> seen;
    Observation o = scroll->contentOffsetProperty().observe([&](Point, Point now) { seen.push_back(now.y); });
    scroll->setContentOffset({0, 600}, true);
    // The call only starts the animation: the offset still reads 0 until time advances.
    EXPECT_EQ(scroll->contentOffset().y, 0);
    advance(0.5);
    EXPECT_EQ(scroll->contentOffset().y, 600);
    EXPECT_EQ(recorder->scrolls, int(seen.size()));
    // At 60 frames a second, 0.3 s hold 18 frames; 17 allows for one fewer.
    EXPECT_GE(seen.size(), 17u);  // every frame of 0.3 s
    // Strictly rising values rule out repeated steps, steps backwards and an overshoot that
    // returns.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(recorder->calls, (Calls{"didEndScrollingAnimation"}));
    // Inside an animation block the model moves at once.
    View::animateWithDuration(0.3, [&] { scroll->setContentOffset({0, 100}); });
    EXPECT_EQ(scroll->contentOffset().y, 100);
}

// The vertical scroll view sits inside a horizontal one of the same size. A sideways drag starts
// on the inner view, which has no horizontal range, so the outer one must take it: 200 points less
// the 10 of hysteresis give 190.
TEST_F(ScrollViewTest, ADragAcrossTheOnlyScrollableAxisMovesThePagerBehind) {
    auto pager = std::make_shared<ScrollView>(Rect(0, 0, 375, 600));
    pager->setContentSize({750, 0});
    scroll->removeFromSuperview();
    root()->addSubview(pager);
    pager->addSubview(scroll);
    dragAndHold({300, 300}, {100, 300});
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(pager->contentOffset().x, 190);
    // With the pager at 190, x = 100 on screen is x = 290 in its content, still inside the
    // 375-wide inner view. The usual x = 187 would fall at 377, just outside it.
    dragAndHold({100, 400}, {100, 200});
    EXPECT_EQ(scroll->contentOffset().y, 190);
    EXPECT_EQ(pager->contentOffset().x, 190);
}

TEST_F(ScrollViewTest, DraggingDismissesTheKeyboardWhenAsked) {
    struct Field : View {
        bool canBecomeFirstResponder() const override { return true; }
    };
    auto field = std::make_shared<Field>();
    root()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // The first drag, in the default mode, must leave the first responder alone; otherwise the
    // second one would prove nothing about OnDrag.
    dragAndHold({187, 500}, {187, 400});
    EXPECT_TRUE(field->isFirstResponder());
    scroll->setKeyboardDismissMode(ScrollViewKeyboardDismissMode::OnDrag);
    dragAndHold({187, 500}, {187, 400});
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(ScrollViewTest, AContentViewPinnedToTheGuidesGivesTheContentSize) {
    std::vector<Size> sizes;
    Observation o = scroll->contentSizeProperty().observe([&](Size, Size now) { sizes.push_back(now); });
    auto content = std::make_shared<View>();
    scroll->addSubview(content);
    content->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(scroll->contentLayoutGuide().get());
        // Taking the width from the frame guide pins it to the visible 375. Edges alone would tie
        // the content and its guide to each other without fixing a width.
        make.width().equalTo(scroll->frameLayoutGuide()->mas_width());
        make.height().equalTo(1200);
    });
    root()->layoutIfNeeded();
    EXPECT_EQ(scroll->contentSize(), Size(375, 1200));
    EXPECT_EQ(content->frame(), Rect(0, 0, 375, 1200));
    ASSERT_FALSE(sizes.empty());
    // The size worked out by layout replaces the 3000 set in SetUp and also reaches observers of
    // the property.
    EXPECT_EQ(sizes.back(), Size(375, 1200));
    // Scrolling leaves the content where it is in the content's coordinates.
    scroll->setContentOffset({0, 300});
    root()->layoutIfNeeded();
    EXPECT_EQ(content->frame(), Rect(0, 0, 375, 1200));
    EXPECT_EQ(scroll->contentSize(), Size(375, 1200));
}

TEST_F(ScrollViewTest, AContentViewPinnedToTheScrollViewsOwnEdgesGivesTheContentSize) {
    auto content = std::make_shared<View>();
    scroll->addSubview(content);
    content->mas_makeConstraints([&](ConstraintMaker& make) {
        // Against the scroll view itself, edges stand for those of its content, while width stands
        // for its visible width of 375. This gives the same result as using the two guides.
        make.edges().equalTo(scroll.get());
        make.width().equalTo(scroll.get());
        make.height().equalTo(1200);
    });
    root()->layoutIfNeeded();
    EXPECT_EQ(scroll->contentSize(), Size(375, 1200));
    EXPECT_EQ(content->frame(), Rect(0, 0, 375, 1200));
    scroll->setContentOffset({0, 300});
    root()->layoutIfNeeded();
    EXPECT_EQ(content->frame(), Rect(0, 0, 375, 1200));
}

// The reverse direction: with no constraints to size the guide, it takes the size given to
// setContentSize, and layout must not overwrite that size.
TEST_F(ScrollViewTest, WithNothingPinnedTheContentGuideFollowsTheContentSize) {
    auto& guide = scroll->contentLayoutGuide();
    root()->layoutIfNeeded();
    EXPECT_EQ(guide->layoutFrame(), Rect(0, 0, 375, 3000));
    EXPECT_EQ(scroll->contentSize(), Size(375, 3000));
}

// The image fills the view exactly at scale 1, so the content size and the image's frame can be
// expected to grow by the same factor.
class ZoomTest : public ScrollViewTest {
protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        image = std::make_shared<View>(Rect(0, 0, 375, 600));
        scroll->setContentSize({375, 600});
        scroll->addSubview(image);
        scroll->setMaximumZoomScale(3);
        recorder->zoom = image;
    }
    // Two fingers 100 points apart, centred on `centre`, spread to `spread` points apart.
    void pinch(Point centre, double spread) {
        auto w = window();
        auto a = Touch::make(w, {centre.x - 50, centre.y}, now());
        auto b = Touch::make(w, {centre.x + 50, centre.y}, now());
        w->sendEvent(*Event::make({a, b}, now()));
        for (int i = 1; i <= 10; ++i) {
            advance(1.0 / 60);
            double half = (100 + (spread - 100) * i / 10) / 2;
            a->update(TouchPhase::Moved, {centre.x - half, centre.y}, now());
            b->update(TouchPhase::Moved, {centre.x + half, centre.y}, now());
            w->sendEvent(*Event::make({a, b}, now()));
        }
        // The touches end where they last were, so lifting them adds no further change of scale.
        a->update(TouchPhase::Ended, a->locationInView(nullptr), now());
        b->update(TouchPhase::Ended, b->locationInView(nullptr), now());
        w->sendEvent(*Event::make({a, b}, now()));
        driver().drain();
    }
    static double now() { return Clock::monotonicNow(); }
    ViewPtr image;
};

TEST_F(ZoomTest, APinchScalesTheZoomViewAroundTheFingersWithinTheLimits) {
    pinch({100, 200}, 200);
    EXPECT_NEAR(scroll->zoomScale(), 2, 1e-9);
    EXPECT_EQ(scroll->contentSize(), Size(750, 1200));
    EXPECT_EQ(image->frame(), Rect(0, 0, 750, 1200));
    // The content point under the fingers stays under them.
    EXPECT_NEAR(scroll->contentOffset().x, 100, 1e-9);
    EXPECT_NEAR(scroll->contentOffset().y, 200, 1e-9);
    EXPECT_EQ(recorder->calls, (Calls{"willBeginZooming", "didEndZooming 20"}));
    // Four times the current scale of 2 would be 8, so the maximum of 3 holds it. The next pinch
    // asks for 3 * 0.1 = 0.3 and is held at 1.
    pinch({187, 300}, 400);
    EXPECT_EQ(scroll->zoomScale(), 3);
    pinch({187, 300}, 10);
    EXPECT_EQ(scroll->zoomScale(), 1);
    EXPECT_EQ(scroll->contentSize(), Size(375, 600));
}

TEST_F(ZoomTest, ADoubleTapCanStepTheZoomAnimated) {
    auto doubleTap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) {
        double z = scroll->zoomScale();
        // Steps from 1 to 2, from 2 to 3, and from 3 back to 1; the test goes through the first
        // step.
        scroll->setZoomScale(z < 2 ? 2 : z < 3 ? 3 : 1, true);
    });
    doubleTap->setNumberOfTapsRequired(2);
    image->addGestureRecognizer(doubleTap);
    driver().tap(Point{187, 300});
    advance(0.1);
    driver().tap(Point{187, 300});
    // The animated zoom has begun but the scale has not yet changed, so it still reads 1.
    EXPECT_EQ(scroll->zoomScale(), 1);
    advance(0.5);
    EXPECT_EQ(scroll->zoomScale(), 2);
    // Zooming from code reports its end but no willBeginZooming, unlike a pinch.
    EXPECT_EQ(recorder->calls, (Calls{"didEndZooming 20"}));
    // The visible centre stays in the middle.
    EXPECT_NEAR(scroll->contentOffset().x, 187.5, 1e-9);
    EXPECT_NEAR(scroll->contentOffset().y, 300, 1e-9);
}

TEST_F(ScrollViewTest, TheWheelMovesTheContentWithinItsRange) {
    scroll->scrollWheel({0, 120});
    EXPECT_EQ(scroll->contentOffset().y, 120);
    // From 120, a move of -500 would reach -380; the wheel stops at 0 without rubber-banding, and
    // the 50 sideways is dropped for lack of horizontal range.
    scroll->scrollWheel({50, -500});
    EXPECT_EQ(scroll->contentOffset(), Point(0, 0));
    scroll->setScrollEnabled(false);
    scroll->scrollWheel({0, 120});
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, DefaultModeTimersWaitWhileTheContentIsDragged) {
    int fired = 0;
    // Due after 0.05 s, while the drag begins with the first move at about 0.017 s. The run loop
    // has therefore left the default mode before the timer can fire.
    auto timer = Timer::make(0.05, false, [&](Timer&) { ++fired; });
    RunLoop::main().addTimer(timer);
    driver().input().pointerDown({187, 500});
    for (int i = 1; i <= 12; ++i) {
        advance(1.0 / 60);
        driver().input().pointerMoved({187, 500 - 10.0 * i});
    }
    // The 12 moves take 0.2 s, four times the timer's delay, so without the mode change it would
    // have fired by now.
    EXPECT_EQ(fired, 0);
    driver().input().pointerUp({187, 380});
    settle();
    // The timer is delayed by the drag, not lost: it fires once after the lift.
    EXPECT_EQ(fired, 1);
}

}  // namespace

namespace {

TEST_F(ScrollViewTest, IndicatorsShowWhileTheUserScrollsAndHideAfterwards) {
    // The vertical indicator's track runs down the trailing edge, 2.5 points in; at offset 0 it starts at the top.
    auto shade = [&](Point p) { return int(colorAt(p).r); };
    EXPECT_EQ(shade({371, 30}), 255);
    driver().input().pointerDown({187, 500});
    for (int i = 1; i <= 10; ++i) {
        advance(1.0 / 60);
        // Small steps of 2 points, 20 in all, begin the pan and leave the indicator close to its
        // starting place, so the same pixel can be read throughout.
        driver().input().pointerMoved({187, 500 - 2.0 * i});
    }
    EXPECT_LT(shade({371, 30}), 200);  // the content has hardly moved: the indicator is near the top
    EXPECT_EQ(shade({187, 590}), 255);  // no horizontal one: nothing to scroll sideways
    driver().input().pointerMoved({187, 480});
    // The finger rests before lifting, so no glide follows and the indicator's hiding is timed
    // from the lift.
    advance(0.3);
    driver().input().pointerUp({187, 480});
    driver().drain();
    // The indicator is still drawn right after the lift and must be gone 0.6 s later.
    EXPECT_LT(shade({371, 30}), 200);
    advance(0.6);
    EXPECT_EQ(shade({371, 30}), 255);
    scroll->setShowsVerticalScrollIndicator(false);
    // The content does scroll here, but with the indicator switched off its track must stay clear.
    scroll->scrollWheel({0, 10});
    EXPECT_EQ(shade({371, 30}), 255);
}

}  // namespace
