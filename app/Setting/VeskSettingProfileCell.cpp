/*
 * Builds a one-line settings row and lets the screen fit the value's width to its text.
 * setContentUI creates the views and their first constraints; remakeDetailConstraints works on
 * those same views, so it can only be called afterwards, and again whenever a reused cell gets
 * another value.
 */
#include "app/Setting/VeskSettingProfileCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskSettingProfileCell::setContentUI() {
    VeskSettingBaseCell::setContentUI();
    const bool rtl = RBInternationalHandler::isNeedRTL();

    backView_ = makeBackView(65, 999);
    auto* card = backView_.get();

    arrow_ = makeArrow();
    backView_->addSubview(arrow_);
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(10, rowFontSize(16)));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setMinimumScaleFactor(0.5);
    titleLabel_->setNumberOfLines(2);
    // Title and value are aligned to opposite sides, each towards its own edge of the card, and
    // both swap in a right-to-left language.
    titleLabel_->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
    titleLabel_->setAccessibilityIdentifier("settingRow.title");
    backView_->addSubview(titleLabel_);
    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(12, rowFontSize(18)));
    desLabel_->setTextColor(platform::Color::blackColor());
    desLabel_->setAdjustsFontSizeToFitWidth(true);
    desLabel_->setMinimumScaleFactor(0.5);
    desLabel_->setNumberOfLines(2);
    desLabel_->setTextAlignment(rtl ? platform::TextAlignment::Left : platform::TextAlignment::Right);
    // The value holds its width against the title, which has to give way and may shrink its font
    // to half size or use its second line.
    desLabel_->setContentCompressionResistancePriority(1000, platform::LayoutAxis::Horizontal);
    desLabel_->setAccessibilityIdentifier("settingRow.detail");
    backView_->addSubview(desLabel_);

    // All three views are in the card by now, which the constraints need: the title refers to the
    // value and the value to the arrow. The title's end is only a limit, so a short title leaves
    // the space between them empty.
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(65);
        make.centerY().equalTo(card);
        make.leading().equalTo(card).offset(15);
        make.trailing().lessThanOrEqualTo(desLabel_->mas_leading()).offset(-15);
    });
    arrow_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(18);
        make.centerY().equalTo(titleLabel_.get());
        make.trailing().equalTo(card).offset(-10);
    });
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(titleLabel_.get());
        make.trailing().equalTo(arrow_->mas_leading()).offset(-5);
        make.width().lessThanOrEqualTo(card).multipliedBy(0.3).priority(999);
    });

    line_ = makeLine();
    backView_->addSubview(line_);
    // Starts level with the title and stops 15 points before the card's trailing edge.
    line_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(0.5);
        make.leading().equalTo(titleLabel_.get());
        make.trailing().equalTo(card).offset(-15);
        make.bottom().equalTo(card);
    });
}

// Remaking drops all earlier constraints of the label, so the position is given again along with
// the width. Of the two width rules the limit has the higher priority: on a card 340 points wide
// it is 102, so a width of 61 is kept, while 151 yields to the limit.
void VeskSettingProfileCell::remakeDetailConstraints(double width) {
    auto* card = backView_.get();
    desLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(titleLabel_.get());
        make.trailing().equalTo(arrow_->mas_leading()).offset(-5);
        make.width().equalTo(width).priority(900);
        make.width().lessThanOrEqualTo(card).multipliedBy(0.3).priority(999);
    });
}
