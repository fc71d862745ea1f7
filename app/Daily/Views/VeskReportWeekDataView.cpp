/*
 * Stacks a title label on a larger value label and lets their font line heights decide how tall
 * the view is. The texts come from outside through the label getters; VeskReportWeekView places
 * two of these side by side.
 */
#include "app/Daily/Views/VeskReportWeekDataView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskReportWeekDataView::VeskReportWeekDataView(const platform::Rect& frame)
    : platform::View(frame),
      titleLabel_(std::make_shared<platform::Label>()),
      valueLabel_(std::make_shared<platform::Label>()) {
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
    titleLabel_->setTextColor(platform::Color::blackColor());
    valueLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 26));
    valueLabel_->setTextColor(colorWithHexString("#354AD8"));
    valueLabel_->setText("0");
    // Read once at construction, so a later change of reading direction does not realign an
    // existing view.
    const auto alignment =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    for (const auto& label : {titleLabel_, valueLabel_}) {
        label->setAdjustsFontSizeToFitWidth(true);
        label->setTextAlignment(alignment);
        addSubview(label);
    }
    auto* self = static_cast<platform::LayoutItem*>(this);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(28);
        make.left().right().equalTo(self);
        make.height().equalTo(titleLabel_->font()->lineHeight());
    });
    valueLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom());
        make.left().right().equalTo(self);
        make.height().equalTo(valueLabel_->font()->lineHeight());
        // Pinning the value to the bottom closes the vertical chain: the height becomes 28 + both
        // line heights + 20, so the card around it needs no fixed height.
        make.bottom().equalTo(self).offset(-20);
    });
}
