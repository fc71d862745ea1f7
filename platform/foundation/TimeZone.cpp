#include "platform/foundation/TimeZone.h"

#include <unicode/simpletz.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/foundation/DateIcu.h"

namespace platform {

struct TimeZone::Impl {
    std::string name;
    std::unique_ptr<const icu::TimeZone> zone;
};

namespace {

std::mutex systemMutex;
std::optional<TimeZone> systemOverride;

}  // namespace

std::optional<TimeZone> TimeZone::named(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(IcuDates::unicode(name)));
    if (!zone) return std::nullopt;
    icu::UnicodeString id;
    zone->getID(id);
    // Names the database does not know give ICU's "unknown" zone, which behaves as GMT.
    if (id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) return std::nullopt;
    auto impl = std::make_shared<Impl>();
    impl->name = IcuDates::utf8(id);
    impl->zone = std::move(zone);
    return TimeZone(std::move(impl));
}

TimeZone TimeZone::gmt() {
    static const TimeZone zone = *named("GMT");
    return zone;
}

TimeZone TimeZone::withSecondsFromGMT(int64_t seconds) {
    constexpr int64_t limit = 18 * 3600;
    const int64_t minutes = std::clamp<int64_t>(seconds, -limit, limit) / 60;
    if (minutes == 0) return gmt();
    char name[16];
    const int64_t magnitude = minutes < 0 ? -minutes : minutes;
    std::snprintf(name, sizeof name, "GMT%c%02d%02d", minutes < 0 ? '-' : '+', static_cast<int>(magnitude / 60),
                  static_cast<int>(magnitude % 60));
    auto impl = std::make_shared<Impl>();
    impl->name = name;
    impl->zone =
        std::make_unique<icu::SimpleTimeZone>(static_cast<int32_t>(minutes * 60 * 1000), IcuDates::unicode(impl->name));
    return TimeZone(std::move(impl));
}

TimeZone TimeZone::system() {
    {
        std::lock_guard lock(systemMutex);
        if (systemOverride) return *systemOverride;
    }
    static const TimeZone machine = [] {
        std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
        icu::UnicodeString id;
        if (host) host->getID(id);
        return named(IcuDates::utf8(id)).value_or(gmt());
    }();
    return machine;
}

void TimeZone::setSystemForTesting(std::optional<TimeZone> zone) {
    std::lock_guard lock(systemMutex);
    systemOverride = std::move(zone);
}

const std::string& TimeZone::name() const { return impl_->name; }

int64_t TimeZone::secondsFromGMT(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    impl_->zone->getOffset(IcuDates::udate(date), false, raw, dst, status);
    if (U_FAILURE(status)) return impl_->zone->getRawOffset() / 1000;
    return (static_cast<int64_t>(raw) + dst) / 1000;
}

int64_t TimeZone::hoursFromGMT(Date date) const { return secondsFromGMT(date) / 3600; }

const icu::TimeZone& IcuDates::zone(const TimeZone& zone) { return *zone.impl_->zone; }

}  // namespace platform
