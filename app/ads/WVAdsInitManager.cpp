/*
 * Starts the ad networks through classes created by name, looks up their identifiers and picks the
 * self-promotion to offer. The identifier getters keep no copy: each call reads the ad-unit table
 * or the app's Info values again. The promotion pick combines the remote configuration with the
 * show counts in the user defaults. The shared instance is created on first use and carries the
 * start states of the networks.
 */
#include "app/ads/WVAdsInitManager.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdConfigDelegate.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"

namespace {

// Holding the instance by pointer lets resetForTesting drop it, after which shareManger makes a
// new one with both states at 0. References obtained before a reset must not be used after it.
std::unique_ptr<WVAdsInitManager>& sharedManager() {
    static std::unique_ptr<WVAdsInitManager> manager;
    return manager;
}

// A missing table, a missing key and a value that is not text all give none.
std::optional<std::string> unitTableText(const char* key) {
    const auto& table = WVAdCommManager::shareAdManger().appAdIdDic();
    const auto* value = table ? table->find(key) : nullptr;
    const auto* text = value ? value->asString() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

const std::vector<std::string>& WVAdsInitManager::startUpClassNames() {
    static const std::vector<std::string> names{"WVAdmobADConfig", "WVVKADConfig",     "WVVungleAdConfig",
                                                "WVFanADConfig",   "WVPangleADConfig", "WVInMobiADConfig"};
    return names;
}

WVAdsInitManager& WVAdsInitManager::shareManger() {
    auto& manager = sharedManager();
    if (!manager) manager = std::make_unique<WVAdsInitManager>();
    return *manager;
}

void WVAdsInitManager::resetForTesting() { sharedManager().reset(); }

void WVAdsInitManager::initAdsSDKConfig(bool consent) {
    for (const auto& name : startUpClassNames()) {
        auto config = platform::ClassRegistry::shared().createAs<WVAdConfigDelegate>(name);
        if (!config) {
            WVAdsDebugLog("%@ is not in the app", {name});
            continue;
        }
        config->initAdsSDKConfig(consent);
    }
}

std::optional<std::string> WVAdsInitManager::getPangleApplicationID() { return unitTableText("pangle_application_id"); }

std::optional<std::string> WVAdsInitManager::getInMobiAccountID() { return unitTableText("inmobi_account_id"); }

std::optional<std::string> WVAdsInitManager::getMaxSDKKey() { return unitTableText("max_sdk_key"); }

std::string WVAdsInitManager::getFanApplicationID() { return unitTableText("fan_app_id").value_or(""); }

std::optional<std::string> WVAdsInitManager::getApplicationID() {
    const auto* text = platform::Bundle::main()->infoValue("GADApplicationIdentifier").asString();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Reads the device's orientation; anything but the two landscape values, such as lying flat, gives
// false.
bool WVAdsInitManager::isLandscapeModel() {
    const auto orientation = platform::Device::current().orientation();
    return orientation == platform::Device::Orientation::LandscapeLeft ||
           orientation == platform::Device::Orientation::LandscapeRight;
}

// Without a remote configuration the result is an empty value, for which getWVAd offers nothing.
platform::Value WVAdsInitManager::getWVAdList() {
    auto promotion = WVRemoteManager::shareRemoteManger().remoteConfigDic();
    return promotion ? promotion->get("self_ad") : platform::Value();
}

std::shared_ptr<RBSelfNativeAd> WVAdsInitManager::getWVAd() {
    // Kept in a local because entries and the fields below point into it.
    const auto list = getWVAdList();
    const auto* entries = list.asArray();
    if (!entries || entries->empty()) return nullptr;
    const auto counts = platform::UserDefaults::standardUserDefaults().objectForKey(WVAdsLibUserDefault::kRecommendedListKey);
    for (const auto& entry : *entries) {
        const auto* fields = entry.asDict();
        // A malformed entry is passed over and does not end the search.
        if (!fields) continue;
        // A numeric package is its text.
        if (const auto package = WVObject::fieldText(fields->get("package"))) {
            const bool installed = platform::Application::shared().canOpenURL(platform::format("%@://", {*package}));
            // With no stored counts this is 0. An app shown 9 times is still offered; at 10 it is
            // skipped.
            const int64_t shown = counts.asDict() ? counts.asDict()->get(*package).integerValue() : 0;
            if (installed || shown >= kSelfAdShowLimit) continue;
        }
        // The first match wins, so list order is priority. The count is not raised here, so
        // repeated calls give the same entry until the stored count or the installation changes.
        return WVObject::deserialize<RBSelfNativeAd>(*fields);
    }
    return nullptr;
}
