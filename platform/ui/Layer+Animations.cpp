/*
 * Keeps a layer's animations by key in a LayerAnimations set looked up from the layer. Adding
 * creates the set if needed; removing and looking up ask for an existing one, and with none they
 * do nothing or return an empty result.
 */
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Layer.h"
#include "platform/ui/internal/LayerAnimations.h"

namespace platform {

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, const std::string& key) {
    if (!animation) return;
    AnimationEngine::hookIn();
    // The set receives a copy, so later changes to the caller's animation do not reach it.
    LayerAnimations::of(*this, true)->add(*this, animation->copy(), key);
}

void Layer::removeAnimationForKey(std::string_view key) {
    if (auto set = LayerAnimations::of(*this, false)) set->remove(key);
}

void Layer::removeAllAnimations() {
    if (auto set = LayerAnimations::of(*this, false)) set->removeAll();
}

std::shared_ptr<const Animation> Layer::animationForKey(std::string_view key) const {
    auto set = LayerAnimations::of(const_cast<Layer&>(*this), false);
    return set ? set->find(key) : nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    auto set = LayerAnimations::of(const_cast<Layer&>(*this), false);
    return set ? set->keys() : std::vector<std::string>{};
}

}  // namespace platform
