#pragma once
// Touch and Event: one finger on the screen and the event that carries the touches of one moment (the
// platform's UITouch and UIEvent). The host (or a test) makes them and hands events to a window's sendEvent;
// the window finds each new touch's view by hit testing and keeps sending the touch there until it ends.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/WeakRef.h"
#include "platform/graphics/Geometry.h"

namespace platform {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch : public Object {
public:
    // A new touch in its Began phase at a point of the window (window coordinates).
    static std::shared_ptr<Touch> make(const std::shared_ptr<Window>& window, Point location, double timestamp,
                                       int64_t tapCount = 1);
    std::string className() const override { return "UITouch"; }

    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    int64_t tapCount() const { return tapCount_; }
    std::shared_ptr<Window> window() const { return window_.lock(); }
    // The view the touch began in (found by hit testing when the window received it).
    std::shared_ptr<View> view() const { return view_.lock(); }

    // The location in a view's coordinates; null means the window's.
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;

    // The host moves the touch on: a new phase, place (window coordinates) and time.
    void update(TouchPhase phase, Point location, double timestamp);
    void setView(const std::shared_ptr<View>& view) { view_ = view; }

private:
    TouchPhase phase_ = TouchPhase::Began;
    double timestamp_ = 0;
    int64_t tapCount_ = 1;
    WeakRef<Window> window_;
    WeakRef<View> view_;
    Point location_;
    Point previous_;
};

using TouchPtr = std::shared_ptr<Touch>;
using TouchSet = std::vector<TouchPtr>;

class Event : public Object {
public:
    enum class Type { Touches, Motion, RemoteControl, Presses };

    static std::shared_ptr<Event> make(TouchSet touches, double timestamp);
    std::string className() const override { return "UIEvent"; }

    Type type() const { return Type::Touches; }
    double timestamp() const { return timestamp_; }
    const TouchSet& allTouches() const { return touches_; }
    // The touches whose view is this view.
    TouchSet touchesForView(const View* view) const;
    TouchSet touchesForWindow(const Window* window) const;

private:
    TouchSet touches_;
    double timestamp_ = 0;
};

}  // namespace platform
