/*
 * Draws a round shutter button from a painted ring and a separate disc layer, so the disc can be
 * animated alone. The disc does not exist until layout finds the button large enough, so the state
 * methods first check for it. Each state change both adds an animation and sets the layer's final
 * values.
 */
#include "app/photos/QNShutterButton.h"

#include "platform/graphics/Painter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/MediaTimingFunction.h"

namespace {
constexpr double kDiscInset = 8;
}

QNShutterButton::QNShutterButton(uint64_t mode) : shutterButtonMode_(mode) {
    setBackgroundColor(platform::Color::clearColor());
    setTintColor(platform::Color::clearColor());
}

platform::Color QNShutterButton::discColour() const {
    return shutterButtonMode_ == 1 ? platform::Color::redColor() : platform::Color::whiteColor();
}

void QNShutterButton::setShutterButtonMode(uint64_t mode) {
    shutterButtonMode_ = mode;
    // Before the first suitable layout there is no disc to colour; it takes the current mode's
    // colour when it is made.
    if (circleLayer_) circleLayer_->setBackgroundColor(discColour());
}

void QNShutterButton::layoutSubviews() {
    platform::Button::layoutSubviews();
    // The disc is made once the button has its size, outside drawing.
    if (circleLayer_ || bounds().size.width <= 2 * kDiscInset) return;
    circleLayer_ = platform::Layer::make();
    // A 68-point button gets a disc 52 wide with a radius of 26. A button 16 wide or less would
    // leave no room and is turned away above.
    const platform::Rect disc = bounds().insetBy(kDiscInset, kDiscInset);
    circleLayer_->setFrame(disc);
    circleLayer_->setBackgroundColor(discColour());
    circleLayer_->setCornerRadius(disc.size.width / 2);
    layer().addSublayer(circleLayer_);
}

void QNShutterButton::drawRect(platform::Painter& painter, const platform::Rect& rect) {
    painter.setStrokeColor(platform::Color::whiteColor());
    painter.setLineWidth(6);
    // A stroke lies half on each side of its path, so an inset of 3 keeps the 6-point ring inside
    // the rectangle. It ends 2 points short of the disc.
    painter.strokePath(platform::Path::oval(rect.insetBy(3, 3)));
}

void QNShutterButton::setHighlighted(bool highlighted) {
    platform::Button::setHighlighted(highlighted);
    if (!circleLayer_) return;
    const double opacity = highlighted ? 0 : 1;
    auto fade = platform::BasicAnimation::animationWithKeyPath("opacity");
    fade->toValue = opacity;
    fade->duration = 0.2;
    fade->timingFunction = platform::MediaTimingFunction::named(platform::MediaTimingFunction::Name::EaseOut);
    circleLayer_->addAnimation(fade, "opacity");
    // The animation covers just the transition; the layer's own value must match its end for the
    // change to last.
    circleLayer_->setOpacity(opacity);
}

void QNShutterButton::setSelected(bool selected) {
    platform::Button::setSelected(selected);
    if (shutterButtonMode_ != 1 || !circleLayer_) return;
    // Bounds do not shrink with the transform as the frame does, so repeated toggles always start
    // from the same width.
    const double width = circleLayer_->bounds().size.width;
    const double scale = selected ? 0.6 : 1.0;
    // For a width of 52 the radius is 13 when selected and 26 when not. The 0.6 scale also shrinks
    // the corner, so the selected shape appears 31.2 wide with a radius of 7.8.
    const double radius = (selected ? 0.25 : 0.5) * width;
    auto shrink = platform::BasicAnimation::animationWithKeyPath("transform.scale");
    shrink->toValue = scale;
    auto round = platform::BasicAnimation::animationWithKeyPath("cornerRadius");
    round->toValue = radius;
    auto group = platform::AnimationGroup::animation();
    group->animations = {shrink, round};
    group->duration = 0.35;
    circleLayer_->addAnimation(group, "shutter");
    circleLayer_->setTransform(platform::Transform3D::makeScale(scale, scale, 1));
    circleLayer_->setCornerRadius(radius);
}
