/*
 * Draws one selectable name as a pill and repaints it from a model on demand. setContentUI builds
 * the views once and has to run before either config method, as both end in show, which writes to
 * those views. The cell keeps no selection state of its own: the flag is read from the model at
 * each call.
 */
#include "app/Exercise/Custom/VeskExercisePropertyCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskExercisePropertyCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    // Both backgrounds are cleared so that only the pill is painted and the table shows through
    // the margins of 15 beside it.
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());

    bgView_ = std::make_shared<platform::View>();
    VeskAppearance::setCornerRadius(*bgView_, 10);
    bgView_->setAccessibilityIdentifier("propertyPill");
    contentView()->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(content);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
    });

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(veskFontOf(12, 16));
    nameLabel_->setNumberOfLines(0);
    nameLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    bgView_->addSubview(nameLabel_);
    // The label is pinned to all four sides of the pill, so the table can work out the row height
    // from the text: its wrapped height plus 12 above and 12 below.
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(bgView_.get()).offset(12);
        make.bottom().equalTo(bgView_.get()).offset(-12);
        make.leading().equalTo(bgView_.get()).offset(15);
        make.trailing().equalTo(bgView_.get()).offset(-15);
    });
}

// Sets text and both colours on every call, so a reused cell keeps nothing from the row it showed
// before.
void VeskExercisePropertyCell::show(const std::string& name, bool selected) {
    nameLabel_->setText(name);
    nameLabel_->setTextColor(selected ? platform::Color::whiteColor() : platform::Color::blackColor());
    bgView_->setBackgroundColor(selected ? platform::Color::blackColor() : colorWithHexString("#F4F4F4"));
}

void VeskExercisePropertyCell::configWithPart(const VeskBodyPartModel& part) { show(part.showName(), part.isSelected); }

void VeskExercisePropertyCell::configWithEquipment(const VeskEquipmentListModel& equipment) {
    show(equipment.name(), equipment.isSelected);
}
