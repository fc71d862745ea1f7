// The hub's creation, its switches, the debug tables, the click cap and the app's SDK configuration.
#include "app/ads/WVAdCommManager.h"

#include "app/ads/WVAdmanagerAdapters.h"
#include "app/ads/WVAdmobAdapters.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/ads/WVAdsUtils.h"
#include "app/ads/WVAdxCustomEvents.h"
#include "app/ads/WVFanAdapters.h"
#include "app/ads/WVMaxAdapters.h"
#include "app/ads/WVNativeCards.h"
#include "app/ads/WVInMobiAdapters.h"
#include "app/ads/WVPangleAdapters.h"
#include "app/ads/WVVKAdapters.h"
#include "app/ads/WVVungleAdapters.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"

namespace {

// Held by pointer so that resetForTesting can drop the hub and the next shareAdManger can build a
// fresh one.
std::unique_ptr<WVAdCommManager>& sharedHub() {
    static std::unique_ptr<WVAdCommManager> hub;
    return hub;
}

platform::UserDefaults& managerDefaults() { return platform::UserDefaults::standardUserDefaults(); }

}  // namespace

WVAdCommManager::WVAdCommManager() {
    // The library's own adapter and card classes, made by name.
    registerWVNativeCards();
    registerWVAdmobClasses();
    registerWVAdmanagerClasses();
    registerWVAdxCustomEvents();
    registerWVVungleClasses();
    registerWVVKClasses();
    registerWVPangleClasses();
    registerWVInMobiClasses();
    registerWVFanClasses();
    registerWVMaxClasses();
    // Picks the unit table by getAppAdsIDType, so the debug settings or the remote id version that
    // should apply have to be in place before the hub is first asked for.
    initAppAdIdDic();
    genAdsSDKConfigDic();
}

WVAdCommManager& WVAdCommManager::shareAdManger() {
    auto& hub = sharedHub();
    // The pointer is set once the constructor has finished. Code run by the constructor must
    // therefore not call shareAdManger: it would find the pointer empty and start another hub.
    if (!hub) hub.reset(new WVAdCommManager());
    return *hub;
}

// References taken from shareAdManger earlier are dangling after this. The volume steps live
// outside the hub and would outlast it, so they are cancelled separately.
void WVAdCommManager::resetForTesting() {
    sharedHub().reset();
    cancelVolumeSteps();
}

// ---- Switches ----

void WVAdCommManager::setDebugMode(bool on) {
    managerDefaults().setBool(kDebugModeKey, on);
    managerDefaults().synchronize();
}

bool WVAdCommManager::getDebugMode() { return managerDefaults().boolForKey(kDebugModeKey); }

// The stored value means "disabled", whatever the key is called. Unset reads as false, so debug
// mode uses test units by default.
void WVAdCommManager::setTestIDDisable(bool disable) {
    managerDefaults().setBool(kTestIDEnableKey, disable);
    managerDefaults().synchronize();
}

bool WVAdCommManager::getTestIDDisable() { return managerDefaults().boolForKey(kTestIDEnableKey); }

// Ignored outside debug mode. A hub that already exists keeps its loaded table until
// initAppAdIdDic runs again.
void WVAdCommManager::setDebugAppAdsIDType(int64_t type) {
    if (!getDebugMode()) return;
    managerDefaults().setInteger(kDebugAppAdsTypeKey, type);
    managerDefaults().synchronize();
}

int64_t WVAdCommManager::getAppAdsIDType() {
    // With no type set in debug mode this reads 0, so the table name becomes "app_ad_id_0".
    if (getDebugMode()) return managerDefaults().integerForKey(kDebugAppAdsTypeKey);
    return WVRemoteManager::shareRemoteManger().getAppAdIdVersion();
}

// An absent list is ignored and leaves the stored one in place, whereas an empty list is stored.
// The category is the defaults key, so banner and native banner overwrite each other's list.
void WVAdCommManager::setDebugAdsOrderList(const std::optional<std::vector<std::string>>& list, int64_t adType) {
    auto category = getAdsCategoryWithAdsType(adType);
    if (!getDebugMode() || !list || !category) return;
    platform::Array keys;
    for (const auto& key : *list) keys.push_back(key);
    managerDefaults().setObject(*category, keys);
    managerDefaults().synchronize();
}

std::optional<std::vector<std::string>> WVAdCommManager::getDebugAdsOrderListWithAdsType(int64_t adType) {
    auto category = getAdsCategoryWithAdsType(adType);
    // Outside debug mode a stored list stays in the defaults but is not returned.
    if (!getDebugMode() || !category) return std::nullopt;
    return platform::Json::stringArray(managerDefaults().objectForKey(*category));
}

// The string serves both as the first step into the unit table and as the defaults key of the
// debug order lists; renaming one affects both.
std::optional<std::string> WVAdCommManager::getAdsCategoryWithAdsType(int64_t adType) {
    switch (adType) {
        case WVAdTypeBanner:
        case WVAdTypeNativeBanner: return "banner";
        case WVAdTypeNative: return "native";
        case WVAdTypeInterstitial: return "interstitial";
        case WVAdTypeRewardedVideo: return "rewarded";
        case WVAdTypeAppOpen: return "OpenAd";
        default: return std::nullopt;
    }
}

// Matches the whole code, so "nb" is not read as "n". It is the second part of an order key:
// "a-v-1" gives "v" and thus rewarded video.
int64_t WVAdCommManager::getAdtypeWithString(std::string_view typeCode) {
    if (typeCode == "b") return WVAdTypeBanner;
    if (typeCode == "n") return WVAdTypeNative;
    if (typeCode == "i") return WVAdTypeInterstitial;
    if (typeCode == "v") return WVAdTypeRewardedVideo;
    if (typeCode == "nb") return WVAdTypeNativeBanner;
    if (typeCode == "s" || typeCode == "o") return WVAdTypeAppOpen;
    return WVAdTypeUnknown;
}

platform::ViewControllerPtr WVAdCommManager::topMostController() {
    return platform::Application::shared().topMostPresentedController();
}

// ---- Daily click cap ----

bool WVAdCommManager::belowMaxClickTime() const {
    // The window is 24 hours from the check that opened it, not a calendar day. If it opened at
    // 15:00, a check at 14:59 the next day still counts the old clicks, and one at 15:00 clears
    // them and opens a new window.
    const double start = WVAdsLibUserDefault::getAdClickTimeFlagDate();
    const platform::Date now = platform::Clock::now();
    if (start == 0 || (now.secondsSince1970 - start) / 3600 >= 24) {
        WVAdsLibUserDefault::setAdClickCount(0);
        WVAdsLibUserDefault::setAdClickTimeFlagDate(now);
    }
    const int64_t cap = WVRemoteManager::shareRemoteManger().getAdsClickTime();
    // A cap of 0 means no limit. With a cap of 5, a count of 4 allows another click and 5 does
    // not. The count is read after the possible reset above.
    return cap == 0 || WVAdsLibUserDefault::getAdClickCount() < cap;
}

// ---- The app SDK configuration ----

const std::optional<platform::Dict>& WVAdCommManager::genAdsSDKConfigDic() {
    // A successful read is kept for the hub's life. After a missing or unreadable file the value
    // stays empty, so the next call tries again.
    if (!appSDKConfig_) {
        if (auto path = platform::Bundle::main()->pathForResource(kAppSDKConfigName, "plist")) {
            appSDKConfig_ = platform::PropertyList::readDictFile(*path);
        }
        WVAdsDebugLog("%@", {appSDKConfig_ ? platform::Value(*appSDKConfig_) : platform::Value()});
    }
    return appSDKConfig_;
}

// Does not load anything itself; it relies on the constructor having called genAdsSDKConfigDic. A
// missing configuration or a value that is no text gives an empty optional.
std::optional<std::string> WVAdCommManager::sdkText(const char* key) const {
    if (!appSDKConfig_) return std::nullopt;
    const auto* text = appSDKConfig_->get(key).asString();
    if (!text) return std::nullopt;
    return *text;
}

std::optional<std::string> WVAdCommManager::getPromoteURL() const { return sdkText(kPromotionURLKey); }

std::optional<std::string> WVAdCommManager::getAppDomain() const { return sdkText(kAppDomainKey); }
