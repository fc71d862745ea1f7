#pragma once
// PinchGestureRecognizer: two fingers moving apart or together (the platform's UIPinchGestureRecognizer).
// It begins once the distance between them has changed by kHysteresis points; the scale is the distance now
// over the distance when they came down (times the scale set by setScale), the velocity the scale's change
// per second over the last step. It ends when fewer than two fingers remain; lifting before it began fails it.
#include "platform/ui/GestureRecognizer.h"

namespace platform {

class PinchGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kHysteresis = 5;

    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "UIPinchGestureRecognizer"; }

    double scale() const { return scale_; }
    // Counts on from this scale (the app sets it back to 1 after applying each step).
    void setScale(double scale);
    double velocity() const { return velocity_; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    double spread() const;

    double startDistance_ = 0;
    // The distance that scale 1 stands for.
    double baseDistance_ = 0;
    double scale_ = 1;
    double velocity_ = 0;
    double lastTime_ = 0;
};

}  // namespace platform
