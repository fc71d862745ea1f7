/*
 * Enters the configuration, request, ad and related-view classes in the shared class registry, so
 * that they can be reached by name.
 */
#include "platform/foundation/ClassRegistry.h"
#include "platform/services/pangle/PangleAds.h"
#include "platform/services/pangle/PangleNativeAd.h"
#include "platform/services/pangle/PangleSdk.h"

namespace platform::pangle {

void registerPangleClasses() {
    auto& registry = ClassRegistry::shared();
    // Returns the shared configuration instead of making a new one, so settings changed through
    // the registry are those the rest of the code sees. The ad classes below can be made without
    // arguments because their constructors have defaults.
    registry.add("PangleConfig", [] { return PangleConfig::shared(); });
    registry.add<PangleAppOpenRequest>("PangleAppOpenRequest");
    registry.add<PangleBannerRequest>("PangleBannerRequest");
    registry.add<PangleInterstitialRequest>("PangleInterstitialRequest");
    registry.add<PangleNativeRequest>("PangleNativeRequest");
    registry.add<PangleRewardedRequest>("PangleRewardedRequest");
    registry.add<PangleAppOpenAd>("PangleAppOpenAd");
    registry.add<PangleBannerAd>("PangleBannerAd");
    registry.add<PangleInterstitialAd>("PangleInterstitialAd");
    registry.add<PangleNativeAd>("PangleNativeAd");
    registry.add<PangleRewardedAd>("PangleRewardedAd");
    registry.add<PangleNativeAdRelatedView>("PangleNativeAdRelatedView");
}

}  // namespace platform::pangle
