/*
 * Starts the Google Mobile Ads SDK and reports what paid impressions earn. A start resets the
 * shared init status, and the SDK's completion sets it and logs the adapter statuses. Paid events
 * enter through adImpressionRevenue, which checks them, sends an analytics event and then adds the
 * value to a total kept in the user defaults, so the sum carries over between app launches.
 */
#include "app/ads/WVAdmobADConfig.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdmobOpenBidding.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsInitManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsUtil.h"
#include "platform/services/admob/MobileAds.h"

namespace {

std::string orFallback(const std::string& text, const char* fallback) { return text.empty() ? fallback : text; }

}  // namespace

void WVAdmobADConfig::initAdsSDKConfig(bool) { startSDK("admob", "Admob"); }

void WVAdmobADConfig::startSDK(const char* versionName, const char* family) {
    auto& sdk = platform::admob::MobileAds::sharedInstance();
    sdk.setApplicationMuted(true);
    sdk.setAudioSessionIsApplicationManaged(true);
    WVAdsDebugLog("%@ version %@", {versionName, sdk.versionNumber().majorVersion});
    WVAdsDebugLog("%@ 初始化开始", {family});
    // The reset comes before the start call; after it, it could overwrite the 1 of a completion
    // that has already run.
    WVAdsInitManager::shareManger().admobInitStatus = 0;
    // The name is copied into a std::string because the completion may run after this method
    // returns, when the caller's pointer need not be valid.
    sdk.startWithCompletionHandler([family = std::string(family)](const platform::admob::InitializationStatus& status) {
        WVAdsDebugLog("%@ 初始化完成", {family});
        WVAdsInitManager::shareManger().admobInitStatus = 1;
        WVAdCommManager::shareAdManger().isLightning = false;
        WVAdmobOpenBidding::logAdapterStatuses(status);
    });
}

std::optional<std::string> WVAdmobADConfig::formatText(int64_t format) {
    switch (format) {
        case WVRevenueFormatBanner:
            return "BANNER";
        case WVRevenueFormatNativeCard:
            return "NATIVE_CARD";
        case WVRevenueFormatInterstitial:
            return "INTERSTITIAL";
        case WVRevenueFormatRewarded:
            return "REWARDED";
        case 4:
        case WVRevenueFormatNativeBanner:
            return "NATIVE_BANNER";
        case WVRevenueFormatOpen:
            return "OPEN";
        default:
            return std::nullopt;
    }
}

void WVAdmobADConfig::adImpressionRevenue(const platform::AdValue& value,
                                          const std::optional<platform::AdResponseInfo>& responseInfo,
                                          const std::optional<std::string>& adUnitId, int64_t format) {
    // The checks precede both events, so a report is handled whole or leaves nothing behind. Paid
    // handlers rely on this: once their ad is gone they pass no response info and no unit, and the
    // report ends here.
    const auto formatName = formatText(format);
    if (!formatName || !responseInfo || !adUnitId || adUnitId->empty() || value.currencyCode.empty() ||
        responseInfo->adapterClassName.empty())
        return;
    const double amount = value.value;
    // A missing instance or source name does not drop the report; a placeholder text stands in for
    // it.
    const auto instance = orFallback(responseInfo->adSourceInstanceName, "No instance_name");
    const auto source = orFallback(responseInfo->adSourceName, "No ad_network");
    // The paid value's own currency, named once.
    platform::AnalyticsUtil::customEventWithName("Ad_Impression_Revenue",
                                                 {{"value", amount},
                                                  {"currency", value.currencyCode},
                                                  {"ad_unit_name", instance},
                                                  {"ad_source", source},
                                                  {"ad_format", *adUnitId},
                                                  {"ad_platform", "AdMob"},
                                                  {"adUnitId", *adUnitId},
                                                  {"format", *formatName},
                                                  {"precisionType", std::to_string(static_cast<int>(value.precision))},
                                                  {"adNetwork", responseInfo->adapterClassName}});
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // With 0.007 stored, an impression of 0.004 gives 0.011, which is sent in full and leaves 0.
    // An impression of 0.002 gives 0.009, which is only stored.
    double total = defaults.doubleForKey(kTotalRevenueKey) + amount;
    if (total >= kTotalRevenueThreshold) {
        platform::AnalyticsUtil::customEventWithName("Total_Ads_Revenue_001", {{"ad_platform", "AdMob"},
                                                                               {"ad_source", source},
                                                                               {"ad_format", *adUnitId},
                                                                               {"ad_unit_name", instance},
                                                                               {"currency", value.currencyCode},
                                                                               {"value", total}});
        total = 0;
    }
    defaults.setDouble(kTotalRevenueKey, total);
    defaults.synchronize();
}
