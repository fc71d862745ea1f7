/*
 * Builds a card with a titled switch above a slider and folds it to the switch alone when the
 * setting is off. setContentUI lays out the tall form, so switchOn has to follow to bring switch,
 * slider and height in line with the setting. No handlers are attached here; the owner reaches the
 * controls through item() and slider().
 */
#include "app/Setting/VeskSettingSliderCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskSettingSliderCell::setContentUI() {
    VeskSettingBaseCell::setContentUI();

    backView_ = makeBackView(kHeightOn);
    auto* card = backView_.get();

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(10, 16));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    titleLabel_->setAccessibilityIdentifier("settingRow.title");
    backView_->addSubview(titleLabel_);
    // The top margin of 10 and the height of 44 end the title at 54, which leaves 10 below it in
    // the 64-point form.
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(card).offset(-92);
        make.height().equalTo(44);
        make.top().equalTo(card).offset(10);
        make.leading().equalTo(card).offset(15);
    });

    item_ = std::make_shared<platform::Switch>();
    item_->setOnTintColor(colorWithHexString("#354AD8"));
    item_->setAccessibilityIdentifier("settingRow.switch");
    backView_->addSubview(item_);
    item_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(titleLabel_.get());
        make.trailing().equalTo(card).offset(-15);
    });

    slider_ = std::make_shared<platform::Slider>();
    slider_->setMinimumValue(0);
    slider_->setMaximumValue(1);
    // Reports changes during the drag, not just when the finger lifts.
    slider_->setContinuous(true);
    slider_->setMaximumValueImage(VeskImage::rescaleImageToSize(imageNamed("icon_general_volumeon"), {24, 24}));
    slider_->setMinimumValueImage(VeskImage::rescaleImageToSize(imageNamed("icon_general_volumeoff"), {24, 24}));
    slider_->setMaximumTrackTintColor(colorWithHexString("CCCCD1"));
    slider_->setMinimumTrackTintColor(colorWithHexString("#354AD8"));
    slider_->setAccessibilityIdentifier("settingRow.slider");
    backView_->addSubview(slider_);
    // Reaches from 59 to 103 points, within the 115 of the tall card but beyond the 64 of the
    // short one, so it must be hidden there.
    slider_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(card).offset(-30);
        make.height().equalTo(44);
        make.leading().equalTo(card).offset(15);
        make.top().equalTo(titleLabel_->mas_bottom()).offset(5);
    });
}

void VeskSettingSliderCell::switchOn(bool on) {
    item_->setOn(on);
    slider_->setHidden(!on);
    // Changes only the height and leaves the card's other constraints alone. The height of the
    // table row is not set here.
    backView_->mas_updateConstraints([&](ConstraintMaker& make) { make.height().equalTo(on ? kHeightOn : kHeightOff); });
}
