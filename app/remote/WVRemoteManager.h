#pragma once
// The one holder of remote settings: remote configuration with its packaged defaults ("RemoteConfigDefaults"),
// the promotion configuration of the maker's server (kept in Documents/"expand.plist"), and every ad and sync
// setting read from the two.
//
// Start-up (AppDelegate::configServer) makes it, starts remote configuration with initRemoteConfig (the stored
// promotion file is loaded first, then the service is set up and fetches) and sends the promotion request
// when the stored file is missing or too old. Back in the foreground, remote configuration is fetched again
// once 12 hours have passed since the last refetch.
//
// Threads: calls come from the main thread; fetch, activation and HTTP completions come on their services'
// completion queues. The promotion dictionary and the two parsed JSON settings are published whole, so a
// reader on any thread sees the old or the new dictionary, never a half-written one. None of it blocks
// start-up: the fetch and the request complete later.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/VeskPublishedValue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/services/RemoteConfig.h"

class WVRemoteManager : public std::enable_shared_from_this<WVRemoteManager> {
public:
    using Dictionary = std::shared_ptr<const platform::Dict>;
    using CompleteHandler = std::function<void(int64_t status)>;

    // User default of the last refetch (seconds since 1970).
    static constexpr const char* kFetchTimestampKey = "wvads_remote_fetch_timestamp";
    static constexpr const char* kDefaultsFileName = "RemoteConfigDefaults";
    static constexpr const char* kExpandFileName = "expand.plist";
    // Cache expiry of a fetch, and the age after which the foreground refetches (12 hours).
    static constexpr double kFetchExpiration = 43200;
    static constexpr double kRefetchHours = 12;
    // The promotion request's time-out.
    static constexpr double kPromotionTimeout = 20;
    // Remote configuration keys of the ad settings.
    static constexpr const char* kAdConfigKey = "ad_config_ios";
    static constexpr const char* kAdRateConfigKey = "ad_config_rate_ios";

    // The shared manager, made on first use; it observes the return to the foreground from then on.
    static WVRemoteManager& shareRemoteManger();
    // Forgets the shared manager and its observation; completions of the old one change nothing.
    static void resetForTesting();

    // Documents/"expand.plist".
    static std::string expandFilePath();

    // ---- Set-up and fetching ----
    // The start-up entry: loads the stored promotion file into remoteConfigDic, then initFirebaseRemoteConfig.
    void initRemoteConfig(std::function<void()> block);
    // Sets the service up (settings, packaged defaults) and fetches with a 12-hour expiry (0 in ads debug
    // mode); a successful fetch is activated. The block runs once after the fetch, whatever its outcome.
    void initFirebaseRemoteConfig(std::function<void()> block);
    // The library's own entry (nothing in the app calls it): the same set-up with completeHandler, the
    // timestamp written as the fetch starts, and a timing event.
    void initRemoteConfigWithCompleteHandler(CompleteHandler handler);
    void initFirebaseRemoteConfigWithCompleteHandler(CompleteHandler handler);
    // The foreground's refetch: nothing before 12 hours since the last one; else a fetch, an activation on
    // success with the two ad caches refilled once the activated values are in force, completeHandler, and
    // the timestamp written whatever the outcome.
    void reloadFirebaseRemoteConfig();

    // The service once set up, else null.
    platform::RemoteConfig* firRemoteConfig() const { return firRemoteConfig_.load(); }
    const CompleteHandler& completeHandler() const { return completeHandler_; }

    // The integer value of any key (its number form, the fraction dropped); 0 before set-up.
    int64_t getFirIntegerValue(std::string_view key) const;

    // ---- The app's getters ----
    // 40 before set-up, else "reward_preload_time_iOS".
    int64_t getRewardVideoMostTimeOfPreload() const;
    // 1 when the key's integer value is 1, else 0.
    int64_t getRemote(std::string_view key) const;
    int64_t getCompanyServerTimeOut() const;
    // In ads debug mode the user default "class_cover_show_iOS", else the remote key of that name.
    int64_t getClassGuideCoverShowABTest() const;
    // 0 before set-up, else "adjust_firstweekday_iOS".
    int64_t isFirstWeekDayAdjust() const;
    // "ios_sync_tip_show" (NO before set-up).
    bool getDataSyncTipShow() const;

    // ---- Events (both hop to the main queue) ----
    // "select_content" with "content_type" and "item_id", each only when given.
    static void addFirEvent(std::optional<std::string> contentType, std::optional<std::string> itemID);
    // An event of the given name with "item_id" = action, "item_name" = label, "content_type" = value.
    static void addFIREvent(std::string eventName, std::optional<std::string> action,
                            std::optional<std::string> label, std::optional<std::string> value);
    // Whether Library/ holds the promotion file of the current locale's language.
    static bool promotionFileExist();
    static constexpr const char* kPromotionFilePrefix = "promotion_";

    // ---- Promotion configuration ----
    // The start-up request: sent when the stored file is missing, unreadable or at least getUpdateInterval
    // days old, and an address is configured; a dictionary reply is used at once and, without "error",
    // stored.
    void requestRemoteConfig();
    // The promotion dictionary: the stored file's or this launch's reply; null when there is none.
    Dictionary remoteConfigDic() const { return remoteConfigDic_.load(); }
    void setRemoteConfigDic(Dictionary dictionary) { remoteConfigDic_.store(std::move(dictionary)); }
    // "update_interval" (5), "promotion_update_interval" (5), "splash_interstitialad_toggle" (1).
    int64_t getUpdateInterval() const;
    int64_t getPromotionUpdateInterval() const;
    int64_t getSplashInterstitialAdToggle() const;
    // The request's "data" members: the device profile the server sees.
    static platform::Dict promotionRequestData();
    // "tzo" of an offset from GMT: "p" or "n" and the four digits of hours and hundredths of an hour.
    static std::string timeZoneOffsetText(int64_t secondsFromGMT);
    // Shortens the request's time-out (tests only; 0 restores kPromotionTimeout).
    static void setPromotionTimeoutForTesting(double seconds);

    // ---- Ad settings ----
    // The parsed "ad_config_ios" and "ad_config_rate_ios": kept once parsed as a dictionary, parsed again on
    // every read while missing, unparsable or of another shape.
    Dictionary getFirebaseRemoteAdConfig() const;
    Dictionary firAdRateConfigDic() const;
    // One placement's order keys with the "key:percent" entries drawn; none when the placement has no
    // list (a value that is no array of texts counts as none).
    std::optional<std::vector<std::string>> getAdOrderWithPlacementKey(std::string_view placementKey) const;
    // The waterfalls of the five formats (never empty-handed: remote list, fallback key, promotion
    // configuration, then the format's default list).
    std::vector<std::string> getInterstitalAdWaterfallArrayWithPlacementKey(std::string_view placementKey) const;
    std::vector<std::string> getBannerAdWaterfallArrayWithPlacementKey(std::string_view placementKey) const;
    std::vector<std::string> getNativeAdToggleArrayWithPlacementKey(std::string_view placementKey) const;
    std::vector<std::string> getRewardedAdWaterfallArrayWithPlacementKey(std::string_view placementKey) const;
    std::vector<std::string> getAppOpenAdWaterfallArrayWithPlacementKey(std::string_view placementKey) const;
    // Whether one source may be requested now: its rate in ten-thousandths against a uniform draw 1–10000;
    // YES without a placement, an order key or the placement's rates.
    bool allowRequestAd(std::optional<std::string_view> placementKey, std::optional<std::string_view> orderKey) const;
    // The parsed "interstital_loading_time_config_ios" (read on every call), and the seconds of a placement
    // for an AdMob or Meta interstitial order key (0 otherwise).
    std::optional<platform::Value> getInterstitalLoadingTimeConfig() const;
    double getInterstitalLoadingTimePlacementKey(std::string_view placementKey, std::string_view orderKey) const;
    // The Meta native ad's field names and a placement's card parts that take no taps.
    std::string getFirFanTitleKey() const;
    std::string getFirFanBodyKey() const;
    std::string getFirFanAdvertiserNameKey() const;
    std::vector<std::string> getFirFanNoClickArea(std::string_view placementKey) const;
    // Switches and numbers.
    bool getFirOpenBidding() const;
    bool getVungleSwitch() const;
    int64_t getATTSwitch() const;
    int64_t getATTReviewSwitch() const;
    int64_t getAdsClickTime() const;
    // "app_ad_id_version_ios" when it is 0, 1 or 2, else 0.
    int64_t getAppAdIdVersion() const;
    int64_t getNativeAdRemoveDuplicates() const;
    int64_t getBannerAutoRequestSwitch() const;
    double getBannerAutoRequestInterval() const;

    ~WVRemoteManager();

private:
    WVRemoteManager() = default;

    // A key's value; the static value (empty, 0, NO) before set-up.
    platform::RemoteConfigValue configValue(std::string_view key) const;
    // Set-up common to both entries: the service, its settings and defaults; the expiry to fetch with.
    double setUpRemoteConfig();
    void loadExpandFile();
    void refillAdCaches();
    Dictionary parsedDictionary(const char* key) const;
    Dictionary cachedDictionary(const char* key, VeskPublishedValue<platform::Dict>& cache) const;
    // A promotion member as a number (texts read as numbers, the fraction kept); absent without it.
    double promotionNumber(const char* key, double absent) const;
    std::vector<std::string> waterfall(std::string_view placementKey, std::string_view fallbackKey,
                                       std::vector<std::string> defaults, std::vector<std::string> countryList) const;
    void handlePromotionReply(const platform::Value& reply);

    VeskPublishedValue<platform::Dict> remoteConfigDic_;
    mutable VeskPublishedValue<platform::Dict> firRemoteConfigDic_;
    std::atomic<platform::RemoteConfig*> firRemoteConfig_{nullptr};
    CompleteHandler completeHandler_;
    mutable VeskPublishedValue<platform::Dict> firAdRateConfigDic_;
    platform::NotificationToken foregroundToken_;
};
