#pragma once
// VeskSettingBaseViewController: the frame of the settings screens. A back-title bar pinned to the top (the
// status bar and navigation bar high) whose back pops the stack, and the drawing of grouped table rows as
// white cards: each row inset 15 points on both sides, the first and last rows of a section rounded at their
// outer corners (a single row on all four), and the last row's separator hidden.
#include <memory>
#include <string>

#include "app/Tool/VeskBackTitleNavigationView.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/TableView.h"

class VeskSettingBaseViewController : public VeskBaseViewController,
                                      public VeskBackTitleNavigationViewDelegate,
                                      public platform::TableViewDelegate {
public:
    static constexpr double kCardInset = 15;
    static constexpr double kCardRadius = 10;

    std::string className() const override { return "VeskSettingBaseViewController"; }

    void viewDidLoad() override;

    const std::string& titleName() const { return titleName_; }
    // Shown in the bar at once.
    void setTitleName(std::string title);
    void back() override;

    // The card drawing of a row about to show.
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
                         const platform::IndexPath& indexPath) override;
    // The corners a row of a section of `rows` rows is rounded at (platform::RectCorner bits; 0: none).
    static uint32_t cardCorners(int64_t row, int64_t rows);
    // A section's title over its cards: 14-pt text in half-transparent black, 15 points in from the leading
    // edge (right-aligned in right-to-left), centred in the header's height.
    static platform::ViewPtr sectionHeaderWithTitle(const std::string& title, const std::string& identifier);
    // The gap below a section: a reused header-footer view of `identifier` (registered by the page) in the
    // page's background colour.
    static platform::ViewPtr sectionFooter(platform::TableView& tableView, const std::string& identifier,
                                           const std::string& backgroundHex);
    // The settings tables' reuse identifier of their header-footer views, and their background colour.
    static constexpr const char* kHeaderFooter = "UITableViewHeaderFooterView";
    static constexpr const char* kBackground = "#F2F2F4";

    const std::shared_ptr<VeskBackTitleNavigationView>& navigationView() const { return navigationView_; }

private:
    std::shared_ptr<VeskBackTitleNavigationView> navigationView_;
    std::string titleName_;
};
