#pragma once
// TabBarController: tabs of screens with a bar of items at the bottom (the platform's UITabBarController).
// Each tab is a child controller (in the app a navigation stack) whose view fills the controller's view; the
// bar lies over it, kHeight high plus the screen's bottom inset.
//
// Selection by code behaves like a tap: setSelectedIndex and setSelectedViewController ask the delegate's
// shouldSelect, tell the selectedViewController observers the old and new tab, and tell the delegate's
// didSelect; an index out of range, a controller that is not a tab or a refusal changes nothing. A tap on
// the selected tab pops its navigation stack to the root. Switching tabs sends the old tab will/did
// disappear and the new one will/did appear.
//
// The bar's look comes from its appearance: the standard one, or the scroll-edge one (when set) while the
// content is at its edge, which is where it starts: background colour and image, shadow image (a hairline
// of the shadow colour when none), and the stacked item titles' font and colour, normal and selected.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Observable.h"
#include "platform/ui/ViewController.h"

namespace platform {

class Font;
using FontPtr = std::shared_ptr<const Font>;

struct TabBarItemStateAppearance {
    FontPtr titleFont;
    std::optional<Color> titleColor;
    std::optional<Color> iconColor;
};

struct TabBarAppearance {
    std::optional<Color> backgroundColor = Color::white(0.97);
    Image::Ptr backgroundImage;
    Image::Ptr shadowImage;
    std::optional<Color> shadowColor = Color::white(0, 0.3);
    // The stacked layout (title under the image).
    TabBarItemStateAppearance normal;
    TabBarItemStateAppearance selected;
};

class TabBar : public View {
public:
    static constexpr double kHeight = 49;
    TabBar();
    std::string className() const override { return "UITabBar"; }

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    std::shared_ptr<TabBarItem> selectedItem() const;
    int64_t selectedIndex() const { return selected_; }
    void setSelectedIndex(int64_t index);

    const TabBarAppearance& standardAppearance() const { return standard_; }
    void setStandardAppearance(TabBarAppearance appearance);
    const std::optional<TabBarAppearance>& scrollEdgeAppearance() const { return scrollEdge_; }
    void setScrollEdgeAppearance(std::optional<TabBarAppearance> appearance);
    void setContentAtScrollEdge(bool atEdge);
    // The appearance in force now.
    const TabBarAppearance& currentAppearance() const;
    std::optional<Color> tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> color);

    // The frame of an item's button (bar coordinates).
    Rect itemFrame(size_t index) const;
    // Told the index of a tapped item.
    void setTapHandler(std::function<void(size_t)> handler) { tapHandler_ = std::move(handler); }

    void layoutSubviews() override;
    void drawRect(Painter& painter, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesBegan(const TouchSet&, const Event*) override {}
    void touchesMoved(const TouchSet&, const Event*) override {}
    void touchesCancelled(const TouchSet&, const Event*) override {}

private:
    std::vector<std::shared_ptr<TabBarItem>> items_;
    int64_t selected_ = -1;
    TabBarAppearance standard_;
    std::optional<TabBarAppearance> scrollEdge_;
    bool atScrollEdge_ = true;
    std::optional<Color> tint_;
    std::function<void(size_t)> tapHandler_;
};

class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarControllerShouldSelect(TabBarController& tabs, const ViewControllerPtr& controller) {
        (void)tabs;
        (void)controller;
        return true;
    }
    virtual void tabBarControllerDidSelect(TabBarController& tabs, const ViewControllerPtr& controller) {
        (void)tabs;
        (void)controller;
    }
};

class TabBarController : public ViewController {
public:
    TabBarController();
    ~TabBarController() override;
    std::string className() const override { return "UITabBarController"; }

    const std::vector<ViewControllerPtr>& viewControllers() const { return tabs_; }
    // Installs the tabs (index 0 selected, or the one selected before when it stays).
    void setViewControllers(std::vector<ViewControllerPtr> controllers);
    int64_t selectedIndex() const;
    ViewControllerPtr selectedViewController() const { return selectedProperty_.get(); }
    void setSelectedIndex(int64_t index);
    void setSelectedViewController(const ViewControllerPtr& controller);
    // Tells old and new on every selection (the "selectedViewController" observation).
    Observable<ViewControllerPtr>& selectedViewControllerProperty() { return selectedProperty_; }

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<TabBar>& tabBar();
    // The bar's full height: kHeight plus the bottom inset of the screen.
    double tabBarHeight() const;
    bool isTabBarHidden() const { return barHidden_; }
    // Hides or shows the bar for the shown tab's pushed screens: animated, it slides away with the leaving
    // screen (leaving: towards the leading side) or comes back with the returning one.
    void setTabBarHidden(bool hidden, bool animated, bool leaving, double duration);

    // ---- ViewController ----
    void loadView() override;
    void viewDidLayoutSubviews() override;
    ViewControllerPtr childViewControllerForStatusBarStyle() const override { return selectedViewController(); }
    StatusBarStyle preferredStatusBarStyle() const override;

protected:
    std::vector<ViewControllerPtr> appearanceChildren() const override;

private:
    void select(size_t index, bool tapped);
    void show(const ViewControllerPtr& from, const ViewControllerPtr& to);
    void syncItems();
    Rect barFrame() const;

    std::vector<ViewControllerPtr> tabs_;
    Observable<ViewControllerPtr> selectedProperty_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
    std::shared_ptr<TabBar> bar_;
    bool barHidden_ = false;
    bool barMoving_ = false;
};

}  // namespace platform
