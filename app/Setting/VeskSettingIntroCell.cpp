/*
 * Builds a settings row whose height follows the length of its explanation. setContentUI() runs
 * the base set-up, creates and attaches the views, and then constrains them in one vertical chain:
 * title from the top, explanation under the title, separator under the explanation and on the
 * bottom edge. No text is set here; the labels are reached through their accessors.
 */
#include "app/Setting/VeskSettingIntroCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskSettingIntroCell::setContentUI() {
    VeskSettingBaseCell::setContentUI();
    // Left and Right alignments do not mirror by themselves, so the reading direction picks them:
    // title and explanation take the natural side, the value the opposite one.
    const bool rtl = RBInternationalHandler::isNeedRTL();
    const auto natural = rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());

    backView_ = std::make_shared<platform::View>();
    contentView()->addSubview(backView_);
    auto* card = backView_.get();

    titleLabel_ = std::make_shared<platform::Label>();
    const auto titleFont = veskFontOf(10, rowFontSize(16));
    titleLabel_->setFont(titleFont);
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setMinimumScaleFactor(0.5);
    titleLabel_->setTextAlignment(natural);
    titleLabel_->setAccessibilityIdentifier("settingRow.title");
    contentView()->addSubview(titleLabel_);
    arrow_ = makeArrow();
    backView_->addSubview(arrow_);
    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(12, rowFontSize(18)));
    desLabel_->setTextColor(colorWithHexString("#444444"));
    desLabel_->setTextAlignment(rtl ? platform::TextAlignment::Left : platform::TextAlignment::Right);
    desLabel_->setAdjustsFontSizeToFitWidth(true);
    desLabel_->setMinimumScaleFactor(0.5);
    desLabel_->setAccessibilityIdentifier("settingRow.detail");
    contentView()->addSubview(desLabel_);
    introLabel_ = std::make_shared<platform::Label>();
    introLabel_->setFont(veskFontOf(10, 15));
    introLabel_->setTextColor(colorWithHexString("#484848").withAlphaComponent(0.5));
    introLabel_->setNumberOfLines(0);
    introLabel_->setTextAlignment(natural);
    introLabel_->setAccessibilityIdentifier("settingRow.intro");
    contentView()->addSubview(introLabel_);
    line_ = makeLine();
    contentView()->addSubview(line_);

    // The card ends at the explanation, so it grows with that text and leaves the separator
    // outside. Its equal side insets make left and right work in both reading directions.
    backView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
        make.bottom().equalTo(introLabel_->mas_bottom());
    });
    // The fixed one-line height keeps the rows below in place whatever the title holds; a title
    // too long for the space before the value shrinks, down to half size.
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(23);
        make.leading().equalTo(content).offset(30);
        make.trailing().lessThanOrEqualTo(desLabel_->mas_leading()).offset(-15);
        make.height().equalTo(titleFont->lineHeight());
    });
    arrow_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(18);
        make.centerY().equalTo(titleLabel_.get());
        make.trailing().equalTo(card).offset(-10);
    });
    // The value ends 48 points inside the content view: 15 for the card inset, 10 for the arrow
    // inset, 18 for the arrow and 5 for the gap.
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(arrow_->mas_leading()).offset(-5);
        make.centerY().equalTo(titleLabel_.get());
        // On a content view 375 wide the card is 345, so the value gets at most 103.5 points.
        make.width().lessThanOrEqualTo(card).multipliedBy(0.3).priority(999);
    });
    introLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(9);
        make.leading().equalTo(content).offset(30);
        make.trailing().equalTo(arrow_->mas_leading()).offset(-5);
    });
    line_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(0.5);
        make.leading().equalTo(titleLabel_.get());
        make.trailing().equalTo(content).offset(-15);
        // This closes the chain that gives the row its height: 23 + title line + 9 + explanation +
        // 20 + 0.5. Being below required priority, the gap can give way while the content view has
        // some other height.
        make.top().equalTo(introLabel_->mas_bottom()).offset(20).priority(900);
        make.bottom().equalTo(content);
    });
}
