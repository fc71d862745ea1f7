#include "app/Tool/VeskReloadDataDelegate.h"

#include "platform/ui/NavigationController.h"

void reloadControllerBelow(platform::ViewController& page) {
    auto stack = page.navigationController();
    if (!stack) return;
    const auto& pages = stack->viewControllers();
    for (size_t i = 1; i < pages.size(); ++i) {
        if (pages[i].get() != &page) continue;
        if (auto below = std::dynamic_pointer_cast<VeskReloadDataDelegate>(pages[i - 1])) below->reloadData();
        return;
    }
}
