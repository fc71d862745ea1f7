/*
 * Both functions drop a null view on the calling thread and do the rest in a block on the main
 * queue, where the view hierarchy may be touched. The HUDs are kept in no table: hiding finds them
 * again by asking for those on the view.
 */
#include "app/Tool/VeskAlertHud.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ProgressHud.h"

void showAlertHudMessage(const platform::ViewPtr& view, std::string message, double offsetY) {
    if (!view) return;
    platform::DispatchQueue::main().async([view, message = std::move(message), offsetY] {
        auto hud = std::make_shared<platform::ProgressHud>(view);
        hud->setMode(platform::ProgressHudMode::Text);
        hud->label()->setText(message);
        hud->setMargin(10);
        hud->setOffset({0, offsetY});
        hud->bezelView()->layer().setCornerRadius(10);
        // Hiding alone would leave the HUD in the view's hierarchy, so repeated notices would pile
        // up there.
        hud->setRemoveFromSuperViewOnHide(true);
        hud->setUserInteractionEnabled(false);
        view->addSubview(hud);
        hud->showAnimated(true);
        // Passing the delay right after showing starts the two-second wait now instead of hiding
        // at once.
        hud->hideAnimated(true, kAlertHudDuration);
    });
}

void hideAlertHud(const platform::ViewPtr& view) {
    if (!view) return;
    platform::DispatchQueue::main().async([view] {
        for (const auto& hud : platform::ProgressHud::allHUDsForView(view)) hud->hideAnimated(true);
    });
}
