#include "platform/ui/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/View.h"

namespace platform {
namespace {

using S = GestureRecognizerState;

// A window vector in a view's coordinates (and back): the difference of two converted points.
Point vectorFromWindow(Point v, const View* view) {
    if (!view) return v;
    Point a = view->convertPointFromView({0, 0}, nullptr), b = view->convertPointFromView(v, nullptr);
    return {b.x - a.x, b.y - a.y};
}

Point vectorToWindow(Point v, const View* view) {
    if (!view) return v;
    Point a = view->convertPointToView({0, 0}, nullptr), b = view->convertPointToView(v, nullptr);
    return {b.x - a.x, b.y - a.y};
}

}  // namespace

Point PanGestureRecognizer::translationInView(const View* view) const {
    Point p = locationInView(nullptr);
    return vectorFromWindow({p.x - origin_.x, p.y - origin_.y}, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    Point p = locationInView(nullptr), t = vectorToWindow(translation, view);
    origin_ = {p.x - t.x, p.y - t.y};
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
    if (samples_.size() < 2) return {};
    const Sample& last = samples_.back();
    const Sample* first = &samples_.back();
    for (auto it = samples_.rbegin(); it != samples_.rend(); ++it) {
        if (last.time - it->time > kVelocityWindow) break;
        first = &*it;
    }
    if (first == &last) first = &samples_[samples_.size() - 2];  // one sample in the window: the last step
    double dt = last.time - first->time;
    if (dt <= 0) return {};
    return vectorFromWindow({(last.location.x - first->location.x) / dt, (last.location.y - first->location.y) / dt},
                            view);
}

void PanGestureRecognizer::sample(double time) {
    samples_.push_back({time, locationInView(nullptr)});
    while (samples_.size() > 2 && time - samples_[1].time > kVelocityWindow) samples_.pop_front();
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    if (state() == S::Possible && samples_.empty() && !acceptsStart(touches.front()->locationInView(nullptr))) {
        setState(S::Failed);
        return;
    }
    if (int64_t(trackedTouches().size()) > maximumTouches_) {
        if (state() == S::Possible) setState(S::Failed);
        return;
    }
    // A finger more or less moves the centroid: the translation goes on from where it stood.
    Point t = samples_.empty() ? Point() : translationInView(nullptr);
    start_ = locationInView(nullptr);
    origin_ = {start_.x - t.x, start_.y - t.y};
    if (samples_.empty()) origin_ = start_;
    sample(event.timestamp());
}

void PanGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
    sample(event.timestamp());
    if (state() == S::Possible) {
        if (int64_t(trackedTouches().size()) < minimumTouches_) return;
        Point p = locationInView(nullptr);
        if (std::hypot(p.x - start_.x, p.y - start_.y) < kHysteresis) return;
        setState(acceptsBeginning({p.x - start_.x, p.y - start_.y}) ? S::Began : S::Failed);
    } else {
        setState(S::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    if (touches.size() < trackedTouches().size()) {
        // Fingers remain: the centroid jumps without moving the translation.
        Point t = translationInView(nullptr);
        size_t remaining = 0;
        Point c;
        for (const auto& tracked : trackedTouches()) {
            if (std::find(touches.begin(), touches.end(), tracked) != touches.end()) continue;
            Point q = tracked->locationInView(nullptr);
            c.x += q.x, c.y += q.y, ++remaining;
        }
        c.x /= double(remaining), c.y /= double(remaining);
        origin_ = {c.x - t.x, c.y - t.y};
        return;
    }
    // Lifting where the last move left off keeps that move's velocity, unless the finger rested first.
    Point p = locationInView(nullptr);
    if (samples_.empty() || samples_.back().location != p || event.timestamp() - samples_.back().time > kVelocityWindow)
        sample(event.timestamp());
    setState(state() == S::Possible ? S::Failed : S::Ended);
}

void PanGestureRecognizer::reset() {
    samples_.clear();
    // Back in the possible state the translation reads zero: it counts from where the last touch was.
    origin_ = start_ = locationInView(nullptr);
}

}  // namespace platform
