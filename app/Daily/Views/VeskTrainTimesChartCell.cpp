/*
 * Draws one chart column whose bar height is driven by a single stored constraint. The constructor
 * stacks the parts from the bottom edge upwards and keeps that constraint's handle; configWithWeek
 * then updates colours, texts and height without rebuilding the layout, which suits a cell reused
 * for different weeks.
 */
#include "app/Daily/Views/VeskTrainTimesChartCell.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskTrainTimesChartCell::VeskTrainTimesChartCell()
    : numLabel_(std::make_shared<platform::Label>()),
      barView_(std::make_shared<platform::View>()),
      dayLabel_(std::make_shared<platform::Label>()),
      monthLabel_(std::make_shared<platform::Label>()) {
    numLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 15));
    numLabel_->setTextColor(platform::Color::blackColor());
    numLabel_->setAdjustsFontSizeToFitWidth(true);
    dayLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 12));
    dayLabel_->setTextColor(platform::Color::blackColor().withAlphaComponent(0.7));
    monthLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 10));
    monthLabel_->setTextColor(platform::Color::blackColor().withAlphaComponent(0.3));
    // Half the bar's width of 12, which rounds its ends fully once the bar is tall enough.
    VeskAppearance::setCornerRadius(*barView_, 6);
    auto content = contentView();
    for (const auto& label : {numLabel_, dayLabel_, monthLabel_}) {
        label->setTextAlignment(platform::TextAlignment::Center);
        content->addSubview(label);
    }
    content->addSubview(barView_);
    auto* box = static_cast<platform::LayoutItem*>(content.get());
    // Everything hangs from the bottom: month 11 high, day 14, a gap of 10, then the bar. The
    // dates therefore stay level across cells while the bar grows upwards and carries the count
    // with it.
    monthLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().centerX().equalTo(box);
        make.height().equalTo(11);
    });
    dayLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().equalTo(monthLabel_->mas_top());
        make.centerX().equalTo(box);
        make.height().equalTo(14);
    });
    barView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().equalTo(dayLabel_->mas_top()).offset(-10);
        make.centerX().equalTo(box);
        make.width().equalTo(12);
        // The base height is 0, so the offset set later is the whole height of the bar.
        barHeight_ = make.height().equalTo(0).handle();
    });
    numLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().equalTo(barView_->mas_top()).offset(-5);
        make.centerX().equalTo(box);
    });
}

void VeskTrainTimesChartCell::configWithWeek(const VeskWorkoutWeedDataModel& week) {
    barView_->setBackgroundColor(colorWithHexString(week.isSelected ? "#354AD8" : "#808DE3"));
    numLabel_->setHidden(!week.isSelected);
    // Texts are set only when they change, so a reused cell keeps its measured labels.
    if (auto count = std::to_string(week.times); numLabel_->text() != count) numLabel_->setText(count);
    // Skips date formatting when the day is unchanged. A week without a date leaves both labels
    // and shownDate_ alone.
    if (week.date && week.date != shownDate_) {
        shownDate_ = week.date;
        dayLabel_->setText(VeskDate::stringWithFormat(*week.date, "dd"));
        monthLabel_->setText(platform::text::uppercase(VeskDate::stringWithFormat(*week.date, "MMM")));
    }
    // A zero step would divide by zero, so it counts as 1.
    const double space = week.yLevelCountSpace == 0 ? 1 : static_cast<double>(week.yLevelCountSpace);
    // Scales the count by the height of one axis step: with 40 points per step of 2 workouts, 3
    // workouts give 40 × 1.5 = 60 points.
    barHeight_->offset(week.yLevelViewSpace * (static_cast<double>(week.times) / space));
}
