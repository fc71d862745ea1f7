/*
 * Finds the controller on top by giving the platform's tab bar and navigation types to the generic
 * rule, starting from a given controller or the key window's root.
 */
#include "app/Tool/VeskTopController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

platform::ViewControllerPtr currentViewControllerFrom(platform::ViewControllerPtr controller) {
    using Ptr = platform::ViewControllerPtr;
    // Built once, on the first call. A tab bar controller with nothing selected also yields null
    // here, so the rule returns that controller itself.
    static const VeskTopControllerRule<platform::ViewController> rule{
        [](const Ptr& c) -> Ptr {
            auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(c);
            return tabs ? tabs->selectedViewController() : nullptr;
        },
        [](const Ptr& c) -> Ptr {
            auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(c);
            return navigation ? navigation->topViewController() : nullptr;
        }};
    return rule.currentViewControllerFrom(std::move(controller));
}

platform::ViewControllerPtr currentTopViewController() {
    auto window = platform::Screen::main()->keyWindow();
    return window ? currentViewControllerFrom(platform::rootViewController(*window)) : nullptr;
}
