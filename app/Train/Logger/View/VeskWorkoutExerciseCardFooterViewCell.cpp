/*
 * Draws one chip from its model: a rounded background fills the cell and the label is centred over
 * it. The list takes the cell's size from widthForModel and the text from updateWithModel, so the
 * font measured in the one must stay the font set on the label in the constructor.
 */
#include "app/Train/Logger/View/VeskWorkoutExerciseCardFooterViewCell.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskWorkoutExerciseCardFooterViewCell::VeskWorkoutExerciseCardFooterViewCell() {
    bgView_ = std::make_shared<platform::View>();
    // Half of kHeight, which makes the ends full half circles; change the two together.
    VeskAppearance::setCornerRadius(*bgView_, 17);
    VeskAppearance::setBorderColor(*bgView_, colorWithHexString("#CCCCCE"));
    contentView()->addSubview(bgView_);
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(content); });

    contentLabel_ = std::make_shared<platform::Label>();
    contentLabel_->setFont(veskFontOf(12, 14));
    contentLabel_->setTextColor(platform::Color::blackColor());
    contentView()->addSubview(contentLabel_);
    contentLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(content);
        make.centerY().equalTo(content).offset(-1);
    });
}

double VeskWorkoutExerciseCardFooterViewCell::widthForModel(const VeskWorkoutExerciseCardFooterViewDataModel& model) {
    // One spare point and 16.5 points of padding on each side: text 80 wide gives a chip 114 wide.
    return textAutoWidthWithHeight(model.attString.string(), 16, veskFontOf(12, 14)) + 1 + 16.5 + 16.5;
}

void VeskWorkoutExerciseCardFooterViewCell::updateWithModel(const VeskWorkoutExerciseCardFooterViewDataModel& model) {
    contentLabel_->setAttributedText(model.attString);
    // Both branches set background and border, since a reused cell still carries the look of its
    // former model.
    if (model.isAllSame && model.isSelected) {
        bgView_->setBackgroundColor(colorWithHexString(VeskWorkoutExerciseCardFooterViewDataModel::kAccent));
        VeskAppearance::setBorderWidth(*bgView_, 0);
    } else {
        bgView_->setBackgroundColor(colorWithHexString("#F4F4F4"));
        // One physical pixel: a third of a point on a screen of scale 3.
        VeskAppearance::setBorderWidth(*bgView_, 1 / VeskScreen::scale());
    }
}
