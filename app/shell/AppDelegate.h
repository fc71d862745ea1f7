#pragma once
// The application delegate: runs start-up in its fixed order on the main thread, owns the only window,
// decides what the window shows (the launch flow or the tab bar), rebuilds the tab bar when the app language
// changes and resets the whole app for the settings screen. It is also the app's analytics sink (the
// VeskEventTracker it installs is itself) and is reached from anywhere through getDelegate().
//
// Start-up (didFinishLaunchingWithOptions), in this order:
//   initFirebase       crash reporting and analytics: the vendor id and the "TimeZone", "username_key" and
//                      "Language" keys
//   configServer       remote configuration set up and fetched (the stored promotion file loaded first),
//                      the first-open event when remote configuration never fetched, the promotion request
//                      when the stored file is missing or old, and the ad library's hub
//   config             the app language, the first-launch settings (initSetting), the buttons' mirroring
//                      rule, the in-house core's host, the exercise index map's download (the mapping is
//                      rebuilt from it when it is in; nothing waits for it), and the "kLanguageChanged"
//                      observation (once for the delegate's life, however often config runs again)
//   setLaunchEntrance  the one-time data corrections, the unfinished workout's clock repair, the views'
//                      direction, and the launch screen as the window's root
// Each step can be run alone; config and setLaunchEntrance run again in reset. Every step is virtual so that
// a test can follow the order.
#include <memory>
#include <string>
#include <string_view>

#include "app/Tool/VeskEventTracker.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Responder.h"

namespace platform {
class Window;
}
class VeskTabBarController;

class AppDelegate : public platform::Responder, public platform::ApplicationDelegate, public VeskEventTracker {
public:
    // User-defaults keys of start-up.
    static constexpr const char* kNotFirstLaunchKey = "NotFirstLanuch";  // spelt so: stored on devices
    static constexpr const char* kSoundEffectVolumeKey = "kSoundEffectVolume";
    static constexpr const char* kLaunchTimeKey = "att_app_launch_time";
    static constexpr const char* kSaveOnGoingInfoTypeKey = "AppSaveOnGoingInfoType";
    // Guard flags of the one-time corrections, and the sound switch's old place.
    static constexpr const char* kCorrectLiftWeightKey = "CorrectSetDefaultLiftWeightAt110";
    static constexpr const char* kCorrectVideo10445Key = "CorrectActionVideo10445";
    static constexpr const char* kCorrectVideo10288Key = "CorrectActionVideo10288";
    static constexpr const char* kCorrectSoundEffectKey = "CorrectSoundEffectSwitch";
    static constexpr const char* kOldSoundEffectKey = "kSoundEffectKey";
    static constexpr const char* kLanguageChanged = "kLanguageChanged";

    AppDelegate() = default;
    ~AppDelegate() override;
    std::string className() const override { return "AppDelegate"; }

    // The shared application's delegate when it is an AppDelegate, else null.
    static std::shared_ptr<AppDelegate> getDelegate();
    // The window's root when it is the tab bar, else null.
    static std::shared_ptr<VeskTabBarController> tabVC();

    // The app window, made on first access with the main screen's bounds.
    std::shared_ptr<platform::Window> window() override;

    // Installs this delegate as the event tracker, runs the four start-up steps in order and answers true;
    // the options are not looked at.
    bool didFinishLaunchingWithOptions(const platform::Value& options) override;
    // Nothing to do: the logger and the remote configuration observe the life-cycle notices themselves.
    void applicationWillTerminate() override {}
    bool continueUserActivity() { return true; }

    // ---- Start-up steps ----
    virtual void initFirebase();
    virtual void configServer();
    virtual void config();
    virtual void initSetting();
    virtual void setLaunchEntrance();
    // A new tab bar as the window's root (after the views' direction is set again); the old root goes with
    // all its screens. Missing built-in plans of a finished questionnaire are generated first.
    virtual void setTabBarEntrance();
    // The unfinished workout's clock after the app was away: an automatic end counts the away time as
    // workout time.
    virtual void resetWorkoutOnGoingInfo();
    // Observer of "kLanguageChanged": the data caches are cleared and the tab bar is built anew.
    virtual void languageChanged();
    // The whole app back to a fresh install: the user defaults, every table, then config and the launch flow.
    virtual void reset();

    // ---- One-time data corrections, in their run order ----
    virtual void clearExerciseImageFolder();
    virtual void correctSetDefaultLiftWeight();
    virtual void correctActionPicAndVideoOf10445();
    virtual void correctActionVideoOf10288();
    virtual void correctSoundEffectSwitchData();

    // ---- Developer log (app/debug; start-up calls neither) ----
    // Documents/Log.
    static std::string logFileFolder();
    // Standard output and error from now on append to Documents/Log/Log-<start time>.txt (a file of the same
    // name is replaced), and "exportLog" notices run exportLog. Nothing changes when the folder can't be made.
    virtual void redirectNSLogToDocumentFolder();
    // The log folder zipped into Caches/log.zip, then the share sheet with it and the database file from the
    // top screen; nothing when zipping fails.
    virtual void exportLog();
    static constexpr const char* kExportLog = "exportLog";

    // The "TimeZone" crash key of an offset from GMT: whole hours, cut toward zero.
    static std::string timeZoneText(int64_t secondsFromGMT);

private:
    void makeRootAndShow(const std::shared_ptr<platform::ViewController>& root);

    std::shared_ptr<platform::Window> window_;
    bool observesLanguage_ = false;
    platform::NotificationToken exportLogToken_;
};
