#pragma once
// WVStarRateSignButton: the rating screen's close and back buttons, whose icon sits at a fixed spot
// (imageFrame) of a larger touch area whatever content rectangle the button is given.
#include <string>

#include "app/shell/WVWorkoutLibCore/WVSignButton.h"

class WVStarRateSignButton : public WVSignButton {
public:
    using WVSignButton::WVSignButton;
    std::string className() const override { return "WVStarRateSignButton"; }
};
