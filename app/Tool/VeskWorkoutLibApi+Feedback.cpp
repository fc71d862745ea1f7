#include "app/Tool/VeskFeedbackDiagnostics.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/sync/WVSyncConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/UserNotificationCenter.h"
#include "platform/ui/Application.h"

using namespace platform;

namespace {

std::string deploymentAddress(const char* key) { return Bundle::main()->infoValue(key).stringValue(); }

// What feedback() gathered at the tap, waiting for the notification settings.
struct PendingFeedback {
    ViewControllerPtr controller;
    std::string content;
    VeskFeedbackDiagnostics facts;
    bool composed = false;  // main thread only
};

void composeFeedback(PendingFeedback& pending, const std::string& notificationText) {
    if (pending.composed) return;
    pending.composed = true;
    std::string body = feedbackMailBody(pending.content, pending.facts, "Notification:" + notificationText, false);
    std::string title = formatRuntime(localizedText("km_feedback_email_title"), {"Vesk"});
    std::string address = deploymentAddress(VeskWorkoutLibApi::kFeedbackAddressKey);

    if (MailComposeController::isClassAvailable() && MailComposeController::canSendMail()) {
        auto composer = MailComposeController::make();
        composer->setMailComposeDelegate(VeskWorkoutLibApi::sharePointer());
        composer->setSubject("iOS-" + title);
        bool debug = UserDefaults::standardUserDefaults().boolForKey("debug");
        composer->setToRecipients(
            {debug ? deploymentAddress(VeskWorkoutLibApi::kFeedbackTestAddressKey) : address});
        composer->setMessageBody(body, false);
        if (pending.controller) pending.controller->presentViewController(composer, true);
        return;
    }
    // Each part is encoded on its own, so that an "&" or "#" in the person's text stays text.
    Application::shared().openURL(MailComposeController::mailtoURL(address, "iOS-" + title, body));
}

}  // namespace

void VeskWorkoutLibApi::feedback(ViewControllerPtr controller) {
    auto pending = std::make_shared<PendingFeedback>(
        PendingFeedback{std::move(controller), feedbackContent_, VeskFeedbackDiagnostics::gather()});
    UserNotificationCenter::currentNotificationCenter().getNotificationSettings(
        [pending](const NotificationSettings& settings) {
            std::string text = feedbackNotificationText(settings);
            DispatchQueue::main().async([pending, text] { composeFeedback(*pending, text); });
        });
    DispatchQueue::main().after(kFeedbackSettingsTimeOut, [pending] { composeFeedback(*pending, ""); });
}

void VeskWorkoutLibApi::mailComposeControllerDidFinish(MailComposeController& controller, MailComposeResult result,
                                                       const std::optional<Error>&) {
    if (result == MailComposeResult::Sent) {
        showToast(formatRuntime(localizedText("toast_feedback_text"), {getSyncConfig()->getUserNickName()}),
                  kToastSuccess, currentTopViewController());
    }
    controller.dismissViewControllerAnimated(true);
}
