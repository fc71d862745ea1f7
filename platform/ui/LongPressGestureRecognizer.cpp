#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace platform {

using S = GestureRecognizerState;

void LongPressGestureRecognizer::touchesBegan(const TouchSet&, const Event&) {
    if (state() != S::Possible) return;
    if (int64_t(trackedTouches().size()) > touchesRequired_) {
        setState(S::Failed);
        return;
    }
    start_ = locationInView(nullptr);
    stopTimer();
    if (int64_t(trackedTouches().size()) < touchesRequired_) return;
    startTimer(minimumPressDuration_, [](GestureRecognizer& self) {
        if (self.state() == S::Possible) self.setState(S::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    if (state() == S::Possible) {
        Point p = locationInView(nullptr);
        if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_) setState(S::Failed);
    } else {
        setState(S::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    stopTimer();
    setState(state() == S::Possible ? S::Failed : S::Ended);
}

}  // namespace platform
