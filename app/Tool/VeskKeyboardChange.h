#pragma once
// What a keyboard will-show or will-hide notice tells a screen that moves its own content: the keyboard's
// height (from its end frame) and the duration and curve to move with. A notice without them reads as no
// height, 0.25 s and the keyboard's own curve.
#include <cstdint>

namespace platform {
struct Notification;
}

struct VeskKeyboardChange {
    double height = 0;
    double duration = 0.25;
    uint64_t curve = 7;

    // The animation options of the curve (the curve shifted into the options' curve bits).
    uint64_t animationOptions() const { return curve << 16; }
};

VeskKeyboardChange keyboardChangeOf(const platform::Notification& notification);
