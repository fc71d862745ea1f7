#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/TapGestureRecognizer.h"

namespace platform {

Control::Control(const Rect& frame) : View(frame) { setOpaque(false); }

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    stateChanged();
}

void Control::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    stateChanged();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    stateChanged();
}

uint32_t Control::state() const {
    uint32_t s = kControlStateNormal;
    if (highlighted_) s |= kControlStateHighlighted;
    if (!enabled_) s |= kControlStateDisabled;
    if (selected_) s |= kControlStateSelected;
    return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    horizontalAlignment_ = alignment;
    setNeedsLayout();
}

ContentHorizontalAlignment Control::effectiveContentHorizontalAlignment() const {
    using A = ContentHorizontalAlignment;
    if (horizontalAlignment_ == A::Leading) return isRightToLeft() ? A::Right : A::Left;
    if (horizontalAlignment_ == A::Trailing) return isRightToLeft() ? A::Left : A::Right;
    return horizontalAlignment_;
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
    verticalAlignment_ = alignment;
    setNeedsLayout();
}

// ---- Targets ----

void Control::addTarget(Action action, uint64_t events) { entries_.push_back({nullptr, {}, false, events, std::move(action)}); }

void Control::addEntry(const void* key, std::weak_ptr<void> weak, uint64_t events, Action action) {
    entries_.push_back({key, std::move(weak), true, events, std::move(action)});
}

void Control::removeTarget(const void* target, uint64_t events) {
    for (auto& e : entries_)
        if (!target || e.key == target) e.events &= ~events;
    std::erase_if(entries_, [](const Entry& e) { return e.events == 0; });
}

uint64_t Control::allControlEvents() const {
    uint64_t all = 0;
    for (const auto& e : entries_)
        if (!e.weakTarget || !e.weak.expired()) all |= e.events;
    return all;
}

size_t Control::numberOfActions(uint64_t events) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return (e.events & events) && (!e.weakTarget || !e.weak.expired());
    }));
}

void Control::sendActionsForControlEvents(uint64_t events, const Event* event) {
    if (!touch_.lock()) ++session_;
    auto keep = weak_from_this().lock();  // an action may drop the last other owner
    auto entries = entries_;
    for (const auto& e : entries)
        if ((e.events & events) && (!e.weakTarget || !e.weak.expired())) sendAction(e.action, event);
}

void Control::sendAction(const Action& action, const Event* event) { action(*this, event); }

// ---- Tracking ----

bool Control::beginTrackingWithTouch(const Touch&, const Event*) { return true; }
bool Control::continueTrackingWithTouch(const Touch&, const Event*) { return true; }
void Control::endTrackingWithTouch(const Touch*, const Event*) {}
void Control::cancelTrackingWithEvent(const Event*) {}

bool Control::inside(const Touch& touch) const {
    Point p = touch.locationInView(this);
    return bounds().insetBy(-kTrackingMargin, -kTrackingMargin).contains(p);
}

void Control::touchesBegan(const TouchSet& touches, const Event* event) {
    if (touch_.lock() || touches.empty()) return;
    const auto& touch = touches.front();
    touch_ = touch;
    ++session_;
    touchInside_ = true;
    tracking_ = beginTrackingWithTouch(*touch, event);
    setHighlighted(true);
    uint64_t events = kControlEventTouchDown;
    if (touch->tapCount() > 1) events |= kControlEventTouchDownRepeat;
    sendActionsForControlEvents(events, event);
}

void Control::touchesMoved(const TouchSet& touches, const Event* event) {
    auto touch = touch_.lock();
    if (!touch || std::find(touches.begin(), touches.end(), touch) == touches.end()) return;
    bool was = touchInside_;
    touchInside_ = inside(*touch);
    if (tracking_) tracking_ = continueTrackingWithTouch(*touch, event);
    setHighlighted(touchInside_);
    uint64_t events = touchInside_ ? kControlEventTouchDragInside : kControlEventTouchDragOutside;
    if (was != touchInside_) events |= touchInside_ ? kControlEventTouchDragEnter : kControlEventTouchDragExit;
    sendActionsForControlEvents(events, event);
}

void Control::touchesEnded(const TouchSet& touches, const Event* event) {
    auto touch = touch_.lock();
    if (!touch || std::find(touches.begin(), touches.end(), touch) == touches.end()) return;
    touchInside_ = inside(*touch);
    if (tracking_) endTrackingWithTouch(touch.get(), event);
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(touchInside_ ? kControlEventTouchUpInside : kControlEventTouchUpOutside, event);
    touch_.reset();
    touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet& touches, const Event* event) {
    auto touch = touch_.lock();
    if (!touch || std::find(touches.begin(), touches.end(), touch) == touches.end()) return;
    if (tracking_) cancelTrackingWithEvent(event);
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(kControlEventTouchCancel, event);
    touch_.reset();
    touchInside_ = false;
}

ViewPtr Control::hitTest(Point point, const Event* event) { return enabled_ ? View::hitTest(point, event) : nullptr; }

bool Control::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    // A single tap on the control is the control's own.
    auto* tap = dynamic_cast<TapGestureRecognizer*>(&recognizer);
    if (tap && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1 &&
        recognizer.view().get() != this)
        return false;
    return View::gestureRecognizerShouldBegin(recognizer);
}

}  // namespace platform
