/*
 * Builds one bar segment from two stacked halves and a label added last, so the text lies over
 * both.
 */
#include "app/Train/PlateCalculator/VeskPlatePoleView.h"

#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskPlatePoleView::VeskPlatePoleView(const platform::Rect& frame) : platform::View(frame) {
    topView_ = std::make_shared<platform::View>();
    addSubview(topView_);
    bottomView_ = std::make_shared<platform::View>();
    addSubview(bottomView_);
    numLabel_ = std::make_shared<platform::Label>();
    numLabel_->setTextColor(platform::Color::whiteColor());
    numLabel_->setFont(veskFontOf(12, 12));
    addSubview(numLabel_);

    topView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(this);
        make.height().equalTo(this).multipliedBy(0.5);
    });
    bottomView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Starting where the upper half ends and filling the rest leaves no gap at any height; a
        // 15 point bar splits into 7.5 and 7.5.
        make.top().equalTo(topView_->mas_bottom());
        make.left().right().bottom().equalTo(this);
    });
    numLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Leading rather than left, so the label changes sides in a right-to-left layout, while
        // the halves look the same either way.
        make.leading().equalTo(this).offset(16);
        make.centerY().equalTo(this);
    });
}
