#pragma once
// VeskExercisePropertyChooseController: the sheet that lists every body part (type 0) or every equipment item
// the catalogue uses (type 1) as pills, for a custom exercise's form. It slides up from the bottom over a
// dimmed screen; the dim layer does not react.
//
// Full body and bodyweight each exclude every other pill: choosing one clears the rest, and choosing another
// pill clears it. Save hands the choice in the order picked, once the sheet has gone, and does nothing while
// the choice is empty; back closes without an answer. A tap re-configures only the pills it changed, in place
// (the list is never reloaded by a tap), and each pill's height is measured once, when first shown.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Exercise/VeskBodyPartModel.h"
#include "app/Exercise/VeskEquipmentListModel.h"
#include "app/Tool/VeskBaseTableView.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class VeskExercisePropertyChooseController : public VeskCustomPresentBaseViewController,
                                             public platform::TableViewDataSource,
                                             public platform::TableViewDelegate {
public:
    using PartPtr = std::shared_ptr<VeskBodyPartModel>;
    // The part numbers offered, in the order shown (cardio is not offered).
    static constexpr int64_t kPartOrder[] = {1, 3, 4, 5, 8, 6, 7, 10, 2};
    static constexpr int64_t kFullBody = 8;
    static constexpr int64_t kBodyweight = -1;

    std::string className() const override { return "VeskExercisePropertyChooseController"; }

    // Set before presenting: 0 body parts, 1 equipment (other values show an empty sheet), the previous
    // choice, and the callback of the type.
    uint64_t type = 0;
    std::vector<VeskBodyPartModel> selectParts;
    std::vector<VeskEquipmentModel> selectEquipments;
    std::function<void(const std::vector<VeskBodyPartModel>&)> bodyPartSelectBlock;
    std::function<void(const std::vector<VeskEquipmentModel>&)> equipmentSelectBlock;

    const std::vector<PartPtr>& parts() const { return parts_; }
    const std::vector<PartPtr>& selectedParts() const { return selectedParts_; }
    const std::vector<VeskEquipmentListModelPtr>& equipments() const { return equipments_; }
    const std::vector<VeskEquipmentListModelPtr>& selectedEquipments() const { return selectedEquipments_; }
    const std::map<int64_t, double>& cellHeightDic() const { return cellHeightDic_; }

    void saveAction();
    void backAction();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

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
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
                         const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    const std::shared_ptr<platform::Button>& saveBtn() const { return saveBtn_; }
    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }

private:
    void setContentUI();
    void createData();
    bool choiceEmpty() const;
    void updateSaveTitle();
    void tapPart(const PartPtr& part);
    void tapEquipment(const VeskEquipmentListModelPtr& row);
    void reloadIndexPathWithPart(const PartPtr& part);
    void reloadIndexPathWithEquipment(const VeskEquipmentListModelPtr& row);
    void placeCard(bool shown);

    std::vector<PartPtr> parts_;
    std::vector<PartPtr> selectedParts_;
    std::vector<VeskEquipmentListModelPtr> equipments_;
    std::vector<VeskEquipmentListModelPtr> selectedEquipments_;
    std::map<int64_t, double> cellHeightDic_;
    bool closing_ = false;

    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<VeskBaseTableView> listView_;
    std::shared_ptr<platform::Button> saveBtn_;
};
