#pragma once
// One pill of the body-part or equipment chooser: the name on a rounded pill, black with white text when
// selected, light grey with black text when not. No selection highlight.
#include <memory>
#include <string>

#include "app/Exercise/VeskBodyPartModel.h"
#include "app/Exercise/VeskEquipmentListModel.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "platform/ui/Label.h"

class VeskExercisePropertyCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskExercisePropertyCell"; }

    void setContentUI() override;
    void configWithPart(const VeskBodyPartModel& part);
    void configWithEquipment(const VeskEquipmentListModel& equipment);

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }

private:
    void show(const std::string& name, bool selected);

    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Label> nameLabel_;
};
