/*
 * Maps days to grid cells and derives sizes and bands from that mapping. The functions keep no
 * state; the column of day 1 is the offset that links a cell index to its day, and 0 stands for no
 * day.
 */
#include "app/Daily/ZQCalendarMonth.h"

#include <algorithm>

namespace ZQCalendarMonth {

// A 31-day month starting in column 4 ends at 35 and just fills five rows; from column 5 it
// reaches 36, and its last day opens the sixth row.
bool needsSixRows(int64_t firstColumn, int64_t daysInMonth) { return firstColumn + daysInMonth >= 36; }

double calendarHeight(bool sixRows, double screenWidth) {
    // At a width of 360 a row is 50 high, so five rows give 338 and six give 388.
    return 88 + (sixRows ? 6 : 5) * (screenWidth - 10) / 7;
}

double cellSide(double screenWidth) { return (screenWidth - 40) / 7; }

std::vector<std::string> weekHeaderSymbols(std::vector<std::string> sundayFirst, int64_t firstDayOfWeek) {
    if (sundayFirst.size() != 7) sundayFirst = {"S", "M", "T", "W", "T", "F", "S"};
    // Monday first moves Sunday to the end, giving M T W T F S S.
    if (firstDayOfWeek == 2) std::rotate(sundayFirst.begin(), sundayFirst.begin() + 1, sundayFirst.end());
    if (firstDayOfWeek == 7) std::rotate(sundayFirst.begin(), sundayFirst.end() - 1, sundayFirst.end());
    return sundayFirst;
}

int64_t dayOfCell(int64_t index, int64_t firstColumn, int64_t daysInMonth) {
    if (index < firstColumn || index >= firstColumn + daysInMonth) return 0;
    return index - firstColumn + 1;
}

std::vector<int64_t> bandCells(int64_t firstColumn, int64_t daysInMonth,
                               const std::function<bool(int64_t day)>& hasWorkout) {
    std::vector<int64_t> cells;
    // Stops one cell early so that i + 1 stays inside the grid.
    for (int64_t i = 0; i + 1 < kCells; ++i) {
        if (i % kColumns == kColumns - 1) continue;
        const int64_t day = dayOfCell(i, firstColumn, daysInMonth);
        const int64_t next = dayOfCell(i + 1, firstColumn, daysInMonth);
        if (day && next && hasWorkout(day) && hasWorkout(next)) cells.push_back(i);
    }
    return cells;
}

bool isEarlierMonth(int64_t aYear, int64_t aMonth, int64_t bYear, int64_t bMonth) {
    return aYear < bYear || (aYear == bYear && aMonth < bMonth);
}

}  // namespace ZQCalendarMonth
