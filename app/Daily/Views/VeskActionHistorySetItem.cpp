#include "app/Daily/Views/VeskActionHistorySetItem.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskActionHistorySetItem::VeskActionHistorySetItem(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskActionHistorySetItem::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    skuLabel_ = std::make_shared<platform::Label>();
    skuLabel_->setFont(veskFontOf(12, 14));
    skuLabel_->setTextColor(platform::Color::blackColor());
    repsLabel_ = std::make_shared<platform::Label>();
    repsLabel_->setFont(veskFontOf(10, 14));
    repsLabel_->setTextColor(platform::Color::blackColor());
    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#D8D8D8"));
    lineView_->layer().setCornerRadius(0.5 / VeskScreen::scale());
    rmLabel_ = std::make_shared<platform::Label>();
    rmLabel_->setFont(veskFontOf(12, 14));
    rmLabel_->setTextColor(platform::Color::blackColor());
    addSubview(skuLabel_);
    addSubview(repsLabel_);
    addSubview(lineView_);
    addSubview(rmLabel_);

    skuLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self);
        make.centerY().equalTo(self);
    });
    repsLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(lineView_->mas_leading()).offset(-6);
        make.centerY().equalTo(self);
    });
}

std::optional<std::string> VeskActionHistorySetItem::skuTextOf(const VeskHistoryItemModel& set) {
    switch (set.type) {
        case 0: return platform::format("%@ × %@", {set.weightStr.value_or(""), set.repsStr.value_or("")});
        case 1: return platform::format("%@ × %@", {set.weightStr.value_or(""), set.durationStr.value_or("")});
        case 2: return platform::format("%@ × %@", {localizedText("bodyweight"), set.repsStr.value_or("")});
        case 3: return platform::format("%@ × %@", {localizedText("bodyweight"), set.durationStr.value_or("")});
        default: return std::nullopt;
    }
}

void VeskActionHistorySetItem::configWithModel(const VeskHistoryItemModel& set) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    skuLabel_->setText(skuTextOf(set).value_or(""));
    repsLabel_->setText(set.setCountStr.value_or(""));
    rmLabel_->setHidden(set.isSelfWeight);
    rmLabel_->setText(set.rmValueStr.value_or(""));
    lineView_->setHidden(rmLabel_->isHidden() || !set.rmValueStr);
    const bool withEstimate = set.type <= 1 && set.rmValueStr;
    rmLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self);
        make.centerY().equalTo(self);
        if (withEstimate)
            make.width().greaterThanOrEqualTo(0);
        else
            make.width().equalTo(0);
    });
    lineView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(self);
        make.height().equalTo(11);
        if (withEstimate) {
            make.trailing().equalTo(rmLabel_->mas_leading()).offset(-6);
            make.width().equalTo(1 / VeskScreen::scale());
        } else {
            make.trailing().equalTo(rmLabel_->mas_leading());
            make.width().equalTo(0);
        }
    });
}
