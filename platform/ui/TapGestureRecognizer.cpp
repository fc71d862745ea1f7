/*
 * Counts taps through the touch callbacks: a touch down checks finger count and place, a move
 * checks drift, and the last lift adds to taps_. While taps are still missing, that lift starts a
 * timer that fails the gesture unless the next touch down stops it first.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace platform {
namespace {

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    stopTimer();
    fingersDown_ += touches.size();
    if (int64_t(fingersDown_) > touchesRequired_) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    tapStart_ = locationInView(nullptr);
    // Later taps are measured from the first one, not from the one before, so small steps add up:
    // taps at x 0, 30 and 60 fail on the third, since 60 exceeds 45.
    if (taps_ == 0) firstTapStart_ = tapStart_;
    else if (distance(tapStart_, firstTapStart_) > kMaximumTapDistance) setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    for (const auto& t : touches)
        if (distance(t->locationInView(nullptr), tapStart_) > kAllowableMovement) {
            setState(GestureRecognizerState::Failed);
            return;
        }
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
    if (touches.size() < trackedTouches().size()) {  // other fingers are still down
        fingersDown_ = trackedTouches().size() - touches.size();
        return;
    }
    bool enough = int64_t(fingersDown_) == touchesRequired_;
    fingersDown_ = 0;
    if (!enough) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    if (++taps_ >= tapsRequired_) {
        setState(GestureRecognizerState::Ended);
        return;
    }
    // Wait for the next tap.
    startTimer(kMaximumTapInterval, [](GestureRecognizer& self) {
        if (self.state() == GestureRecognizerState::Possible) self.setState(GestureRecognizerState::Failed);
    });
}

void TapGestureRecognizer::reset() {
    taps_ = 0;
    fingersDown_ = 0;
}

}  // namespace platform
