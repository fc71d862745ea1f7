/*
 * Draws one piece of equipment as a card. setContentUI builds the views once and leaves both faces
 * hidden; the two config methods then pass a name, a picture name and a selected flag to show,
 * which alone decides what is visible. Rows can be sized from the constraints, since the name is
 * pinned to the card's top and bottom, or by heightForCellWithModel, which measures the text
 * without a cell. Both ways depend on the same font and margins, so a change to one has to be made
 * in the other.
 */
#include "app/Exercise/View/VeskEquipmentTableCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Shared by the label and by heightForCellWithModel: measuring with a font other than the one
// drawn would give rows that cut the name off or leave a gap.
platform::FontPtr nameFont() { return veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 16); }

}  // namespace

void VeskEquipmentTableCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());

    bgView_ = std::make_shared<platform::View>();
    bgView_->setAccessibilityIdentifier("equipmentCard");
    contentView()->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(10);
        make.left().equalTo(content).offset(20);
        make.right().equalTo(content).offset(-20);
        make.bottom().equalTo(content).offset(-5);
    });
    auto* card = static_cast<platform::LayoutItem*>(bgView_.get());

    shadowView_ = std::make_shared<platform::View>();
    VeskAppearance::addShadowWithColor(*shadowView_, platform::Color::blackColor(), 10, platform::Size(0, 2.5), 0.1);
    // The white face is a child of the shadow view, so this one flag hides or shows both. The
    // bordered face also starts hidden, and show later reveals exactly one of the two.
    shadowView_->setHidden(true);
    cornerView_ = std::make_shared<platform::View>();
    cornerView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*cornerView_, 10);
    shadowView_->addSubview(cornerView_);

    showCornerView_ = std::make_shared<platform::View>();
    showCornerView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*showCornerView_, 10);
    VeskAppearance::setBorderColor(*showCornerView_, platform::Color::blackColor());
    VeskAppearance::setBorderWidth(*showCornerView_, 2);
    showCornerView_->setHidden(true);

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(nameFont());
    nameLabel_->setTextColor(platform::Color::blackColor());
    // Zero means no limit on lines: a long name wraps and makes the card taller.
    nameLabel_->setNumberOfLines(0);
    nameLabel_->setAccessibilityIdentifier("equipmentCard.name");

    iconImageView_ = std::make_shared<platform::ImageView>();
    iconImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    iconImageView_->setAccessibilityIdentifier("equipmentCard.icon");

    signImageView_ = std::make_shared<platform::ImageView>();
    signImageView_->setImage(imageNamed("icon_general_select_black"));
    signImageView_->setAccessibilityIdentifier("equipmentCard.check");

    // The order of adding is the drawing order: both faces go in first so that they lie under the
    // name, picture and check mark.
    for (const platform::ViewPtr& view : std::initializer_list<platform::ViewPtr>{
             shadowView_, showCornerView_, nameLabel_, iconImageView_, signImageView_})
        bgView_->addSubview(view);

    shadowView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(card); });
    auto* shadow = static_cast<platform::LayoutItem*>(shadowView_.get());
    cornerView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(shadow); });
    showCornerView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(card); });
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(23);
        make.leading().equalTo(card).offset(20);
        make.bottom().equalTo(card).offset(-23);
    });
    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(60);
        make.centerY().equalTo(card);
        make.trailing().equalTo(card).offset(-5);
        // An inequality, so a short name leaves free space while a long one has to wrap 10 points
        // before the picture instead of running under it.
        make.leading().greaterThanOrEqualTo(nameLabel_->mas_trailing()).offset(10);
    });
    // With a side of 20 and a shift of 10 up and 10 outwards, the centre of the check mark falls
    // on the card's corner. The card's own top offset of 10 is just the room its upper half needs
    // within the cell.
    signImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(20);
        make.top().equalTo(card).offset(-10);
        make.trailing().equalTo(card).offset(10);
    });
}

// Sets every property that depends on the item, whatever its value, because a reused cell still
// carries the state of the row it showed before.
void VeskEquipmentTableCell::show(const std::string& name, const std::string& iconName, bool selected) {
    nameLabel_->setText(name);
    shadowView_->setHidden(selected);
    showCornerView_->setHidden(!selected);
    signImageView_->setHidden(!selected);
    auto image = imageNamed(iconName);
    // A name without an image skips the mirroring, and the null is still passed on so that the
    // previous row's picture does not stay.
    if (image && RBInternationalHandler::isNeedRTL()) image = image->imageFlippedForRightToLeftLayoutDirection();
    iconImageView_->setImage(image);
}

// The selected flag here belongs to the list row; configWithEquipment reads the one on the
// equipment itself. They are separate fields, and setting one does not alter the other.
void VeskEquipmentTableCell::configWithModel(const VeskEquipmentListModel& model) {
    show(model.name(), model.iconName(), model.isSelected);
}

void VeskEquipmentTableCell::configWithEquipment(const VeskEquipmentModel& equipment) {
    show(equipment.showName(), equipment.iconName(), equipment.isSelected);
}

// A name that measures 20 points high gives a row of 82.
double VeskEquipmentTableCell::heightForCellWithModel(const VeskEquipmentListModel& model) {
    // 20 + 20 around the card, 15 + 10 + 60 + 5 beside the name; 1 + 33 + 23 + 5 above and below it.
    return textAutoHeightWithWidth(model.name(), VeskScreen::width() - 130, nameFont()) + 62;
}
