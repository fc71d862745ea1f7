#pragma once
// InputRouter: turns pointer, wheel, keyboard and text input on a screen into what the application sees.
// The desktop window and the test driver both feed it, so a test taps exactly as a mouse does.
//
// The pointer is one finger: pressing begins a touch in the frontmost window that takes it (at the point in
// the window's coordinates), moving moves it, releasing ends it, and cancelPointer() cancels it (focus
// loss). Each change is one event through the window's sendEvent, so the hit-tested view and the gesture
// recognisers on the way get the touch as on the device. A press soon after a release near it counts as the
// next tap (tapCount 2, 3 …). Times are read from the installed clock.
//
// Text, marked text and keys go to the key window's first responder when it takes key input (KeyInput.h);
// the wheel goes to the view under the pointer that takes wheel input, or the nearest superview that does.
#include <memory>
#include <string>

#include "platform/foundation/Range.h"
#include "platform/graphics/Geometry.h"
#include "platform/host/HostEvent.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Touch.h"

namespace platform {

class Screen;
class Responder;

class InputRouter {
public:
    // Taps closer than this in time (seconds) and space (points) count up the tap count.
    static constexpr double kMultiTapInterval = 0.35;
    static constexpr double kMultiTapDistance = 20;

    explicit InputRouter(std::shared_ptr<Screen> screen);

    const std::shared_ptr<Screen>& screen() const { return screen_; }

    // ---- The pointer (screen points) ----
    // False when no window takes a touch there.
    bool pointerDown(Point point);
    void pointerMoved(Point point);
    void pointerUp(Point point);
    void cancelPointer();
    bool isPointerDown() const { return touch_ != nullptr; }
    // The touch in progress, if any.
    const TouchPtr& currentTouch() const { return touch_; }

    // ---- The wheel ----
    // False when no view under the point takes wheel input.
    bool wheel(Point point, Point delta);

    // ---- Keys and text, to the first responder (false when none takes key input) ----
    bool insertText(const std::string& text);
    bool setMarkedText(const std::string& text, Range selectedRange);
    bool unmarkText();
    // Return inserts "\n", backspace deletes backward, the others go to KeyInput::pressKey.
    bool pressKey(Key key);
    // ---- Window events ----
    // The event's life-cycle change; focus loss cancels the touch in progress first.
    void raise(HostEvent event);

    // The key window's first responder, if any.
    std::shared_ptr<Responder> firstResponder() const;

private:
    std::shared_ptr<KeyInput> keyInput() const;
    void send(TouchPhase phase, Point point);

    std::shared_ptr<Screen> screen_;
    TouchPtr touch_;
    Point lastUpPoint_;
    double lastUpTime_ = -1e9;
    int64_t tapCount_ = 0;
};

}  // namespace platform
