#pragma once
// VeskMenuViewController: the small dark action list that opens next to a tapped menu button, with a little
// arrow pointing at the button.
//
// The caller makes the controller, sets its delegate, presents it animated (the list and the arrow fade in
// over the screen, which stays as it is) and then calls reloadWithItems with the items and the button's
// rectangle in screen coordinates; it may call reloadWithItems again while the menu shows, which rebuilds
// the list and both placements. The menu dismisses itself; callers never dismiss it.
//
// Placement: the list's trailing edge lies 8 points inside the screen's trailing edge and the arrow is
// centred on the anchor, both counted from the leading side, so a right-to-left screen mirrors them. The list
// opens 12 points below the anchor, or 12 points above it when it would reach past the screen's bottom safe
// edge, with the arrow turned to point up at the anchor or down at it.
//
// Choosing: a separator does nothing; "reduce sets" (type 3) reports at once and leaves the menu open; any
// other item closes the menu and is reported once the dismissal has finished. A tap outside the list closes
// it and then tells disappear. The delegate always hears on a later turn of the main queue.
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskMenuModel.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"

class VeskMenuControllerDelegate {
public:
    virtual ~VeskMenuControllerDelegate() = default;
    virtual void didSelectWithMenu(const VeskMenuModel& menu) { (void)menu; }
    // The menu was closed by a tap outside it.
    virtual void disappear() {}
};

class VeskMenuViewController : public VeskCustomPresentBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
public:
    static constexpr double kRowHeight = 37;
    static constexpr double kListInset = 10;
    static constexpr double kScreenMargin = 8;
    static constexpr double kArrowSide = 15;

    VeskMenuViewController() = default;
    std::string className() const override { return "VeskMenuViewController"; }

    std::weak_ptr<VeskMenuControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<VeskMenuControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // reloadWithItems:menuBaseFrame: the items in order next to the anchor (screen coordinates).
    void reloadWithItems(std::vector<VeskMenuModel> items, const platform::Rect& menuBaseFrame);

    const std::vector<VeskMenuModel>& menus() const { return menus_; }
    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ImageView>& indicatorImageView() const { return indicatorImageView_; }
    const std::shared_ptr<VeskBaseTableView>& menuView() const { return menuView_; }

    void viewDidLoad() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    // TableViewDataSource
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    // TableViewDelegate
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    void bgClicked();
    // Tells the delegate on a later turn of the main queue.
    void didSelectMenu(const VeskMenuModel& menu);

    std::weak_ptr<VeskMenuControllerDelegate> delegate_;
    std::shared_ptr<platform::Control> bgView_;
    std::shared_ptr<platform::ImageView> indicatorImageView_;
    std::shared_ptr<VeskBaseTableView> menuView_;
    std::vector<VeskMenuModel> menus_;
};
