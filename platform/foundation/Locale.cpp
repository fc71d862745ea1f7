#include "platform/foundation/Locale.h"

#include <unicode/locid.h>
#include <unicode/ucal.h>
#include <unicode/uenum.h>
#include <unicode/uloc.h>

#include <mutex>

#include "platform/foundation/DateIcu.h"

namespace platform {

namespace {

std::mutex overridesMutex;
std::optional<Locale> currentOverride;
std::optional<std::vector<std::string>> preferredOverride;

const Locale& machineLocale() {
    static const Locale machine = [] {
        // ICU reads LC_ALL, LC_MESSAGES and LANG; the C and POSIX locales come out as "en_US_POSIX", which
        // stands for plain US English here.
        std::string id = uloc_getDefault();
        if (id.empty() || id == "en_US_POSIX" || id == "c" || id == "C") id = "en_US";
        return Locale(id);
    }();
    return machine;
}

}  // namespace

Locale::Locale(std::string identifier) : identifier_(std::move(identifier)) {}

Locale Locale::posix() { return Locale("en_US_POSIX"); }

Locale Locale::current() {
    std::lock_guard lock(overridesMutex);
    return currentOverride ? *currentOverride : machineLocale();
}

void Locale::setCurrentForTesting(std::optional<Locale> locale) {
    std::lock_guard lock(overridesMutex);
    currentOverride = std::move(locale);
}

std::vector<std::string> Locale::preferredLanguages() {
    {
        std::lock_guard lock(overridesMutex);
        if (preferredOverride) return *preferredOverride;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::string tag = IcuDates::locale(machineLocale()).toLanguageTag<std::string>(status);
    if (U_FAILURE(status) || tag.empty() || tag == "und") return {"en"};
    return {tag};
}

void Locale::setPreferredLanguagesForTesting(std::optional<std::vector<std::string>> languages) {
    std::lock_guard lock(overridesMutex);
    preferredOverride = std::move(languages);
}

std::string Locale::languageCode() const { return IcuDates::locale(*this).getLanguage(); }

std::string Locale::countryCode() const { return IcuDates::locale(*this).getCountry(); }

std::string Locale::calendarIdentifier() const {
    const icu::Locale locale = IcuDates::locale(*this);
    UErrorCode status = U_ZERO_ERROR;
    const std::string named = locale.getKeywordValue<std::string>("calendar", status);
    if (U_SUCCESS(status) && !named.empty()) return named;
    // The first of the locale's commonly used calendars is its region's usual one.
    status = U_ZERO_ERROR;
    UEnumeration* values = ucal_getKeywordValuesForLocale("calendar", locale.getName(), true, &status);
    std::string first = "gregorian";
    if (U_SUCCESS(status) && values) {
        int32_t length = 0;
        if (const char* value = uenum_next(values, &length, &status); U_SUCCESS(status) && value)
            first.assign(value, static_cast<size_t>(length));
    }
    if (values) uenum_close(values);
    return first;
}

icu::Locale IcuDates::locale(const Locale& locale, std::string_view calendarIdentifier) {
    icu::Locale out(locale.identifier().c_str());
    if (!calendarIdentifier.empty()) {
        UErrorCode status = U_ZERO_ERROR;
        out.setKeywordValue("calendar", std::string(calendarIdentifier).c_str(), status);
    }
    return out;
}

}  // namespace platform
