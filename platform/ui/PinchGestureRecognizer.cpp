/*
 * Turns the distance between the first two tracked touches into a scale and a velocity. The second
 * finger's arrival fixes the base distance, each move divides by it, and setScale shifts it. The
 * hysteresis is measured from a separate start distance, which setScale leaves alone.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <cmath>

namespace platform {

using S = GestureRecognizerState;

double PinchGestureRecognizer::spread() const {
    const auto& t = trackedTouches();
    if (t.size() < 2) return 0;
    Point a = t[0]->locationInView(nullptr), b = t[1]->locationInView(nullptr);
    return std::hypot(a.x - b.x, a.y - b.y);
}

void PinchGestureRecognizer::setScale(double scale) {
    scale_ = scale;
    double d = spread();
    // At a distance of 100, setScale(2) makes the base 50, so moving to 150 gives a scale of 3.
    if (d > 0 && scale > 0) baseDistance_ = d / scale;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet&, const Event& event) {
    if (trackedTouches().size() > 2) return;
    lastTime_ = event.timestamp();
    if (trackedTouches().size() == 2) startDistance_ = baseDistance_ = spread();
}

void PinchGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
    double d = spread();
    if (d <= 0 || baseDistance_ <= 0) return;
    if (state() == S::Possible && std::fabs(d - startDistance_) < kHysteresis) return;
    double scale = d / baseDistance_;
    double dt = event.timestamp() - lastTime_;
    velocity_ = dt > 0 ? (scale - scale_) / dt : 0;
    scale_ = scale;
    lastTime_ = event.timestamp();
    setState(state() == S::Possible ? S::Began : S::Changed);
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
    // The lifting touches are still counted as tracked, so they are subtracted.
    if (trackedTouches().size() - touches.size() >= 2) return;
    setState(state() == S::Possible ? S::Failed : S::Ended);
}

void PinchGestureRecognizer::reset() {
    startDistance_ = baseDistance_ = velocity_ = lastTime_ = 0;
    scale_ = 1;
}

}  // namespace platform
