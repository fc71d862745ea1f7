#pragma once
// VeskWorkoutLibApi: the host object through which the in-house libraries reach the app, and the app's own
// top toast and feedback mail. One shared instance (share), made once and living for the whole process.
//
// Each group of members lives in a file of its own (VeskWorkoutLibApi+<Group>.cpp); VeskWorkoutLibApi.cpp
// keeps the instance and the toast.
//
// The toast (showToast): a white notice that slides down from above the screen with an icon by type and the
// text, holds two seconds and slides away; one at a time, a request while one shows is dropped. Callable from
// any thread: the view work runs on the main queue.
//
// The feedback mail (feedback): the user's text (feedbackContent) above the diagnostic block, to the
// feedback address of the deployment (its test address while the user default "debug" is YES), in the mail
// composer when the device can send mail, else as a "mailto:" address. The notification settings of the
// block are asked for first; the mail is composed when they arrive, or after kFeedbackSettingsTimeOut with
// the notification line empty, and the main thread never waits for them.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/services/MailComposeController.h"
#include "platform/ui/ViewController.h"

class VeskWorkoutLibApi : public platform::Object, public platform::MailComposeControllerDelegate {
public:
    // Toast types; any other value shows the text with no icon.
    static constexpr int64_t kToastSuccess = 0;
    static constexpr int64_t kToastNotice = 1;
    static constexpr int64_t kToastWarning = 2;

    static VeskWorkoutLibApi& share();
    static const std::shared_ptr<VeskWorkoutLibApi>& sharePointer();
    std::string className() const override { return "VeskWorkoutLibApi"; }

    VeskWorkoutLibApi() = default;

    // ---- Toast (VeskWorkoutLibApi.cpp) ----
    // YES from a toast request until that toast has left the window.
    bool showToast() const { return showToast_.load(); }
    void setShowToast(bool showing) { showToast_.store(showing); }
    // showToast:type:viewController: the toast on the key window; the controller (may be null) and, when it
    // is another one, the top controller update their status bars as it comes and goes.
    void showToast(std::string text, int64_t type, platform::ViewControllerPtr controller);
    // showToast:withType:viewController: the sync library's name for the same.
    void showToastWithType(std::string text, int64_t type, platform::ViewControllerPtr controller);

    // ---- Feedback mail (VeskWorkoutLibApi+Feedback.cpp) ----
    static constexpr double kFeedbackSettingsTimeOut = 2;
    // The Info keys of the deployment's feedback addresses.
    static constexpr const char* kFeedbackAddressKey = "VeskFeedbackAddress";
    static constexpr const char* kFeedbackTestAddressKey = "VeskFeedbackTestAddress";

    // The user's feedback text; the feedback form sets it before it calls feedback.
    const std::string& feedbackContent() const { return feedbackContent_; }
    void setFeedbackContent(std::string content) { feedbackContent_ = std::move(content); }
    // feedback: the mail from the controller (main thread).
    void feedback(platform::ViewControllerPtr controller);
    // The composer's end: a sent mail thanks the person by nickname with a success toast; the composer is
    // dismissed whatever the result.
    void mailComposeControllerDidFinish(platform::MailComposeController& controller,
                                        platform::MailComposeResult result,
                                        const std::optional<platform::Error>& error) override;

    // Back to a fresh state: no toast flagged, no feedback text.
    static void resetForTesting();

private:
    std::atomic<bool> showToast_{false};
    std::string feedbackContent_;
};
