/*
 * Turns taps, drags, long presses, keys and life-cycle events into calls on one InputRouter, then
 * drains the main queue so that work the input queued there has run before the caller looks at the
 * screen. Touches aimed at a view go to the point centerOf gives. A held finger lives in held_:
 * press sets it, moveHeld updates it and lift clears it, and a drag is those three in a row. tap
 * and longPress work the router directly and leave held_ alone.
 */
#include "platform/host/TestDriver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {

TestDriver::TestDriver(std::shared_ptr<Screen> screen) : input_(screen ? std::move(screen) : Screen::main()) {}

ViewPtr TestDriver::find(const ViewQuery& query) const { return findView(*screen(), query); }

ViewPtr TestDriver::require(const ViewQuery& query) const {
    auto view = find(query);
    if (!view) throw std::runtime_error("no view matches " + query.description());
    return view;
}

// Clips the view to its window before taking the centre, so a view spanning x 60 to 140 in a
// window 100 wide is touched at x 80, not on the edge at 100. A view in no window gives a default
// Point.
Point TestDriver::centerOf(const View& view) {
    auto window = view.window();
    if (!window) return {};
    Rect r = view.convertRectToView(view.bounds(), nullptr).intersection(window->bounds());
    return window->convertPointToScreen(r.center());
}

bool TestDriver::landedOn(const View& view) const {
    auto touched = input_.currentTouch() ? input_.currentTouch()->view() : nullptr;
    // The view itself, one inside it, or the one that takes touches for it (a button around its label).
    return touched &&
           (touched.get() == &view || touched->isDescendantOfView(&view) || view.isDescendantOfView(touched.get()));
}

bool TestDriver::tap(Point point) {
    if (!input_.pointerDown(point)) return false;
    input_.pointerUp(point);
    drain();
    return true;
}

bool TestDriver::tap(const ViewPtr& view) {
    if (!view) throw std::runtime_error("tap: no view");
    Point point = centerOf(*view);
    if (!input_.pointerDown(point)) return false;
    // Has to be read while the finger is down, since landedOn asks the router for its current
    // touch.
    bool landed = landedOn(*view);
    input_.pointerUp(point);
    drain();
    return landed;
}

void TestDriver::drag(Point from, Point to, double seconds) {
    if (!press(from)) return;
    moveHeld(to, seconds);
    lift();
}

bool TestDriver::press(Point point) {
    if (held_ || !input_.pointerDown(point)) return false;
    held_ = point;
    return true;
}

bool TestDriver::moveHeld(Point to, double seconds) {
    if (!held_) return false;
    // The start is copied because held_ is overwritten at each step, and the steps are worked out
    // from where the finger began.
    const Point from = *held_;
    // 0.25 s gives 15 steps of 1/60 s. A duration of 0 still gives one step, so the finger reaches
    // its goal; the last step has f = 1.
    int steps = std::max(1, static_cast<int>(std::lround(seconds / kDragStep)));
    for (int i = 1; i <= steps; ++i) {
        advance(seconds / steps);
        double f = static_cast<double>(i) / steps;
        held_ = Point{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
        input_.pointerMoved(*held_);
    }
    return true;
}

bool TestDriver::lift() {
    if (!held_) return false;
    input_.pointerUp(*held_);
    held_.reset();
    drain();
    return true;
}

void TestDriver::drag(const ViewQuery& query, Point by, double seconds) {
    Point from = centerOf(*require(query));
    drag(from, {from.x + by.x, from.y + by.y}, seconds);
}

bool TestDriver::longPress(Point point, double seconds) {
    if (!input_.pointerDown(point)) return false;
    advance(seconds);
    input_.pointerUp(point);
    drain();
    return true;
}

bool TestDriver::longPress(const ViewQuery& query, double seconds) {
    return longPress(centerOf(*require(query)), seconds);
}

bool TestDriver::typeText(const std::string& text) {
    bool taken = input_.insertText(text);
    drain();
    return taken;
}

bool TestDriver::pressKey(Key key) {
    bool taken = input_.pressKey(key);
    drain();
    return taken;
}

void TestDriver::raise(HostEvent event) {
    input_.raise(event);
    drain();
}

void TestDriver::advance(double seconds) {
    if (dynamic_cast<ManualClock*>(Clock::current().get())) {
        RunLoop::main().advance(seconds);
        return;
    }
    // On the system clock the time passes for real while the loop runs.
    double end = Clock::monotonicNow() + seconds;
    // What is left is measured again after each pass, so the loop ends once the time is up,
    // however long a single pass took.
    for (double left = seconds; left > 0; left = end - Clock::monotonicNow()) RunLoop::main().runOnce(left);
}

size_t TestDriver::drain() { return RunLoop::main().drainMainQueue(); }

}  // namespace platform
