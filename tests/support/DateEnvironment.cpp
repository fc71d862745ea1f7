#include "tests/support/DateEnvironment.h"

#include <chrono>
#include <stdexcept>

#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

namespace testsupport {

ScopedDateEnvironment::ScopedDateEnvironment(const std::string& zone, const std::string& locale,
                                             std::vector<std::string> preferredLanguages) {
    setZone(zone);
    setLocale(locale);
    platform::Locale::setPreferredLanguagesForTesting(std::move(preferredLanguages));
}

ScopedDateEnvironment::~ScopedDateEnvironment() {
    platform::TimeZone::setSystemForTesting(std::nullopt);
    platform::Locale::setCurrentForTesting(std::nullopt);
    platform::Locale::setPreferredLanguagesForTesting(std::nullopt);
}

void ScopedDateEnvironment::setZone(const std::string& zone) {
    auto named = platform::TimeZone::named(zone);
    if (!named) throw std::invalid_argument("unknown time zone " + zone);
    platform::TimeZone::setSystemForTesting(*named);
}

void ScopedDateEnvironment::setLocale(const std::string& locale) {
    platform::Locale::setCurrentForTesting(platform::Locale(locale));
}

platform::Date wallTime(int year, unsigned month, unsigned day, int hour, int minute, int second,
                        int64_t offsetSeconds) {
    using namespace std::chrono;
    const sys_days days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    const int64_t utc = int64_t{days.time_since_epoch().count()} * 86400 + hour * 3600 + minute * 60 + second;
    return platform::Date{static_cast<double>(utc - offsetSeconds)};
}

}  // namespace testsupport
