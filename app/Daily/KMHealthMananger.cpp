#include "app/Daily/KMHealthMananger.h"

#include "app/Tool/VeskDate.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"

namespace {

const std::vector<platform::HealthQuantityType> kTypesToWrite = {platform::HealthQuantityType::Height,
                                                                 platform::HealthQuantityType::BodyMass};

}  // namespace

KMHealthMananger& KMHealthMananger::sharedManager() {
    static KMHealthMananger* shared = new KMHealthMananger();
    return *shared;
}

bool KMHealthMananger::getHealthOn() const {
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    return !defaults.hasKey(kHealthOn) || defaults.boolForKey(kHealthOn);
}

bool KMHealthMananger::isSameDay(platform::Date date1, platform::Date date2) {
    return VeskDate::currentCalendar().isDate(date1, date2, platform::CalendarUnitDay);
}

void KMHealthMananger::saveWeightIntoHealthStore(double kilograms, std::optional<platform::Date> date) {
    if (!getHealthOn() || !platform::HealthStore::isHealthDataAvailable()) return;
    platform::UserDefaults::standardUserDefaults().setBool(kShowHealthAuthorize, true);
    const platform::Date now = platform::Clock::now();
    const platform::Date when = !date || isSameDay(*date, now) ? now : *date;
    platform::HealthStore::requestAuthorization(
        kTypesToWrite, {}, [kilograms, when](bool success, const std::optional<platform::Error>&) {
            platform::NotificationCenter::defaultCenter().post(kHealthAuthorizeNotification);
            if (!success) return;
            platform::DispatchQueue::main().async([kilograms, when] {
                platform::HealthStore::saveSample({platform::HealthQuantityType::BodyMass, platform::HealthUnit::Gram,
                                                   kilograms * 1000, when, when},
                                                  nullptr);
            });
        });
}
