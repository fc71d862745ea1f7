#pragma once
// The second network's SDK, its settings and full-screen ads, as thin classes over the simulated network.
// AdSettings keeps the advertiser-tracking flag and gives the bidder token that bid requests carry for the
// network. An interstitial or rewarded video ad is made for a placement,
// loads (plainly or with a bid payload) and tells its delegate: loaded or failed (once per load), then while
// it shows the impression, clicks, the end of a rewarded video, and its closing. A loaded ad is valid until it
// was shown or expired; showAdFromRootViewController answers whether it was shown. Main thread only.
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/services/AdScript.h"
#include "platform/services/Error.h"

namespace platform {
class FullScreenAd;
}

namespace platform::meta {

class MetaFullScreenAd;

class AdSettings {
public:
    static void setAdvertiserTrackingEnabled(bool enabled);
    static bool isAdvertiserTrackingEnabled();
    // bidderToken: the same text for the whole run.
    static std::string bidderToken();
    static void resetForTesting();
};

class MetaFullScreenAdDelegate {
public:
    virtual ~MetaFullScreenAdDelegate() = default;
    virtual void adDidLoad(MetaFullScreenAd&) {}
    virtual void adDidFailWithError(MetaFullScreenAd&, const Error&) {}
    virtual void adWillLogImpression(MetaFullScreenAd&) {}
    virtual void adDidClick(MetaFullScreenAd&) {}
    // Rewarded videos only: the video was watched to its end.
    virtual void rewardedVideoAdVideoComplete(MetaFullScreenAd&) {}
    virtual void adWillClose(MetaFullScreenAd&) {}
    virtual void adDidClose(MetaFullScreenAd&) {}
};

class MetaFullScreenAd : public Object {
public:
    // initWithPlacementID: (Interstitial or Rewarded).
    MetaFullScreenAd(AdFormat format, std::string placementID);
    ~MetaFullScreenAd() override;
    std::string className() const override;

    const std::string& placementID() const { return placementID_; }
    void setDelegate(std::weak_ptr<MetaFullScreenAdDelegate> delegate) { delegate_ = std::move(delegate); }
    void loadAd();
    void loadAdWithBidPayload(const std::string& payload);
    bool isAdValid() const;
    bool showAdFromRootViewController(const std::shared_ptr<Object>& viewController);
    // The simulated network's ad behind it, once loaded.
    const std::shared_ptr<FullScreenAd>& ad() const { return ad_; }

private:
    struct Relay;

    AdFormat format_;
    std::string placementID_;
    std::weak_ptr<MetaFullScreenAdDelegate> delegate_;
    std::shared_ptr<FullScreenAd> ad_;
    std::shared_ptr<Relay> relay_;
    uint64_t generation_ = 0;
};

// The two kinds, made as the SDK makes them.
inline std::shared_ptr<MetaFullScreenAd> makeInterstitialAd(std::string placementID) {
    return std::make_shared<MetaFullScreenAd>(AdFormat::Interstitial, std::move(placementID));
}
inline std::shared_ptr<MetaFullScreenAd> makeRewardedVideoAd(std::string placementID) {
    return std::make_shared<MetaFullScreenAd>(AdFormat::Rewarded, std::move(placementID));
}

// "MetaInterstitialAd", "MetaRewardedVideoAd", "MetaNativeAd", "MetaNativeBannerAd" (made without a
// placement), "MetaAdView" (no placement, 320 × 50, no controller), "MetaMediaView", "MetaAdIconView" and
// "MetaAdOptionsView" (without an ad) in the class registry.
void registerMetaClasses();

}  // namespace platform::meta
