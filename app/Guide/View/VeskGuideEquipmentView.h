#pragma once
// The last question: what equipment the user can train with (none, basic, all), one answer that a second tap
// takes back. Going on with an answer stores the matching fixed set of equipment items first and then the
// equipment type, for which the plans are made at the end of the questionnaire; the next event
// "guide_equipment_next" carries "none", "basic" or "all".
#include <optional>
#include <string>
#include <vector>

#include "app/Guide/VeskGuideEquipmentTypeModel.h"
#include "app/Guide/View/VeskGuideListPageView.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "platform/ui/ImageView.h"

// A row: the 50-point picture, the title and, when chosen, a black border and a tick in place of the
// shadowed white card. 90 high from its constraints.
class VeskGuideEquipmentCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskGuideEquipmentCell"; }

    void setContentUI() override;
    void configWithModel(const VeskGuideEquipmentTypeModel& model);

    const platform::ViewPtr& shadowView() const { return shadowView_; }
    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& selectImageView() const { return selectImageView_; }

private:
    platform::ViewPtr shadowView_, cornerView_, bgView_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> selectImageView_;
};

class VeskGuideEquipmentView : public VeskGuideListPageView {
public:
    VeskGuideEquipmentView();
    std::string className() const override { return "VeskGuideEquipmentView"; }

    void saveData() override;

    const std::vector<VeskGuideEquipmentTypeModel>& dataSource() const { return dataSource_; }
    std::optional<int64_t> currentSelectIndex() const { return currentSelectIndex_; }

    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
                         const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    void configList(VeskBaseTableView& list) override;
    void loadData() override;
    std::string nextEventName() const override { return "guide_equipment_next"; }
    std::string nextEventParam() const override;

private:
    std::vector<VeskGuideEquipmentTypeModel> dataSource_;
    std::optional<int64_t> currentSelectIndex_;
};
