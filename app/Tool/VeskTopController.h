#pragma once
// The screen on top: from a controller, its presented controller (one level), then down through the
// selected tab of a tab bar controller and the top of a navigation stack, repeatedly.
//
// The rule is written over any controller type that answers presentedViewController(), and tells tab bar
// and navigation controllers apart through the two lookups it is given (null when the controller is not one);
// the functions below apply it to the platform's controllers.
#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"

template <typename Controller>
struct VeskTopControllerRule {
    using Ptr = std::shared_ptr<Controller>;
    // The selected controller of a tab bar controller; null when the controller is no tab bar controller.
    std::function<Ptr(const Ptr&)> selectedOfTabBar;
    // The top controller of a navigation controller; null when the controller is no navigation controller.
    std::function<Ptr(const Ptr&)> topOfNavigation;

    Ptr currentViewControllerFrom(Ptr controller) const {
        if (!controller) return controller;
        if (auto presented = controller->presentedViewController()) controller = presented;
        if (auto selected = selectedOfTabBar ? selectedOfTabBar(controller) : nullptr) {
            return currentViewControllerFrom(selected);
        }
        if (auto top = topOfNavigation ? topOfNavigation(controller) : nullptr) return currentViewControllerFrom(top);
        return controller;
    }
};

platform::ViewControllerPtr currentViewControllerFrom(platform::ViewControllerPtr controller);
// From the root controller of the main screen's key window; null when there is no key window or no root.
platform::ViewControllerPtr currentTopViewController();
