/*
 * Turns a layer time into key path values. sample() maps the parent's time to eased progress and a
 * pass number, or to nothing outside the active time, and apply() writes the matching values into
 * the target. Property animations blend from the value they read there, a group hands its progress
 * on as the clock of its members, and a transition scales opacity. Nothing here changes the
 * animation, so the same time and target values give the same result.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

namespace platform {

// ---- Timing ----

double Animation::effectiveDuration() const { return duration > 0 ? duration : kDefaultDuration; }

double Animation::activeDuration() const {
    double cycle = effectiveDuration() * (autoreverses ? 2 : 1);
    // A positive repeatCount wins over repeatDuration. A 1 s autoreversing animation with
    // repeatCount 3 and speed 2 has a 2 s cycle and is active for 6 / 2 = 3 s.
    double active = repeatCount > 0 ? cycle * repeatCount : repeatDuration > 0 ? repeatDuration : cycle;
    return speed > 0 ? active / speed : active;
}

namespace {

bool fillsBackwards(FillMode m) { return m == FillMode::Backwards || m == FillMode::Both; }
bool fillsForwards(FillMode m) { return m == FillMode::Forwards || m == FillMode::Both; }

}  // namespace

std::optional<Animation::Sample> Animation::sample(double parentTime) const {
    double d = effectiveDuration();
    double cycle = d * (autoreverses ? 2 : 1);
    // Multiplying the speed back in puts the limit in the animation's own time, the unit of t. A
    // speed of 0 or less counts as 1, as in activeDuration().
    double active = activeDuration() * (speed > 0 ? speed : 1);
    double t = (parentTime - beginTime) * (speed > 0 ? speed : 1) + timeOffset;
    bool ended = false;
    if (t < 0) {
        if (!fillsBackwards(fillMode)) return std::nullopt;
        t = 0;
    } else if (t >= active) {
        // The active time excludes its last instant: at t == active an animation without forwards
        // fill already shows nothing.
        if (!fillsForwards(fillMode)) return std::nullopt;
        // A 1 s pass run twice gives t = 2, so floor yields iteration 2 with no remainder; the
        // step back below makes that iteration 1 at full progress.
        t = active;
        ended = true;
    }
    double iteration = std::floor(t / cycle);
    double within = t - iteration * cycle;
    // An end on a pass boundary shows the end of that pass, not the start of the next.
    if (ended && within <= 1e-12 && iteration > 0) iteration -= 1, within = cycle;
    double raw = within / d;
    // Folding comes before easing, so the way back retraces the same curve: raw 1.5 becomes 0.5.
    if (autoreverses && raw > 1) raw = 2 - raw;
    raw = std::clamp(raw, 0.0, 1.0);
    return Sample{timingFunction ? timingFunction->evaluate(raw) : raw, iteration};
}

std::optional<Animation::Sample> Animation::sampleAtEnd() const {
    if (!fillsForwards(fillMode)) return std::nullopt;
    double active = activeDuration();
    // An endless animation needs a finite time here, since infinity would turn the remainder in
    // sample() into NaN.
    if (!std::isfinite(active)) active = effectiveDuration() * (autoreverses ? 2 : 1);
    return sample(beginTime + active);
}

// ---- Property animations ----

void PropertyAnimation::apply(AnimationTarget& target, const Sample& s) const {
    auto base = target.value(keyPath);
    if (!base) return;
    AnimationValue v = valueAt(s.progress, *base);
    // From 0 to 10, halfway through the third pass (iteration 2), this gives 10 * 2 + 5 = 25.
    if (cumulative && s.iteration > 0) v = animvalue::add(animvalue::multiply(endValue(*base), s.iteration), v);
    if (additive) v = animvalue::add(*base, v);
    target.setValue(keyPath, v);
}

std::shared_ptr<BasicAnimation> BasicAnimation::animationWithKeyPath(std::string keyPath) {
    auto a = std::make_shared<BasicAnimation>();
    a->keyPath = std::move(keyPath);
    return a;
}

// Pairs are tested before single values, so byValue is ignored when both other ends are set. With
// byValue 5 and toValue 20 the run goes from 15 to 20.
std::pair<AnimationValue, AnimationValue> BasicAnimation::ends(const AnimationValue& base) const {
    using namespace animvalue;
    if (fromValue && toValue) return {*fromValue, *toValue};
    if (fromValue && byValue) return {*fromValue, add(*fromValue, *byValue)};
    if (byValue && toValue) return {subtract(*toValue, *byValue), *toValue};
    if (fromValue) return {*fromValue, base};
    if (toValue) return {base, *toValue};
    if (byValue) return {base, add(base, *byValue)};
    return {base, base};
}

AnimationValue BasicAnimation::valueAt(double p, const AnimationValue& base) const {
    auto [from, to] = ends(base);
    return animvalue::interpolate(from, to, p);
}

AnimationValue BasicAnimation::endValue(const AnimationValue& base) const { return ends(base).second; }

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::animationWithKeyPath(std::string keyPath) {
    auto a = std::make_shared<KeyframeAnimation>();
    a->keyPath = std::move(keyPath);
    return a;
}

AnimationValue KeyframeAnimation::valueAt(double p, const AnimationValue& base) const {
    size_t n = values.size();
    if (n == 0) return base;
    if (n == 1) return values[0];
    bool discrete = calculationMode == CalculationMode::Discrete;
    // Given key times must be one per value and rising; otherwise the values spread evenly.
    std::vector<double> times = keyTimes;
    bool usable = times.size() == n && std::is_sorted(times.begin(), times.end());
    if (!usable) {
        times.resize(n);
        // Three values fall at 0, 0.5 and 1 in linear mode, but at 0, 1/3 and 2/3 in discrete
        // mode, which leaves the last one a share of the pass.
        for (size_t i = 0; i < n; ++i)
            times[i] = static_cast<double>(i) / static_cast<double>(discrete ? n : n - 1);
    }
    if (p <= times.front()) return values.front();
    if (discrete) {
        size_t i = 0;
        while (i + 1 < n && times[i + 1] <= p) ++i;
        return values[i];
    }
    if (p >= times.back()) return values.back();
    // Stopping at n - 2 keeps i + 1 valid. With key times 0, 0.5, 0.5, 1 and p = 0.5, i ends at 2,
    // so equal times make a jump.
    size_t i = 0;
    while (i + 2 < n && times[i + 1] <= p) ++i;
    double span = times[i + 1] - times[i];
    double local = span > 0 ? (p - times[i]) / span : 1;
    if (i < timingFunctions.size()) local = timingFunctions[i].evaluate(local);
    return animvalue::interpolate(values[i], values[i + 1], local);
}

AnimationValue KeyframeAnimation::endValue(const AnimationValue& base) const {
    return values.empty() ? base : values.back();
}

// ---- Groups and transitions ----

std::shared_ptr<Animation> AnimationGroup::copy() const {
    auto g = std::make_shared<AnimationGroup>(*this);
    // The copy constructor shares the member pointers, so members are copied too; otherwise later
    // edits to the originals would reach the copy.
    for (auto& a : g->animations)
        if (a) a = a->copy();
    return g;
}

void AnimationGroup::apply(AnimationTarget& target, const Sample& s) const {
    // Members see the group's eased progress as time: at progress 0.5 a 2 s group hands them 1 s.
    // Its easing and reversal therefore bend their clocks as well.
    double local = s.progress * effectiveDuration();
    for (const auto& a : animations)
        if (a) a->applyAt(target, local);
}

bool AnimationGroup::drives(std::string_view keyPath) const {
    return std::any_of(animations.begin(), animations.end(), [&](const AnimationPtr& a) { return a && a->drives(keyPath); });
}

void TransitionAnimation::apply(AnimationTarget& target, const Sample& s) const {
    auto opacity = target.value("opacity");
    // Progress is clamped because an overshooting curve would push opacity past the layer's own
    // value. Opacity 0.8 at progress 0.5 becomes 0.4.
    if (auto v = opacity ? std::get_if<double>(&*opacity) : nullptr) target.setValue("opacity", *v * std::clamp(s.progress, 0.0, 1.0));
}

}  // namespace platform
