/*
 * Ties a slider's value to the shared audio session's output volume and lays it out beside a route
 * button; user and code changes write through, while refreshes only read.
 */
#include "platform/services/VolumeView.h"

#include "platform/services/AudioSession.h"

namespace platform {

VolumeSlider::VolumeSlider(const Rect& frame) : Slider(frame) { refresh(); }

// Passes on the value the slider holds afterwards, not the argument, so the session and the slider
// agree.
void VolumeSlider::setValue(double value, bool animated) {
    Slider::setValue(value, animated);
    AudioSession::sharedInstance().setOutputVolume(static_cast<float>(this->value()));
}

// Calls the base setter by name, because the override would write the volume back to the session.
void VolumeSlider::refresh() { Slider::setValue(AudioSession::sharedInstance().outputVolume()); }

VolumeView::VolumeView(const Rect& frame)
    : View(frame), slider_(std::make_shared<VolumeSlider>()), routeButton_(Button::buttonWithType(ButtonType::System)) {
    routeButton_->setTitle("Output", kControlStateNormal);
    routeButton_->setAccessibilityIdentifier("volume.route");
    slider_->setAccessibilityIdentifier("volume.slider");
    addSubview(slider_);
    addSubview(routeButton_);
}

void VolumeView::setShowsRouteButton(bool shows) {
    showsRouteButton_ = shows;
    routeButton_->setHidden(!shows);
    setNeedsLayout();
}

void VolumeView::setShowsVolumeSlider(bool shows) {
    showsVolumeSlider_ = shows;
    slider_->setHidden(!shows);
}

void VolumeView::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    // A hidden button gives up its width: at 200 wide the slider gets 156 with the button, 200
    // without.
    double buttonWidth = showsRouteButton_ ? kRouteButtonWidth : 0;
    slider_->setFrame(Rect(0, 0, std::max(0.0, b.width() - buttonWidth), b.height()));
    routeButton_->setFrame(Rect(b.width() - buttonWidth, 0, buttonWidth, b.height()));
}

void VolumeView::didMoveToWindow() {
    View::didMoveToWindow();
    if (window()) slider_->refresh();
}

}  // namespace platform
