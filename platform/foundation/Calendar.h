#pragma once
// A calendar in a time zone: fields of moments, moments from fields, calendar arithmetic, and the day, week
// and month that hold a moment. Local midnights stay local midnights under day and month arithmetic, also
// across daylight-saving changes; hours are elapsed time. A Calendar is a value: copies are independent and
// may be used from several threads at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateComponents.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

namespace platform {

class Calendar {
public:
    // The Gregorian calendar, whatever the user chose, in the system zone, with the current locale's first
    // weekday and first-week rule.
    static Calendar gregorian();
    // The device calendar: the calendar of the current locale (Gregorian unless the user chose another),
    // in the system zone.
    static Calendar current();
    // A calendar by identifier ("gregorian", "buddhist", "japanese", "islamic", "persian", "hebrew" …),
    // for the current locale; none for an unknown identifier.
    static std::optional<Calendar> withIdentifier(std::string_view identifier,
                                                  std::optional<Locale> locale = std::nullopt);

    const std::string& identifier() const;
    const TimeZone& timeZone() const;
    void setTimeZone(TimeZone zone);
    const Locale& locale() const;
    // Also takes the locale's first weekday and first-week rule.
    void setLocale(Locale locale);
    // 1 Sunday … 7 Saturday; other values are ignored.
    int firstWeekday() const;
    void setFirstWeekday(int weekday);
    // Days of the new year the first week of the year must hold (1 … 7); other values are ignored.
    int minimumDaysInFirstWeek() const;
    void setMinimumDaysInFirstWeek(int days);

    // One field of the moment; the week units follow the first weekday.
    int64_t component(CalendarUnit unit, Date date) const;
    // The fields named by units; the others stay empty.
    DateComponents components(CalendarUnits units, Date date) const;
    // The moment the fields name. Fields out of their range roll over (month 13 is January of the next
    // year, day 0 the last day of the month before); fields left empty take their smallest value (year 1970
    // when none is given). A wall time skipped by a daylight-saving change moves forward by the change, a
    // repeated one is its first occurrence. None when the fields give no representable moment.
    std::optional<Date> dateFromComponents(const DateComponents& components) const;
    // Local midnight that begins the day (shorthand for components year, month, day).
    std::optional<Date> date(int64_t year, int64_t month, int64_t day) const;

    // The moment moved by value units. Years, months, weeks and days keep the wall time, so a midnight stays
    // a midnight; a day that does not exist in the target month is clamped (31 January + 1 month is the
    // end of February). Hours, minutes and seconds are elapsed time.
    std::optional<Date> dateByAdding(CalendarUnit unit, int64_t value, Date date) const;
    // All set fields added, larger units first.
    std::optional<Date> dateByAdding(const DateComponents& components, Date date) const;

    // The first moment of the day that holds the date (00:00, or the first moment after a change that
    // skipped midnight).
    Date startOfDay(Date date) const;
    // The year, month, week, day, hour, minute or second that holds the date. The week begins on the first
    // weekday; both week units give it. None for the other units.
    std::optional<DateInterval> dateInterval(CalendarUnit unit, Date date) const;
    // Bounds of the week and of the month that hold the date: the start is its first moment, the end its
    // last second (one second before the next one starts).
    Date startOfWeek(Date date) const;
    Date endOfWeek(Date date) const;
    Date startOfMonth(Date date) const;
    Date endOfMonth(Date date) const;
    int64_t daysInMonth(Date date) const;

    // Whether both moments lie in the same span of the unit (same day, same week, same month …); for units
    // without a span, whether that field is equal.
    bool isDate(Date a, Date b, CalendarUnit granularity) const;
    // Day tests against now (the installed clock's time unless given).
    bool isDateInToday(Date date, Date now = Clock::now()) const;
    bool isDateInYesterday(Date date, Date now = Clock::now()) const;
    bool isDateInTomorrow(Date date, Date now = Clock::now()) const;

private:
    struct Impl;
    explicit Calendar(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    // Null for an unknown identifier; the first weekday and first-week rule come from the locale unless given.
    static std::shared_ptr<const Impl> build(std::string_view identifier, TimeZone zone, Locale locale,
                                             std::optional<int> firstWeekday = std::nullopt,
                                             std::optional<int> minimumDays = std::nullopt);
    std::shared_ptr<const Impl> impl_;
    friend struct IcuDates;
};

}  // namespace platform
