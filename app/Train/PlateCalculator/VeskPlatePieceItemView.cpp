/*
 * Draws one plate from its model: a rounded block, a darker lower face and the printed weight,
 * stacked in that order so the number stays on top. The model is read once, in the constructor, so
 * later changes to it do not alter the block.
 */
#include "app/Train/PlateCalculator/VeskPlatePieceItemView.h"

#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
constexpr double kFaceInset = 1.5;
}

VeskPlatePieceItemView::VeskPlatePieceItemView(std::shared_ptr<VeskPlateModel> plate)
    : platform::View(platform::Rect()), plate_(std::move(plate)) {
    backView_ = std::make_shared<platform::View>();
    VeskAppearance::setCornerRadius(*backView_, 4);
    addSubview(backView_);
    frontView_ = std::make_shared<platform::View>();
    addSubview(frontView_);
    numLabel_ = std::make_shared<platform::Label>();
    numLabel_->setFont(veskFontOf(12, 12));
    addSubview(numLabel_);

    // From here on the member is read, since the parameter has been moved from. A colour the model
    // lacks leaves that view's default.
    if (plate_->bgColor) backView_->setBackgroundColor(*plate_->bgColor);
    if (plate_->darkBgColor) frontView_->setBackgroundColor(*plate_->darkBgColor);
    if (plate_->textColor) numLabel_->setTextColor(*plate_->textColor);
    numLabel_->setText(getFloatNumStringWithFloat(plate_->weightValue));

    backView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(this); });
    // The darker face is symmetric, so it is placed by left and right.
    frontView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(this).offset(kFaceInset);
        make.right().bottom().equalTo(this).offset(-kFaceInset);
        // Half the plate less the bottom inset, so the face's top edge lies on the middle: for 120
        // high, 58.5 plus 1.5 is 60.
        make.height().equalTo(plate_->pieceHeight / 2 - kFaceInset);
    });
    numLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(this); });
}
