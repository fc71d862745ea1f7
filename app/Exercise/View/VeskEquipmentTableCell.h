#pragma once
// The equipment card: the item's name and picture on a white rounded face. Unselected, the face floats on a
// soft shadow; selected, it has a black border and a check mark over its top trailing corner (outside the
// face, not clipped). The picture is mirrored in right-to-left languages.
//
// Used by the selectable equipment list (rows sized by heightForCellWithModel) and by the pages of the
// equipment choice screen (rows sized by their constraints).
#include <memory>
#include <string>

#include "app/Exercise/VeskEquipmentListModel.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskEquipmentTableCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskEquipmentTableCell"; }

    void setContentUI() override;

    void configWithModel(const VeskEquipmentListModel& model);
    void configWithEquipment(const VeskEquipmentModel& equipment);

    // The name's height in Outfit SemiBold 16 at the screen width − 130, plus 62.
    static double heightForCellWithModel(const VeskEquipmentListModel& model);

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::View>& shadowView() const { return shadowView_; }
    const std::shared_ptr<platform::View>& showCornerView() const { return showCornerView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::ImageView>& signImageView() const { return signImageView_; }

private:
    void show(const std::string& name, const std::string& iconName, bool selected);

    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::View> shadowView_;
    std::shared_ptr<platform::View> cornerView_;
    std::shared_ptr<platform::View> showCornerView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::ImageView> signImageView_;
};
