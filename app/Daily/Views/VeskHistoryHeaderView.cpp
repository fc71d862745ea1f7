/*
 * Builds the history calendar by reading the workout day keys anew at each call and passing them
 * on unchanged.
 */
#include "app/Daily/Views/VeskHistoryHeaderView.h"

#include "app/data/VeskDataManager.h"

std::shared_ptr<ZQCalendar> VeskHistoryHeaderView::getCalendarWith(platform::Date date,
                                                                   std::weak_ptr<ZQCalendarDelegate> delegate) {
    return ZQCalendar::initWithCurrentDate(date, std::move(delegate), VeskDataManager::searchAllWorkoutDayKeys());
}
