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
//
// It answers the in-house core (WVWorkoutLibCoreProtocol) and the download manager (WVDownloadProtocol);
// start-up makes sharePointer() the delegate of WVWorkoutLibCoreManager and WVDownloadManager. It has the
// answers the voice service and the sync library ask for: paths, language, video folders, the sync configuration's values, the avatar sheet and the camera
// permission.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/remote/WVDownload/WVDownloadProtocol.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreProtocol.h"
#include "app/sync/WVSyncProtocol.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/MailComposeController.h"
#include "platform/ui/ViewController.h"

struct WVSyncNames;

class VeskWorkoutLibApi : public platform::Object,
                          public platform::MailComposeControllerDelegate,
                          public WVWorkoutLibCoreProtocol,
                          public WVDownloadProtocol,
                          public WVSyncProtocol {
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
    void showToast(std::string text, int64_t type, platform::ViewControllerPtr controller) override;
    // showToast:withType:viewController: the sync library's name for the same.
    void showToastWithType(std::string text, int64_t type, platform::ViewControllerPtr controller) override;

    // ---- Feedback mail (VeskWorkoutLibApi+Feedback.cpp) ----
    static constexpr double kFeedbackSettingsTimeOut = 2;
    // The Info keys of the deployment's feedback addresses.
    static constexpr const char* kFeedbackAddressKey = "VeskFeedbackAddress";
    static constexpr const char* kFeedbackTestAddressKey = "VeskFeedbackTestAddress";
    // The Info key of the app's page in the store (the store's app-opening address with the app's id).
    static constexpr const char* kStorePageAddressKey = "VeskStorePageAddress";
    // A deployment setting of the Info dictionary; empty (and logged) when the package has none.
    static std::string deploymentSetting(const char* key);

    // The user's feedback text; the feedback form sets it before it calls feedback.
    const std::string& feedbackContent() const { return feedbackContent_; }
    void setFeedbackContent(std::string content) { feedbackContent_ = std::move(content); }
    // feedback: the mail from the controller (main thread).
    void feedback(platform::ViewControllerPtr controller) override;
    // The app's feedback mail with the body: in the composer (subject "iOS-" and "km_feedback_email_title"
    // with "Vesk", to the feedback address, or its test address while "debug" is YES) presented from the
    // presenter and reporting to the delegate; else the "mailto:" address to the feedback address.
    static void presentFeedbackMail(const std::string& body,
                                    std::weak_ptr<platform::MailComposeControllerDelegate> delegate,
                                    const platform::ViewControllerPtr& presenter);
    // The composer's end: a sent mail thanks the person by nickname with a success toast; the composer is
    // dismissed whatever the result.
    void mailComposeControllerDidFinish(platform::MailComposeController& controller,
                                        platform::MailComposeResult result,
                                        const std::optional<platform::Error>& error) override;

    // ---- What the in-house core asks (VeskWorkoutLibApi+Core.cpp); feedback and showToast above answer it
    // too ----
    // The shared look configuration with the app's accent ("#354AD8") as main colour and gradient, the screen
    // background "#F2F2F4" and separators "#888888"; the fonts are left to the libraries.
    std::shared_ptr<WVWorkoutLibCoreConfig> workoutLibCoreConfig() override;
    std::optional<bool> isMale() override { return true; }
    // The stored app language code ("userLanguage").
    std::optional<std::string> appUserLanguage() override;
    std::optional<bool> isSupportDarkMode() override { return false; }
    std::optional<bool> isDarkMode() override { return false; }
    void setUpdateTimeWithName(const std::string&) override {}
    // The blocking loading overlay on the key window (RBProgressHUB); the sync library asks for it too.
    void showHUB() override;
    void hideHUB() override;

    // ---- What the download and voice services ask (VeskWorkoutLibApi+Download.cpp) ----
    // No media or voices are packaged and no voice folders kept: the phrases are spoken by the system voice.
    std::string getResPath() override { return ""; }
    std::string childVideoPath() override { return ""; }
    // The catalogue's escapes turned back into plain characters (see VeskSpecialText.h).
    std::string filterSpecialText(const std::string& text) override;
    // The stored app language ("userLanguage"); "" without one.
    std::string languageStr() override;
    std::vector<std::string> localTTSLanguage() override { return {}; }
    std::string convertedLanguage(const std::string& language) override { return language; }
    std::string languageWorkPath() override { return ""; }
    std::string ttsDefaultPath() override { return ""; }
    std::string ttsWorkPath() override { return ""; }
    bool useSiri() override { return true; }
    // The video-type folder: 1 and 2 "realpeople", 3 and 4 "3dlink", else "".
    std::string imvTypeStrWithType(int64_t type) override;
    // The video-gender folder: 1 and 3 "man", 2 and 4 "woman", else "".
    std::string imvGenderStrWithType(int64_t type) override;
    // "woman" when the user's gender is 2, else "man".
    std::string genderPath() override;

    // ---- What the sync library asks (VeskWorkoutLibApi+Sync.cpp) ----
    // The Info keys of the deployment's iCloud help server ("http://host:port", no trailing path), of the
    // Google sign-in client id, and of the iCloud container and its backup document.
    static constexpr const char* kSyncHelpServerKey = "VeskSyncHelpServer";
    static constexpr const char* kGoogleClientIDKey = "VeskGoogleClientID";
    static constexpr const char* kICloudContainerKey = "VeskICloudContainerID";
    static constexpr const char* kICloudBackupFileNameKey = "VeskICloudBackupFileName";
    // The values the sync configuration is filled with.
    using SyncConfigValues = WVSyncNames;
    SyncConfigValues syncConfigValues() const;
    // The shared sync configuration filled with syncConfigValues().
    std::shared_ptr<WVSyncConfig> getSyncConfig() override;
    // The Documents folder.
    std::string getDocPath() override;
    // The help page's language: the stored code, "…zh-Hant" as "zh-Hant-TW" and "in…" as "id".
    static std::string getiCloudDriveHtmlLanguage();
    // Writes the local backup archive and copies it to Documents/cloudDataFileName, atomically; when the export
    // fails, that file is removed, so that an earlier sync's archive is never merged in its place.
    void localTocloud() override;
    // The archive merged from Documents/cloudDataFileName and the cloud's bytes (none: the cloud has no
    // backup); none when the merge failed. Whether it changed data becomes the sync engine's isDataChanged.
    std::optional<platform::Data> mergeCloudfile(const std::optional<platform::Data>& cloudData) override;
    // Writes the merged archive into the app; false when the restore refused it (nothing changed).
    bool cloudTolocal();
    // A new sign-in sheet.
    platform::ViewControllerPtr getSyncSignInVC() override;
    // A new account sheet with an empty close block.
    platform::ViewControllerPtr getSyncUserInfoEditVC() override;
    // The iCloud help page ("iCloud", the configuration's help address), pushed on the top screen's stack.
    void iCloudNotAvailable() override;
    // Told when an upload or a merge went through; the app needs nothing more.
    void uploadDataSuccess(const platform::Data&) override {}
    void mergeDataSuccess(const platform::Data&) override {}

    // ---- The avatar and the camera permission (VeskWorkoutLibApi+Avatar.cpp) ----
    // The avatar sheet on the controller: take a photo, choose from the album, cancel. A photo taken (the
    // camera presented over the full screen once the camera may be used) goes to the controller as the
    // camera's delegate; the album picker is pushed on the controller's stack and hands its picture to the
    // account sheet's _addImage.
    void editAvatar(platform::ViewControllerPtr controller) override;
    // Whether the camera may be used: answers at once when the person already decided, else asks and answers
    // on the main queue.
    static void checkCameraAuthorizationStatus(std::function<void(bool allowed)> completion);
    // The alert that the camera is off, with the way to the app's page in the system settings.
    void remindOpenCamera(platform::ViewControllerPtr controller);

    // Back to a fresh state: no toast flagged, no feedback text.
    static void resetForTesting();

private:
    std::atomic<bool> showToast_{false};
    std::string feedbackContent_;
};
