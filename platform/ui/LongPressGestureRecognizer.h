#pragma once
// LongPressGestureRecognizer: a finger held still (the platform's UILongPressGestureRecognizer). It begins
// once the finger has been down for minimumPressDuration without moving more than allowableMovement, then
// reports every movement (Changed) until the finger lifts (Ended). Lifting or moving too far before that
// fails it.
#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace platform {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "UILongPressGestureRecognizer"; }

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }
    int64_t numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int64_t touches) { touchesRequired_ = touches < 1 ? 1 : touches; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    int64_t touchesRequired_ = 1;
    Point start_;
};

}  // namespace platform
