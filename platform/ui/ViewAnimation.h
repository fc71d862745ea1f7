#pragma once
// The options of view animations and view transitions, as the platform's raw bit values.
#include <cstdint>

#include "platform/ui/MediaTimingFunction.h"

namespace platform {

enum ViewAnimationOptions : uint64_t {
    kViewAnimationOptionNone = 0,
    kViewAnimationOptionLayoutSubviews = 1u << 0,
    kViewAnimationOptionAllowUserInteraction = 1u << 1,
    // Start from what is on screen when the key is animating already (otherwise from the old model value).
    kViewAnimationOptionBeginFromCurrentState = 1u << 2,
    // Repeat without end (until removed or replaced: the completion then hears "not finished").
    kViewAnimationOptionRepeat = 1u << 3,
    // Run each pass forwards, then backwards.
    kViewAnimationOptionAutoreverse = 1u << 4,
    kViewAnimationOptionOverrideInheritedDuration = 1u << 5,
    kViewAnimationOptionOverrideInheritedCurve = 1u << 6,
    // Transitions: the changes in the block animate too (otherwise they show at once under the transition).
    kViewAnimationOptionAllowAnimatedContent = 1u << 7,
    kViewAnimationOptionShowHideTransitionViews = 1u << 8,
    kViewAnimationOptionOverrideInheritedOptions = 1u << 9,

    // The curve: a ViewAnimationCurve shifted left by 16 bits (the keyboard's curve 7 too).
    kViewAnimationOptionCurveEaseInOut = 0,
    kViewAnimationOptionCurveEaseIn = 1u << 16,
    kViewAnimationOptionCurveEaseOut = 2u << 16,
    kViewAnimationOptionCurveLinear = 3u << 16,

    // Transitions (transitionWithView).
    kViewAnimationOptionTransitionNone = 0,
    kViewAnimationOptionTransitionFlipFromLeft = 1u << 20,
    kViewAnimationOptionTransitionFlipFromRight = 2u << 20,
    kViewAnimationOptionTransitionCurlUp = 3u << 20,
    kViewAnimationOptionTransitionCurlDown = 4u << 20,
    kViewAnimationOptionTransitionCrossDissolve = 5u << 20,
    kViewAnimationOptionTransitionFlipFromTop = 6u << 20,
    kViewAnimationOptionTransitionFlipFromBottom = 7u << 20,
};

// The transitions of the begin/commit form (setAnimationTransition).
enum class ViewAnimationTransition : int64_t { None = 0, FlipFromLeft = 1, FlipFromRight = 2, CurlUp = 3, CurlDown = 4 };

constexpr int64_t viewAnimationCurveOf(uint64_t options) { return static_cast<int64_t>((options >> 16) & 0xF); }
constexpr uint64_t viewAnimationTransitionOf(uint64_t options) { return (options >> 20) & 0xF; }

}  // namespace platform
