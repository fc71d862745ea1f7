/*
 * Answers questions about where a view or controller stands by walking the live trees on each
 * call, with nothing cached. View lookups climb through superviews, while controller lookups
 * descend from a root. The results hold just for the moment of the call, and a view not yet placed
 * in a tree mostly gives null or false.
 */
#include "app/Tool/VeskViewHierarchy.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewFactory.h"
#include "platform/ui/Window.h"

namespace VeskViewHierarchy {

// Null entries are skipped, so a list may hold views that were not created.
void addSubviews(platform::View& view, const std::vector<platform::ViewPtr>& subviews) {
    for (const auto& subview : subviews)
        if (subview) view.addSubview(subview);
}

void removeAllSubviews(platform::View& view) { view.removeAllSubviews(); }

// The view's own next responder is not examined, so a controller's root view does not find its own
// controller here.
platform::ViewControllerPtr viewController(const platform::View& view) {
    for (platform::View* v = view.superviewPointer(); v; v = v->superviewPointer()) {
        auto next = v->nextResponder();
        // The isViewController test is what makes the unchecked cast valid.
        if (next && next->isViewController()) return std::static_pointer_cast<platform::ViewController>(next);
    }
    return nullptr;
}

bool isShowingOnKeyWindow(const platform::View& view) {
    if (view.isHidden() || view.alpha() < 0.01) return false;
    auto keyWindow = platform::Screen::main()->keyWindow();
    auto window = view.window();
    if (!keyWindow || window != keyWindow) return false;
    auto superview = view.superviewPointer();
    // A view's frame is in its superview's coordinates, so the conversion starts there. A view
    // with no superview that passed the window test has its frame used directly.
    auto frame = superview ? superview->convertRectToView(view.frame(), keyWindow.get()) : view.frame();
    return frame.intersects(keyWindow->bounds());
}

platform::ViewPtr viewFromXib(std::string_view name) { return platform::loadView(name); }

std::shared_ptr<platform::TableView> tableView(const platform::TableViewCell& cell) {
    return cell.nearestAncestor<platform::TableView>();
}

std::optional<platform::IndexPath> indexPath(const platform::TableViewCell& cell) {
    auto table = tableView(cell);
    if (!table) return std::nullopt;
    return table->indexPathForCell(cell);
}

platform::ViewControllerPtr currentViewController() {
    auto keyWindow = platform::Screen::main()->keyWindow();
    return keyWindow ? topViewControllerWithRootViewController(platform::rootViewController(*keyWindow)) : nullptr;
}

// Containers are tested before presentation, so what a tab bar or navigation controller itself
// presents is not followed through presentedViewController. A tab bar controller with no selected
// tab gives null, not itself.
platform::ViewControllerPtr topViewControllerWithRootViewController(const platform::ViewControllerPtr& root) {
    if (!root) return nullptr;
    if (auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(root)) {
        return topViewControllerWithRootViewController(tabs->selectedViewController());
    }
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(root)) {
        return topViewControllerWithRootViewController(navigation->visibleViewController());
    }
    // Repeats for the presented controller, so a chain of presentations is followed to its end,
    // including into a presented navigation stack.
    if (auto presented = root->presentedViewController()) return topViewControllerWithRootViewController(presented);
    return root;
}

}  // namespace VeskViewHierarchy
