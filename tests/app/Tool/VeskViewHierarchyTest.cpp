/*
 * Checks the helpers that walk the view and controller trees: finding a view's owning controller,
 * table or index path, deciding whether a view is showing, and finding the topmost controller. The
 * fixture supplies a window, a root view and a driver that runs pending work. Tests build small
 * trees on that window and ask again after each change.
 */
#include "app/Tool/VeskViewHierarchy.h"

#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/UiDriverFixture.h"

namespace {

using platform::Rect;
using platform::View;
using namespace VeskViewHierarchy;

class VeskViewHierarchyTest : public testsupport::UiDriverFixture {};

TEST_F(VeskViewHierarchyTest, TheOwningControllerIsFoundFromTheSuperviewUp) {
    auto controller = platform::ViewController::make<platform::ViewController>();
    platform::setRootViewController(window(), controller);
    auto box = std::make_shared<View>(Rect(0, 0, 50, 50));
    auto inner = std::make_shared<View>(Rect(0, 0, 10, 10));
    // The null entry must be passed over without keeping the box from being added.
    addSubviews(*controller->view(), {box, nullptr});
    addSubviews(*box, {inner});
    EXPECT_EQ(viewController(*inner), controller);
    EXPECT_EQ(viewController(*box), controller);
    // A view in no tree has no controller, and the answer is null.
    EXPECT_EQ(viewController(View()), nullptr);
    removeAllSubviews(*box);
    EXPECT_TRUE(box->subviews().empty());
}

TEST_F(VeskViewHierarchyTest, ShowingOnTheKeyWindowNeedsAVisibleViewInsideIt) {
    auto scroll = std::make_shared<View>(Rect(0, 0, 375, 400));
    auto shown = std::make_shared<View>(Rect(10, 10, 50, 50));
    auto faint = std::make_shared<View>(Rect(10, 10, 50, 50));
    faint->setAlpha(0.005);
    auto outside = std::make_shared<View>(Rect(0, 0, 50, 50));
    root()->addSubview(scroll);
    scroll->addSubview(shown);
    scroll->addSubview(faint);
    scroll->addSubview(outside);
    // A child at y = 0 then appears at 0 - (-2000) = 2000 inside the scroll view.
    scroll->setBounds(Rect(0, -2000, 375, 400));  // scrolled so that the content sits far below the window
    EXPECT_FALSE(isShowingOnKeyWindow(*outside));
    EXPECT_FALSE(isShowingOnKeyWindow(*faint));
    scroll->setBounds(Rect(0, 0, 375, 400));
    // With the bounds back at zero the same view lies at (10, 10) inside the window, so only the
    // scrolling had hidden it.
    EXPECT_TRUE(isShowingOnKeyWindow(*shown));
    EXPECT_FALSE(isShowingOnKeyWindow(View(Rect(0, 0, 10, 10))));  // on no window
}

TEST_F(VeskViewHierarchyTest, ACellOutsideATableHasNoTableAndNoIndexPath) {
    platform::TableViewCell cell(platform::TableViewCellStyle::Default, "cell");
    EXPECT_EQ(tableView(cell), nullptr);
    EXPECT_EQ(indexPath(cell), std::nullopt);
    // The search by class ends with null when no superview matches, so callers have to check the
    // result.
    EXPECT_EQ(getSuperViewWithClass<platform::TableView>(cell), nullptr);
}

TEST_F(VeskViewHierarchyTest, TheTopControllerFollowsTabsStacksAndPresentations) {
    auto first = platform::ViewController::make<platform::ViewController>();
    auto pushed = platform::ViewController::make<platform::ViewController>();
    auto navigation = platform::ViewController::make<platform::NavigationController>(first);
    auto other = platform::ViewController::make<platform::ViewController>();
    auto tabs = platform::ViewController::make<platform::TabBarController>();
    tabs->setViewControllers({navigation, other});
    platform::setRootViewController(window(), tabs);
    driver().drain();
    // The path goes from the tab controller to its first tab, and from that navigation stack to
    // the controller on top.
    EXPECT_EQ(currentViewController(), first);
    navigation->pushViewController(pushed, false);
    // Time has to pass after a push or a presentation before the new top controller is asked for.
    driver().advance(1);
    EXPECT_EQ(currentViewController(), pushed);

    auto plain = platform::ViewController::make<platform::ViewController>();
    platform::setRootViewController(window(), plain);
    auto sheet = platform::ViewController::make<platform::ViewController>();
    plain->presentViewController(sheet, false);
    driver().advance(1);
    // A presented controller comes before the one that presents it.
    EXPECT_EQ(currentViewController(), sheet);
    EXPECT_EQ(topViewControllerWithRootViewController(nullptr), nullptr);
}

}  // namespace
