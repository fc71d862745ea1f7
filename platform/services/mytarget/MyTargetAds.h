#pragma once
// The fourth network's SDK as thin classes over the simulated network: its privacy (the user's consent), its
// debug mode and SDK configuration (test devices), and its interstitial and rewarded ads, made for a numeric
// slot (the simulated network's unit is the slot's number as text). An ad loads, is shown from a controller,
// and tells its delegate: loaded or no ad, displayed, clicks (and leaving the app), the reward (rewarded ads),
// the end of the video (interstitials) and closing. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/services/AdScript.h"
#include "platform/services/Error.h"

namespace platform {
class FullScreenAd;
}

namespace platform::mytarget {

class MyTargetAd;

class MyTargetPrivacy {
public:
    static void setUserConsent(bool consent);
    static std::optional<bool> userConsent();
    static void resetForTesting();
};

struct MyTargetSdkConfig {
    std::vector<std::string> testDevices;
};

class MyTargetManager {
public:
    static void setDebugMode(bool on);
    static bool debugMode();
    static void setSdkConfig(MyTargetSdkConfig config);
    static MyTargetSdkConfig sdkConfig();
    static void resetForTesting();
};

class MyTargetAdDelegate {
public:
    virtual ~MyTargetAdDelegate() = default;
    virtual void onLoad(MyTargetAd&) {}
    virtual void onNoAd(MyTargetAd&, const Error&) {}
    virtual void onDisplay(MyTargetAd&) {}
    virtual void onClick(MyTargetAd&) {}
    virtual void onLeaveApplication(MyTargetAd&) {}
    virtual void onReward(MyTargetAd&) {}
    virtual void onVideoComplete(MyTargetAd&) {}
    virtual void onClose(MyTargetAd&) {}
};

class MyTargetAd : public Object {
public:
    // initWithSlotId: (Interstitial), or the rewarded ad's factory (Rewarded).
    MyTargetAd(AdFormat format, uint64_t slotId);
    ~MyTargetAd() override;
    std::string className() const override;

    uint64_t slotId() const { return slotId_; }
    void setDelegate(std::weak_ptr<MyTargetAdDelegate> delegate) { delegate_ = std::move(delegate); }
    void load();
    // showWithController:
    void showWithController(const std::shared_ptr<Object>& viewController);

private:
    struct Relay;

    AdFormat format_;
    uint64_t slotId_;
    std::weak_ptr<MyTargetAdDelegate> delegate_;
    std::shared_ptr<FullScreenAd> ad_;
    std::shared_ptr<Relay> relay_;
    uint64_t generation_ = 0;
};

// "MyTargetInterstitialAd", "MyTargetRewardedAd", "MyTargetNativeAd", "MyTargetMediaAdView" and
// "MyTargetPrivacy" in the class registry (the last only to be found: the privacy settings are class
// operations).
void registerMyTargetClasses();

}  // namespace platform::mytarget
