#pragma once
// The third network's SDK as thin classes over the simulated network: its start with an app id, its privacy
// settings (GDPR status and message version, CCPA status), the extras object another network's mediation
// takes for it, and its interstitial and rewarded ads. An ad is made for a placement, loads, answers
// canPlayAd, is presented from a controller, and tells its delegate: loaded or failed to load, will and did
// present (or failed to present), the impression, clicks, the reward (rewarded ads) and will and did close.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/services/AdScript.h"
#include "platform/services/Error.h"

namespace platform {
class FullScreenAd;
}

namespace platform::vungle {

class VungleAd;

class VungleAds {
public:
    using StartCompletion = std::function<void(const std::optional<Error>&)>;
    // initWithAppId:completion: — fails (on the main queue) with an empty app id.
    static void initWithAppId(const std::string& appId, StartCompletion completion);
    static bool isInitialized();
    static void resetForTesting();
};

class VunglePrivacySettings {
public:
    static void setGDPRStatus(bool consent);
    static std::optional<bool> gdprStatus();
    static void setGDPRMessageVersion(std::string version);
    static std::string gdprMessageVersion();
    static void setCCPAStatus(bool optedIn);
    static std::optional<bool> ccpaStatus();
    static void resetForTesting();
};

// The extras object that another network's mediation adapter for this network takes with a request.
class VungleAdNetworkExtras : public Object {
public:
    int64_t nativeAdOptionPosition = 0;
    std::string className() const override { return "VungleAdNetworkExtras"; }
};

class VungleAdDelegate {
public:
    virtual ~VungleAdDelegate() = default;
    virtual void adDidLoad(VungleAd&) {}
    virtual void adDidFailToLoad(VungleAd&, const Error&) {}
    virtual void adWillPresent(VungleAd&) {}
    virtual void adDidPresent(VungleAd&) {}
    virtual void adDidFailToPresent(VungleAd&, const Error&) {}
    virtual void adDidTrackImpression(VungleAd&) {}
    virtual void adDidClick(VungleAd&) {}
    virtual void adWillLeaveApplication(VungleAd&) {}
    virtual void adDidRewardUser(VungleAd&) {}
    virtual void adWillClose(VungleAd&) {}
    virtual void adDidClose(VungleAd&) {}
};

class VungleAd : public Object {
public:
    // initWithPlacementId: (Interstitial or Rewarded).
    VungleAd(AdFormat format, std::string placementId);
    ~VungleAd() override;
    std::string className() const override;

    const std::string& placementId() const { return placementId_; }
    void setDelegate(std::weak_ptr<VungleAdDelegate> delegate) { delegate_ = std::move(delegate); }
    // load: (a bid payload, or none).
    void load(const std::optional<std::string>& payload = std::nullopt);
    bool canPlayAd() const;
    void presentWith(const std::shared_ptr<Object>& viewController);

private:
    struct Relay;

    AdFormat format_;
    std::string placementId_;
    std::weak_ptr<VungleAdDelegate> delegate_;
    std::shared_ptr<FullScreenAd> ad_;
    std::shared_ptr<Relay> relay_;
    uint64_t generation_ = 0;
};

// "VungleInterstitial", "VungleRewarded", "VungleAdNetworkExtras" in the class registry.
void registerVungleClasses();

}  // namespace platform::vungle
