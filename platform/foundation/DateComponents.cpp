#include "platform/foundation/DateComponents.h"

namespace platform {

namespace {

std::optional<int64_t> DateComponents::*fieldFor(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnitEra:
            return &DateComponents::era;
        case CalendarUnitYear:
            return &DateComponents::year;
        case CalendarUnitMonth:
            return &DateComponents::month;
        case CalendarUnitDay:
            return &DateComponents::day;
        case CalendarUnitHour:
            return &DateComponents::hour;
        case CalendarUnitMinute:
            return &DateComponents::minute;
        case CalendarUnitSecond:
            return &DateComponents::second;
        case CalendarUnitWeekday:
            return &DateComponents::weekday;
        case CalendarUnitWeekdayOrdinal:
            return &DateComponents::weekdayOrdinal;
        case CalendarUnitWeekOfMonth:
            return &DateComponents::weekOfMonth;
        case CalendarUnitWeekOfYear:
            return &DateComponents::weekOfYear;
        case CalendarUnitYearForWeekOfYear:
            return &DateComponents::yearForWeekOfYear;
    }
    return nullptr;
}

}  // namespace

std::optional<int64_t> DateComponents::value(CalendarUnit unit) const {
    auto field = fieldFor(unit);
    return field ? this->*field : std::nullopt;
}

void DateComponents::setValue(CalendarUnit unit, std::optional<int64_t> v) {
    if (auto field = fieldFor(unit)) this->*field = v;
}

}  // namespace platform
