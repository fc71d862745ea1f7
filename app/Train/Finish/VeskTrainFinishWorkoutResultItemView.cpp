/*
 * Stacks two labels, the value above its caption, and offers the measurements a parent needs to
 * place them. The setters keep each text beside its label, and widthForView measures those stored
 * texts in the labels' current fonts, so it is meaningful once texts and fonts are set. The height
 * is static and ignores later font changes.
 */
#include "app/Train/Finish/VeskTrainFinishWorkoutResultItemView.h"

#include <algorithm>

#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskTextMeasure.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskTrainFinishWorkoutResultItemView::VeskTrainFinishWorkoutResultItemView() {
    topLabel_ = std::make_shared<platform::Label>();
    topLabel_->setFont(veskFontOf(12, 20));
    topLabel_->setTextColor(platform::Color::blackColor());
    bottomLabel_ = std::make_shared<platform::Label>();
    bottomLabel_->setFont(veskFontOf(10, 15));
    bottomLabel_->setTextColor(platform::Color::blackColor());
    addSubview(topLabel_);
    addSubview(bottomLabel_);
    topLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().equalTo(*this);
        make.trailing().greaterThanOrEqualTo(*this);
    });
    bottomLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(topLabel_->mas_bottom());
        // Pinning the bottom here closes the vertical chain, so the two labels determine the
        // view's height.
        make.leading().bottom().equalTo(*this);
        make.trailing().greaterThanOrEqualTo(*this);
    });
}

void VeskTrainFinishWorkoutResultItemView::setTopValue(std::string value) {
    topValue_ = std::move(value);
    // Reads the member because the argument has just been moved from.
    topLabel_->setText(topValue_);
}

void VeskTrainFinishWorkoutResultItemView::setBottomValue(std::string value) {
    bottomValue_ = std::move(value);
    bottomLabel_->setText(bottomValue_);
}

void VeskTrainFinishWorkoutResultItemView::setTopFont(platform::FontPtr font) { topLabel_->setFont(std::move(font)); }

void VeskTrainFinishWorkoutResultItemView::setBottomFont(platform::FontPtr font) {
    bottomLabel_->setFont(std::move(font));
}

// Depends on fixed fonts alone, so it can be called before an instance exists.
double VeskTrainFinishWorkoutResultItemView::heightForView() {
    return veskFontOf(12, 20)->lineHeight() + veskFontOf(10, 14)->lineHeight();
}

double VeskTrainFinishWorkoutResultItemView::widthForView() const {
    // For a value 48 wide over a caption 61 wide the result is 61, so neither is cut off.
    return std::max(textAutoWidthWithHeight(topValue_, 30, topLabel_->font()),
                    textAutoWidthWithHeight(bottomValue_, 20, bottomLabel_->font()));
}
