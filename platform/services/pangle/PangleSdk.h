#pragma once
// The network's SDK set-up and its request objects, over the simulated network. The shared configuration
// holds the app id, the app logo image, the privacy flags (child-directed, GDPR consent, do-not-sell; each
// unset until the app sets it) and the debug log switch; PangleSdk starts with a configuration and answers
// once on the main queue, with success or an error (an empty app id cannot start). Each format's load takes
// the format's request object: the banner's carries its size, the others carry nothing. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/graphics/Image.h"
#include "platform/services/AdScript.h"
#include "platform/services/BannerAd.h"
#include "platform/services/Error.h"

namespace platform::pangle {

class PangleConfig : public Object {
public:
    static std::shared_ptr<PangleConfig> shared();

    std::string appID;
    Image::Ptr appLogoImage;
    // 0 not directed at children, 1 directed at children.
    std::optional<int> childDirected;
    // 0 no consent, 1 consent.
    std::optional<int> gdprConsent;
    // 0 the user's data may be sold, 1 it may not.
    std::optional<int> doNotSell;
    bool debugLog = false;

    std::string className() const override { return "PangleConfig"; }
};

enum class PangleInitializationState { NotStarted = 0, Starting = 1, Ready = 2, Failed = 3 };

class PangleSdk {
public:
    using StartCompletion = std::function<void(bool success, const std::optional<Error>& error)>;

    // Starts with a copy of the configuration (none: the shared one).
    static void startWithConfig(const std::shared_ptr<PangleConfig>& config, StartCompletion completion);
    static std::string sdkVersion();
    static PangleInitializationState initializationState();
    // The configuration of the last start (none before a start).
    static std::optional<PangleConfig> startedConfig();
    static void resetForTesting();
};

// "PangleAppOpenRequest", "PangleInterstitialRequest", "PangleNativeRequest", "PangleRewardedRequest".
std::string pangleRequestClassName(AdFormat format);

// The default request object of a format without settings of its own.
template <AdFormat F>
class PangleRequest : public Object {
public:
    static std::shared_ptr<PangleRequest> request() { return std::make_shared<PangleRequest>(); }
    std::string className() const override { return pangleRequestClassName(F); }
};

using PangleAppOpenRequest = PangleRequest<AdFormat::AppOpen>;
using PangleInterstitialRequest = PangleRequest<AdFormat::Interstitial>;
using PangleNativeRequest = PangleRequest<AdFormat::Native>;
using PangleRewardedRequest = PangleRequest<AdFormat::Rewarded>;

// The banner sizes the network serves.
inline constexpr AdSize kPangleBannerSize300x250{300, 250};
inline constexpr AdSize kPangleBannerSize320x50{320, 50};

class PangleBannerRequest : public Object {
public:
    static std::shared_ptr<PangleBannerRequest> requestWithBannerSize(AdSize size);
    AdSize adSize = kPangleBannerSize320x50;
    std::string className() const override { return "PangleBannerRequest"; }
};

// "PangleConfig", the request classes, "PangleAppOpenAd", "PangleBannerAd", "PangleInterstitialAd",
// "PangleNativeAd", "PangleRewardedAd" and "PangleNativeAdRelatedView" in the class registry.
void registerPangleClasses();

}  // namespace platform::pangle
