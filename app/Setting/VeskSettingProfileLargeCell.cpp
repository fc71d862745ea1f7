/*
 * Builds a two-line settings row, the title pinned to the top of the card and the value to its
 * bottom, so that the card's fixed height sets the gap between them.
 */
#include "app/Setting/VeskSettingProfileLargeCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskSettingProfileLargeCell::setContentUI() {
    VeskSettingBaseCell::setContentUI();
    // Both labels start at the same edge, so they share one alignment.
    const auto alignment =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    backView_ = makeBackView(83);
    auto* card = backView_.get();
    arrow_ = makeArrow();
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(10, 16));
    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(12, 18));
    for (const auto& label : {titleLabel_, desLabel_}) {
        label->setTextColor(platform::Color::blackColor());
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(0.5);
        label->setTextAlignment(alignment);
        backView_->addSubview(label);
    }
    backView_->addSubview(arrow_);
    // Fills 12 to 32 of the 83 points. Starting at 15 and 92 narrower than the card, it ends 77
    // points before the trailing edge.
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(12);
        make.leading().equalTo(card).offset(15);
        make.height().equalTo(20);
        make.width().equalTo(card).offset(-92);
    });
    // Centred on the value, not on the card, so it moves with the lower line.
    arrow_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(18);
        make.centerY().equalTo(desLabel_.get());
        make.trailing().equalTo(card).offset(-10);
    });
    // Has no height of its own; its bottom lies at 68 of 83 points.
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(titleLabel_.get());
        make.bottom().equalTo(card).offset(-15);
        make.trailing().equalTo(arrow_->mas_leading()).offset(-15);
    });
}
