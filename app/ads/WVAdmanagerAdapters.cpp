/*
 * Supplies what the shared Google adapters need to run against Ad Manager. The family table built
 * here carries the names, the factories for requests, banner views and native adapters, and the
 * interstitial load call. It also points at this family's own AdChoices lock and position: native
 * loads reach them through the table, the static accessors directly.
 */
#include "app/ads/WVAdmanagerAdapters.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/admob/AdManager.h"

namespace {

std::mutex admanagerAdChoicesLock;
int64_t admanagerAdChoicesPosition = 2;

}  // namespace

void WVAdmanagerADConfig::initAdsSDKConfig(bool) { startSDK("Admanager", "Admanager"); }

const WVGoogleFamily& WVGoogleFamily::admanager() {
    static const WVGoogleFamily family{
        "Admanager",
        "Admanager",
        "Admanager rewarder loader",
        []() -> std::shared_ptr<platform::admob::Request> { return platform::admob::AdManagerRequest::request(); },
        [](platform::AdSize size) -> std::shared_ptr<platform::admob::BannerView> {
            return std::make_shared<platform::admob::AdManagerBannerView>(size);
        },
        [](std::string unit, const std::shared_ptr<platform::admob::Request>& request,
           platform::FullScreenAd::LoadCompletion completion) {
            // The request arrives as its base type, and the cast recovers the Ad Manager kind that
            // makeRequest created. A request of another kind, or none, is replaced by a fresh one,
            // which carries nothing registered on the first.
            auto adManagerRequest = std::dynamic_pointer_cast<platform::admob::AdManagerRequest>(request);
            if (!adManagerRequest) adManagerRequest = platform::admob::AdManagerRequest::request();
            platform::admob::AdManagerInterstitialAd::loadWithAdManagerAdUnitID(std::move(unit), adManagerRequest,
                                                                                std::move(completion));
        },
        [](std::shared_ptr<platform::NativeAd> ad) -> std::shared_ptr<WVNativeAdapter> {
            return WVAdmanagerNativeAdapter::initWithAdmanagerNative(std::move(ad));
        },
        &admanagerAdChoicesLock,
        &admanagerAdChoicesPosition,
    };
    return family;
}

void WVAdmanagerNative::setAdChoicesPosition(int64_t position) {
    std::lock_guard lock(admanagerAdChoicesLock);
    admanagerAdChoicesPosition = position;
}

int64_t WVAdmanagerNative::adChoicesPosition() {
    std::lock_guard lock(admanagerAdChoicesLock);
    return admanagerAdChoicesPosition;
}

std::shared_ptr<WVAdmanagerNativeAdapter> WVAdmanagerNativeAdapter::initWithAdmanagerNative(
    std::shared_ptr<platform::NativeAd> ad) {
    auto adapter = std::make_shared<WVAdmanagerNativeAdapter>(std::move(ad));
    // adopt() is a second step, run once a shared_ptr owns the adapter. Constructing the adapter
    // directly skips it.
    adapter->adopt();
    return adapter;
}

void registerWVAdmanagerClasses() {
    auto& registry = platform::ClassRegistry::shared();
    // The texts are the keys for creating these classes by name, so they must stay exactly as
    // spelled.
    registry.add<WVAdmanagerADConfig>("WVAdmanagerADConfig");
    registry.add<WVAdmanagerAppOpen>("WVAdmanagerAppOpen");
    registry.add<WVAdmanagerBanner>("WVAdmanagerBanner");
    registry.add<WVAdmanagerInterstital>("WVAdmanagerInterstital");
    registry.add<WVAdmanagerNative>("WVAdmanagerNative");
    registry.add<WVAdmanagerRewardedVideo>("WVAdmanagerRewardedVideo");
}
