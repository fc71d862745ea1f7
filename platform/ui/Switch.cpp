/*
 * Keeps an on/off value and shows it through the background colour and a thumb subview. Every
 * change of value or tint goes through applyLook, which derives the whole look from the current
 * state, so it can run directly or inside an animation. Tracking tells a tap from a drag and
 * settles the value at the lift.
 */
#include "platform/ui/Switch.h"

#include <cmath>


namespace platform {

Switch::Switch(const Rect& frame) : Control({frame.origin, kSize}), thumb_(std::make_shared<View>()) {
    layer().setCornerRadius(kSize.height / 2);
    thumb_->setUserInteractionEnabled(false);
    thumb_->layer().setCornerRadius((kSize.height - 4) / 2);
    thumb_->layer().setShadowColor(Color::blackColor());
    thumb_->layer().setShadowOpacity(0.2);
    thumb_->layer().setShadowOffset({0, 2});
    thumb_->layer().setShadowRadius(3);
    addSubview(thumb_);
    applyLook();
}

void Switch::applyLook() {
    setBackgroundColor(on_ ? onTintColor() : Color::fromRGB24(0xE9E9EA));
    thumb_->setBackgroundColor(thumbTintColor());
    thumb_->setFrame(thumbRect());
}

void Switch::setOn(bool on, bool animated) {
    if (on == on_) return;
    on_ = on;
    if (animated) animateWithDuration(kAnimationDuration, [this] { applyLook(); });
    else applyLook();
}

void Switch::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    setAlpha(enabled ? 1 : 0.5);
}

void Switch::setOnTintColor(std::optional<Color> color) {
    onTint_ = color;
    applyLook();
}

void Switch::setThumbTintColor(std::optional<Color> color) {
    thumbTint_ = color;
    applyLook();
}

Rect Switch::thumbRect() const {
    double d = kSize.height - 4;
    // The thumb is 27 across with a 2-point margin: x is 2 when off and 51 - 2 - 27 = 22 when on.
    return {on_ ? kSize.width - 2 - d : 2, 2, d, d};
}

bool Switch::beginTrackingWithTouch(const Touch& touch, const Event*) {
    dragged_ = false;
    downX_ = touch.locationInView(this).x;
    return true;
}

bool Switch::continueTrackingWithTouch(const Touch& touch, const Event*) {
    // Once past 5 points the touch stays a drag, even if the finger comes back.
    if (std::fabs(touch.locationInView(this).x - downX_) > 5) dragged_ = true;
    return true;
}

void Switch::endTrackingWithTouch(const Touch* touch, const Event* event) {
    if (!touch) return;
    bool value = dragged_ ? touch->locationInView(this).x > kSize.width / 2 : !on_;
    // A tap must end inside the control; a drag counts wherever it ends.
    if (!dragged_ && !isTouchInside()) return;
    if (value == on_) return;
    setOn(value, true);
    sendActionsForControlEvents(kControlEventValueChanged, event);
}

}  // namespace platform
