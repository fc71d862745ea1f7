/*
 * Puts a centred weekday name over a fixed-size round label and recolours that circle for each
 * model. The constructor fixes fonts, layout and the grey look; configWithModel can then run
 * repeatedly on the same view, since a call with a date writes both texts and both circle colours.
 */
#include "app/Daily/Views/VeskReportWeekDayView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
// Gives the circle's side and, halved, its corner radius. The bands in VeskReportWeekView repeat
// this 30 as their height, so change both together.
constexpr double kCircle = 30;
}  // namespace

VeskReportWeekDayView::VeskReportWeekDayView(const platform::Rect& frame)
    : platform::View(frame),
      weekDayLabel_(std::make_shared<platform::Label>()),
      dayLabel_(std::make_shared<platform::Label>()) {
    setUserInteractionEnabled(false);
    weekDayLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
    weekDayLabel_->setTextColor(colorWithHexString("#888888"));
    dayLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 14));
    dayLabel_->setTextColor(platform::Color::blackColor());
    dayLabel_->setBackgroundColor(colorWithHexString("#F8F8F8"));
    VeskAppearance::setCornerRadius(*dayLabel_, kCircle / 2);
    dayLabel_->setClipsToBounds(true);
    for (const auto& label : {weekDayLabel_, dayLabel_}) {
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setAdjustsFontSizeToFitWidth(true);
        addSubview(label);
    }
    auto* self = static_cast<platform::LayoutItem*>(this);
    weekDayLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(16);
        make.left().right().equalTo(self);
        make.height().equalTo(weekDayLabel_->font()->lineHeight());
    });
    dayLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(weekDayLabel_->mas_bottom()).offset(14);
        make.centerX().equalTo(weekDayLabel_.get());
        make.width().height().equalTo(kCircle);
        // The height follows as 16 + the weekday line height + 14 + 30, with the circle resting on
        // the bottom edge, where the bands are aligned too.
        make.bottom().equalTo(self);
    });
}

void VeskReportWeekDayView::configWithModel(const VeskReportWeekDayDataModel& model) {
    if (!model.date) return;
    weekDayLabel_->setText(VeskDate::stringWithFormat(*model.date, "eeeee"));
    dayLabel_->setText(std::to_string(VeskDate::day(*model.date)));
    // A workout outranks today: black appears only when today has no record.
    if (model.isRecordExsit) {
        dayLabel_->setBackgroundColor(colorWithHexString("#354AD8"));
        dayLabel_->setTextColor(platform::Color::whiteColor());
    } else if (VeskDate::isToday(*model.date)) {
        dayLabel_->setBackgroundColor(platform::Color::blackColor());
        dayLabel_->setTextColor(platform::Color::whiteColor());
    } else {
        // Undoes the accent or black left by an earlier call.
        dayLabel_->setBackgroundColor(colorWithHexString("#F8F8F8"));
        dayLabel_->setTextColor(platform::Color::blackColor());
    }
}
