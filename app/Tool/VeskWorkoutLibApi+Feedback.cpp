/*
 * Composes the feedback mail and deals with its outcome. feedback() freezes the text and the
 * diagnostic facts at the tap, waits for the notification line without blocking, and then hands
 * the finished body to presentFeedbackMail, which chooses between the mail composer and a
 * "mailto:" address. Results come back to mailComposeControllerDidFinish on the shared instance,
 * and just the composer path reports one.
 */
#include "app/Tool/VeskFeedbackDiagnostics.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/sync/WVSyncConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"

using namespace platform;

namespace {

// What feedback() gathered at the tap, waiting for the notification settings.
struct PendingFeedback {
    // A strong pointer, so the controller stays alive through the wait and can still present the
    // composer.
    ViewControllerPtr controller;
    std::string content;
    VeskFeedbackDiagnostics facts;
};

}  // namespace

std::string VeskWorkoutLibApi::deploymentSetting(const char* key) {
    // A key that is present but blank is logged as missing too; callers receive "" in both cases
    // and go on.
    std::string value = Bundle::main()->infoValue(key).stringValue();
    if (value.empty()) Log::warning(std::string("deployment settings: the app package has no ") + key);
    return value;
}

void VeskWorkoutLibApi::presentFeedbackMail(const std::string& body,
                                            std::weak_ptr<MailComposeControllerDelegate> delegate,
                                            const ViewControllerPtr& presenter) {
    std::string title = formatRuntime(localizedText("km_feedback_email_title"), {"Vesk"});
    std::string address = deploymentSetting(kFeedbackAddressKey);

    // Both checks have to pass: a device may have the composer class and still have no account
    // that can send.
    if (MailComposeController::isClassAvailable() && MailComposeController::canSendMail()) {
        auto composer = MailComposeController::make();
        composer->setMailComposeDelegate(std::move(delegate));
        composer->setSubject("iOS-" + title);
        bool debug = UserDefaults::standardUserDefaults().boolForKey("debug");
        // The debug switch matters in this branch alone; the "mailto:" address below goes to the
        // normal feedback address.
        composer->setToRecipients({debug ? deploymentSetting(kFeedbackTestAddressKey) : address});
        composer->setMessageBody(body, false);
        if (presenter) presenter->presentViewController(composer, true);
        return;
    }
    // Each part is encoded on its own, so that an "&" or "#" in the person's text stays text.
    Application::shared().openURL(MailComposeController::mailtoURL(address, "iOS-" + title, body));
}

void VeskWorkoutLibApi::feedback(ViewControllerPtr controller) {
    // The text is copied, so a later setFeedbackContent does not alter a mail that is already
    // waiting.
    PendingFeedback pending{std::move(controller), feedbackContent_, VeskFeedbackDiagnostics::gather()};
    // The lambda holds its own copy of pending, because this function returns before the text
    // arrives. The delegate is passed on as a weak pointer, which stays valid since sharePointer()
    // keeps the instance for the whole process.
    whenFeedbackNotificationText(kFeedbackSettingsTimeOut, [pending](const std::string& text) {
        presentFeedbackMail(feedbackMailBody(pending.content, pending.facts, "Notification:" + text, false),
                            sharePointer(), pending.controller);
    });
}

void VeskWorkoutLibApi::mailComposeControllerDidFinish(MailComposeController& controller, MailComposeResult result,
                                                       const std::optional<Error>&) {
    // Cancelled, saved and failed mails get no message, just the dismissal below.
    if (result == MailComposeResult::Sent) {
        showToast(formatRuntime(localizedText("toast_feedback_text"), {getSyncConfig()->getUserNickName()}),
                  kToastSuccess, currentTopViewController());
    }
    controller.dismissViewControllerAnimated(true);
}
