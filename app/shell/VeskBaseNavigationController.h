#pragma once
// VeskBaseNavigationController: every navigation stack of the app. White, right to left when the app
// language reads so, the status bar of its top screen, and the tab bar only on a tab's root: every screen
// pushed above the root hides it, and an animated pop to the root brings it back during the pop.
//
// The transition guard is the platform stack's own: while an animated push or pop runs, further pushes and
// pops are dropped, until the next screen appears (or, when a pushed screen never appears, until
// kTransitionGuardTimeout has passed).
#include <string>
#include <vector>

#include "platform/ui/NavigationController.h"

class VeskBaseNavigationController : public platform::NavigationController {
public:
    using platform::NavigationController::NavigationController;
    std::string className() const override { return "VeskBaseNavigationController"; }

    void viewDidLoad() override;
    void pushViewController(platform::ViewControllerPtr controller, bool animated) override;
    std::vector<platform::ViewControllerPtr> popToRootViewControllerAnimated(bool animated) override;
    // Answered yes; the screen stays in portrait.
    bool shouldAutorotate() const override { return true; }
};
