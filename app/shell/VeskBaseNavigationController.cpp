#include "app/shell/VeskBaseNavigationController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "platform/graphics/Color.h"

void VeskBaseNavigationController::viewDidLoad() {
    platform::NavigationController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    if (RBInternationalHandler::isNeedRTL())
        view()->setSemanticContentAttribute(platform::SemanticContentAttribute::ForceRightToLeft);
}

void VeskBaseNavigationController::pushViewController(platform::ViewControllerPtr controller, bool animated) {
    if (controller && !viewControllers().empty()) controller->setHidesBottomBarWhenPushed(true);
    platform::NavigationController::pushViewController(std::move(controller), animated);
}

std::vector<platform::ViewControllerPtr> VeskBaseNavigationController::popToRootViewControllerAnimated(bool animated) {
    // Only a pop that goes through lets the top screen show the tab bar: a dropped one leaves the screen as
    // it was, so that it does not show the tab bar later.
    if (animated && !viewTransitionInProgress() && viewControllers().size() > 1)
        topViewController()->setHidesBottomBarWhenPushed(false);
    return platform::NavigationController::popToRootViewControllerAnimated(animated);
}
