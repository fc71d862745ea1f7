#pragma once
// The selectable equipment list of the exercise filter sheet: bodyweight first, then every item in use by
// lower-cased name in literal order, one card per section. A touch toggles the card and reports the whole
// selection in the order it was made (a copy; nil, i.e. none, when it is empty). Row heights are measured
// once per section and kept for the view's life.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskEquipmentListModel.h"
#include "app/Tool/VeskBaseTableView.h"
#include "platform/ui/View.h"

class VeskEquipmentsView : public platform::View,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
public:
    using SelectionBlock = std::function<void(std::optional<std::vector<VeskEquipmentListModelPtr>>)>;

    static std::shared_ptr<VeskEquipmentsView> create();
    std::string className() const override { return "VeskEquipmentsView"; }

    SelectionBlock selectEquipmentsBlock;

    // Marks the rows whose item ids the given rows carry (ids without a row are passed over), or clears the
    // selection for none or an empty list; reloads without reporting.
    void configWithSelectModels(const std::vector<VeskEquipmentListModelPtr>& models);

    const std::vector<VeskEquipmentListModelPtr>& models() const { return models_; }
    const std::vector<VeskEquipmentListModelPtr>& selectModels() const { return selectModels_; }
    const std::map<std::string, double>& heightDic() const { return heightDic_; }
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }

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
    VeskEquipmentsView() = default;
    void createData();
    void setContentUI();
    VeskEquipmentListModelPtr modelAt(int64_t section) const;

    std::shared_ptr<VeskBaseTableView> listView_;
    std::vector<VeskEquipmentListModelPtr> models_;
    std::vector<VeskEquipmentListModelPtr> selectModels_;
    std::map<std::string, double> heightDic_;
};
