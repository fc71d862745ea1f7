/*
 * Slides the listed views in by queuing a shift and then its animated reversal; startAnimate run
 * without the shift would leave them a screen width too far left.
 */
#include "app/Guide/View/VeskGuideBaseView.h"

#include "app/Tool/VeskScreen.h"
#include "platform/foundation/DispatchQueue.h"

void VeskGuideBaseView::setContentUI() {
    auto weak = platform::weakFrom(this);
    platform::DispatchQueue::main().async([weak] {
        auto self = weak.lock();
        if (!self) return;
        for (auto& view : self->animateViews) {
            auto c = view->center();
            view->setCenter({c.x + VeskScreen::width(), c.y});
        }
    });
    // Queued second on a queue that runs in order, so the shift is done before the animation
    // starts.
    platform::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) self->startAnimate();
    });
}

void VeskGuideBaseView::startAnimate() {
    for (size_t i = 0; i < animateViews.size(); ++i) {
        auto view = animateViews[i];
        platform::View::animateWithDuration(0.2 + 0.3 * static_cast<double>(i), [view] {
            auto c = view->center();
            view->setCenter({c.x - VeskScreen::width(), c.y});
        });
    }
}
