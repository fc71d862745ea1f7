#pragma once
// TestDriver: works the screen as a person would, for tests and tours: finds views, taps, drags and presses
// them, types, presses keys, raises the window's life-cycle events and lets time pass.
//
// Touches go through the same InputRouter as the desktop mouse, so they reach views and their gesture
// recognisers through the windows' sendEvent. Points are screen points. Time is the run loop's: on the manual
// clock advance() moves it (RunLoop::advance), which keeps every run the same; on the system clock it runs
// the loop while the time passes. A tap takes no time
// (press and release at one instant); a drag and a long press advance the clock while the finger is down,
// a drag in steps of 1/60 s. Each action runs the main queue afterwards.
//
// Operations given a query throw std::runtime_error naming it when no view matches.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/Geometry.h"
#include "platform/host/HostEvent.h"
#include "platform/host/InputRouter.h"
#include "platform/host/ViewQuery.h"

namespace platform {

class Screen;

class TestDriver {
public:
    static constexpr double kDragStep = 1.0 / 60;
    static constexpr double kDefaultDragSeconds = 0.25;
    static constexpr double kDefaultLongPressSeconds = 1.0;

    // Drives a screen (the main screen when none is given).
    explicit TestDriver(std::shared_ptr<Screen> screen = nullptr);

    const std::shared_ptr<Screen>& screen() const { return input_.screen(); }
    InputRouter& input() { return input_; }

    // ---- Finding ----
    ViewPtr find(const ViewQuery& query) const;
    // Throws when nothing matches.
    ViewPtr require(const ViewQuery& query) const;
    ViewPtr byId(std::string_view id) const { return find(ViewQuery::identifier(std::string(id))); }
    ViewPtr byTag(int64_t tag) const { return find(ViewQuery::withTag(tag)); }
    ViewPtr byClass(std::string_view name) const { return find(ViewQuery::className(std::string(name))); }
    ViewPtr byText(std::string_view text) const { return find(ViewQuery::withText(std::string(text))); }
    // The centre of the part of the view inside its window, in screen points.
    static Point centerOf(const View& view);

    // ---- Touches ----
    // Taps the point; false when no window takes a touch there.
    bool tap(Point point);
    // Taps the view's centre; true when the touch landed on the view, a subview of it, or a superview that
    // takes the touches for it (a button around its label); false when another view covers it.
    bool tap(const ViewPtr& view);
    bool tap(const ViewQuery& query) { return tap(require(query)); }
    void drag(Point from, Point to, double seconds = kDefaultDragSeconds);
    void drag(const ViewQuery& query, Point by, double seconds = kDefaultDragSeconds);
    bool longPress(Point point, double seconds = kDefaultLongPressSeconds);
    bool longPress(const ViewQuery& query, double seconds = kDefaultLongPressSeconds);
    // A finger held down between steps, so that the screen can be looked at in the middle of a drag: press
    // puts it down (false when no window takes a touch there), moveHeld takes it to a point in steps of
    // kDragStep, lift raises it where it is; the last two are false with no finger held.
    bool press(Point point);
    bool moveHeld(Point to, double seconds = kDefaultDragSeconds);
    bool lift();
    bool isHolding() const { return held_.has_value(); }

    // ---- Keys ----
    // Each false when the first responder takes no key input.
    bool typeText(const std::string& text);
    bool pressKey(Key key);

    // ---- Life cycle and time ----
    // The event's life-cycle change; focus loss also cancels a touch in progress.
    void raise(HostEvent event);
    void advance(double seconds);
    size_t drain();

private:
    bool landedOn(const View& view) const;

    InputRouter input_;
    std::optional<Point> held_;
};

}  // namespace platform
