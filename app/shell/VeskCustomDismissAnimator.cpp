/*
 * Plays a sheet's own leaving state as its dismissal transition and reports the animation's
 * finished flag back to the transition context.
 */
#include "app/shell/VeskCustomDismissAnimator.h"

#include "app/shell/VeskCustomPresentBaseViewController.h"

using Key = platform::ViewControllerContextTransitioning::Key;

void VeskCustomDismissAnimator::animateTransition(platform::ViewControllerContextTransitioning& context) {
    auto sheet = std::dynamic_pointer_cast<VeskCustomPresentBaseViewController>(context.viewControllerForKey(Key::From));
    if (!sheet) {
        // Nothing of ours to animate: the controller simply leaves.
        context.completeTransition(true);
        return;
    }
    auto* ctx = &context;
    // The block keeps the sheet alive, while the context is held by plain pointer and must outlive
    // the animation.
    platform::View::animateWithDuration(
        animateTime(), [sheet] { sheet->dismissAnimation(); }, [ctx](bool finished) { ctx->completeTransition(finished); });
}
