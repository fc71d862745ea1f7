#pragma once
// VeskReportWeekView: the report tab's this-week card: the seven days of the current week from the user's
// first day of the week, a day with a workout marked and neighbouring marked days joined by a band, over two
// figures in minutes, today's training time and the week's average per day. A tap on the row of days runs
// tapClosure.
//
// weekFigures works out the card's input from all records on any thread; the owner hands its parts to
// configWeekDays, setTodayDurationText and setWeekAverageText on the main thread. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Daily/Views/VeskReportWeekDataView.h"
#include "app/Daily/Views/VeskReportWeekDayView.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/reactive/Disposable.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskReportWeekView : public platform::View {
public:
    struct WeekFigures {
        // The seven days of the week, earliest first, marked where a record started.
        std::vector<VeskReportWeekDayDataModel> days;
        // Today's minutes ("%.0f" of whole seconds / 60 in single precision).
        std::string todayText = "0";
        // The week's minutes / 7 with one decimal, a trailing ".0" dropped.
        std::string averageText = "0";
    };
    // The figures of the current week (by the user's first day of the week, which it hands to the week
    // helpers) from all records; each record's start (whole seconds) is compared with the week's and today's
    // bounds, worked out once.
    static WeekFigures weekFigures(const std::vector<VeskWorkoutRecordModel>& records);
    // The seven days of the current week, unmarked.
    static std::vector<VeskReportWeekDayDataModel> currentWeekDays();

    explicit VeskReportWeekView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskReportWeekView"; }

    // Shows model i in day i (at most seven) and shows band i where days i and i + 1 are both marked.
    void configWeekDays(const std::vector<VeskReportWeekDayDataModel>& models);
    void setTodayDurationText(const std::string& text);
    void setWeekAverageText(const std::string& text);

    std::function<void()> tapClosure;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Control>& weekDaysView() const { return weekDaysView_; }
    const std::shared_ptr<VeskReportWeekDataView>& todayDuration() const { return todayDuration_; }
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }
    const std::shared_ptr<VeskReportWeekDataView>& weekAvarageDuration() const { return weekAvarageDuration_; }
    const std::vector<VeskReportWeekDayViewPtr>& weekdayViews() const { return weekdayViews_; }
    const std::vector<platform::ViewPtr>& weekdayBgViews() const { return weekdayBgViews_; }

private:
    void layout();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Control> weekDaysView_;
    std::shared_ptr<VeskReportWeekDataView> todayDuration_;
    std::shared_ptr<platform::View> lineView_;
    std::shared_ptr<VeskReportWeekDataView> weekAvarageDuration_;
    std::vector<VeskReportWeekDayViewPtr> weekdayViews_;
    std::vector<platform::ViewPtr> weekdayBgViews_;
    platform::rx::DisposeBag constDisposeBag_;
    platform::rx::DisposeBag disposeBag_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};
