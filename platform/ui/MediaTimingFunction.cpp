#include "platform/ui/MediaTimingFunction.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// One coordinate of the Bézier with end points 0 and 1 and inner control values p1, p2.
double bezier(double s, double p1, double p2) {
    double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

double bezierSlope(double s, double p1, double p2) {
    double u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

MediaTimingFunction::MediaTimingFunction(double c1x, double c1y, double c2x, double c2y)
    : x1_(std::clamp(c1x, 0.0, 1.0)), y1_(c1y), x2_(std::clamp(c2x, 0.0, 1.0)), y2_(c2y) {}

MediaTimingFunction MediaTimingFunction::named(Name name) {
    switch (name) {
        case Name::Linear: return {};
        case Name::EaseIn: return {0.42, 0, 1, 1};
        case Name::EaseOut: return {0, 0, 0.58, 1};
        case Name::EaseInEaseOut: return {0.42, 0, 0.58, 1};
        case Name::Default: return {0.25, 0.1, 0.25, 1};
    }
    return {};
}

double MediaTimingFunction::evaluate(double t) const {
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (x1_ == y1_ && x2_ == y2_) return t;  // the control points lie on the diagonal
    // Find the curve parameter whose x is t: Newton steps, then bisection where they do not settle.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        double err = bezier(s, x1_, x2_) - t;
        if (std::fabs(err) < 1e-9) return bezier(s, y1_, y2_);
        double slope = bezierSlope(s, x1_, x2_);
        if (std::fabs(slope) < 1e-9) break;
        s -= err / slope;
        if (s < 0 || s > 1) break;
    }
    double lo = 0, hi = 1;
    s = t;
    for (int i = 0; i < 60; ++i) {
        double x = bezier(s, x1_, x2_);
        if (std::fabs(x - t) < 1e-9) break;
        (x < t ? lo : hi) = s;
        s = (lo + hi) / 2;
    }
    return bezier(s, y1_, y2_);
}

void MediaTimingFunction::controlPoint(int index, double* x, double* y) const {
    double px = 0, py = 0;
    if (index == 1) px = x1_, py = y1_;
    if (index == 2) px = x2_, py = y2_;
    if (index >= 3) px = 1, py = 1;
    if (x) *x = px;
    if (y) *y = py;
}

MediaTimingFunction timingFunctionForCurve(int64_t curve) {
    switch (static_cast<ViewAnimationCurve>(curve)) {
        case ViewAnimationCurve::EaseIn: return MediaTimingFunction::named(MediaTimingFunction::Name::EaseIn);
        case ViewAnimationCurve::EaseOut: return MediaTimingFunction::named(MediaTimingFunction::Name::EaseOut);
        case ViewAnimationCurve::Linear: return {};
        // Fast start, long soft landing.
        case ViewAnimationCurve::Keyboard: return {0.38, 0.7, 0.125, 1};
        default: return MediaTimingFunction::named(MediaTimingFunction::Name::EaseInEaseOut);
    }
}

}  // namespace platform
