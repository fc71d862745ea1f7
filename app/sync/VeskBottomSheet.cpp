/*
 * Puts a sheet on screen inside its own clear stack and moves its panel between a resting place on
 * the bottom edge and a place just below it. The presentation itself is not animated, so the
 * panel's slide and the fade of the dimming view are the motion the user sees. Both slides take
 * the bottom edge from the sheet's view height when they start and change only the panel's
 * vertical position. No state is kept here, so the caller decides when each slide may run.
 */
#include "app/sync/VeskBottomSheet.h"

#include "app/shell/VeskBaseNavigationController.h"
#include "platform/ui/NavigationController.h"

namespace VeskBottomSheet {

void present(const platform::ViewControllerPtr& from, const platform::ViewControllerPtr& sheet) {
    if (!from || !sheet) return;
    auto stack = platform::NavigationController::make<VeskBaseNavigationController>(sheet);
    stack->view()->setBackgroundColor(platform::Color::clearColor());
    // Over full screen, the presenting screen stays visible behind the clear stack; a plain
    // full-screen style would take it away and leave nothing to dim.
    stack->setModalPresentationStyle(platform::ModalPresentationStyle::OverFullScreen);
    from->presentViewController(stack, false);
}

void slideIn(const platform::ViewControllerPtr& sheet, const platform::ViewPtr& dimming, const platform::ViewPtr& panel,
             double duration) {
    const double bottom = sheet->view()->bounds().height();
    std::weak_ptr<platform::View> weakDimming = dimming, weakPanel = panel;
    platform::View::animateWithDuration(duration, [weakDimming, weakPanel, bottom] {
        auto dim = weakDimming.lock();
        auto box = weakPanel.lock();
        if (!dim || !box) return;
        dim->setAlpha(1);
        auto f = box->frame();
        // With a sheet 800 high and a panel 500 high the top edge lands at 300. The panel must
        // have its final height before this runs.
        box->setFrame(platform::Rect(f.minX(), bottom - f.height(), f.width(), f.height()));
    });
}

void slideOut(const platform::ViewControllerPtr& sheet, const platform::ViewPtr& dimming, const platform::ViewPtr& panel,
              double duration, std::function<void()> beforeDismiss, std::function<void()> afterDismiss) {
    const double bottom = sheet->view()->bounds().height();
    std::weak_ptr<platform::ViewController> weak = sheet;
    std::weak_ptr<platform::View> weakDimming = dimming, weakPanel = panel;
    platform::View::animateWithDuration(
        duration,
        [weakDimming, weakPanel, bottom] {
            auto dim = weakDimming.lock();
            auto box = weakPanel.lock();
            if (!dim || !box) return;
            dim->setAlpha(0);
            auto f = box->frame();
            box->setFrame(platform::Rect(f.minX(), bottom, f.width(), f.height()));
        },
        [weak, beforeDismiss = std::move(beforeDismiss), afterDismiss = std::move(afterDismiss)](bool) {
            // The sheet is held weakly during the slide. If it has gone by the end, neither block
            // runs and nothing is dismissed.
            auto self = weak.lock();
            if (!self) return;
            if (beforeDismiss) beforeDismiss();
            // The stack is what was presented, so it is the one to dismiss; a sheet shown without
            // a stack dismisses itself.
            auto presented = self->navigationController() ? platform::ViewControllerPtr(self->navigationController())
                                                          : self;
            // The sheet lives until the blocks have run, so that they can still read it.
            presented->dismissViewControllerAnimated(false, [afterDismiss, self] {
                (void)self;
                if (afterDismiss) afterDismiss();
            });
        });
}

}  // namespace VeskBottomSheet
