#pragma once
// The app's one bridge to the device's health store (platform::HealthStore). Here: the body-weight write
// that every saved body weight goes through.
//
// Writes are gated by the health switch, the user-defaults key "healthOn", which this bridge reads as on while
// the key is absent. A write attempt that passes the switch sets "showHealthAuthorize" (a permission request
// was started); each permission request posts "HealthAuthorize" when it completes, on the health store's
// queue. Failures are silent.
#include <optional>

#include "platform/foundation/Date.h"

class KMHealthMananger {
public:
    static constexpr const char* kHealthOn = "healthOn";
    static constexpr const char* kShowHealthAuthorize = "showHealthAuthorize";
    static constexpr const char* kHealthAuthorizeNotification = "HealthAuthorize";

    // The one bridge, made once.
    static KMHealthMananger& sharedManager();

    // YES while "healthOn" is absent, else the stored switch.
    bool getHealthOn() const;
    // Same year, month and day in the device calendar.
    static bool isSameDay(platform::Date date1, platform::Date date2);

    // Asks to write body mass and height, then writes the weight (kilograms, stored as grams) dated now when
    // the date is none or today, else at the date.
    void saveWeightIntoHealthStore(double kilograms, std::optional<platform::Date> date);

private:
    KMHealthMananger() = default;
};
