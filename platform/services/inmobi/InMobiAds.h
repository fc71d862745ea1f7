#pragma once
// The sixth network's SDK as thin classes over the simulated network: its start with an account id and a
// consent dictionary, its log level, and its interstitial, made for a 64-bit placement (the simulated
// network's unit is the placement's number as text). The banner is in InMobiBanner.h, the native ad in
// InMobiNative.h.
//
// Placement 0 is no placement: the network fails its loads with kAdErrorInvalidRequest, as for an empty unit.
//
// An interstitial loads, answers isReady, is shown from a controller, and tells its delegate: finished
// loading or failed to load, will present, did present (once it is on screen), failed to present, the user
// leaving the app (a tap on the ad: this network reports no click of its own), the reward action completed
// (on a placement the network serves as rewarded), will and did dismiss. Rewarded placements use this same
// interstitial object; which placements are rewarded is the network's setup (setRewardedPlacement). Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/AdScript.h"
#include "platform/services/Error.h"

namespace platform {
class FullScreenAd;
}

namespace platform::inmobi {

class InMobiInterstitial;

// The consent dictionary's key for whether GDPR consent is given; its value is "true" or "false".
inline constexpr const char* kInMobiGDPRConsentAvailable = "gdpr_consent_available";

enum class InMobiLogLevel : int { None = 0, Error = 1, Debug = 2 };

class InMobiSdk {
public:
    using StartCompletion = std::function<void(const std::optional<Error>&)>;

    static void setLogLevel(InMobiLogLevel level);
    static InMobiLogLevel logLevel();
    // initWithAccountID:consentDictionary:andWithCompletionHandler: — the consent is kept at once; the
    // completion comes on the main queue, with an error (kAdErrorInvalidRequest) for an empty account id.
    static void initWithAccountID(const std::string& accountId, const Dict& consent, StartCompletion completion);
    static bool isStarted();
    static std::string accountId();
    static Dict consent();

    // The network's setup of a placement: served as rewarded (the reward action completes) or not.
    static void setRewardedPlacement(int64_t placementId, bool rewarded = true);
    static bool isRewardedPlacement(int64_t placementId);

    static void resetForTesting();
};

class InMobiInterstitialDelegate {
public:
    virtual ~InMobiInterstitialDelegate() = default;
    virtual void interstitialDidFinishLoading(InMobiInterstitial&) {}
    virtual void interstitialDidFailToLoadWithError(InMobiInterstitial&, const Error&) {}
    virtual void interstitialWillPresent(InMobiInterstitial&) {}
    virtual void interstitialDidPresent(InMobiInterstitial&) {}
    virtual void interstitialDidFailToPresentWithError(InMobiInterstitial&, const Error&) {}
    virtual void interstitialWillDismiss(InMobiInterstitial&) {}
    virtual void interstitialDidDismiss(InMobiInterstitial&) {}
    virtual void userWillLeaveApplicationFromInterstitial(InMobiInterstitial&) {}
    // The rewards of the placement: {reward type: amount}.
    virtual void interstitialRewardActionCompletedWithRewards(InMobiInterstitial&, const Dict& /*rewards*/) {}
};

class InMobiInterstitial : public Object {
public:
    // initWithPlacementId:delegate: (the delegate may come later).
    explicit InMobiInterstitial(int64_t placementId, std::weak_ptr<InMobiInterstitialDelegate> delegate = {});
    ~InMobiInterstitial() override;
    std::string className() const override { return "InMobiInterstitial"; }

    int64_t placementId() const { return placementId_; }
    void setDelegate(std::weak_ptr<InMobiInterstitialDelegate> delegate) { delegate_ = std::move(delegate); }
    // A new load replaces the ad of the one before.
    void load();
    // Loaded, and not shown yet nor expired.
    bool isReady() const;
    // showFrom: — without a ready ad the delegate hears failed to present (kAdErrorInternalError).
    void showFrom(const std::shared_ptr<Object>& viewController);

private:
    struct Relay;

    int64_t placementId_;
    std::weak_ptr<InMobiInterstitialDelegate> delegate_;
    std::shared_ptr<FullScreenAd> ad_;
    std::shared_ptr<Relay> relay_;
    uint64_t generation_ = 0;
};

// "InMobiSdk", "InMobiBanner", "InMobiInterstitial", "InMobiNative" in the class registry (the ads made for
// placement 0; the SDK only to be found: its operations are class operations).
void registerInMobiClasses();

namespace detail {
// The simulated network's unit of a placement ("" for placement 0, which is none).
std::string unitOfPlacement(int64_t placementId);
// Shows a landing page on the desktop: a tap on it follows the advertiser's link out of the app (onLeave);
// closing it runs onClose.
void presentLandingPage(std::string label, std::function<void()> onLeave, std::function<void()> onClose);
// Opens a banner's or native ad's landing page after its click: leaving the app is told through the ad's
// relay while it lives (leave takes the delegate and the SDK object); closing the page ends the ad's screen.
template <class Ad, class Relay, class Leave>
void openLandingPage(const std::shared_ptr<Ad>& ad, const std::shared_ptr<Relay>& relay, Leave leave) {
    std::weak_ptr<Relay> weakRelay = relay;
    std::weak_ptr<Ad> weakAd = ad;
    presentLandingPage(
        ad->label(),
        [weakRelay, leave] {
            if (auto r = weakRelay.lock()) r->tell(leave);
        },
        [weakAd] {
            if (auto a = weakAd.lock()) a->dismissScreen();
        });
}
}  // namespace detail

}  // namespace platform::inmobi
