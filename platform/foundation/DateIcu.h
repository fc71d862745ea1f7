#pragma once
// Internal to the date classes (TimeZone, Locale, Calendar, DateFormatter): the ICU objects behind them and
// the conversions between our values and ICU's. Include it from .cpp files only; public headers stay free
// of ICU.
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <string>
#include <string_view>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

namespace platform {

struct IcuDates {
    // The zone and the calendar prototype behind our values; clone them before changing anything.
    static const icu::TimeZone& zone(const TimeZone& zone);
    static const icu::Calendar& calendar(const Calendar& calendar);

    // The ICU locale of an identifier, with the calendar keyword replaced when one is given.
    static icu::Locale locale(const Locale& locale, std::string_view calendarIdentifier = {});

    static UDate udate(Date date) { return date.secondsSince1970 * 1000.0; }
    static Date date(UDate udate) { return Date{udate / 1000.0}; }
    static icu::UnicodeString unicode(std::string_view text) {
        return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    }
    static std::string utf8(const icu::UnicodeString& text) {
        std::string out;
        text.toUTF8String(out);
        return out;
    }
};

}  // namespace platform
