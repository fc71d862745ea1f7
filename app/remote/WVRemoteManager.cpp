// The shared manager, remote configuration's set-up and fetches, the app's getters and the events.
#include "app/remote/WVRemoteManager.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdsDebugLog.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"

namespace {

// Holds the only lasting strong reference to the manager; the callbacks keep weak ones, so
// resetting this pointer is enough to let it go.
std::shared_ptr<WVRemoteManager>& sharedManager() {
    static std::shared_ptr<WVRemoteManager> manager;
    return manager;
}

platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

// Wall-clock seconds with their fraction, the unit of the stored fetch timestamp, so values from
// different launches can be compared.
double nowSeconds() { return static_cast<double>(platform::Clock::nowMs()) / 1000.0; }

std::string errorText(const std::optional<platform::Error>& error) {
    return error ? error->localizedDescription : std::string();
}

// Only a missing value is left out; an empty text that was given is still sent.
void putIfGiven(platform::Dict& parameters, const char* key, const std::optional<std::string>& value) {
    if (value) parameters.set(key, *value);
}

}  // namespace

WVRemoteManager::~WVRemoteManager() {
    // The token is valid only after shareRemoteManger has registered the observer. Removing it
    // here keeps observers from piling up when tests make one manager after another.
    if (foregroundToken_.isValid()) platform::NotificationCenter::defaultCenter().removeObserver(foregroundToken_);
}

WVRemoteManager& WVRemoteManager::shareRemoteManger() {
    auto& manager = sharedManager();
    if (!manager) {
        // The private constructor rules out make_shared. The manager must still be owned by a
        // shared_ptr, because weak_from_this in the fetch and request code gives an empty pointer
        // otherwise.
        manager.reset(new WVRemoteManager());
        // Never removed while the process runs: the manager lives as long.
        manager->foregroundToken_ = platform::NotificationCenter::defaultCenter().addObserver(
            platform::UIApplicationWillEnterForegroundNotification,
            [weak = std::weak_ptr<WVRemoteManager>(manager)](const platform::Notification&) {
                if (auto self = weak.lock()) self->reloadFirebaseRemoteConfig();
            });
    }
    return *manager;
}

void WVRemoteManager::resetForTesting() {
    sharedManager().reset();
    setPromotionTimeoutForTesting(0);
}

std::string WVRemoteManager::expandFilePath() {
    std::string path = platform::Sandbox::current()->documentsPath() + "/" + kExpandFileName;
    WVAdsDebugLog("%@", {path});
    return path;
}

// ---- Set-up and fetching ----

void WVRemoteManager::loadExpandFile() {
    // A missing or unreadable file stores null, replacing whatever was published. This therefore
    // has to run before a promotion reply arrives, or it would put the older file content back.
    auto stored = platform::PropertyList::readDictFile(expandFilePath());
    remoteConfigDic_.store(stored ? std::make_shared<const platform::Dict>(std::move(*stored)) : nullptr);
}

void WVRemoteManager::initRemoteConfig(std::function<void()> block) {
    loadExpandFile();
    initFirebaseRemoteConfig(std::move(block));
}

// Must run before every first fetch: it fills firRemoteConfig_, which both entries use straight
// afterwards without a null check, and which reloadFirebaseRemoteConfig and configValue take as
// the sign that set-up is done.
double WVRemoteManager::setUpRemoteConfig() {
    auto& remote = platform::RemoteConfig::remoteConfig();
    firRemoteConfig_ = &remote;
    platform::RemoteConfigSettings settings;
    double expiration = kFetchExpiration;
    if (WVAdCommManager::getDebugMode()) {
        // Debug mode sets both the service's minimum interval and the returned expiry to 0, so
        // that neither of them holds a fetch back.
        settings.minimumFetchInterval = 0;
        expiration = 0;
    }
    remote.setConfigSettings(settings);
    remote.setDefaultsFromPlistFileName(kDefaultsFileName);
    return expiration;
}

// Writes no fetch timestamp, so the first return to the foreground after this entry goes by
// whatever timestamp an earlier fetch left behind.
void WVRemoteManager::initFirebaseRemoteConfig(std::function<void()> block) {
    const double expiration = setUpRemoteConfig();
    firRemoteConfig_.load()->fetchWithExpirationDuration(
        expiration, [weak = weak_from_this(), block = std::move(block)](platform::RemoteConfigFetchStatus status,
                                                                        const std::optional<platform::Error>&) {
            auto self = weak.lock();
            if (self && status == platform::RemoteConfigFetchStatus::Success) {
                self->firRemoteConfig()->activate([](bool, const std::optional<platform::Error>&) {});
            }
            // Called even when the fetch failed or the manager is gone. Activation has only been
            // started by then and its completion is not awaited, so the block can't count on the
            // new values being in force.
            if (block) block();
        });
}

void WVRemoteManager::initRemoteConfigWithCompleteHandler(CompleteHandler handler) {
    loadExpandFile();
    // Stored before the fetch starts, because the completion calls the member and not an argument.
    // The same handler is called again after each later refetch from the foreground.
    completeHandler_ = handler;
    initFirebaseRemoteConfigWithCompleteHandler(std::move(handler));
}

void WVRemoteManager::initFirebaseRemoteConfigWithCompleteHandler(CompleteHandler handler) {
    (void)handler;  // the stored completeHandler is the one called
    // Taken before set-up, so the reported duration covers set-up, the fetch and the handler,
    // which runs before the event is sent.
    const double started = nowSeconds();
    const double expiration = setUpRemoteConfig();
    firRemoteConfig_.load()->fetchWithExpirationDuration(
        expiration, [weak = weak_from_this(), started](platform::RemoteConfigFetchStatus status,
                                                       const std::optional<platform::Error>& error) {
            auto self = weak.lock();
            if (!self) return;
            if (status == platform::RemoteConfigFetchStatus::Success) {
                WVAdsDebugLog("Config fetched!");
                self->firRemoteConfig()->activate([](bool, const std::optional<platform::Error>&) {});
            } else {
                WVAdsDebugLog("Config not fetched");
                WVAdsDebugLog("Error %@", {errorText(error)});
            }
            if (self->completeHandler_) self->completeHandler_(static_cast<int64_t>(status));
            // The timing event is sent only when the locale names a country; the duration goes out
            // with one decimal, 1.26 seconds as "1.3".
            if (!platform::Locale::current().countryCode().empty()) {
                addFirEvent("耗时统计", platform::format("%0.1f", {nowSeconds() - started}));
            }
        });
    // Written as soon as the fetch has been started, with its starting time, so a fetch that fails
    // later still holds back the foreground's refetch for 12 hours.
    defaults().setDouble(kFetchTimestampKey, started);
}

// Overwrites both caches, with null when a setting no longer parses as a dictionary.
// cachedDictionary then parses again on the next read instead of serving the old values.
void WVRemoteManager::refillAdCaches() {
    firRemoteConfigDic_.store(parsedDictionary(kAdConfigKey));
    firAdRateConfigDic_.store(parsedDictionary(kAdRateConfigKey));
}

void WVRemoteManager::reloadFirebaseRemoteConfig() {
    // Set-up comes first at start-up; before it there is nothing to fetch with.
    auto* remote = firRemoteConfig_.load();
    if (!remote) return;
    const double last = defaults().doubleForKey(kFetchTimestampKey);
    // Seconds become hours before the comparison: 39600 seconds are 11 hours and return here,
    // 43200 are 12 and go on. A timestamp of 0 lies decades back and lets the fetch through.
    if ((nowSeconds() - last) / 3600.0 < kRefetchHours) return;
    WVAdsDebugLog("remote config配置更新");
    const double expiration = WVAdCommManager::getDebugMode() ? 0 : kFetchExpiration;
    remote->fetchWithExpirationDuration(
        expiration, [weak = weak_from_this(), remote](platform::RemoteConfigFetchStatus status,
                                                      const std::optional<platform::Error>& error) {
            auto self = weak.lock();
            if (!self) return;
            if (status == platform::RemoteConfigFetchStatus::Success) {
                WVAdsDebugLog("remote config配置更新-成功");
                // The caches are read again once the fetched values are the active ones; read before that,
                // they would keep the old values until the next refetch.
                remote->activate([weak](bool, const std::optional<platform::Error>&) {
                    if (auto self = weak.lock()) self->refillAdCaches();
                });
            } else {
                WVAdsDebugLog("remote config配置更新-失败 %@", {errorText(error)});
            }
            // Runs without waiting for the activation, so the handler may still meet the old ad
            // caches.
            if (self->completeHandler_) self->completeHandler_(static_cast<int64_t>(status));
            // The time of completion is stored, after failures too, so a failed refetch is not
            // repeated for another 12 hours. When the manager is gone, the early return above
            // leaves the timestamp as it was.
            defaults().setDouble(kFetchTimestampKey, nowSeconds());
        });
}

// Getters built on this need no check of their own: before set-up they read a default-made value
// instead of following a null pointer.
platform::RemoteConfigValue WVRemoteManager::configValue(std::string_view key) const {
    auto* remote = firRemoteConfig_.load();
    return remote ? remote->configValueForKey(key) : platform::RemoteConfigValue();
}

int64_t WVRemoteManager::getFirIntegerValue(std::string_view key) const {
    // The cast cuts toward zero, so 2.9 becomes 2.
    return static_cast<int64_t>(configValue(key).numberValue());
}

// ---- The app's getters ----

int64_t WVRemoteManager::getRewardVideoMostTimeOfPreload() const {
    // The check is needed because the plain read would give 0 before set-up, not 40.
    if (!firRemoteConfig_.load()) return 40;
    return getFirIntegerValue("reward_preload_time_iOS");
}

// Values other than 1 all become 0, so a remote 2 reads as off.
int64_t WVRemoteManager::getRemote(std::string_view key) const { return getFirIntegerValue(key) == 1 ? 1 : 0; }

int64_t WVRemoteManager::getCompanyServerTimeOut() const { return getFirIntegerValue("workout_company_server_iOS"); }

int64_t WVRemoteManager::getClassGuideCoverShowABTest() const {
    // Debug mode reads the local user default under the same key, so the test group can be
    // switched on a device without touching remote configuration.
    if (WVAdCommManager::getDebugMode()) return defaults().boolForKey("class_cover_show_iOS") ? 1 : 0;
    return getFirIntegerValue("class_cover_show_iOS");
}

int64_t WVRemoteManager::isFirstWeekDayAdjust() const {
    if (!firRemoteConfig_.load()) return 0;
    return getFirIntegerValue("adjust_firstweekday_iOS");
}

bool WVRemoteManager::getDataSyncTipShow() const { return configValue("ios_sync_tip_show").boolValue(); }

// ---- Events ----

void WVRemoteManager::addFirEvent(std::optional<std::string> contentType, std::optional<std::string> itemID) {
    platform::Dict parameters;
    putIfGiven(parameters, "content_type", contentType);
    putIfGiven(parameters, "item_id", itemID);
    // The parameters move into the block, which uses nothing of the manager, so events can be sent
    // before it exists.
    platform::DispatchQueue::main().async(
        [parameters = std::move(parameters)] { platform::Analytics::logEvent("select_content", parameters); });
}

void WVRemoteManager::addFIREvent(std::string eventName, std::optional<std::string> action,
                                  std::optional<std::string> label, std::optional<std::string> value) {
    platform::Dict parameters;
    putIfGiven(parameters, "item_id", action);
    putIfGiven(parameters, "item_name", label);
    putIfGiven(parameters, "content_type", value);
    platform::DispatchQueue::main().async([name = std::move(eventName), parameters = std::move(parameters)] {
        platform::Analytics::logEvent(name, parameters);
    });
}

bool WVRemoteManager::promotionFileExist() {
    // For the language code "en" this looks for Library/promotion_en. Only the file's existence is
    // checked, not its content, and it is a different file from Documents/"expand.plist".
    const std::string name = kPromotionFilePrefix + platform::Locale::current().languageCode();
    return platform::FileManager::exists(platform::Sandbox::current()->libraryPath() + "/" + name);
}
