#pragma once
// Private to the UI library: the animations running on one layer. The set is the layer's presentation source:
// the renderer asks it for the presentation values at frame time, and a run-loop entry at each animation's end
// removes it and tells its delegate (and the view animation block it belongs to).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"

namespace platform {

class LayerAnimations : public PresentationSource, public std::enable_shared_from_this<LayerAnimations> {
public:
    // Told once when an animation stops: finished, or removed before its end.
    using StopHook = std::function<void(bool finished)>;

    // The set attached to the layer; made and attached when asked to.
    static std::shared_ptr<LayerAnimations> of(Layer& layer, bool create);

    // Adds an animation (already a copy of the caller's) under a key; an empty key adds it under none.
    // `owner` tags the animations of one view animation block.
    void add(Layer& layer, AnimationPtr animation, std::string key, StopHook hook = {}, const void* owner = nullptr);
    // Removes the animation under the key; false when there is none.
    bool remove(std::string_view key);
    void removeAll();
    // removeAll() on every set there is, attached or not (AnimationEngine::removeAllAnimationsForTesting).
    static void removeEverywhere();

    AnimationPtr find(std::string_view key) const;
    const void* ownerOf(std::string_view key) const;
    std::vector<std::string> keys() const;
    bool empty() const { return entries_.empty(); }

    bool applyPresentation(const Layer& layer, LayerState& state, double time) override;
    // The value of a key path that is not part of the layer state (an emitter cell's birth rate) at a time:
    // `base` moved by the animations that drive it.
    AnimationValue valueAt(std::string_view keyPath, const AnimationValue& base, double time) const;
    // Whether some animation is still running at the time.
    bool runningAt(double time) const;
    // Keeps the set on its layer while it answers yes, animations or not (an emitter with live particles).
    void setAlsoRunning(std::function<bool(double time)> running) { alsoRunning_ = std::move(running); }
    // Told the clock's time before animations come or go (an emitter brings its particles up to then).
    void setBeforeChange(std::function<void(double time)> hook) { beforeChange_ = std::move(hook); }
    ~LayerAnimations() override;

private:
    struct Entry {
        uint64_t id = 0;
        std::string key;
        bool named = false;
        AnimationPtr animation;
        double end = 0;
        // Finished already (kept on screen by its forwards fill); with `atOnce` it shows its end state.
        bool stopped = false;
        bool atOnce = false;
        RunLoop::EntryId timer = 0;
        StopHook hook;
        const void* owner = nullptr;
    };
    void ended(uint64_t id);
    void dropAt(size_t index, bool notify);
    void layerChanged();
    static void tell(const Entry& entry, bool finished);

    std::weak_ptr<Object> layer_;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    std::function<bool(double)> alsoRunning_;
    std::function<void(double)> beforeChange_;
    void aboutToChange() const;
};

}  // namespace platform
