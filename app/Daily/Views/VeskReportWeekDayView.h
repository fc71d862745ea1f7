#pragma once
// VeskReportWeekDayView: one day of the this-week strip: the narrow weekday name over the day of the month
// in a circle, accent for a day with a workout, black for today, light grey otherwise. It takes no touches,
// so they reach the strip's row of days. Main thread only.
#include <memory>
#include <string>

#include "app/Daily/Views/VeskReportWeekDayDataModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskReportWeekDayView : public platform::View {
public:
    explicit VeskReportWeekDayView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskReportWeekDayView"; }

    // Shows the model's day; a model without a day changes nothing.
    void configWithModel(const VeskReportWeekDayDataModel& model);

    const std::shared_ptr<platform::Label>& weekDayLabel() const { return weekDayLabel_; }
    const std::shared_ptr<platform::Label>& dayLabel() const { return dayLabel_; }

private:
    std::shared_ptr<platform::Label> weekDayLabel_;
    std::shared_ptr<platform::Label> dayLabel_;
};
using VeskReportWeekDayViewPtr = std::shared_ptr<VeskReportWeekDayView>;
