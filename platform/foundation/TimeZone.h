#pragma once
// A time zone: named zones of the tz database ("Europe/Berlin", "GMT", "Etc/GMT") or a fixed offset from GMT.
// The system zone is the machine's unless a test sets it; code that shows local times asks for it each time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"

namespace platform {

class TimeZone {
public:
    // The zone of that name, or none when the database knows no such zone. Offsets such as "GMT+0530" are
    // accepted as fixed zones.
    static std::optional<TimeZone> named(std::string_view name);
    static TimeZone gmt();
    // A fixed zone that many seconds east of GMT (whole minutes are kept).
    static TimeZone withSecondsFromGMT(int64_t seconds);

    // The zone local times are shown in: the one set for tests, else the machine's (GMT when it has none).
    static TimeZone system();
    // Sets the system zone; none goes back to the machine's.
    static void setSystemForTesting(std::optional<TimeZone> zone);

    const std::string& name() const;
    // The zone's offset east of GMT at that moment (now by default), daylight-saving time included.
    int64_t secondsFromGMT(Date date = Clock::now()) const;
    // The same offset in whole hours, the fraction cut toward zero (GMT+5:30 gives 5, GMT-3:30 gives -3).
    int64_t hoursFromGMT(Date date = Clock::now()) const;

    bool operator==(const TimeZone& other) const { return name() == other.name(); }

private:
    struct Impl;
    explicit TimeZone(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<const Impl> impl_;
    friend struct IcuDates;
};

}  // namespace platform
