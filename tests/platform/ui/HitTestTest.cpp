// Hit testing and touch delivery: what takes a touch, through transforms, hidden, faded and non-interactive
// views, overridden pointInside, subviews outside their parent, and enlarged touch areas.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;
using uitest::UiTest;

namespace {

// Takes touches only inside the circle of its bounds (a dial picks its sectors like this).
class RoundView : public View {
public:
    using View::View;
    bool pointInside(Point p, const Event*) const override {
        Rect b = bounds();
        return std::hypot(p.x - b.midX(), p.y - b.midY()) <= b.width() / 2;
    }
};

// Takes touches in its bounds and in the area of any subview that reaches outside them.
class ReachingView : public View {
public:
    using View::View;
    bool pointInside(Point p, const Event* e) const override {
        if (View::pointInside(p, e)) return true;
        for (const auto& s : subviews())
            if (s->frame().contains(p)) return true;
        return false;
    }
};

class TouchLog : public View {
public:
    TouchLog(const Rect& frame, std::string name, std::vector<std::string>* log, bool handles = true)
        : View(frame), name_(std::move(name)), log_(log), handles_(handles) {}
    void touchesBegan(const TouchSet& t, const Event* e) override {
        if (!note("began", t)) View::touchesBegan(t, e);
    }
    void touchesMoved(const TouchSet& t, const Event* e) override {
        if (!note("moved", t)) View::touchesMoved(t, e);
    }
    void touchesEnded(const TouchSet& t, const Event* e) override {
        if (!note("ended", t)) View::touchesEnded(t, e);
    }

private:
    // Logs the touch; says whether this view handles it.
    bool note(const char* what, const TouchSet& t) {
        Point p = t.front()->locationInView(this);
        log_->push_back(name_ + "." + what + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        return handles_;
    }
    std::string name_;
    std::vector<std::string>* log_;
    bool handles_;
};

}  // namespace

struct HitCase {
    const char* name;
    Point point;        // in the window
    const char* found;  // accessibility identifier of the view hit
};

class HitTestCases : public uitest::UiTestWithParam<HitCase> {
protected:
    // In a 300 × 300 window:
    //   "panel" (0, 0, 200, 200), with "turned" a 40 × 20 box at (100, 100) turned a quarter,
    //     "hidden" (0, 0, 50, 50) hidden, "faded" (50, 0, 50, 50) at alpha 0.005,
    //     "inert" (0, 50, 50, 50) not interactive over "below" (0, 50, 50, 50),
    //     "round" (100, 0, 60, 60) taking touches only in its circle,
    //     "outside" (190, 150, 40, 20) reaching 30 points past the panel's right edge;
    //   "reaching" (0, 210, 100, 50) whose "overhang" (80, 40, 40, 40) hangs out and can be touched;
    //   "button" (250, 250, 20, 20) with its touch area widened by 10.
    void SetUp() override {
        UiTest::SetUp();
        makeStage(300, 300, 2);
        auto add = [](const ViewPtr& parent, ViewPtr v, const char* id) {
            v->setAccessibilityIdentifier(id);
            parent->addSubview(v);
            return v;
        };
        window->setAccessibilityIdentifier("window");
        auto panel = add(window, std::make_shared<View>(Rect(0, 0, 200, 200)), "panel");
        auto turned = add(panel, std::make_shared<View>(Rect(100, 100, 40, 20)), "turned");
        turned->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
        add(panel, std::make_shared<View>(Rect(0, 0, 50, 50)), "hidden")->setHidden(true);
        add(panel, std::make_shared<View>(Rect(50, 0, 50, 50)), "faded")->setAlpha(0.005);
        add(panel, std::make_shared<View>(Rect(0, 50, 50, 50)), "below");
        add(panel, std::make_shared<View>(Rect(0, 50, 50, 50)), "inert")->setUserInteractionEnabled(false);
        add(panel, std::make_shared<RoundView>(Rect(100, 0, 60, 60)), "round");
        add(panel, std::make_shared<View>(Rect(190, 150, 40, 20)), "outside");
        auto reaching = add(window, std::make_shared<ReachingView>(Rect(0, 210, 100, 50)), "reaching");
        add(reaching, std::make_shared<View>(Rect(80, 40, 40, 40)), "overhang");
        add(window, std::make_shared<View>(Rect(250, 250, 20, 20)), "button")->setHitEdgeInsets(EdgeInsets::all(10));
    }
};

TEST_P(HitTestCases, TheDeepestTakingViewIsFound) {
    auto hit = window->hitTest(GetParam().point, nullptr);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->accessibilityIdentifier(), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestCases,
    ::testing::Values(
        // The turned box stands 20 wide and 40 high about its centre (120, 110).
        HitCase{"turnedInside", {115, 128}, "turned"}, HitCase{"turnedWhereItWasBeforeTurning", {136, 105}, "panel"},
        HitCase{"hiddenIsSkipped", {10, 10}, "panel"}, HitCase{"fadedIsSkipped", {60, 10}, "panel"},
        HitCase{"nonInteractiveLetsTheOneBelowTakeIt", {10, 60}, "below"},
        HitCase{"insideTheCircle", {130, 30}, "round"}, HitCase{"cornerOutsideTheCircle", {103, 3}, "panel"},
        HitCase{"subviewPartInsideTheParent", {195, 160}, "outside"},
        HitCase{"subviewPartOutsideTheParentIsNotTouched", {215, 160}, "window"},
        HitCase{"parentThatReachesOutFindsIt", {110, 270}, "overhang"},
        HitCase{"widenedTouchArea", {245, 275}, "button"}, HitCase{"pastTheWidenedArea", {238, 260}, "window"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, NothingIsHitInAHiddenOrInertWindowOrOutsideIt) {
    makeStage(100, 100, 2);
    EXPECT_EQ(window->hitTest({50, 50}, nullptr), window);
    EXPECT_EQ(window->hitTest({150, 50}, nullptr), nullptr);
    window->setUserInteractionEnabled(false);
    EXPECT_EQ(window->hitTest({50, 50}, nullptr), nullptr);
    window->setUserInteractionEnabled(true);
    window->setHidden(true);
    EXPECT_EQ(window->hitTest({50, 50}, nullptr), nullptr);
}

TEST_F(UiTest, TheFrontWindowUnderAPointTakesTheTouch) {
    makeStage(100, 100, 2);
    auto alert = std::make_shared<Window>(Rect(0, 0, 50, 50), screen);
    alert->setWindowLevel(Window::kLevelAlert);
    alert->setHidden(false);
    auto later = std::make_shared<Window>(Rect(0, 0, 100, 100), screen);
    later->makeKeyAndVisible();
    // The alert level stays in front of a normal window shown later.
    EXPECT_EQ(screen->windowForTouchAt({10, 10}), alert);
    EXPECT_EQ(screen->windowForTouchAt({70, 70}), later);
    EXPECT_TRUE(later->isKeyWindow());
    EXPECT_FALSE(window->isKeyWindow());
    auto order = screen->windows();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.back(), alert);
}

TEST_F(UiTest, TouchesStayWithTheViewTheyBeganInAndTravelUpUnhandled) {
    makeStage(200, 200, 2);
    std::vector<std::string> log;
    auto outer = std::make_shared<TouchLog>(Rect(20, 20, 100, 100), "outer", &log);
    auto inner = std::make_shared<TouchLog>(Rect(10, 10, 30, 30), "inner", &log, false);
    window->addSubview(outer);
    outer->addSubview(inner);
    auto touch = Touch::make(window, {35, 35}, 1.0);
    window->sendEvent(*Event::make({touch}, 1.0));
    EXPECT_EQ(touch->view(), inner);
    // Moving out of the view keeps the touch with it.
    touch->update(TouchPhase::Moved, {150, 150}, 1.1);
    window->sendEvent(*Event::make({touch}, 1.1));
    touch->update(TouchPhase::Ended, {150, 150}, 1.2);
    window->sendEvent(*Event::make({touch}, 1.2));
    EXPECT_EQ(log, (std::vector<std::string>{"inner.began@5,5", "outer.began@15,15", "inner.moved@120,120",
                                             "outer.moved@130,130", "inner.ended@120,120", "outer.ended@130,130"}));
    EXPECT_EQ(touch->previousLocationInView(nullptr), Point(150, 150));
}
