#pragma once
// ZQCalendar: the month calendar at the top of the workout history. A white card holds a title bar (the
// month as English "MMM yyyy" between a previous and a next arrow), the week header in the app language
// and one month page (ZQCalendarItem). The arrows lead one month at a time between the month of the first
// workout and the current month: each is enabled (alpha 1) or not (alpha 0.5) by those bounds.
//
// The calendar is made once with a date, its host and the day keys ("yyyyMMdd") of the days with a
// workout, and is not refreshed afterwards. Before initWithCurrentDate returns, the host has already heard
// shortCalendar or longCalendar and then didChangeMonth: with the date, so it must take these calls while
// it is still making the calendar; it then reads the calendar's height, 88 + rows × (width − 10) / 7 for
// five or six rows, again on each of the two. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Daily/Views/ZQCalendarItem.h"
#include "app/shell/WVWorkoutLibCore/WVSignButton.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class ZQCalendarDelegate {
public:
    virtual ~ZQCalendarDelegate() = default;
    // A date inside the month now on show.
    virtual void didChangeMonth(platform::Date date) { (void)date; }
    // The month needs five week rows, six.
    virtual void shortCalendar() {}
    virtual void longCalendar() {}
};

class ZQCalendar : public platform::View, public platform::ScrollViewDelegate, public ZQCalendarItemDelegate {
public:
    // The calendar at (0, 0), the screen's width wide and as high as its month needs.
    static std::shared_ptr<ZQCalendar> initWithCurrentDate(platform::Date date, std::weak_ptr<ZQCalendarDelegate> delegate,
                                                           std::vector<std::string> workArr);
    ZQCalendar();
    std::string className() const override { return "ZQCalendar"; }

    platform::Date date() const { return date_; }
    // The day of the earliest workout; none without workouts.
    std::optional<platform::Date> firstDate() const { return firstDate_; }
    const std::shared_ptr<platform::Button>& titleButton() const { return titleButton_; }
    const std::shared_ptr<ZQCalendarItem>& centerCalendarItem() const { return centerCalendarItem_; }
    std::weak_ptr<ZQCalendarDelegate> delegate() const { return delegate_; }
    const std::vector<std::string>& allWorkout() const { return allWorkout_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::View>& backView() const { return backView_; }
    const std::shared_ptr<WVSignButton>& leftButton() const { return leftButton_; }
    const std::shared_ptr<WVSignButton>& rightButton() const { return rightButton_; }
    const std::vector<std::shared_ptr<platform::Label>>& weekLabels() const { return weekLabels_; }

    // The arrows' actions: one month back, one month on.
    void setPreviousMonthDate();
    void setNextMonthDate();
    // Shows the month of the date, titles it and tells the host.
    void setCurrentDate(platform::Date date);
    void setButton(platform::Button& button, bool enabled);
    // Sizes the calendar and its card for six rows (true) or five.
    void setSelfFrame(bool sixRows);
    // The title of a month: "MMM yyyy" in English.
    std::string stringFromDate(platform::Date date);

    // ZQCalendarItemDelegate: size, then tell the host.
    void shortCalendar() override;
    void longCalendar() override;

private:
    void setupTitleBar();
    void setupWeekHeader();

    platform::Date date_;
    std::optional<platform::Date> firstDate_;
    std::shared_ptr<platform::Button> titleButton_;
    std::shared_ptr<ZQCalendarItem> centerCalendarItem_;
    std::weak_ptr<ZQCalendarDelegate> delegate_;
    std::vector<std::string> allWorkout_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::optional<platform::DateFormatter> dateFormattor_;
    std::shared_ptr<platform::View> backView_;
    std::shared_ptr<WVSignButton> leftButton_;
    std::shared_ptr<WVSignButton> rightButton_;
    std::vector<std::shared_ptr<platform::Label>> weekLabels_;
};
