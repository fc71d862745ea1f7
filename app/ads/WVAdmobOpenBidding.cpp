/*
 * Starts the Google Mobile Ads SDK and, once it answers, logs the adapter statuses before handing
 * the status to the caller's block.
 */
#include "app/ads/WVAdmobOpenBidding.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdsDebugLog.h"
#include "platform/services/admob/MobileAds.h"

void WVAdmobOpenBidding::startOBWithCompletionHandler(Completion completion) {
    WVAdsDebugLog("open bidding初始化");
    platform::admob::MobileAds::sharedInstance().startWithCompletionHandler(
        [completion = std::move(completion)](const platform::admob::InitializationStatus& status) {
            WVAdsDebugLog("open bidding初始化回调");
            logAdapterStatuses(status);
            // The block was moved into this handler, which keeps it until the SDK answers; an
            // empty one is allowed.
            if (completion) completion(status);
        });
}

void WVAdmobOpenBidding::logAdapterStatuses(const platform::admob::InitializationStatus& status) {
    // Skips the whole loop, as each line would be dropped anyway.
    if (!WVAdCommManager::getDebugMode()) return;
    for (const auto& [name, adapter] : status.adapterStatusesByClassName)
        WVAdsDebugLog("Adapter Name: %@, Description: %@, Latency: %f", {name, adapter.description, adapter.latency});
}
