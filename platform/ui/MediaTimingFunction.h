#pragma once
// MediaTimingFunction: how an animation's time maps to its progress (the platform's media timing function), a
// cubic Bézier from (0, 0) to (1, 1) through two control points. The control points' y may leave 0…1, which
// makes the progress overshoot (a pop that swells past its end, a shrink that dips back first).
#include <cstdint>

namespace platform {

class MediaTimingFunction {
public:
    // The platform's named curves.
    enum class Name { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };

    // Linear.
    MediaTimingFunction() = default;
    MediaTimingFunction(double c1x, double c1y, double c2x, double c2y);
    static MediaTimingFunction named(Name name);

    // The progress at time fraction t (clamped to 0…1); 0 at 0 and 1 at 1.
    double evaluate(double t) const;
    // The i-th control point (0 … 3): (0, 0), the two given ones, (1, 1).
    void controlPoint(int index, double* x, double* y) const;

    bool operator==(const MediaTimingFunction&) const = default;

private:
    // The control points' x stay within 0…1 so that the curve is a function of time.
    double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
};

// The view animation curves as their raw values (in animation options shifted left by 16 bits). The keyboard
// reports its own curve, 7, in its notifications.
enum class ViewAnimationCurve : int64_t { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3, Keyboard = 7 };

// The timing of a view animation curve; unknown values ease in and out.
MediaTimingFunction timingFunctionForCurve(int64_t curve);

}  // namespace platform
