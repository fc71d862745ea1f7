/*
 * Builds the row once in setContentUI: a 60-point card from makeBackView with the parts inside it,
 * each placed by constraints against the card, the icon or the title. The owning screen fills in
 * texts, image and switch state afterwards through the accessors.
 */
#include "app/Setting/VeskSettingCell.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

void VeskSettingCell::setContentUI() {
    VeskSettingBaseCell::setContentUI();
    backView_ = makeBackView(60);
    auto* card = backView_.get();
    icon_ = std::make_shared<platform::ImageView>();
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(10, 16));
    titleLabel_->setTextColor(platform::Color::blackColor());
    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(10, 16));
    desLabel_->setTextColor(colorWithHexString("#444444"));
    item_ = std::make_shared<platform::Switch>();
    item_->setOnTintColor(colorWithHexString("#354AD8"));
    line_ = makeLine();
    // The parts join the card before any constraint is made, because the constraints tie them to
    // the card and to each other.
    for (const platform::ViewPtr& v : {platform::ViewPtr(icon_), platform::ViewPtr(titleLabel_), platform::ViewPtr(desLabel_),
                                       platform::ViewPtr(item_), line_})
        backView_->addSubview(v);
    icon_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(32);
        make.leading().equalTo(card).offset(15);
        make.centerY().equalTo(card);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(20);
        make.leading().equalTo(icon_->mas_trailing()).offset(15);
        // The title starts 62 points in (15 + 32 + 15). On a card 345 points wide it is 253 wide
        // and ends at 315, which leaves 30 points at the trailing side.
        make.width().equalTo(card).offset(-92);
        make.centerY().equalTo(icon_.get());
    });
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(20);
        make.centerY().equalTo(icon_.get());
        // The value and the switch sit at the same trailing inset, and neither is hidden here, so
        // the screen has to hide the one a row does not use.
        make.trailing().equalTo(card).offset(-15);
    });
    item_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(card);
        make.trailing().equalTo(card).offset(-15);
    });
    line_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(0.5);
        // The separator starts under the title, not under the icon.
        make.leading().equalTo(titleLabel_.get());
        make.trailing().equalTo(card).offset(-15);
        make.bottom().equalTo(card);
    });
}
