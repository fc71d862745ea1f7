#include "platform/services/UserNotificationCenter.h"

#include <mutex>
#include <vector>

#include "platform/foundation/DispatchQueue.h"

namespace platform {

namespace {

std::mutex settingsMutex;
NotificationSettings current;
bool holding = false;
std::vector<std::function<void(const NotificationSettings&)>> held;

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
    NotificationSettings settings;
    {
        std::lock_guard lock(settingsMutex);
        if (holding) {
            held.push_back(std::move(completion));
            return;
        }
        settings = current;
    }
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

void UserNotificationCenter::setHoldsAnswers(bool hold) {
    std::vector<std::function<void(const NotificationSettings&)>> release;
    NotificationSettings settings;
    {
        std::lock_guard lock(settingsMutex);
        holding = hold;
        if (hold) return;
        release.swap(held);
        settings = current;
    }
    for (auto& completion : release) {
        DispatchQueue::global().async([completion = std::move(completion), settings] { completion(settings); });
    }
}

void UserNotificationCenter::resetForTesting() {
    {
        std::lock_guard lock(settingsMutex);
        holding = false;
        held.clear();
    }
    setSettings({});
}

}  // namespace platform
