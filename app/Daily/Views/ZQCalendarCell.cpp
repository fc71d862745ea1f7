/*
 * A day cell of the month grid: a round dot behind a day label, both created at fixed sizes and
 * centred on each layout pass.
 */
#include "app/Daily/Views/ZQCalendarCell.h"

#include "app/Tool/VeskFont.h"

ZQCalendarCell::ZQCalendarCell(const platform::Rect& frame) : platform::CollectionViewCell(frame) {
    dotView_ = std::make_shared<platform::View>(platform::Rect(0, 0, kCircleSide, kCircleSide));
    dotView_->layer().setCornerRadius(kCircleSide / 2);
    dotView_->setUserInteractionEnabled(false);
    // Added before the label, so the number is drawn on top of the dot.
    contentView()->addSubview(dotView_);

    dayLabel_ = std::make_shared<platform::Label>(platform::Rect(0, 0, 30, 30));
    dayLabel_->setTextAlignment(platform::TextAlignment::Center);
    dayLabel_->setFont(veskFontOf(12, 14));
    dayLabel_->setAdjustsFontSizeToFitWidth(true);
    contentView()->addSubview(dayLabel_);
}

// The constructor's frames give sizes only; positions come from here. In a 50 by 50 cell the label
// lands at (10, 10).
void ZQCalendarCell::layoutSubviews() {
    platform::CollectionViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const platform::Point centre{bounds.width() / 2, bounds.height() / 2};
    dayLabel_->setFrame(platform::Rect(centre.x - 15, centre.y - 15, 30, 30));
    dotView_->setFrame(platform::Rect(centre.x - kCircleSide / 2, centre.y - kCircleSide / 2, kCircleSide, kCircleSide));
}
