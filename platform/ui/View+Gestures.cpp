/*
 * Keeps a recognizer on one view at a time: adding it here first takes it off its earlier view,
 * and the list entry changes together with the recognizer's own link to its view.
 */
#include <algorithm>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform {

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
    if (!recognizer) return;
    if (auto old = recognizer->view()) {
        // Adding it again to the same view keeps the one entry in its place.
        if (old.get() == this) return;
        old->removeGestureRecognizer(recognizer.get());
    }
    recognizer->attach(std::static_pointer_cast<View>(shared_from_this()));
    gestureRecognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                           [&](const std::shared_ptr<GestureRecognizer>& g) { return g.get() == recognizer; });
    if (it == gestureRecognizers_.end()) return;
    // The list may hold the last reference, so this copy keeps the recognizer alive through
    // detach.
    auto keep = *it;
    gestureRecognizers_.erase(it);
    keep->detach();
}

bool View::gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }

}  // namespace platform
