#include "platform/foundation/Calendar.h"

#include <unicode/calendar.h>

#include <cmath>
#include <limits>

#include "platform/foundation/DateIcu.h"

namespace platform {

struct Calendar::Impl {
    std::string identifier;
    TimeZone zone;
    Locale locale;
    std::unique_ptr<const icu::Calendar> prototype;
};

namespace {

using IcuCalendar = std::unique_ptr<icu::Calendar>;

}  // namespace

std::shared_ptr<const Calendar::Impl> Calendar::build(std::string_view identifier, TimeZone zone, Locale locale,
                                                      std::optional<int> firstWeekday, std::optional<int> minimumDays) {
    UErrorCode status = U_ZERO_ERROR;
    IcuCalendar calendar(
        icu::Calendar::createInstance(IcuDates::zone(zone).clone(), IcuDates::locale(locale, identifier), status));
    // An unknown calendar keyword quietly gives the Gregorian calendar.
    if (U_FAILURE(status) || !calendar || identifier != calendar->getType()) return nullptr;
    calendar->setLenient(true);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    if (firstWeekday) calendar->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(*firstWeekday));
    if (minimumDays) calendar->setMinimalDaysInFirstWeek(static_cast<uint8_t>(*minimumDays));
    return std::make_shared<Impl>(
        Impl{std::string(identifier), std::move(zone), std::move(locale), std::move(calendar)});
}

namespace {

UCalendarDateFields icuFieldFor(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnitEra:
            return UCAL_ERA;
        case CalendarUnitYear:
            return UCAL_YEAR;
        case CalendarUnitMonth:
            return UCAL_MONTH;
        case CalendarUnitDay:
            return UCAL_DATE;
        case CalendarUnitHour:
            return UCAL_HOUR_OF_DAY;
        case CalendarUnitMinute:
            return UCAL_MINUTE;
        case CalendarUnitSecond:
            return UCAL_SECOND;
        case CalendarUnitWeekday:
            return UCAL_DAY_OF_WEEK;
        case CalendarUnitWeekdayOrdinal:
            return UCAL_DAY_OF_WEEK_IN_MONTH;
        case CalendarUnitWeekOfMonth:
            return UCAL_WEEK_OF_MONTH;
        case CalendarUnitWeekOfYear:
            return UCAL_WEEK_OF_YEAR;
        case CalendarUnitYearForWeekOfYear:
            return UCAL_YEAR_WOY;
    }
    return UCAL_FIELD_COUNT;
}

constexpr CalendarUnit allUnits[] = {
    CalendarUnitEra,         CalendarUnitYear,       CalendarUnitMonth,
    CalendarUnitDay,         CalendarUnitHour,       CalendarUnitMinute,
    CalendarUnitSecond,      CalendarUnitWeekday,    CalendarUnitWeekdayOrdinal,
    CalendarUnitWeekOfMonth, CalendarUnitWeekOfYear, CalendarUnitYearForWeekOfYear,
};

bool fitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// ICU counts months from 0; our fields count them from 1.
int32_t toIcuValue(CalendarUnit unit, int64_t v) { return static_cast<int32_t>(unit == CalendarUnitMonth ? v - 1 : v); }

std::optional<Date> timeOf(icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    const UDate time = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return IcuDates::date(time);
}

bool setTime(icu::Calendar& calendar, Date date) {
    if (!std::isfinite(date.secondsSince1970)) return false;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(IcuDates::udate(date), status);
    return U_SUCCESS(status);
}

// The calendar set to the first moment of the day it is on.
void truncateToDay(icu::Calendar& calendar) {
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
}

}  // namespace

std::optional<Calendar> Calendar::withIdentifier(std::string_view identifier, std::optional<Locale> locale) {
    auto impl = build(identifier, TimeZone::system(), locale ? std::move(*locale) : Locale::current());
    if (!impl) return std::nullopt;
    return Calendar(std::move(impl));
}

Calendar Calendar::gregorian() { return *withIdentifier("gregorian"); }

Calendar Calendar::current() {
    const Locale locale = Locale::current();
    if (auto calendar = withIdentifier(locale.calendarIdentifier(), locale)) return *calendar;
    return *withIdentifier("gregorian", locale);
}

const std::string& Calendar::identifier() const { return impl_->identifier; }
const TimeZone& Calendar::timeZone() const { return impl_->zone; }
const Locale& Calendar::locale() const { return impl_->locale; }
int Calendar::firstWeekday() const { return impl_->prototype->getFirstDayOfWeek(); }
int Calendar::minimumDaysInFirstWeek() const { return impl_->prototype->getMinimalDaysInFirstWeek(); }

void Calendar::setTimeZone(TimeZone zone) {
    impl_ = build(impl_->identifier, std::move(zone), impl_->locale, firstWeekday(), minimumDaysInFirstWeek());
}

void Calendar::setLocale(Locale locale) { impl_ = build(impl_->identifier, impl_->zone, std::move(locale)); }

void Calendar::setFirstWeekday(int weekday) {
    if (weekday < 1 || weekday > 7) return;
    impl_ = build(impl_->identifier, impl_->zone, impl_->locale, weekday, minimumDaysInFirstWeek());
}

void Calendar::setMinimumDaysInFirstWeek(int days) {
    if (days < 1 || days > 7) return;
    impl_ = build(impl_->identifier, impl_->zone, impl_->locale, firstWeekday(), days);
}

int64_t Calendar::component(CalendarUnit unit, Date date) const {
    IcuCalendar calendar(impl_->prototype->clone());
    if (!setTime(*calendar, date)) return 0;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t v = calendar->get(icuFieldFor(unit), status);
    if (U_FAILURE(status)) return 0;
    return unit == CalendarUnitMonth ? v + 1 : v;
}

DateComponents Calendar::components(CalendarUnits units, Date date) const {
    DateComponents out;
    IcuCalendar calendar(impl_->prototype->clone());
    if (!setTime(*calendar, date)) return out;
    for (CalendarUnit unit : allUnits) {
        if (!(units & unit)) continue;
        UErrorCode status = U_ZERO_ERROR;
        const int32_t v = calendar->get(icuFieldFor(unit), status);
        if (U_SUCCESS(status)) out.setValue(unit, unit == CalendarUnitMonth ? v + 1 : v);
    }
    return out;
}

std::optional<Date> Calendar::dateFromComponents(const DateComponents& c) const {
    IcuCalendar calendar(impl_->prototype->clone());
    calendar->clear();
    // ICU resolves competing fields by the order they were set in: the day of the month is set after the
    // week fields, so it wins when both are given.
    constexpr CalendarUnit order[] = {
        CalendarUnitEra,
        CalendarUnitYearForWeekOfYear,
        CalendarUnitYear,
        CalendarUnitMonth,
        CalendarUnitWeekOfYear,
        CalendarUnitWeekOfMonth,
        CalendarUnitWeekdayOrdinal,
        CalendarUnitWeekday,
        CalendarUnitDay,
        CalendarUnitHour,
        CalendarUnitMinute,
        CalendarUnitSecond,
    };
    for (CalendarUnit unit : order) {
        const auto v = c.value(unit);
        if (!v) continue;
        if (!fitsInt32(*v)) return std::nullopt;
        calendar->set(icuFieldFor(unit), toIcuValue(unit, *v));
    }
    return timeOf(*calendar);
}

std::optional<Date> Calendar::date(int64_t year, int64_t month, int64_t day) const {
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    return dateFromComponents(c);
}

std::optional<Date> Calendar::dateByAdding(CalendarUnit unit, int64_t value, Date date) const {
    DateComponents c;
    c.setValue(unit, value);
    return dateByAdding(c, date);
}

std::optional<Date> Calendar::dateByAdding(const DateComponents& c, Date date) const {
    IcuCalendar calendar(impl_->prototype->clone());
    if (!setTime(*calendar, date)) return std::nullopt;
    // Weekdays and weekday ordinals step by days and by weeks.
    constexpr std::pair<CalendarUnit, UCalendarDateFields> order[] = {
        {CalendarUnitEra, UCAL_ERA},
        {CalendarUnitYear, UCAL_YEAR},
        {CalendarUnitYearForWeekOfYear, UCAL_YEAR_WOY},
        {CalendarUnitMonth, UCAL_MONTH},
        {CalendarUnitWeekOfYear, UCAL_WEEK_OF_YEAR},
        {CalendarUnitWeekOfMonth, UCAL_WEEK_OF_MONTH},
        {CalendarUnitWeekdayOrdinal, UCAL_WEEK_OF_YEAR},
        {CalendarUnitDay, UCAL_DATE},
        {CalendarUnitWeekday, UCAL_DATE},
        {CalendarUnitHour, UCAL_HOUR_OF_DAY},
        {CalendarUnitMinute, UCAL_MINUTE},
        {CalendarUnitSecond, UCAL_SECOND},
    };
    for (auto [unit, field] : order) {
        const auto v = c.value(unit);
        if (!v || *v == 0) continue;
        if (!fitsInt32(*v)) return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        calendar->add(field, static_cast<int32_t>(*v), status);
        if (U_FAILURE(status)) return std::nullopt;
    }
    return timeOf(*calendar);
}

Date Calendar::startOfDay(Date date) const {
    IcuCalendar calendar(impl_->prototype->clone());
    if (!setTime(*calendar, date)) return date;
    // A midnight that a change skipped begins the day at the change itself.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    truncateToDay(*calendar);
    return timeOf(*calendar).value_or(date);
}

std::optional<DateInterval> Calendar::dateInterval(CalendarUnit unit, Date date) const {
    IcuCalendar calendar(impl_->prototype->clone());
    if (!setTime(*calendar, date)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    switch (unit) {
        case CalendarUnitSecond:
        case CalendarUnitMinute:
        case CalendarUnitHour: {
            // Zone offsets are whole minutes or more, so these spans are plain divisions of elapsed time.
            double back = calendar->get(UCAL_MILLISECOND, status) / 1000.0;
            if (unit != CalendarUnitSecond) back += calendar->get(UCAL_SECOND, status);
            if (unit == CalendarUnitHour) back += calendar->get(UCAL_MINUTE, status) * 60.0;
            if (U_FAILURE(status)) return std::nullopt;
            const double length = unit == CalendarUnitSecond ? 1 : unit == CalendarUnitMinute ? 60 : 3600;
            return DateInterval{date.addingSeconds(-back), length};
        }
        case CalendarUnitDay:
        case CalendarUnitWeekOfYear:
        case CalendarUnitWeekOfMonth:
        case CalendarUnitMonth:
        case CalendarUnitYear:
            break;
        default:
            return std::nullopt;
    }
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    UCalendarDateFields step = UCAL_DATE;
    int32_t stepCount = 1;
    if (unit == CalendarUnitWeekOfYear || unit == CalendarUnitWeekOfMonth) {
        const int32_t weekday = calendar->get(UCAL_DAY_OF_WEEK, status);
        const int32_t back = (weekday - calendar->getFirstDayOfWeek() + 7) % 7;
        calendar->add(UCAL_DATE, -back, status);
        stepCount = 7;
    } else if (unit == CalendarUnitMonth) {
        calendar->set(UCAL_DATE, 1);
        step = UCAL_MONTH;
    } else if (unit == CalendarUnitYear) {
        calendar->set(UCAL_DAY_OF_YEAR, 1);
        step = UCAL_YEAR;
    }
    truncateToDay(*calendar);
    const UDate start = calendar->getTime(status);
    calendar->add(step, stepCount, status);
    truncateToDay(*calendar);
    const UDate end = calendar->getTime(status);
    if (U_FAILURE(status) || !(end > start)) return std::nullopt;
    return DateInterval{IcuDates::date(start), (end - start) / 1000.0};
}

namespace {

Date firstMoment(const std::optional<DateInterval>& span, Date fallback) { return span ? span->start : fallback; }
Date lastSecond(const std::optional<DateInterval>& span, Date fallback) {
    return span ? span->end().addingSeconds(-1) : fallback;
}

}  // namespace

Date Calendar::startOfWeek(Date date) const { return firstMoment(dateInterval(CalendarUnitWeekOfYear, date), date); }
Date Calendar::endOfWeek(Date date) const { return lastSecond(dateInterval(CalendarUnitWeekOfYear, date), date); }
Date Calendar::startOfMonth(Date date) const { return firstMoment(dateInterval(CalendarUnitMonth, date), date); }
Date Calendar::endOfMonth(Date date) const { return lastSecond(dateInterval(CalendarUnitMonth, date), date); }

int64_t Calendar::daysInMonth(Date date) const {
    IcuCalendar calendar(impl_->prototype->clone());
    if (!setTime(*calendar, date)) return 0;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t days = calendar->getActualMaximum(UCAL_DATE, status);
    return U_SUCCESS(status) ? days : 0;
}

bool Calendar::isDate(Date a, Date b, CalendarUnit granularity) const {
    auto spanA = dateInterval(granularity, a);
    auto spanB = dateInterval(granularity, b);
    if (spanA && spanB) return spanA->start == spanB->start;
    return component(granularity, a) == component(granularity, b);
}

bool Calendar::isDateInToday(Date date, Date now) const { return isDate(date, now, CalendarUnitDay); }

bool Calendar::isDateInYesterday(Date date, Date now) const {
    auto yesterday = dateByAdding(CalendarUnitDay, -1, now);
    return yesterday && isDate(date, *yesterday, CalendarUnitDay);
}

bool Calendar::isDateInTomorrow(Date date, Date now) const {
    auto tomorrow = dateByAdding(CalendarUnitDay, 1, now);
    return tomorrow && isDate(date, *tomorrow, CalendarUnitDay);
}

const icu::Calendar& IcuDates::calendar(const Calendar& calendar) { return *calendar.impl_->prototype; }

}  // namespace platform
