#include "platform/services/UserNotificationCenter.h"

#include <mutex>

#include "platform/foundation/DispatchQueue.h"

namespace platform {

namespace {

std::mutex settingsMutex;
NotificationSettings current;

NotificationSettings settingsNow() {
    std::lock_guard lock(settingsMutex);
    return current;
}

}  // namespace

UserNotificationCenter& UserNotificationCenter::currentNotificationCenter() {
    static auto* center = new UserNotificationCenter;
    return *center;
}

void UserNotificationCenter::getNotificationSettings(std::function<void(const NotificationSettings&)> completion) {
    if (!completion) return;
    NotificationSettings settings = settingsNow();
    DispatchQueue::global().async([completion, settings] { completion(settings); });
}

uint64_t UserNotificationCenter::currentUserNotificationTypes() const {
    NotificationSettings s = settingsNow();
    if (s.authorizationStatus != NotificationAuthorizationStatus::Authorized &&
        s.authorizationStatus != NotificationAuthorizationStatus::Provisional &&
        s.authorizationStatus != NotificationAuthorizationStatus::Ephemeral) {
        return UserNotificationTypeNone;
    }
    uint64_t types = 0;
    if (s.badgeSetting == NotificationSetting::Enabled) types |= UserNotificationTypeBadge;
    if (s.soundSetting == NotificationSetting::Enabled) types |= UserNotificationTypeSound;
    if (s.alertSetting == NotificationSetting::Enabled) types |= UserNotificationTypeAlert;
    return types;
}

void UserNotificationCenter::setSettings(const NotificationSettings& settings) {
    std::lock_guard lock(settingsMutex);
    current = settings;
}

void UserNotificationCenter::resetForTesting() { setSettings({}); }

}  // namespace platform
