/*
 * Builds the fixed parts of a settings row and their layout, all from the constructor. The icon,
 * texts and switch start without content, and the row's user fills them through the accessors.
 */
#include "app/Setting/VC/VeskSettingItemView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"

using namespace platform;

VeskSettingItemView::VeskSettingItemView() { setupUI(); }

void VeskSettingItemView::setupUI() {
    auto* self = static_cast<LayoutItem*>(this);
    iconImageView_ = std::make_shared<ImageView>();
    titleLabel_ = std::make_shared<Label>();
    subTitleLabel_ = std::make_shared<Label>();
    for (const auto& label : {titleLabel_, subTitleLabel_}) {
        label->setFont(veskFontOf(10, 16));
        label->setTextColor(Color::blackColor());
    }
    switchView_ = std::make_shared<Switch>();
    switchView_->setOnTintColor(colorWithHexString("#354AD8"));
    switchView_->setHidden(true);
    for (const ViewPtr& view : {ViewPtr(iconImageView_), ViewPtr(titleLabel_), ViewPtr(subTitleLabel_), ViewPtr(switchView_)}) {
        // Only the switch takes touches of its own. The icon and both texts let theirs through to
        // the row, which is a Control and can report the tap.
        view->setUserInteractionEnabled(view == switchView_);
        addSubview(view);
    }
    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self);
        make.centerY().equalTo(self);
        make.width().height().equalTo(32);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(iconImageView_->mas_trailing()).offset(15);
        make.centerY().equalTo(self);
        // The title gives way to the value: it may end at most 10 before the value text, so a long
        // title cannot run under it.
        make.trailing().lessThanOrEqualTo(subTitleLabel_->mas_leading()).offset(-10);
    });
    subTitleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self);
        make.centerY().equalTo(self);
    });
    switchView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self);
        make.centerY().equalTo(self);
    });
}
