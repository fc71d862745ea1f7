// The hub's creation, its debug switches and the app's SDK configuration.
#include "app/ads/WVAdCommManager.h"

#include "app/ads/WVAdsDebugLog.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

namespace {

std::unique_ptr<WVAdCommManager>& sharedHub() {
    static std::unique_ptr<WVAdCommManager> hub;
    return hub;
}

platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

}  // namespace

WVAdCommManager::WVAdCommManager() { genAdsSDKConfigDic(); }

WVAdCommManager& WVAdCommManager::shareAdManger() {
    auto& hub = sharedHub();
    if (!hub) hub.reset(new WVAdCommManager());
    return *hub;
}

void WVAdCommManager::resetForTesting() { sharedHub().reset(); }

void WVAdCommManager::setDebugMode(bool on) {
    defaults().setBool(kDebugModeKey, on);
    defaults().synchronize();
}

bool WVAdCommManager::getDebugMode() { return defaults().boolForKey(kDebugModeKey); }

void WVAdCommManager::setTestIDDisable(bool disable) {
    defaults().setBool(kTestIDEnableKey, disable);
    defaults().synchronize();
}

bool WVAdCommManager::getTestIDDisable() { return defaults().boolForKey(kTestIDEnableKey); }

const std::optional<platform::Dict>& WVAdCommManager::genAdsSDKConfigDic() {
    if (!appSDKConfig_) {
        if (auto path = platform::Bundle::main()->pathForResource(kAppSDKConfigName, "plist")) {
            appSDKConfig_ = platform::PropertyList::readDictFile(*path);
        }
        WVAdsDebugLog("%@", {appSDKConfig_ ? platform::Value(*appSDKConfig_) : platform::Value()});
    }
    return appSDKConfig_;
}

std::optional<std::string> WVAdCommManager::sdkText(const char* key) const {
    if (!appSDKConfig_) return std::nullopt;
    const auto* text = appSDKConfig_->get(key).asString();
    if (!text) return std::nullopt;
    return *text;
}

std::optional<std::string> WVAdCommManager::getPromoteURL() const { return sdkText(kPromotionURLKey); }

std::optional<std::string> WVAdCommManager::getAppDomain() const { return sdkText(kAppDomainKey); }
