#pragma once
// UserNotificationCenter: the app's notification settings (the platform's UNUserNotificationCenter), and the
// older bitmask form the application object reported (currentUserNotificationSettings.types).
//
// getNotificationSettings() answers on a background queue, never through the main queue. The settings are what the system's settings
// say (setSettings); at first the app has not asked: not determined, and every setting not supported. Thread-
// safe.
#include <cstdint>
#include <functional>

namespace platform {

// UNAuthorizationStatus.
enum class NotificationAuthorizationStatus : int64_t {
    NotDetermined = 0,
    Denied = 1,
    Authorized = 2,
    Provisional = 3,
    Ephemeral = 4,
};

// UNNotificationSetting.
enum class NotificationSetting : int64_t { NotSupported = 0, Disabled = 1, Enabled = 2 };

// UIUserNotificationType bits.
enum UserNotificationType : uint64_t {
    UserNotificationTypeNone = 0,
    UserNotificationTypeBadge = 1,
    UserNotificationTypeSound = 2,
    UserNotificationTypeAlert = 4,
};

// UNNotificationSettings.
struct NotificationSettings {
    NotificationAuthorizationStatus authorizationStatus = NotificationAuthorizationStatus::NotDetermined;
    NotificationSetting soundSetting = NotificationSetting::NotSupported;
    NotificationSetting badgeSetting = NotificationSetting::NotSupported;
    NotificationSetting alertSetting = NotificationSetting::NotSupported;
};

class UserNotificationCenter {
public:
    // currentNotificationCenter
    static UserNotificationCenter& currentNotificationCenter();

    // getNotificationSettingsWithCompletionHandler:
    void getNotificationSettings(std::function<void(const NotificationSettings&)> completion);
    // The enabled kinds as the legacy bitmask (badge 1, sound 2, alert 4); 0 unless notifications are allowed.
    uint64_t currentUserNotificationTypes() const;

    // The stand-in: the system's settings for the app.
    void setSettings(const NotificationSettings& settings);
    // A system slow to answer: while held, answers wait; releasing sends them (with the settings of that
    // moment) on the background queue.
    void setHoldsAnswers(bool hold);
    void resetForTesting();

private:
    UserNotificationCenter() = default;
};

}  // namespace platform
