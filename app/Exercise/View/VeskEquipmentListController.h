#pragma once
// One page of the equipment choice screen: a grouped table with a section per equipment group and a card per
// item. The marks are the items' own (shared with the other pages and the owner); a row tap inverts the mark
// and posts "kUserChangeEquipmentSelected" with the item, and every page, this one included, reloads on the
// next turn of the main queue when it hears of it. Groups are headed by their names only on a page of two or
// more groups.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskEquipmentTabModel.h"
#include "app/Tool/VeskBaseTableView.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

inline constexpr const char* kUserChangeEquipmentSelected = "kUserChangeEquipmentSelected";

class VeskEquipmentSectionHeaderView : public platform::TableViewHeaderFooterView {
public:
    explicit VeskEquipmentSectionHeaderView(std::string reuseIdentifier = "");
    std::string className() const override { return "VeskEquipmentSectionHeaderView"; }

    static double heightForHeader() { return 30; }
    void configWithTitle(const std::string& title);
    const std::shared_ptr<platform::Label>& titleLabel();

private:
    std::shared_ptr<platform::Label> titleLabel_;
};

class VeskEquipmentListController : public VeskBaseViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
public:
    std::string className() const override { return "VeskEquipmentListController"; }

    void setEquipmentGroups(std::vector<VeskEquipmentGroupModelPtr> groups) { equipmentGroups_ = std::move(groups); }
    const std::vector<VeskEquipmentGroupModelPtr>& equipmentGroups() const { return equipmentGroups_; }

    // Reloads the table on the next turn of the main queue.
    void refresh();
    // On the next turn of the main queue, scrolls the row of the item with that id to the top (animated);
    // nothing for an item not on the page.
    void showSelectEquipment(const VeskEquipmentModel& equipment);
    void equipmentSelectedChanged(const platform::Notification& notification);

    const std::shared_ptr<VeskBaseTableView>& contentView() const { return contentView_; }

    void viewDidLoad() override;

    // TableViewDataSource
    int64_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    // TableViewDelegate
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForFooterInSection(platform::TableView& tableView, int64_t section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    bool showsHeaders() const { return equipmentGroups_.size() >= 2; }
    VeskEquipmentModelPtr itemAt(const platform::IndexPath& indexPath) const;

    std::vector<VeskEquipmentGroupModelPtr> equipmentGroups_;
    std::shared_ptr<VeskBaseTableView> contentView_;
};
