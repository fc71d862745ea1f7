#pragma once
// VeskHistoryHeaderView: the workout history's list header, a plain container the history screen puts its
// month calendar in; and the maker of that calendar over the days that have a workout.
#include <memory>
#include <string>

#include "app/Daily/Views/ZQCalendar.h"
#include "platform/ui/View.h"

class VeskHistoryHeaderView : public platform::View {
public:
    explicit VeskHistoryHeaderView(const platform::Rect& frame = platform::Rect()) : platform::View(frame) {}
    std::string className() const override { return "VeskHistoryHeaderView"; }

    // getCalendarWith:delegate: a new calendar on the date over the day keys of every not-deleted workout;
    // the delegate hears from it during this call.
    static std::shared_ptr<ZQCalendar> getCalendarWith(platform::Date date, std::weak_ptr<ZQCalendarDelegate> delegate);
};
