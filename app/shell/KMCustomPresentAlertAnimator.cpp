/*
 * Places the presented view in the container at its final frame, then animates what the sheet
 * changes in afterAnimation; a presented controller of another type still appears, only without
 * the two sheet hooks.
 */
#include "app/shell/KMCustomPresentAlertAnimator.h"

#include "app/shell/VeskCustomPresentBaseViewController.h"

using Key = platform::ViewControllerContextTransitioning::Key;

void KMCustomPresentAlertAnimator::animateTransition(platform::ViewControllerContextTransitioning& context) {
    auto to = context.viewControllerForKey(Key::To);
    auto sheet = std::dynamic_pointer_cast<VeskCustomPresentBaseViewController>(to);
    if (sheet) sheet->beforeAnimation();
    if (auto view = context.viewForKey(Key::To); view && to) {
        view->setFrame(context.finalFrameForViewController(*to));
        context.containerView()->addSubview(view);
        // Settles the layout before the animation block, so that first-time subview placement
        // isn't animated with the sheet's end state.
        view->layoutIfNeeded();
    }
    // The context lives until it is told the transition completed.
    auto* ctx = &context;
    platform::View::animateWithDuration(
        animateTime(),
        [sheet] {
            if (sheet) sheet->afterAnimation();
        },
        [ctx](bool finished) { ctx->completeTransition(finished); });
}
