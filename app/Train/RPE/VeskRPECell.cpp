/*
 * Builds the pill once, in the constructor. Two rounded views become the cell's normal and
 * selected backgrounds, so the collection cell itself swaps the colours and no code here follows
 * the selection. The label fills the content view above them, and the list writes the value into
 * it.
 */
#include "app/Train/RPE/VeskRPECell.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

VeskRPECell::VeskRPECell() {
    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(colorWithHexString("#555555"));
    // Half of the 30-point height that VeskRPEView::itemSize gives the cell, which makes the ends
    // full half circles; change the two together.
    VeskAppearance::setCornerRadius(*bgView_, 15);
    setBackgroundView(bgView_);

    selectView_ = std::make_shared<platform::View>();
    selectView_->setBackgroundColor(colorWithHexString("#354AD8"));
    VeskAppearance::setCornerRadius(*selectView_, 15);
    setSelectedBackgroundView(selectView_);

    numLabel_ = std::make_shared<platform::Label>();
    numLabel_->setTextColor(platform::Color::whiteColor());
    numLabel_->setTextAlignment(platform::TextAlignment::Center);
    // The design asks for 18 × the width factor, and the font style applies the factor once more.
    numLabel_->setFont(veskFontOf(12, 18 * veskFontAspect375()));
    contentView()->addSubview(numLabel_);
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    numLabel_->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(content); });
}
