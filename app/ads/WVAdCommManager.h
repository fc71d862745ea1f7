#pragma once
// The ad library's hub (one shared instance for the process, main thread only).
//
// Here: the library's two debug switches in the user defaults, and the app's SDK configuration, the packaged
// property list "app_sdk_config" of the main bundle with the promotion server's address ("promotion_url") and
// the privacy pages' base address ("app_domain"). Both addresses are deployment settings of the package;
// nothing about them is built into the code. The configuration is read once, when the hub is made.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class WVAdCommManager {
public:
    // User-defaults keys of the switches; every setter synchronises at once.
    static constexpr const char* kDebugModeKey = "wvworks_adslib_debug";
    static constexpr const char* kTestIDEnableKey = "wvworks_testid_enable";
    // The packaged SDK configuration and its members.
    static constexpr const char* kAppSDKConfigName = "app_sdk_config";
    static constexpr const char* kPromotionURLKey = "promotion_url";
    static constexpr const char* kAppDomainKey = "app_domain";

    // The shared hub, made on first use.
    static WVAdCommManager& shareAdManger();
    // Forgets the shared hub; the next shareAdManger makes a new one, reading the package again.
    static void resetForTesting();

    // Ads debug mode: test units, the verbose log and no fetch interval for remote configuration.
    static void setDebugMode(bool on);
    static bool getDebugMode();
    // YES keeps the real units in debug mode (test units off); no effect outside debug mode.
    static void setTestIDDisable(bool disable);
    static bool getTestIDDisable();

    // The SDK configuration, loaded from the package while none is held (none when the list is missing or no
    // dictionary). The hub's creation runs it, so the package is read once per process.
    const std::optional<platform::Dict>& genAdsSDKConfigDic();
    // "promotion_url" and "app_domain" of the configuration; none when it or the text is missing.
    std::optional<std::string> getPromoteURL() const;
    std::optional<std::string> getAppDomain() const;

    const std::optional<platform::Dict>& appSDKConfig() const { return appSDKConfig_; }
    void setAppSDKConfig(std::optional<platform::Dict> config) { appSDKConfig_ = std::move(config); }

private:
    WVAdCommManager();
    std::optional<std::string> sdkText(const char* key) const;

    std::optional<platform::Dict> appSDKConfig_;
};
