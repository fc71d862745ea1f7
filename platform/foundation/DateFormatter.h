#pragma once
// Turns moments into text and text back into moments, by a pattern ("yyyy-MM-dd HH:mm:ss", "MMM d, yyyy",
// "eeeee", "hh:mm aa") or by the locale's styles, in a locale, a calendar and a time zone. Parsing is
// strict: the whole text must match the pattern and name a moment that exists in the zone, so a wall time
// skipped by a daylight-saving change parses to none. Texts that are stored or read back use
// `Locale::posix()`; other locales write their own digits and names.
//
// One formatter may be used from several threads for formatting and parsing; changing its settings while
// another thread uses it is not supported.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

namespace platform {

class DateFormatter {
public:
    enum class Style { None, Short, Medium, Long, Full };
    // Full "Monday", Short "Mon", VeryShort "M".
    enum class SymbolWidth { Full, Short, VeryShort };
    // Format names stand inside a date; stand-alone names stand by themselves (headers, pickers).
    enum class SymbolContext { Format, Standalone };

    // The current locale, the system zone, the locale's calendar, no pattern.
    DateFormatter();
    DateFormatter(std::string dateFormat, Locale locale);
    ~DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);

    // The pattern in use: the one set, else the one of the styles for the locale.
    std::string dateFormat() const;
    void setDateFormat(std::string format);
    // Setting a style drops a pattern set before; the pattern then follows the locale.
    Style dateStyle() const;
    void setDateStyle(Style style);
    Style timeStyle() const;
    void setTimeStyle(Style style);

    const Locale& locale() const;
    void setLocale(Locale locale);
    const TimeZone& timeZone() const;
    void setTimeZone(TimeZone zone);
    // The calendar set, else the locale's calendar in the formatter's zone.
    Calendar calendar() const;
    // Its identifier, first weekday and first-week rule are used; the formatter's zone stays its own.
    void setCalendar(Calendar calendar);

    std::string stringFromDate(Date date) const;
    std::optional<Date> dateFromString(std::string_view text) const;

    // Names in the formatter's locale and calendar; weekdays Sunday first, months January first.
    std::vector<std::string> weekdaySymbols(SymbolWidth width, SymbolContext context = SymbolContext::Format) const;
    std::vector<std::string> monthSymbols(SymbolWidth width, SymbolContext context = SymbolContext::Format) const;

    // The locale's own pattern for the fields a template names ("j" → "h a" in English, "HH" in German;
    // "yyyy MMM" → "MMM yyyy"); letters other than fields in the template are ignored.
    static std::string dateFormatFromTemplate(std::string_view templ, const Locale& locale);
    // Whether the locale shows hours on a 12-hour clock.
    static bool uses12HourClock(const Locale& locale);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
