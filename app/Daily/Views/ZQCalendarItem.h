#pragma once
// ZQCalendarItem: one month page of the calendar, a grid of 42 day cells (six rows of seven) starting at the
// column of the month's first day under the user's first day of the week. Days with a workout are filled
// "#354AD8" with a white number, today without a workout black, other days light grey; two workout days side
// by side in one row are joined by a translucent band behind their circles.
//
// setDate shows the month of a date: it tells the delegate whether the month needs five rows
// (shortCalendar) or six (longCalendar), drops the previous month's bands and reloads the grid. Each band
// is placed by its leading edge 0.01 s later, so that it follows a mirrored grid in right to left, and the
// bands are sent behind the cells 0.1 s after the month was shown. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

class ZQCalendarItemDelegate {
public:
    virtual ~ZQCalendarItemDelegate() = default;
    virtual void shortCalendar() {}
    virtual void longCalendar() {}
};

class ZQCalendarItem : public platform::View,
                       public platform::CollectionViewDataSource,
                       public platform::CollectionViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "CalendarCell";
    // "#354AD8", the workout days' fill; their bands take it at alpha 0.5.
    static platform::Color workoutColor();

    ZQCalendarItem();
    std::string className() const override { return "ZQCalendarItem"; }

    const std::shared_ptr<platform::CollectionView>& collectionView() const { return collectionView_; }
    const platform::DateFormatter& dateFormatter() const { return dateFormatter_; }
    std::weak_ptr<ZQCalendarItemDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ZQCalendarItemDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<std::string>& allWorkout() const { return allWorkout_; }
    void setAllWorkout(std::vector<std::string> keys);

    platform::Date date() const { return date_; }
    // Rebuilds the page for the month of the date; the page must be held by a shared pointer.
    void setDate(platform::Date date);
    int64_t firstWeekday() const { return firstWeekday_; }
    int64_t totalDaysOfMonth() const { return totalDaysOfMonth_; }

    // The page's date one month on, one month back (the device calendar).
    platform::Date nextMonthDate() const;
    platform::Date previousMonthDate() const;
    // The column (0 … 6) of the first day of the page's month.
    int64_t weekdayOfFirstDayInDate() const;
    static int64_t totalDaysInMonthOfDate(platform::Date date);
    // Whether the grid cell's day has a workout, is today; false outside the month.
    bool existRecord(const platform::IndexPath& indexPath) const;
    bool isToday(const platform::IndexPath& indexPath) const;

    // The bands of the month on show.
    const std::vector<std::shared_ptr<platform::View>>& colorViews() const { return colorViews_; }

    // CollectionViewDataSource
    int64_t numberOfItemsInSection(platform::CollectionView& collectionView, int64_t section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                         const platform::IndexPath& indexPath) override;

private:
    // The date of the cell's day in the page's month; none outside it.
    std::optional<platform::Date> dateOfCell(int64_t index) const;
    bool hasWorkoutOnDay(int64_t day) const;
    void makeBands();

    std::shared_ptr<platform::CollectionView> collectionView_;
    platform::DateFormatter dateFormatter_;
    platform::Date date_;
    std::weak_ptr<ZQCalendarItemDelegate> delegate_;
    int64_t firstWeekday_ = 0;
    int64_t totalDaysOfMonth_ = 0;
    std::vector<std::string> allWorkout_;
    std::unordered_set<std::string> workoutDays_;
    std::vector<std::shared_ptr<platform::View>> colorViews_;
};
