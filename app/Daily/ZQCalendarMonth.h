#pragma once
// The month calendar's arithmetic, apart from its views: how many week rows a month needs, the calendar's
// height in each mode, the order of the week header's symbols, where the bands between neighbouring workout
// days go, and which month arrows may be used. Plain functions, main thread or not.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

namespace ZQCalendarMonth {

// The grid always has six rows of seven days.
constexpr int64_t kColumns = 7;
constexpr int64_t kCells = 42;

// Five rows while the month's first column plus its length stays below 36, else six.
bool needsSixRows(int64_t firstColumn, int64_t daysInMonth);
// 88 + rows × (width − 10) / 7: the title bar, the week header and the rows.
double calendarHeight(bool sixRows, double screenWidth);
// The side of a day cell: (width − 40) / 7.
double cellSide(double screenWidth);

// The seven very short weekday names (Sunday first) rotated for the first day of the week (2 Monday first,
// 7 Saturday first, anything else Sunday first); "S M T W T F S" stands in when there are not exactly seven.
std::vector<std::string> weekHeaderSymbols(std::vector<std::string> sundayFirst, int64_t firstDayOfWeek);

// The day shown by grid cell `index` (1 … daysInMonth), or 0 for a cell outside the month.
int64_t dayOfCell(int64_t index, int64_t firstColumn, int64_t daysInMonth);
// The cells that start a band joining their day to the next one: both days have a workout and lie in one
// row (a day in the last column is never joined to the first column of the next row).
std::vector<int64_t> bandCells(int64_t firstColumn, int64_t daysInMonth, const std::function<bool(int64_t day)>& hasWorkout);

// Whether a's month lies before b's (an earlier year, or the same year and an earlier month).
bool isEarlierMonth(int64_t aYear, int64_t aMonth, int64_t bYear, int64_t bMonth);

}  // namespace ZQCalendarMonth
