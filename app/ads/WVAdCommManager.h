#pragma once
// The ad library's hub (one shared instance for the process, main thread only).
//
// Made on first use, it loads the package's ad-unit table ("app_ad_id_<n>" in the bundle "WVAdsLibBundle", n
// from getAppAdsIDType) and adapter-class table ("app_ad_class" in "WVAdsLib"), then the app's SDK
// configuration ("app_sdk_config": the promotion server's address and the privacy pages' base address). The
// tables load once, so a new remote table index takes effect at the next launch. Unit ids, application ids,
// the networks' published test units and the addresses are deployment settings of the package; nothing of
// them is built into the code.
//
// It turns an order key of a waterfall into the unit id and the adapter class name the format managers need,
// keeps the daily click cap, and lowers the phone volume while a full-screen ad plays.
//
// Order keys: network, type code and tier joined by "-" ("a-i-h", "am1-b-h", "pg-o-h"), or "s" (self
// promotion) and "vk" (myTarget). The whole key is the lookup key of the unit table; the class table is looked
// up by the network's prefix ("am1", "ad_m", "pg", "fan", "vk", "in_m", "max") or else the whole key.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/services/Error.h"
#include "platform/ui/ViewController.h"

// Ad types, one set for the whole library (4 is none).
enum WVAdType : int64_t {
    WVAdTypeBanner = 0,
    WVAdTypeNative = 1,
    WVAdTypeInterstitial = 2,
    WVAdTypeRewardedVideo = 3,
    WVAdTypeNativeBanner = 5,
    WVAdTypeAppOpen = 6,
    // An order key's type code that names no type.
    WVAdTypeUnknown = 10000,
};

class WVAdCommManager {
public:
    // User-defaults keys of the switches; every setter synchronises at once.
    static constexpr const char* kDebugModeKey = "wvworks_adslib_debug";
    static constexpr const char* kTestIDEnableKey = "wvworks_testid_enable";
    static constexpr const char* kDebugAppAdsTypeKey = "wv_ads_lib_app_ads_type";
    static constexpr const char* kPreVolumeKey = "wv_ads_lib_pre_volume";
    static constexpr const char* kAudioCategoryKey = "wv_ads_lib_category";
    static constexpr const char* kAudioCategoryOptionsKey = "wv_ads_lib_categoryOptions";
    // The packaged tables and configuration.
    static constexpr const char* kAdUnitBundle = "WVAdsLibBundle";
    static constexpr const char* kAdClassBundle = "WVAdsLib";
    static constexpr const char* kAppSDKConfigName = "app_sdk_config";
    static constexpr const char* kPromotionURLKey = "promotion_url";
    static constexpr const char* kAppDomainKey = "app_domain";
    // The unit table's member with the networks' published test units: column ("admob", "admanager",
    // "pangle") → ad type as text → unit id.
    static constexpr const char* kTestUnitsKey = "test_units";
    // The tag of the off-screen volume view in the first window.
    static constexpr int64_t kVolumeViewTag = 20191209;

    // The shared hub, made on first use.
    static WVAdCommManager& shareAdManger();
    // Forgets the shared hub and cancels its pending volume steps; the next shareAdManger makes a new one,
    // reading the package again.
    static void resetForTesting();

    // ---- Switches ----
    // Ads debug mode: test units, the verbose log and no fetch interval for remote configuration.
    static void setDebugMode(bool on);
    static bool getDebugMode();
    // YES keeps the real units in debug mode (test units off); no effect outside debug mode.
    static void setTestIDDisable(bool disable);
    static bool getTestIDDisable();
    // The unit-table index: in debug mode the stored one (0 when none; the setter does nothing outside debug
    // mode), else the remote "app_ad_id_version_ios" (0 to 2).
    static void setDebugAppAdsIDType(int64_t type);
    static int64_t getAppAdsIDType();
    // Debug order lists by ad type, stored under the type's unit-table category; none outside debug mode.
    // Setting does nothing outside debug mode, for no list or for a type without category.
    static void setDebugAdsOrderList(const std::optional<std::vector<std::string>>& list, int64_t adType);
    static std::optional<std::vector<std::string>> getDebugAdsOrderListWithAdsType(int64_t adType);
    // "banner", "native", "interstitial", "rewarded" or "OpenAd"; none for a type without category.
    static std::optional<std::string> getAdsCategoryWithAdsType(int64_t adType);
    // The ad type of an order key's type code ("b", "n", "i", "v", "nb", "s" or "o"); WVAdTypeUnknown else.
    static int64_t getAdtypeWithString(std::string_view typeCode);
    // The key window's root followed through what each presents, to the last one.
    static platform::ViewControllerPtr topMostController();

    // ---- Phone volume around full-screen ads ----
    // Lowers the phone volume to the level 0.1 s later (through the off-screen volume view), remembering the
    // volume it had; a volume already at or below the level is left and nothing is remembered.
    static void setPhoneVolum(float level);
    // setPhoneVolum with 1/3 from 9:00 to 20:59, else 0.1.
    static void reducePhoneVolume();
    // The lowering the full-screen managers ask for once an ad is on screen, after a delay (0.5 s).
    static void reducePhoneVolumeAfter(double seconds);
    // Restores the remembered volume 0.01 s later and removes the volume view 1 s later. A lowering still
    // pending (asked for, not yet done) is cancelled, so an ad closed early leaves the volume as it was.
    static void resetPhoneVolume();

    // ---- Consent and tracking permission ----
    // The consent status of the consent service: 0 unknown, 1 required, 2 not required, 3 obtained.
    // Start-up: the consent update (not waited for), then the networks started with the consent flag of the
    // state stored by earlier launches (NO on a first launch).
    void initAdConfig();
    // startUMPRequest with a block that only logs an error.
    void updateConsentStatus();
    // Asks the consent service for an update (the user not tagged as under age), logs an error and calls
    // the block with it (none on success).
    static void startUMPRequest(std::function<void(const std::optional<platform::Error>&)> completion);
    // The consent form when consent is still to be asked: YES once a form was presented and dismissed without
    // error; NO when none is needed, the update failed or the form could not be loaded or presented.
    void showConsentView(std::function<void(bool shown)> completion);
    // Loads the consent form and presents it from topMostController: the load's error, or the one the
    // dismissal reports (none when the user closed it).
    void showUMPConsentView(std::function<void(const std::optional<platform::Error>&)> completion);
    // In debug mode back to an unknown consent state.
    static void resetUMP();
    // Status unknown or required.
    static bool needPresentUMP();
    // Status other than not required.
    static bool isInEEA();
    // Status not required or obtained: ads may be personalised (the flag the networks get).
    static bool getConsentStatus();
    // The privacy page's choice, on the main queue: "gdpr_consent_status" and myTarget's user consent.
    void grantConsent();
    void revokeConsent();

    // Tracking status: 0 not determined, 1 restricted, 2 denied, 3 authorized.
    // Whether showATTWithAppName would show a sheet now, without showing one.
    static bool isNeedShowATT();
    // The stored pre-prompt version differs from the app's short version, or none is stored.
    static bool ATTShowVersionChanged();
    // Shows the tracking pre-prompt when due (at most once per app version while the status is not
    // determined, from system 14.5; always in debug mode): the default sheet with the app name, the 8 fonts
    // and 11 colours, or the alternative sheet with the optional ATT lists under "att_review_forlose_ios".
    // The counter "wvadslib_app_launch_time" becomes 1 at the first decision. NO, and nothing changed,
    // without an app name or with lists of other lengths.
    static bool showATTWithAppName(const std::string& appName, const std::vector<platform::FontPtr>& fonts,
                                   const platform::Color& bgColor, const std::vector<platform::Color>& colors,
                                   const std::string& language,
                                   const std::optional<std::vector<platform::FontPtr>>& attFonts,
                                   const std::optional<std::vector<platform::Color>>& attColors);
    // The system's tracking request when due (from 14.5, in debug mode or with "att_switch_ios" 1 and the
    // status not determined); the block gets the status (the current one when no request is made). The
    // platform answers a request on a background queue; the block runs there too.
    static void requestIDFA(std::function<void(int64_t status)> completion);
    static int64_t getATTAuthorizationStatus();
    // Compares dotted version texts numerically ("14.10" is above "14.5"): <0, 0 or >0.
    static int compareVersions(std::string_view a, std::string_view b);

    // ---- Tables and resolution ----
    void initAppAdIdDic();
    const std::optional<platform::Dict>& appAdIdDic() const { return appAdIdDic_; }
    const std::optional<platform::Dict>& appAdClassDic() const { return appAdClassDic_; }
    void setAppAdClassDic(std::optional<platform::Dict> table) { appAdClassDic_ = std::move(table); }
    // "bundle_id" of the unit table.
    std::optional<std::string> getAdsBundleID() const;
    // The unit id of an order key for a placement and ad type: "" without placement or key; "s" for the
    // self-promotion key of native types; in debug mode with test units the network's published test unit of
    // the key's own type code; else the unit table's entry, none when a level is missing.
    std::optional<std::string> getAdUnitId(std::optional<std::string_view> placementKey, int64_t adType,
                                           std::optional<std::string_view> orderKey) const;
    // The adapter class name of an order key: "" without key; none when the tables have no entry.
    std::optional<std::string> getAdClassNameWithAdType(int64_t adType, std::optional<std::string_view> orderKey) const;
    // A new adapter of an order key, made by its class name from the class registry (the format managers
    // make one for every key they try): null when the tables name no class, the class is not in the app or it
    // is no adapter of the kind asked for. The managers treat null as a failed source.
    template <class Adapter>
    std::shared_ptr<Adapter> createAdapterWithAdType(int64_t adType, std::string_view orderKey) const {
        auto name = getAdClassNameWithAdType(adType, orderKey);
        if (!name || name->empty()) return nullptr;
        return platform::ClassRegistry::shared().createAs<Adapter>(*name);
    }

    // ---- Daily click cap ----
    // YES while ads may still be requested: the window of 24 hours restarts (with no clicks) on the first
    // check after it ended; the remote cap "click_time_config_ios" of 0 means no cap.
    bool belowMaxClickTime() const;

    // ---- Audio session around full-screen ads (only with allowAudioMix) ----
    void audioMixAudioSessionChange();
    void resetAudioSession();

    // ---- The app SDK configuration ----
    // Loaded from the package while none is held (none when the list is missing or no dictionary); the hub's
    // creation runs it, so the package is read once per process.
    const std::optional<platform::Dict>& genAdsSDKConfigDic();
    // "promotion_url" and "app_domain" of the configuration; none when it or the text is missing.
    std::optional<std::string> getPromoteURL() const;
    std::optional<std::string> getAppDomain() const;
    const std::optional<platform::Dict>& appSDKConfig() const { return appSDKConfig_; }
    void setAppSDKConfig(std::optional<platform::Dict> config) { appSDKConfig_ = std::move(config); }

    // ---- Fields ----
    bool openBiddingInit = false;
    // Set to NO by the AdMob start; read before an open-bidding start.
    bool isLightning = false;
    // Enables the audio-session switch around full-screen ads; nothing in this app sets it.
    bool allowAudioMix = false;

private:
    WVAdCommManager();
    std::optional<std::string> sdkText(const char* key) const;
    // Makes every volume step asked for so far do nothing when its time comes.
    static void cancelVolumeSteps();

    std::optional<platform::Dict> appAdIdDic_;
    std::optional<platform::Dict> appAdClassDic_;
    std::optional<platform::Dict> appSDKConfig_;
};
