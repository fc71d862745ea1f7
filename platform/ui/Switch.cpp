#include "platform/ui/Switch.h"

#include <cmath>

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"

namespace platform {

Switch::Switch(const Rect& frame) : Control({frame.origin, kSize}) { setContentMode(ContentMode::Redraw); }

void Switch::setOn(bool on, bool) {
    if (on == on_) return;
    on_ = on;
    setNeedsDisplay();
}

void Switch::setOnTintColor(std::optional<Color> color) {
    onTint_ = color;
    setNeedsDisplay();
}

void Switch::setThumbTintColor(std::optional<Color> color) {
    thumbTint_ = color;
    setNeedsDisplay();
}

Rect Switch::thumbRect() const {
    double d = kSize.height - 4;
    return {on_ ? kSize.width - 2 - d : 2, 2, d, d};
}

bool Switch::beginTrackingWithTouch(const Touch& touch, const Event*) {
    dragged_ = false;
    downX_ = touch.locationInView(this).x;
    return true;
}

bool Switch::continueTrackingWithTouch(const Touch& touch, const Event*) {
    if (std::fabs(touch.locationInView(this).x - downX_) > 5) dragged_ = true;
    return true;
}

void Switch::endTrackingWithTouch(const Touch* touch, const Event* event) {
    if (!touch) return;
    bool value = dragged_ ? touch->locationInView(this).x > kSize.width / 2 : !on_;
    if (!dragged_ && !isTouchInside()) return;
    if (value == on_) return;
    setOn(value, true);
    sendActionsForControlEvents(kControlEventValueChanged, event);
}

void Switch::drawRect(Painter& painter, const Rect&) {
    Rect track({0, 0}, kSize);
    Path shape = Path::roundedRect(track, kSize.height / 2);
    painter.setAlpha(isEnabled() ? 1 : 0.5);
    painter.setFillColor(on_ ? onTintColor() : Color::fromRGB24(0xE9E9EA));
    painter.fillPath(shape);
    painter.setShadow({Color::blackColor().withAlphaComponent(0.2), {0, 2}, 3});
    painter.setFillColor(thumbTintColor());
    painter.fillEllipse(thumbRect());
    painter.clearShadow();
}

}  // namespace platform
