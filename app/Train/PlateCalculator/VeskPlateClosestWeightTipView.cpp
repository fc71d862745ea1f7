/*
 * Builds the whole note row once, in the constructor; the owner only fills in the text through
 * desLabel.
 */
#include "app/Train/PlateCalculator/VeskPlateClosestWeightTipView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskPlateClosestWeightTipView::VeskPlateClosestWeightTipView(const platform::Rect& frame) : platform::View(frame) {
    // The icon keeps its fixed 18 points however low the row gets, so without clipping it would
    // still show at height 0.
    setClipsToBounds(true);
    iconImageView_ = std::make_shared<platform::ImageView>();
    // If the image is not found the icon view stays empty, yet its width is still reserved.
    if (auto icon = imageNamed("icon_general_info_red")) iconImageView_->setImage(icon->tinted(colorWithHexString("#D44848")));
    addSubview(iconImageView_);
    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(this);
        make.centerY().equalTo(this);
        make.width().height().equalTo(18);
    });

    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(10, 16));
    desLabel_->setTextColor(platform::Color::blackColor());
    desLabel_->setNumberOfLines(0);
    if (RBInternationalHandler::isNeedRTL()) desLabel_->setTextAlignment(platform::TextAlignment::Right);
    desLabel_->setAccessibilityIdentifier("plateCalculator.tip");
    addSubview(desLabel_);
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(iconImageView_->mas_trailing()).offset(5);
        // The text starts 18 + 5 = 23 points in, and wrapped lines push the row taller unless the
        // owner fixes its height.
        make.trailing().top().bottom().equalTo(this);
    });
}
