#pragma once
// The first network's start-up class and its revenue report.
//
// initAdsSDKConfig mutes the SDK, leaves the audio session to the app and starts the SDK: admobInitStatus is 0
// from the request and 1 once the SDK reports its start, when the hub's isLightning goes to NO.
//
// adImpressionRevenue turns one paid impression of a Google adapter or custom event into "Ad_Impression_Revenue"
// and adds its value to the stored running total "adslib_totalAdRevenue" (no currency conversion); once the
// total reaches 0.01 it is sent as "Total_Ads_Revenue_001" and starts again from 0. A report without unit id,
// currency, adapter class name or known format sends nothing and leaves the total.
#include <cstdint>
#include <optional>
#include <string>

#include "app/ads/WVAdConfigDelegate.h"
#include "platform/services/AdScript.h"

// The format numbers of the revenue report.
enum WVRevenueFormat : int64_t {
    WVRevenueFormatBanner = 0,
    WVRevenueFormatNativeCard = 1,
    WVRevenueFormatInterstitial = 2,
    WVRevenueFormatRewarded = 3,
    WVRevenueFormatNativeBanner = 5,
    WVRevenueFormatOpen = 6,
};

class WVAdmobADConfig : public WVAdConfigDelegate {
public:
    static constexpr const char* kTotalRevenueKey = "adslib_totalAdRevenue";
    static constexpr double kTotalRevenueThreshold = 0.01;

    std::string className() const override { return "WVAdmobADConfig"; }
    // The consent flag is not consulted: the consent service's own state reaches the SDK.
    void initAdsSDKConfig(bool consent) override;

    // responseInfo is none once the ad that earned it is gone; adUnitId none or empty without a unit.
    static void adImpressionRevenue(const platform::AdValue& value,
                                    const std::optional<platform::AdResponseInfo>& responseInfo,
                                    const std::optional<std::string>& adUnitId, int64_t format);
    // "BANNER", "NATIVE_CARD", "INTERSTITIAL", "REWARDED", "NATIVE_BANNER" (4 and 5), "OPEN"; none else.
    static std::optional<std::string> formatText(int64_t format);

protected:
    // The start with the family's own names in its log lines ("<versionName> version %@", "<family> 初始化开始",
    // "<family> 初始化完成").
    static void startSDK(const char* versionName, const char* family);
};
