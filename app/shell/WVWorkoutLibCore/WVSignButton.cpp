/*
 * Keeps the two frames and answers them from the button's layout hooks, ignoring the content
 * rectangle passed in; each setter asks for a new layout so that a changed frame takes effect.
 */
#include "app/shell/WVWorkoutLibCore/WVSignButton.h"

WVSignButton::WVSignButton(const platform::Rect& frame, platform::ButtonType type) : platform::Button(frame, type) {}

void WVSignButton::setImageFrame(const platform::Rect& frame) {
    imageFrame_ = frame;
    setNeedsLayout();
}

void WVSignButton::setTitleFrame(const platform::Rect& frame) {
    titleFrame_ = frame;
    setNeedsLayout();
}

platform::Rect WVSignButton::imageRectForContentRect(const platform::Rect&) const { return imageFrame_; }

platform::Rect WVSignButton::titleRectForContentRect(const platform::Rect&) const { return titleFrame_; }
