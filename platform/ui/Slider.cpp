/*
 * Maps a value in a range to a thumb position on a horizontal track, and maps touches back to
 * values. The value changes in setValue, which clamps and asks for a redraw; tracking calls reach
 * it through moveTo, which also decides whether to send value-changed. Drawing and touch handling
 * share trackRectForBounds, so the thumb is painted where a touch would put it. The geometry
 * methods are const and work from the bounds they are given plus the images and range.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"

namespace platform {

Slider::Slider(const Rect& frame) : Control(frame) { setContentMode(ContentMode::Redraw); }

void Slider::setValue(double value, bool) {
    // std::clamp needs its upper bound to be no less than its lower one, hence the inner max.
    double v = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    if (v == value_) return;
    value_ = v;
    setNeedsDisplay();
}

void Slider::setMinimumValue(double value) {
    minimum_ = value;
    if (maximum_ < minimum_) maximum_ = minimum_;
    // Clamps the value again into the new range: with range 0 to 1 and value 0, a minimum of 5
    // lifts both maximum and value to 5. The redraw below is still needed, because setValue
    // returns early when the value stays while its place on the track moves.
    setValue(value_);
    setNeedsDisplay();
}

void Slider::setMaximumValue(double value) {
    maximum_ = value;
    if (minimum_ > maximum_) minimum_ = maximum_;
    setValue(value_);
    setNeedsDisplay();
}

void Slider::setMinimumValueImage(Image::Ptr image) {
    minimumImage_ = std::move(image);
    setNeedsDisplay();
}

void Slider::setMaximumValueImage(Image::Ptr image) {
    maximumImage_ = std::move(image);
    setNeedsDisplay();
}

void Slider::setMinimumTrackTintColor(std::optional<Color> color) {
    minimumTint_ = color;
    setNeedsDisplay();
}

void Slider::setMaximumTrackTintColor(std::optional<Color> color) {
    maximumTint_ = color;
    setNeedsDisplay();
}

void Slider::setThumbTintColor(std::optional<Color> color) {
    thumbTint_ = color;
    setNeedsDisplay();
}

Rect Slider::minimumValueImageRectForBounds(const Rect& b) const {
    if (!minimumImage_) return {b.minX(), b.midY(), 0, 0};
    return {b.minX(), b.midY() - kImageSide / 2, kImageSide, kImageSide};
}

Rect Slider::maximumValueImageRectForBounds(const Rect& b) const {
    if (!maximumImage_) return {b.maxX(), b.midY(), 0, 0};
    return {b.maxX() - kImageSide, b.midY() - kImageSide / 2, kImageSide, kImageSide};
}

Rect Slider::trackRectForBounds(const Rect& b) const {
    double left = b.minX() + (minimumImage_ ? kImageSide + kImageGap : 0);
    double right = b.maxX() - (maximumImage_ ? kImageSide + kImageGap : 0);
    return {left, b.midY() - kTrackHeight / 2, std::max(0.0, right - left), kTrackHeight};
}

Rect Slider::thumbRectForBounds(const Rect&, const Rect& track, double value) const {
    double span = maximum_ - minimum_;
    double f = span > 0 ? (value - minimum_) / span : 0;
    // The thumb stays wholly on the track, so it travels the width less its diameter: a 136-point
    // track leaves 108, and value 0.5 of 0 to 1 starts the thumb 54 points in.
    double travel = std::max(0.0, track.width() - kThumbDiameter);
    double x = track.minX() + travel * f;
    return {x, track.midY() - kThumbDiameter / 2, kThumbDiameter, kThumbDiameter};
}

void Slider::moveTo(const Touch& touch, const Event* event) {
    Rect track = trackRectForBounds(bounds());
    double travel = track.width() - kThumbDiameter;
    // Half a thumb is taken off so that the thumb's centre lands under the finger, the inverse of
    // thumbRectForBounds.
    double x = touch.locationInView(this).x - track.minX() - kThumbDiameter / 2;
    double f = travel > 0 ? std::clamp(x / travel, 0.0, 1.0) : 0;
    double before = value_;
    setValue(minimum_ + f * (maximum_ - minimum_));
    // Compared after setValue, so a drag past either end, clamped to the same value, sends
    // nothing.
    if (value_ == before) return;
    changedWhileTracking_ = true;
    if (continuous_) sendActionsForControlEvents(kControlEventValueChanged, event);
}

bool Slider::beginTrackingWithTouch(const Touch& touch, const Event* event) {
    changedWhileTracking_ = false;
    moveTo(touch, event);
    return true;
}

bool Slider::continueTrackingWithTouch(const Touch& touch, const Event* event) {
    moveTo(touch, event);
    return true;
}

void Slider::endTrackingWithTouch(const Touch*, const Event* event) {
    // The flag records a change at some point in this touch, so a drag that returns to its start
    // still sends.
    if (!continuous_ && changedWhileTracking_) sendActionsForControlEvents(kControlEventValueChanged, event);
}

void Slider::drawRect(Painter& painter, const Rect&) {
    Rect b = bounds();
    painter.setAlpha(isEnabled() ? 1 : 0.5);
    if (minimumImage_) painter.drawImage(*minimumImage_, minimumValueImageRectForBounds(b));
    if (maximumImage_) painter.drawImage(*maximumImage_, maximumValueImageRectForBounds(b));
    Rect track = trackRectForBounds(b);
    Rect thumb = thumbRectForBounds(b, track, value_);
    painter.setFillColor(maximumTrackTintColor());
    painter.fillPath(Path::roundedRect(track, kTrackHeight / 2));
    // Painted over the full track and ending at the thumb's centre, so the thumb covers the seam.
    Rect filled{track.minX(), track.minY(), thumb.midX() - track.minX(), track.height()};
    painter.setFillColor(minimumTrackTintColor());
    painter.fillPath(Path::roundedRect(filled, kTrackHeight / 2));
    painter.setShadow({Color::blackColor().withAlphaComponent(0.25), {0, 2}, 4});
    painter.setFillColor(thumbTintColor());
    painter.fillEllipse(thumb);
    painter.clearShadow();
}

}  // namespace platform
