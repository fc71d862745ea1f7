#include "platform/foundation/DateFormatter.h"

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <map>
#include <mutex>

#include "platform/foundation/DateIcu.h"

namespace platform {

struct DateFormatter::Impl {
    std::optional<std::string> format;  // set by setDateFormat; else the styles give the pattern
    Style dateStyle = Style::None;
    Style timeStyle = Style::None;
    Locale locale = Locale::current();
    TimeZone zone = TimeZone::system();
    std::optional<Calendar> calendar;

    // The ICU formatter for the settings above, built on first use. ICU formatters are not safe to share
    // between threads, so every use holds the lock.
    mutable std::mutex mutex;
    mutable std::unique_ptr<icu::SimpleDateFormat> icu;
    mutable bool built = false;

    Impl() = default;
    Impl(const Impl& o)
        : format(o.format),
          dateStyle(o.dateStyle),
          timeStyle(o.timeStyle),
          locale(o.locale),
          zone(o.zone),
          calendar(o.calendar) {}

    void changed() {
        icu.reset();
        built = false;
    }
    std::string calendarIdentifier() const { return calendar ? calendar->identifier() : locale.calendarIdentifier(); }
    std::string pattern() const;
    icu::SimpleDateFormat* formatter() const;  // under the lock; null when the settings give none
};

namespace {

icu::DateFormat::EStyle icuStyle(DateFormatter::Style style) {
    switch (style) {
        case DateFormatter::Style::None:
            return icu::DateFormat::kNone;
        case DateFormatter::Style::Short:
            return icu::DateFormat::kShort;
        case DateFormatter::Style::Medium:
            return icu::DateFormat::kMedium;
        case DateFormatter::Style::Long:
            return icu::DateFormat::kLong;
        case DateFormatter::Style::Full:
            return icu::DateFormat::kFull;
    }
    return icu::DateFormat::kNone;
}

icu::DateFormatSymbols::DtWidthType icuWidth(DateFormatter::SymbolWidth width) {
    switch (width) {
        case DateFormatter::SymbolWidth::Full:
            return icu::DateFormatSymbols::WIDE;
        case DateFormatter::SymbolWidth::Short:
            return icu::DateFormatSymbols::ABBREVIATED;
        case DateFormatter::SymbolWidth::VeryShort:
            return icu::DateFormatSymbols::NARROW;
    }
    return icu::DateFormatSymbols::WIDE;
}

icu::DateFormatSymbols::DtContextType icuContext(DateFormatter::SymbolContext context) {
    return context == DateFormatter::SymbolContext::Standalone ? icu::DateFormatSymbols::STANDALONE
                                                               : icu::DateFormatSymbols::FORMAT;
}

std::vector<std::string> toStrings(const icu::UnicodeString* symbols, int32_t count, int32_t first) {
    std::vector<std::string> out;
    for (int32_t i = first; symbols && i < count; ++i) out.push_back(IcuDates::utf8(symbols[i]));
    return out;
}

}  // namespace

std::string DateFormatter::Impl::pattern() const {
    if (format) return *format;
    if (dateStyle == Style::None && timeStyle == Style::None) return {};
    std::unique_ptr<icu::DateFormat> styled(icu::DateFormat::createDateTimeInstance(
        icuStyle(dateStyle), icuStyle(timeStyle), IcuDates::locale(locale, calendarIdentifier())));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(styled.get());
    if (!simple) return {};
    icu::UnicodeString out;
    return IcuDates::utf8(simple->toPattern(out));
}

icu::SimpleDateFormat* DateFormatter::Impl::formatter() const {
    if (built) return icu.get();
    built = true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale = IcuDates::locale(locale, calendarIdentifier());
    auto made = std::make_unique<icu::SimpleDateFormat>(IcuDates::unicode(pattern()), icuLocale, status);
    if (U_FAILURE(status)) return nullptr;
    if (calendar) {
        // The locale already names the calendar's kind; this brings its first weekday and first-week rule.
        std::unique_ptr<icu::Calendar> own(IcuDates::calendar(*calendar).clone());
        made->adoptCalendar(own.release());
    }
    made->setTimeZone(IcuDates::zone(zone));
    // Strict: no lenient field values (so no skipped wall times) and no lenient text matching.
    made->setLenient(false);
    icu = std::move(made);
    return icu.get();
}

DateFormatter::DateFormatter() : impl_(std::make_unique<Impl>()) {}

DateFormatter::DateFormatter(std::string dateFormat, Locale locale) : DateFormatter() {
    impl_->format = std::move(dateFormat);
    impl_->locale = std::move(locale);
}

DateFormatter::~DateFormatter() = default;

DateFormatter::DateFormatter(const DateFormatter& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}

std::string DateFormatter::dateFormat() const { return impl_->pattern(); }

void DateFormatter::setDateFormat(std::string format) {
    impl_->format = std::move(format);
    impl_->changed();
}

DateFormatter::Style DateFormatter::dateStyle() const { return impl_->dateStyle; }

void DateFormatter::setDateStyle(Style style) {
    impl_->dateStyle = style;
    impl_->format.reset();
    impl_->changed();
}

DateFormatter::Style DateFormatter::timeStyle() const { return impl_->timeStyle; }

void DateFormatter::setTimeStyle(Style style) {
    impl_->timeStyle = style;
    impl_->format.reset();
    impl_->changed();
}

const Locale& DateFormatter::locale() const { return impl_->locale; }

void DateFormatter::setLocale(Locale locale) {
    impl_->locale = std::move(locale);
    impl_->changed();
}

const TimeZone& DateFormatter::timeZone() const { return impl_->zone; }

void DateFormatter::setTimeZone(TimeZone zone) {
    impl_->zone = std::move(zone);
    impl_->changed();
}

Calendar DateFormatter::calendar() const {
    Calendar calendar =
        impl_->calendar
            ? *impl_->calendar
            : Calendar::withIdentifier(impl_->calendarIdentifier(), impl_->locale).value_or(Calendar::gregorian());
    calendar.setTimeZone(impl_->zone);
    return calendar;
}

void DateFormatter::setCalendar(Calendar calendar) {
    impl_->calendar = std::move(calendar);
    impl_->changed();
}

std::string DateFormatter::stringFromDate(Date date) const {
    std::lock_guard lock(impl_->mutex);
    auto* formatter = impl_->formatter();
    if (!formatter) return {};
    icu::UnicodeString out;
    return IcuDates::utf8(formatter->format(IcuDates::udate(date), out));
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
    std::lock_guard lock(impl_->mutex);
    auto* formatter = impl_->formatter();
    if (!formatter) return std::nullopt;
    icu::UnicodeString pattern;
    if (formatter->toPattern(pattern).isEmpty()) return std::nullopt;
    const icu::UnicodeString input = IcuDates::unicode(text);
    icu::ParsePosition position(0);
    const UDate parsed = formatter->parse(input, position);
    // The whole text must be read; a prefix that matches is not enough.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    return IcuDates::date(parsed);
}

std::vector<std::string> DateFormatter::weekdaySymbols(SymbolWidth width, SymbolContext context) const {
    std::lock_guard lock(impl_->mutex);
    auto* formatter = impl_->formatter();
    if (!formatter) return {};
    int32_t count = 0;
    const icu::UnicodeString* names =
        formatter->getDateFormatSymbols()->getWeekdays(count, icuContext(context), icuWidth(width));
    return toStrings(names, count, 1);  // ICU's list begins with an empty entry, so Sunday is 1
}

std::vector<std::string> DateFormatter::monthSymbols(SymbolWidth width, SymbolContext context) const {
    std::lock_guard lock(impl_->mutex);
    auto* formatter = impl_->formatter();
    if (!formatter) return {};
    int32_t count = 0;
    const icu::UnicodeString* names =
        formatter->getDateFormatSymbols()->getMonths(count, icuContext(context), icuWidth(width));
    return toStrings(names, count, 0);
}

std::string DateFormatter::dateFormatFromTemplate(std::string_view templ, const Locale& locale) {
    // Pattern generators are costly to make; one per locale is kept.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> generators;
    std::lock_guard lock(mutex);
    auto& generator = generators[locale.identifier()];
    UErrorCode status = U_ZERO_ERROR;
    if (!generator) {
        generator.reset(icu::DateTimePatternGenerator::createInstance(IcuDates::locale(locale), status));
        if (U_FAILURE(status)) {
            generator.reset();
            return {};
        }
    }
    const icu::UnicodeString pattern = generator->getBestPattern(IcuDates::unicode(templ), status);
    return U_SUCCESS(status) ? IcuDates::utf8(pattern) : std::string();
}

bool DateFormatter::uses12HourClock(const Locale& locale) {
    const std::string pattern = dateFormatFromTemplate("j", locale);
    bool quoted = false;
    for (char c : pattern) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == 'h' || c == 'K'))
            return true;
    }
    return false;
}

}  // namespace platform
