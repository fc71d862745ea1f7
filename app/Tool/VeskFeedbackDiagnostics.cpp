/*
 * Collects app and device facts for a feedback mail and lays them out under the user's text. The
 * facts are read directly in gather, while the notification settings arrive through a callback.
 * Their text is therefore obtained separately and enters feedbackMailBody as an optional line.
 */
#include "app/Tool/VeskFeedbackDiagnostics.h"

#include <memory>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/UserDefaults.h"

VeskFeedbackDiagnostics VeskFeedbackDiagnostics::gather() {
    auto bundle = platform::Bundle::main();
    auto& device = platform::Device::current();
    auto preferred = platform::Locale::preferredLanguages();
    // The values fill the struct by position, so their order must match the field order; all are
    // strings, and a swap would compile unnoticed.
    return {
        bundle->infoValue("CFBundleDisplayName").stringValue(),
        bundle->infoValue("CFBundleShortVersionString").stringValue(),
        device.systemVersion(),
        preferred.empty() ? std::string() : preferred.front(),
        platform::Locale::current().identifier(),
        platform::UserDefaults::standardUserDefaults().stringForKey("userLanguage").value_or(""),
        device.machine(),
    };
}

std::string feedbackNotificationText(const platform::NotificationSettings& settings) {
    // The four parts follow each other without separators, and the numbers are the raw enum
    // values.
    return platform::format("authorizationType=%ldbadgeType=%ldsoundType=%ldalertType=%ld",
                            {static_cast<int64_t>(settings.authorizationStatus),
                             static_cast<int64_t>(settings.badgeSetting), static_cast<int64_t>(settings.soundSetting),
                             static_cast<int64_t>(settings.alertSetting)});
}

void whenFeedbackNotificationText(double timeOut, std::function<void(const std::string& text)> then) {
    // Whichever of the answer and the time-out reaches the main queue first runs the block; the other finds
    // it gone.
    auto pending = std::make_shared<std::function<void(const std::string&)>>(std::move(then));
    // Both paths run this on the main queue, so the shared slot needs no lock.
    auto finish = [pending](const std::string& text) {
        if (!*pending) return;
        // The slot is emptied before the call, so the block cannot run a second time even if it
        // leads back here. A moved-from function is not guaranteed to be empty, hence the explicit
        // null.
        auto block = std::move(*pending);
        *pending = nullptr;
        block(text);
    };
    platform::UserNotificationCenter::currentNotificationCenter().getNotificationSettings(
        [finish](const platform::NotificationSettings& settings) {
            std::string text = feedbackNotificationText(settings);
            // The answer may come on another queue; the hop keeps the test and clearing of the
            // slot on the main one.
            platform::DispatchQueue::main().async([finish, text] { finish(text); });
        });
    platform::DispatchQueue::main().after(timeOut, [finish] { finish(""); });
}

std::string feedbackMailBody(std::string_view userText, const VeskFeedbackDiagnostics& facts,
                             const std::optional<std::string>& notificationLine, bool lineBreakAtEnd) {
    std::string body(userText);
    body += std::string(7, '\n');
    body += std::string(34, '-');
    const std::pair<const char*, const std::string*> lines[] = {
        {"App Name:", &facts.appName},     {"App Version:", &facts.appVersion}, {"iOS Version:", &facts.systemVersion},
        {"Language:", &facts.language},    {"Country:", &facts.country},        {"AppLanguage:", &facts.appLanguage},
        {"Device:", &facts.device},
    };
    for (const auto& [label, value] : lines) body += "\n" + std::string(label) + *value;
    // An empty text still adds its line break; an absent value adds nothing.
    if (notificationLine) body += "\n" + *notificationLine;
    if (lineBreakAtEnd) body += "\n";
    return body;
}
