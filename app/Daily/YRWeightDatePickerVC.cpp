/*
 * Translates between a date and the picker's rows in both directions. showCurrentDate turns a date
 * into the year, month and day strings that showDate takes, and handleCurrentString builds the
 * sheet's text from the chosen row and strings. Both go through showMonthList, whose position plus
 * one serves as the month number.
 */
#include "app/Daily/YRWeightDatePickerVC.h"

#include <algorithm>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"

void YRWeightDatePickerVC::showCurrentDate() {
    const platform::Date shown = currentShowDate.value_or(platform::Clock::now());
    const auto parts = VeskDate::currentCalendar().components(
        platform::CalendarUnitYear | platform::CalendarUnitMonth | platform::CalendarUnitDay, shown);
    // The month row is the one showing the month's short name (the first one, should two read alike).
    const std::string name = localizedText(platform::format("month_simple_%ld", {parts.month.value_or(1)}));
    auto row = std::find(showMonthList.begin(), showMonthList.end(), name);
    // A name found at row 0 gives month 1, passed on as "01"; a name not in the list falls back to
    // the calendar's month number.
    const int64_t month = row == showMonthList.end() ? parts.month.value_or(1) : (row - showMonthList.begin()) + 1;
    showDate(platform::format("%ld", {parts.year.value_or(0)}), platform::format("%02ld", {month}),
             platform::format("%02ld", {parts.day.value_or(1)}));
}

void YRWeightDatePickerVC::handleCurrentString() {
    // A monthIndex outside the list gives an empty name, so the text becomes " 05,2025" instead of
    // reading past the end.
    const std::string month = monthIndex >= 0 && monthIndex < static_cast<int64_t>(showMonthList.size())
                                  ? showMonthList[static_cast<size_t>(monthIndex)]
                                  : std::string();
    currentString = platform::format("%@ %@,%@", {month, currentDay, currentYear});
}
