/*
 * Styles and pins the faint year label once, at construction; its text is set by the chart
 * whenever it dequeues a header.
 */
#include "app/Daily/Views/VeskTrainTimesChartHeaderView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskTrainTimesChartHeaderView::VeskTrainTimesChartHeaderView() : yearLabel_(std::make_shared<platform::Label>()) {
    // The chart measures the header's width with its own yearFont(), so the two fonts must stay
    // the same.
    yearLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
    yearLabel_->setTextColor(platform::Color::blackColor().withAlphaComponent(0.3));
    yearLabel_->setBackgroundColor(colorWithHexString("#F2F2F4"));
    addSubview(yearLabel_);
    auto* self = static_cast<platform::LayoutItem*>(this);
    yearLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().leading().equalTo(self); });
}
