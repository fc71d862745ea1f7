#pragma once
// Walks through the view and controller trees: adding several subviews, the controller that owns a view, an
// ancestor of a class, whether a view shows on the key window, views from a named factory, a cell's table
// and index path, and the top-most controller from a root.
//
// The app finds its top screen with currentTopViewController (VeskTopController.h); currentViewController and
// topViewControllerWithRootViewController here follow a navigation stack's visible controller instead.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform {
class TableView;
class TableViewCell;
}  // namespace platform

namespace VeskViewHierarchy {

// Adds each view, in order.
void addSubviews(platform::View& view, const std::vector<platform::ViewPtr>& subviews);
void removeAllSubviews(platform::View& view);
// The nearest controller owning a view above this one: from the superview upwards, the first view whose next
// responder is a controller. Null when none.
platform::ViewControllerPtr viewController(const platform::View& view);
// The nearest ancestor view of class T; null when none.
template <class T>
std::shared_ptr<T> getSuperViewWithClass(const platform::View& view) {
    return view.nearestAncestor<T>();
}
// False when the view is hidden, nearly transparent (alpha below 0.01) or not on the key window; else whether
// its frame, in the key window, meets the window's bounds.
bool isShowingOnKeyWindow(const platform::View& view);
// The view the factory builds under the name (the interface file named like the class); null when none.
platform::ViewPtr viewFromXib(std::string_view name);

// The table view above a cell, and the cell's index path in it; null / none when there is no table or the
// table does not show the cell.
std::shared_ptr<platform::TableView> tableView(const platform::TableViewCell& cell);
std::optional<platform::IndexPath> indexPath(const platform::TableViewCell& cell);

// topViewControllerWithRootViewController of the key window's root controller.
platform::ViewControllerPtr currentViewController();
// Into the selected tab of a tab bar controller, the visible controller of a navigation controller, the
// presented controller of any other; else the controller itself. Null for null.
platform::ViewControllerPtr topViewControllerWithRootViewController(const platform::ViewControllerPtr& root);

}  // namespace VeskViewHierarchy
