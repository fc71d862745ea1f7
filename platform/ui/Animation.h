#pragma once
// Layer animations (the platform's CAAnimation family): an animation is a description that a layer copies when
// it is added (Layer::addAnimation). While it runs, the renderer draws the layer's presentation values, moved
// by the animation at the clock's time; the model values stay as they are and keep driving hit testing.
//
// Timing, as on the platform: `duration` 0 means 0.25 s; `beginTime` 0 means "when added", otherwise a time
// on the monotonic clock (Clock::monotonicNow(), the platform's media time) for a layer's own animations and
// an offset from the group's start for the animations of a group. One cycle is the duration, doubled by
// `autoreverses`; `repeatCount` cycles run (kRepeatForever: without end), or cycles for `repeatDuration`
// seconds. Outside its active time an animation shows nothing unless its fill mode holds its first values
// (backwards) or its last ones (forwards); a layer removes an ended animation unless `removedOnCompletion` is
// false, which with FillMode::Forwards keeps the end state on screen. The delegate (held strongly, as the
// platform does) hears animationDidStop: finished when the active time ran out, not finished when it was
// removed or replaced before that.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/AnimationValue.h"
#include "platform/ui/MediaTimingFunction.h"

namespace platform {

class Animation;

class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidStop(const Animation& animation, bool finished) {
        (void)animation;
        (void)finished;
    }
};

enum class FillMode { Removed, Forwards, Backwards, Both };

// What an animation reads and writes: the values of a layer's key paths at one moment.
class AnimationTarget {
public:
    virtual ~AnimationTarget() = default;
    virtual std::optional<AnimationValue> value(std::string_view keyPath) const = 0;
    virtual void setValue(std::string_view keyPath, const AnimationValue& value) = 0;
};

class Animation : public Object {
public:
    static constexpr double kRepeatForever = HUGE_VAL;
    static constexpr double kDefaultDuration = 0.25;

    double duration = 0;
    double beginTime = 0;
    double speed = 1;
    double timeOffset = 0;
    double repeatCount = 0;
    double repeatDuration = 0;
    bool autoreverses = false;
    FillMode fillMode = FillMode::Removed;
    bool removedOnCompletion = true;
    // None: linear.
    std::optional<MediaTimingFunction> timingFunction;
    std::shared_ptr<AnimationDelegate> delegate;

    std::string className() const override { return "CAAnimation"; }
    virtual std::shared_ptr<Animation> copy() const = 0;

    // The duration of one pass (duration, or the 0.25 s default).
    double effectiveDuration() const;
    // How long it is active, measured on its parent's clock (infinite when it repeats forever).
    double activeDuration() const;

    // Where the animation stands at a time of its parent's clock: the eased progress of the current pass
    // (0 … 1, beyond with an overshooting curve) and the number of passes done. None when it shows nothing then.
    struct Sample {
        double progress = 0;
        double iteration = 0;
    };
    std::optional<Sample> sample(double parentTime) const;
    // The sample at the end of the active time (as if the parent's clock had run out), when forwards fill
    // keeps one.
    std::optional<Sample> sampleAtEnd() const;
    // Writes the values of a sample into the target.
    virtual void apply(AnimationTarget& target, const Sample& sample) const = 0;
    void applyAt(AnimationTarget& target, double parentTime) const {
        if (auto s = sample(parentTime)) apply(target, *s);
    }

    // Whether the animation drives a key path (directly or through a group's members).
    virtual bool drives(std::string_view keyPath) const = 0;
};

using AnimationPtr = std::shared_ptr<Animation>;

// An animation of one key path (CAPropertyAnimation). `additive` adds its values to the layer's; `cumulative`
// starts each repeated pass where the last one ended.
class PropertyAnimation : public Animation {
public:
    std::string keyPath;
    bool additive = false;
    bool cumulative = false;

    void apply(AnimationTarget& target, const Sample& sample) const override;
    bool drives(std::string_view path) const override { return path == keyPath; }

protected:
    // The value at eased progress p with the layer's own value `base`, and the value at the end of a pass.
    virtual AnimationValue valueAt(double p, const AnimationValue& base) const = 0;
    virtual AnimationValue endValue(const AnimationValue& base) const = 0;
};

// From a value to a value (CABasicAnimation): fromValue/toValue, fromValue/byValue, byValue/toValue, or one
// of them alone, the layer's current value standing in for the missing end.
class BasicAnimation : public PropertyAnimation {
public:
    std::optional<AnimationValue> fromValue, toValue, byValue;

    static std::shared_ptr<BasicAnimation> animationWithKeyPath(std::string keyPath);
    std::string className() const override { return "CABasicAnimation"; }
    std::shared_ptr<Animation> copy() const override { return std::make_shared<BasicAnimation>(*this); }

protected:
    AnimationValue valueAt(double p, const AnimationValue& base) const override;
    AnimationValue endValue(const AnimationValue& base) const override;

private:
    std::pair<AnimationValue, AnimationValue> ends(const AnimationValue& base) const;
};

// Through a list of values (CAKeyframeAnimation). `keyTimes` (0 … 1, one per value, rising) place the values
// in the pass, evenly spread without them; `timingFunctions` (one per gap) ease each gap. Linear mode moves
// between neighbouring values, discrete mode jumps from one to the next.
class KeyframeAnimation : public PropertyAnimation {
public:
    enum class CalculationMode { Linear, Discrete };
    std::vector<AnimationValue> values;
    std::vector<double> keyTimes;
    std::vector<MediaTimingFunction> timingFunctions;
    CalculationMode calculationMode = CalculationMode::Linear;

    static std::shared_ptr<KeyframeAnimation> animationWithKeyPath(std::string keyPath);
    std::string className() const override { return "CAKeyframeAnimation"; }
    std::shared_ptr<Animation> copy() const override { return std::make_shared<KeyframeAnimation>(*this); }

protected:
    AnimationValue valueAt(double p, const AnimationValue& base) const override;
    AnimationValue endValue(const AnimationValue& base) const override;
};

// Animations that run together on one clock (CAAnimationGroup): the members' begin times count from the
// group's start, and the group's own duration (0.25 s unless set) cuts them off.
class AnimationGroup : public Animation {
public:
    std::vector<AnimationPtr> animations;

    static std::shared_ptr<AnimationGroup> animation() { return std::make_shared<AnimationGroup>(); }
    std::string className() const override { return "CAAnimationGroup"; }
    std::shared_ptr<Animation> copy() const override;
    void apply(AnimationTarget& target, const Sample& sample) const override;
    bool drives(std::string_view keyPath) const override;
};

// A layer's change shown as a transition (CATransition of type fade): the layer's new look fades in over
// the duration.
class TransitionAnimation : public Animation {
public:
    enum class Type { Fade };
    Type type = Type::Fade;

    static std::shared_ptr<TransitionAnimation> animation() { return std::make_shared<TransitionAnimation>(); }
    std::string className() const override { return "CATransition"; }
    std::shared_ptr<Animation> copy() const override { return std::make_shared<TransitionAnimation>(*this); }
    void apply(AnimationTarget& target, const Sample& sample) const override;
    bool drives(std::string_view keyPath) const override { return keyPath == "opacity"; }
};

}  // namespace platform
