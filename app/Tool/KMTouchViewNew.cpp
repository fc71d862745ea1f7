/*
 * Joins touch handling and a tap recogniser into one highlight effect. The touch overrides and
 * viewTap all go through fadeCover, and both didMove hooks call attachTap, which connects the
 * recogniser once.
 */
#include "app/Tool/KMTouchViewNew.h"

#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"

KMTouchViewNew::KMTouchViewNew(const platform::Rect& frame) : platform::View(frame) {
    // The view is taken from the recogniser when the tap fires, so the handler holds no pointer to
    // it.
    tap_ = std::make_shared<platform::TapGestureRecognizer>([](platform::GestureRecognizer& tap) {
        if (auto self = std::dynamic_pointer_cast<KMTouchViewNew>(tap.view())) self->viewTap();
    });
}

void KMTouchViewNew::attachTap() {
    // Stops a second attachment, and waits until a shared pointer owns the view.
    if (tap_->view() || weak_from_this().expired()) return;
    addGestureRecognizer(tap_);
}

void KMTouchViewNew::didMoveToSuperview() {
    platform::View::didMoveToSuperview();
    attachTap();
}

void KMTouchViewNew::didMoveToWindow() {
    platform::View::didMoveToWindow();
    attachTap();
}

void KMTouchViewNew::fadeCover(double alpha, double duration, platform::View::AnimationCompletion completion) {
    auto cover = coverView_;
    if (!cover) {
        // Without a cover the completion still runs, at once, so callers may rely on it.
        if (completion) completion(true);
        return;
    }
    platform::View::animateWithDuration(duration, 0, platform::kViewAnimationOptionCurveEaseOut,
                                        [cover, alpha] { cover->setAlpha(alpha); }, std::move(completion));
}

void KMTouchViewNew::touchesBegan(const platform::TouchSet& touches, const platform::Event* event) {
    platform::View::touchesBegan(touches, event);
    fadeCover(1, 0.1);
}

void KMTouchViewNew::touchesEnded(const platform::TouchSet& touches, const platform::Event* event) {
    platform::View::touchesEnded(touches, event);
    fadeCover(0, 0.2);
}

void KMTouchViewNew::touchesCancelled(const platform::TouchSet& touches, const platform::Event* event) {
    platform::View::touchesCancelled(touches, event);
    fadeCover(0, 0.2);
}

void KMTouchViewNew::viewTap() {
    std::weak_ptr<KMTouchViewNew> weak = platform::sharedFrom(this);
    // The view may be gone when the fade-in ends, hence the weak pointer.
    fadeCover(1, 0.2, [weak](bool) {
        if (auto self = weak.lock()) self->fadeCover(0, 0.2);
    });
    if (auto d = delegate()) d->viewTap(*this);
}
