#pragma once
// Pins the system time zone, the current locale and the preferred languages for one test, so that nothing
// depends on the machine; all three go back to the machine's when it ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

namespace testsupport {

class ScopedDateEnvironment {
public:
    explicit ScopedDateEnvironment(const std::string& zone = "GMT", const std::string& locale = "en_US",
                                   std::vector<std::string> preferredLanguages = {"en-US"});
    ~ScopedDateEnvironment();
    ScopedDateEnvironment(const ScopedDateEnvironment&) = delete;
    ScopedDateEnvironment& operator=(const ScopedDateEnvironment&) = delete;

    void setZone(const std::string& zone);
    void setLocale(const std::string& locale);
};

// The moment a wall-clock time names in a zone that is offsetSeconds east of GMT at that time, computed
// without the platform's calendar (an independent reference for tests).
platform::Date wallTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                        int64_t offsetSeconds = 0);

}  // namespace testsupport
