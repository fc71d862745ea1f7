/*
 * Keeps at most one touch and sends its changes as events to the window where it began, wherever
 * the pointer goes later. pointerDown makes the touch, send() carries the later phases, and
 * pointerUp notes the place and time that the next press is compared with. Text and keys look up
 * the key window's first responder afresh on each call.
 */
#include "platform/host/InputRouter.h"

#include <cmath>

#include "platform/foundation/Clock.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {

InputRouter::InputRouter(std::shared_ptr<Screen> screen) : screen_(std::move(screen)) {}

bool InputRouter::pointerDown(Point point) {
    // A press without a release ends the open touch first, so two never overlap. That release is
    // recorded at this same point and moment, so the new press normally counts as the next tap.
    if (touch_) pointerUp(point);
    auto window = screen_->windowForTouchAt(point);
    if (!window) return false;
    double now = Clock::monotonicNow();
    // After a release at (100, 100), a press 0.3 s later at (110, 110) is about 14.1 points away
    // and raises the count; one at (120, 110) is about 22.4 away and starts again at 1.
    bool again = now - lastUpTime_ <= kMultiTapInterval &&
                 std::hypot(point.x - lastUpPoint_.x, point.y - lastUpPoint_.y) <= kMultiTapDistance;
    tapCount_ = again ? tapCount_ + 1 : 1;
    touch_ = Touch::make(window, window->convertPointFromScreen(point), now, tapCount_);
    window->sendEvent(*Event::make({touch_}, now));
    return true;
}

void InputRouter::send(TouchPhase phase, Point point) {
    auto touch = touch_;
    auto window = touch->window();
    // Cleared before the event goes out, so a handler that calls back into the router finds no
    // touch in progress; the local copy keeps the touch alive. It is cleared even when the window
    // is gone.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touch_ = nullptr;
    if (!window) return;
    double now = Clock::monotonicNow();
    touch->update(phase, window->convertPointFromScreen(point), now);
    window->sendEvent(*Event::make({touch}, now));
}

void InputRouter::pointerMoved(Point point) {
    if (touch_) send(TouchPhase::Moved, point);
}

void InputRouter::pointerUp(Point point) {
    if (!touch_) return;
    send(TouchPhase::Ended, point);
    lastUpPoint_ = point;
    lastUpTime_ = Clock::monotonicNow();
}

void InputRouter::cancelPointer() {
    if (!touch_) return;
    auto window = touch_->window();
    // A cancel brings no point of its own, so the touch's last place is turned into screen points,
    // which send() converts back.
    send(TouchPhase::Cancelled, window ? window->convertPointToScreen(touch_->locationInView(nullptr)) : Point());
    // The next press then counts as 0 + 1 = 1, however soon it follows an earlier release.
    tapCount_ = 0;
}

bool InputRouter::wheel(Point point, Point delta) {
    auto window = screen_->windowForTouchAt(point);
    if (!window) return false;
    for (auto view = window->hitTest(window->convertPointFromScreen(point), nullptr); view; view = view->superview()) {
        if (auto* target = dynamic_cast<WheelInput*>(view.get())) {
            target->scrollWheel(delta);
            return true;
        }
    }
    return false;
}

void InputRouter::raise(HostEvent event) {
    if (event == HostEvent::FocusLost) cancelPointer();
    applyToLifecycle(event);
}

std::shared_ptr<Responder> InputRouter::firstResponder() const {
    auto window = screen_->keyWindow();
    return window ? window->firstResponder() : nullptr;
}

std::shared_ptr<KeyInput> InputRouter::keyInput() const {
    auto responder = firstResponder();
    auto* input = dynamic_cast<KeyInput*>(responder.get());
    // This pointer shares ownership with the responder while pointing at its KeyInput part, so the
    // responder stays alive through the call even if handling the text drops it elsewhere.
    return input ? std::shared_ptr<KeyInput>(responder, input) : nullptr;
}

bool InputRouter::insertText(const std::string& text) {
    auto input = keyInput();
    if (!input) return false;
    input->insertText(text);
    return true;
}

bool InputRouter::setMarkedText(const std::string& text, Range selectedRange) {
    auto input = keyInput();
    if (!input) return false;
    input->setMarkedText(text, selectedRange);
    return true;
}

bool InputRouter::unmarkText() {
    auto input = keyInput();
    if (!input) return false;
    input->unmarkText();
    return true;
}

bool InputRouter::pressKey(Key key) {
    auto input = keyInput();
    if (!input) return false;
    switch (key) {
        case Key::Return: input->insertText("\n"); return true;
        case Key::Backspace: input->deleteBackward(); return true;
        default: return input->pressKey(key);
    }
}

}  // namespace platform
