/*
 * Samples a layer's animations at a given time and reports once to each one's delegate and hook
 * when it stops. add() stores an entry and schedules a run-loop timer at its end; the timer leads
 * to ended(), while remove() and removeAll() go through dropAt(). Changes to the entries call
 * aboutToChange() first and layerChanged() after, so the hook sees the old set and the layer is
 * attached or detached to match the new one. Frames read the entries through applyPresentation(),
 * which writes into a layer state, and valueAt(), which follows a single key path.
 */
#include "platform/ui/internal/LayerAnimations.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/AnimationEngine.h"

namespace platform {
namespace {

// The layer state as an animation target.
class StateTarget : public AnimationTarget {
public:
    explicit StateTarget(LayerState& state) : state_(state) {}
    std::optional<AnimationValue> value(std::string_view keyPath) const override {
        return animvalue::get(state_, keyPath);
    }
    void setValue(std::string_view keyPath, const AnimationValue& value) override {
        animvalue::set(state_, keyPath, value);
    }

private:
    // Held by reference: the target must not outlive the state it writes to.
    LayerState& state_;
};

// One key path outside the layer state.
class ValueTarget : public AnimationTarget {
public:
    ValueTarget(std::string_view keyPath, AnimationValue value) : keyPath_(keyPath), value_(std::move(value)) {}
    std::optional<AnimationValue> value(std::string_view keyPath) const override {
        if (keyPath == keyPath_) return value_;
        return std::nullopt;
    }
    void setValue(std::string_view keyPath, const AnimationValue& value) override {
        // A value of another variant type is ignored, so the result keeps the type of the base
        // value.
        if (keyPath == keyPath_ && value.index() == value_.index()) value_ = value;
    }
    const AnimationValue& result() const { return value_; }

private:
    // A view, not a copy: the caller's key path must stay alive as long as the target.
    std::string_view keyPath_;
    AnimationValue value_;
};

// Every set made so far (main thread), for removeEverywhere(); the ones gone are pruned as sets are added.
std::vector<std::weak_ptr<LayerAnimations>>& madeSets() {
    static std::vector<std::weak_ptr<LayerAnimations>> sets;
    return sets;
}

// Pruning waits until the list has doubled, which keeps adding cheap. With 64 sets of which 40 are
// alive, the next pruning comes at 80; with 20 alive, at 64 again.
void remember(const std::shared_ptr<LayerAnimations>& set) {
    static size_t pruneAt = 64;
    auto& sets = madeSets();
    sets.push_back(set);
    if (sets.size() < pruneAt) return;
    std::erase_if(sets, [](const std::weak_ptr<LayerAnimations>& weak) { return weak.expired(); });
    pruneAt = std::max<size_t>(64, sets.size() * 2);
}

}  // namespace

std::shared_ptr<LayerAnimations> LayerAnimations::of(Layer& layer, bool create) {
    // A presentation source of another type counts as none, and is replaced when `create` is set.
    auto set = std::dynamic_pointer_cast<LayerAnimations>(layer.presentationSource());
    if (!set && create) {
        set = std::make_shared<LayerAnimations>();
        set->layer_ = layer.weak_from_this();
        layer.setPresentationSource(set);
        remember(set);
    }
    return set;
}

void LayerAnimations::removeEverywhere() {
    // Iterates over a copy, so that a set made while others are being emptied cannot invalidate
    // the loop.
    const auto sets = madeSets();
    for (const auto& weak : sets)
        if (auto set = weak.lock()) set->removeAll();
}

void LayerAnimations::add(Layer& layer, AnimationPtr animation, std::string key, StopHook hook, const void* owner) {
    if (!animation) return;
    if (layer_.expired()) layer_ = layer.weak_from_this();
    aboutToChange();
    // Replacing the only entry can detach the set from its layer for a moment, so the caller must
    // hold its own shared pointer during add(). The replaced animation is told it did not finish.
    if (!key.empty()) remove(key);
    double now = Clock::monotonicNow();
    if (animation->beginTime == 0) animation->beginTime = now;
    Entry e;
    e.id = nextId_++;
    e.named = !key.empty();
    e.key = std::move(key);
    // Begun at 10 with an active duration of 2.5, it ends at 12.5. An infinite end gets no timer
    // below and runs until removed.
    e.end = animation->beginTime + animation->activeDuration();
    e.animation = std::move(animation);
    e.hook = std::move(hook);
    e.owner = owner;
    if (AnimationEngine::finishesAnimationsAtOnce()) {
        // Done as soon as it is added: told on the next turn, and kept only when it holds its end state.
        e.stopped = e.atOnce = true;
        // Copied before `e` may be moved into the entries; the queued call then needs nothing from
        // the set.
        Entry told = e;
        RunLoop::main().enqueue([told] { tell(told, true); });
        if (!e.animation->removedOnCompletion) entries_.push_back(std::move(e));
    } else {
        if (std::isfinite(e.end)) {
            // Weak, so that a pending timer does not keep the set alive after its layer has gone.
            std::weak_ptr<LayerAnimations> weak = weak_from_this();
            uint64_t id = e.id;
            e.timer = RunLoop::main().schedule(e.end, 0, RunLoopMode::Common, [weak, id] {
                if (auto self = weak.lock()) self->ended(id);
            });
        }
        entries_.push_back(std::move(e));
    }
    layerChanged();
}

void LayerAnimations::tell(const Entry& entry, bool finished) {
    if (entry.animation->delegate) entry.animation->delegate->animationDidStop(*entry.animation, finished);
    if (entry.hook) entry.hook(finished);
}

// Looks the entry up by id, since indexes shift as others are removed.
void LayerAnimations::ended(uint64_t id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id != id) continue;
        aboutToChange();
        // The copy outlives the erase, and tell() comes last because a delegate or hook may add or
        // remove animations and so change the entries.
        Entry e = entries_[i];
        e.timer = 0;
        if (e.animation->removedOnCompletion) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            entries_[i].stopped = true;
            entries_[i].timer = 0;
        }
        layerChanged();
        tell(e, true);
        return;
    }
}

void LayerAnimations::dropAt(size_t index, bool notify) {
    Entry e = std::move(entries_[index]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // Without this the timer would still fire, though ended() would find no such id.
    if (e.timer) RunLoop::main().cancel(e.timer);
    // Removed before its end: told on the next turn, so that no caller is re-entered.
    if (notify && !e.stopped) RunLoop::main().enqueue([e] { tell(e, false); });
}

void LayerAnimations::aboutToChange() const {
    if (beforeChange_) beforeChange_(Clock::monotonicNow());
}

bool LayerAnimations::remove(std::string_view key) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].named && entries_[i].key == key) {
            aboutToChange();
            dropAt(i, true);
            layerChanged();
            return true;
        }
    return false;
}

void LayerAnimations::removeAll() {
    if (entries_.empty()) return;
    aboutToChange();
    while (!entries_.empty()) dropAt(0, true);
    layerChanged();
}

AnimationPtr LayerAnimations::find(std::string_view key) const {
    for (const auto& e : entries_)
        if (e.named && e.key == key) return e.animation;
    return nullptr;
}

const void* LayerAnimations::ownerOf(std::string_view key) const {
    for (const auto& e : entries_)
        if (e.named && e.key == key) return e.owner;
    return nullptr;
}

std::vector<std::string> LayerAnimations::keys() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.named) out.push_back(e.key);
    return out;
}

bool LayerAnimations::applyPresentation(const Layer& layer, LayerState& state, double time) {
    (void)layer;
    StateTarget target(state);
    // Entries apply in the order they were added, each to the state the earlier ones left, so a
    // later one can override an earlier one on the same key path.
    for (const auto& e : entries_) {
        if (e.atOnce) {
            if (auto s = e.animation->sampleAtEnd()) e.animation->apply(target, *s);
        } else {
            e.animation->applyAt(target, time);
        }
    }
    return runningAt(time);
}

AnimationValue LayerAnimations::valueAt(std::string_view keyPath, const AnimationValue& base, double time) const {
    ValueTarget target(keyPath, base);
    for (const auto& e : entries_) {
        if (!e.animation->drives(keyPath)) continue;
        if (e.atOnce) {
            // Sampled at its end rather than at `time`, which may still lie within its nominal
            // duration.
            if (auto s = e.animation->sampleAtEnd()) e.animation->apply(target, *s);
        } else {
            e.animation->applyAt(target, time);
        }
    }
    return target.result();
}

bool LayerAnimations::runningAt(double time) const {
    // The end itself is excluded: with an end of 12.5, time 12.5 no longer counts as running.
    // Stopped entries kept for their end state ask for no further frames.
    for (const auto& e : entries_)
        if (!e.stopped && time < e.end) return true;
    return alsoRunning_ && alsoRunning_(time);
}

LayerAnimations::~LayerAnimations() {
    // The layer went away with animations running: they end unfinished.
    for (auto& e : entries_) {
        if (e.timer) RunLoop::main().cancel(e.timer);
        // Captures a copy of the entry, as the set no longer exists when the call runs. Entries
        // already stopped have had their call.
        if (!e.stopped && (e.hook || e.animation->delegate)) RunLoop::main().enqueue([e] { tell(e, false); });
    }
}

void LayerAnimations::layerChanged() {
    auto layer = std::static_pointer_cast<Layer>(layer_.lock());
    if (!layer) return;
    // (Re-)attaching marks the layer for the next frame; an empty set leaves the layer.
    bool attached = layer->presentationSource().get() == this;
    // A set `alsoRunning_` function keeps the set attached without being asked here; only
    // runningAt() calls it.
    if (entries_.empty() && !alsoRunning_) {
        // Detaches only itself: another source may have taken its place on the layer.
        if (attached) layer->setPresentationSource(nullptr);
    } else {
        layer->setPresentationSource(shared_from_this());
    }
}

}  // namespace platform
