/*
 * Draws a title with a chevron after it and switches both between a folded and an expanded look.
 * The selection setter and the numeric expand setter both end in showExpanded, so whichever ran
 * last decides what is on screen. The constructor calls it as its final step, because it writes to
 * the label and the image view, which must exist by then.
 */
#include "app/Train/Logger/View/VeskExpandControl.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskExpandControl::VeskExpandControl(const platform::Rect& frame) : platform::Control(frame) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    iconImageV_ = std::make_shared<platform::ImageView>();
    addSubview(iconImageV_);
    iconImageV_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self);
        make.centerY().equalTo(self);
        make.width().height().equalTo(12);
    });
    titleLab_ = std::make_shared<platform::Label>();
    titleLab_->setFont(veskFontOf(12, 13));
    titleLab_->setTextColor(colorWithHexString("#354AD8"));
    titleLab_->setTextAlignment(platform::TextAlignment::Right);
    addSubview(titleLab_);
    titleLab_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(iconImageV_->mas_leading()).offset(-2);
        make.centerY().equalTo(iconImageV_.get());
        make.leading().equalTo(self).offset(5);
    });
    showExpanded(false);
}

void VeskExpandControl::setSelected(bool selected) {
    platform::Control::setSelected(selected);
    showExpanded(selected);
}

void VeskExpandControl::setIsExpand(std::optional<double> expand) {
    isExpand_ = expand;
    // The test for a value comes first, so an empty optional is not read. Empty folds the control,
    // and so does a number such as 0 or 2.
    showExpanded(expand && *expand == 1);
}

void VeskExpandControl::showExpanded(bool expanded) {
    iconImageV_->setImage(imageNamed(expanded ? "icon_less" : "icon_more"));
    titleLab_->setText(localizedText(expanded ? "less" : "more"));
}
