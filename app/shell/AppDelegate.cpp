// Start-up, the two entrances (launch flow and tab bar), the unfinished workout's repair, the language
// rebuild and the reset. The one-time corrections are in AppDelegate+Corrections.cpp.
#include "app/shell/AppDelegate.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskAlertHud.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskManager.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/ads/WVAdCommManager.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/data/VeskFinishMarker.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/remote/WVDownload/WVDownloadManager.h"
#include "app/remote/WVRemoteManager.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "app/shell/VeskLaunchViewController.h"
#include "app/shell/VeskTabBarController.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/sync/WVSyncAccountBridge.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "app/sync/WVSyncManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AppServices.h"
#include "platform/services/CoreEvent.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

platform::UserDefaults& standardDefaults() { return platform::UserDefaults::standardUserDefaults(); }

}  // namespace

AppDelegate::~AppDelegate() {
    if (exportLogToken_.isValid()) platform::NotificationCenter::defaultCenter().removeObserver(exportLogToken_);
}

std::shared_ptr<AppDelegate> AppDelegate::getDelegate() {
    return std::dynamic_pointer_cast<AppDelegate>(platform::Application::shared().delegate());
}

std::shared_ptr<VeskTabBarController> AppDelegate::tabVC() {
    auto delegate = getDelegate();
    if (!delegate || !delegate->window_) return nullptr;
    return std::dynamic_pointer_cast<VeskTabBarController>(platform::rootViewController(*delegate->window_));
}

std::shared_ptr<platform::Window> AppDelegate::window() {
    if (!window_) {
        auto screen = platform::Screen::main();
        window_ = std::make_shared<platform::Window>(screen->bounds(), screen);
    }
    return window_;
}

bool AppDelegate::didFinishLaunchingWithOptions(const platform::Value& options) {
    (void)options;
    VeskEventTracker::install(platform::sharedFrom(this));
    initFirebase();
    configServer();
    config();
    setLaunchEntrance();
    return true;
}

std::string AppDelegate::timeZoneText(int64_t secondsFromGMT) { return std::to_string(secondsFromGMT / 3600); }

void AppDelegate::initFirebase() {
    platform::AppServices::configure();
    auto& crashes = platform::CrashReporter::crashlytics();
    crashes.setUserID(platform::Device::current().identifierForVendor().string());
    crashes.setCustomValue(platform::Value(timeZoneText(platform::TimeZone::system().secondsFromGMT())), "TimeZone");
    crashes.setCustomValue(platform::Value(platform::Device::current().name()), "username_key");
    // The first preferred language; no key at all when there is none.
    auto languages = standardDefaults().arrayForKey(platform::UserDefaults::kAppleLanguagesKey);
    if (languages && !languages->empty()) crashes.setCustomValue(languages->front(), "Language");
}

void AppDelegate::configServer() {
    auto& remoteManager = WVRemoteManager::shareRemoteManger();
    // Set-up and the first fetch; the fetch completes later, so the test below still sees a fresh install.
    remoteManager.initRemoteConfig([] {});
    auto& remote = platform::RemoteConfig::remoteConfig();
    if (remote.lastFetchTime().secondsSince1970 == 0 ||
        remote.lastFetchStatus() == platform::RemoteConfigFetchStatus::NoFetchYet) {
        platform::CoreEvent::sendFirstOpen();
    }
    // Sent in the background when the stored promotion file is missing or old; start-up does not wait.
    remoteManager.requestRemoteConfig();
    // The consent update, then the networks with the consent stored by earlier launches.
    WVAdCommManager::shareAdManger().initAdConfig();
}

void AppDelegate::config() {
    RBInternationalHandler::initUserLanguage();
    initSetting();
    installButtonInsetMirroring();
    WVWorkoutLibCoreManager::share().setWv_coreDelegate(
        std::static_pointer_cast<WVWorkoutLibCoreProtocol>(VeskWorkoutLibApi::sharePointer()));
    // The download manager takes its folders, language and video folders from the host.
    WVDownloadManager::sharedManager().setWv_downloadDelegate(
        std::static_pointer_cast<WVDownloadProtocol>(VeskWorkoutLibApi::sharePointer()));
    // The sync library asks the host from here on; its configuration is the host's before any screen asks.
    auto& sync = WVSyncManager::shareManager();
    sync.setDelegate(std::static_pointer_cast<WVSyncProtocol>(VeskWorkoutLibApi::sharePointer()));
    sync.setConfig(VeskWorkoutLibApi::share().getSyncConfig());
    sync.loadConfig({});
    // The mine tab and the questionnaire reach the engine through the account interface.
    WVSyncAccountBridge::install();
    // The index map of this launch; until it is in (or when it fails) the mapping stays the one built from
    // the packaged map or an earlier download.
    VeskDataManager::downloadMappingFileComplete([](const std::optional<std::string>& path) {
        if (path) VeskDataManager::sharedInstance().resetActionIndexMapping(false);
    });
    // Notices of the sync and other services: the text HUD over the key window, replacing one still shown.
    VeskManager::setNoticePresenter([](const std::string& text) {
        auto window = platform::Application::shared().keyWindow();
        if (!window) return;
        hideAlertHud(window);
        showAlertHudMessage(window, text, 0);
    });
    // Once for the delegate's life: config runs again at every reset, and a second registration would
    // rebuild the tab bar once more on every language change.
    if (!observesLanguage_) {
        observesLanguage_ = true;
        platform::NotificationCenter::defaultCenter().addObserver<AppDelegate>(
            platform::sharedFrom(this), kLanguageChanged, nullptr,
            [](AppDelegate& self, const platform::Notification&) { self.languageChanged(); });
    }
}

void AppDelegate::initSetting() {
    auto& d = standardDefaults();
    if (!d.boolForKey(kNotFirstLaunchKey)) {
        d.setFloat(kSoundEffectVolumeKey, 1.0f);
        d.setBool(kNotFirstLaunchKey, true);
        VeskDataManager::sharedInstance().setNewFirstLaunch(true);
    } else {
        d.setInteger(kLaunchTimeKey, d.integerForKey(kLaunchTimeKey) + 1);
    }
    d.synchronize();
}

void AppDelegate::setLaunchEntrance() {
    clearExerciseImageFolder();
    correctSetDefaultLiftWeight();
    correctActionPicAndVideoOf10445();
    correctActionVideoOf10288();
    correctSoundEffectSwitchData();
    // The record totals a store from before them, or one written past the data manager, lacks.
    VeskDataManager::rebuildRecordTotals();
    resetWorkoutOnGoingInfo();
    RBInternationalHandler::applyViewDirection();
    auto launch = platform::ViewController::make<VeskLaunchViewController>();
    makeRootAndShow(platform::NavigationController::make<VeskBaseNavigationController>(launch));
}

void AppDelegate::setTabBarEntrance() {
    RBInternationalHandler::applyViewDirection();
    // Plan generation that was cut short (the app left while the plans were being made) is finished here,
    // before the training tab lists them.
    if (VeskDataManager::hasGuideComplete() && VeskDataManager::isDefaultWorkoutsMissing()) {
        VeskDataManager::generateWorkout();
        VeskDataManager::sortInsideWorkouts();
    }
    makeRootAndShow(platform::ViewController::make<VeskTabBarController>());
}

void AppDelegate::makeRootAndShow(const std::shared_ptr<platform::ViewController>& root) {
    auto w = window();
    platform::setRootViewController(w, root);
    w->makeKeyAndVisible();
}

void AppDelegate::resetWorkoutOnGoingInfo() {
    // A finish cut short by a kill: its stored record settles whether the workout is still unfinished.
    VeskFinishMarker::settle();
    if (!VeskDataManager::isHaveOnGoingWorkout()) return;
    auto& d = standardDefaults();
    int64_t savedType = d.integerForKey(kSaveOnGoingInfoTypeKey);
    platform::Dict away = d.dictionaryForKey(VeskDataManager::kUserWorkoutAwayInfo).value_or(platform::Dict{});
    int64_t endTimeControlType = away.get("endTimeControlType").integerValue();
    // 2: saved at terminate, 3: saved on going to the background; a user-set end keeps its times.
    if ((savedType != 2 && savedType != 3) || endTimeControlType != 0) return;
    auto record = VeskDataManager::getWorkoutRecordOnGoing();
    if (!record) return;
    int64_t now = platform::Clock::nowMs();
    record->duration = (now - record->timeStamp) + record->duration;
    record->timeStamp = now;
    VeskDataManager::updateWorkoutRecordOnGoing(*record);
    d.removeObjectForKey(kSaveOnGoingInfoTypeKey);
    away.set("endTime", platform::Value(static_cast<double>(now)));
    d.setObject(VeskDataManager::kUserWorkoutAwayInfo, platform::Value(std::move(away)));
}

void AppDelegate::languageChanged() {
    VeskDataManager::clearCache();
    setTabBarEntrance();
}

void AppDelegate::reset() {
    auto& engine = WVSyncHandeler::shareHandeler();
    engine.setSyncAndStateSliently();
    const std::string documents = VeskFileManager::documentPath() + "/";
    const auto& names = *WVSyncConfig::config();
    for (const std::string& name : {names.cloudDataFileName, names.cloudDataBackupFileName}) {
        if (!name.empty() && platform::FileManager::exists(documents + name))
            platform::FileManager::removeItem(documents + name);
    }
    if (WVSyncConfig::config()->isLoginNow()) engine.clearCloudData();
    auto& d = standardDefaults();
    d.removePersistentDomainForName(platform::Bundle::main()->identifier());
    d.synchronize();
    VeskDataManager::sharedInstance().globalHelper().dropAllTables();
    config();
    VeskDataManager::clearCache();
    setLaunchEntrance();
}
