#pragma once
// The block of device and app facts under the user's text in every feedback mail, one line per fact:
//
//   <user's text>\n\n\n\n\n\n\n
//   ----------------------------------
//   App Name:Vesk
//   App Version:1.0.0
//   iOS Version:16.0
//   Language:en-US
//   Country:en_US
//   AppLanguage:en
//   Device:x86_64
//   Notification:authorizationType=2badgeType=2soundType=2alertType=2
//
// The three mail builders differ only in the notification line (its form, or none) and in whether the last
// line ends with a line break; each passes its own.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/UserNotificationCenter.h"

struct VeskFeedbackDiagnostics {
    std::string appName;        // the main bundle's "CFBundleDisplayName"
    std::string appVersion;     // "CFBundleShortVersionString"
    std::string systemVersion;  // the device's system version
    std::string language;       // the first of the system's preferred languages
    std::string country;        // the current locale's identifier
    std::string appLanguage;    // the user default "userLanguage"
    std::string device;         // the hardware model identifier

    // The facts as they are now.
    static VeskFeedbackDiagnostics gather();
};

// "authorizationType=%ld", "badgeType=%ld", "soundType=%ld", "alertType=%ld" run together.
std::string feedbackNotificationText(const platform::NotificationSettings& settings);

// Asks the notification centre for its settings and runs `then` once on the main queue: with
// feedbackNotificationText of the answer when it comes, or with an empty text (not known) once `timeOut`
// seconds have passed without one. The main thread never waits for the answer.
void whenFeedbackNotificationText(double timeOut, std::function<void(const std::string& text)> then);

// The user's text, seven line breaks, a line of 34 hyphens, then "App Name:" … "Device:" with their values
// and the notification line when there is one (given whole, label included), joined by line breaks; a line
// break after the last line only when asked.
std::string feedbackMailBody(std::string_view userText, const VeskFeedbackDiagnostics& facts,
                             const std::optional<std::string>& notificationLine, bool lineBreakAtEnd);
