#pragma once
// The fifth network's SDK as thin classes over the simulated network: its shared SDK object, started once with
// a configuration (SDK key, mediation provider, test devices' advertising identifiers), and its app-open,
// interstitial and rewarded ads of a unit (one shared rewarded ad per unit). An ad loads, answers isReady, is
// shown, and tells its delegate: loaded or failed to load, displayed or failed to display, clicked, the
// reward (rewarded ads) and hidden. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/services/AdScript.h"
#include "platform/services/Error.h"

namespace platform {
class FullScreenAd;
}

namespace platform::max {

class MaxAd;

struct MaxSdkInitializationConfiguration {
    std::string sdkKey;
    std::string mediationProvider = "max";
    std::vector<std::string> testDeviceAdvertisingIdentifiers;
};

class MaxSdk {
public:
    static MaxSdk& shared();
    // initializeWithConfiguration:completionHandler: — an empty key never starts (nor answers).
    void initializeWithConfiguration(MaxSdkInitializationConfiguration configuration, std::function<void()> completion);
    bool isInitialized() const;
    MaxSdkInitializationConfiguration configuration() const;
    void resetForTesting();

private:
    MaxSdk() = default;
};

class MaxAdDelegate {
public:
    virtual ~MaxAdDelegate() = default;
    virtual void didLoadAd(MaxAd&) {}
    virtual void didFailToLoadAdForAdUnitIdentifier(MaxAd&, const std::string& /*adUnitIdentifier*/, const Error&) {}
    virtual void didDisplayAd(MaxAd&) {}
    virtual void didFailToDisplayAd(MaxAd&, const Error&) {}
    virtual void didClickAd(MaxAd&) {}
    virtual void didRewardUserForAd(MaxAd&, const AdReward&) {}
    virtual void didHideAd(MaxAd&) {}
};

class MaxAd : public Object {
public:
    // initWithAdUnitIdentifier: (AppOpen or Interstitial).
    MaxAd(AdFormat format, std::string adUnitIdentifier);
    ~MaxAd() override;
    // sharedWithAdUnitIdentifier: — the one rewarded ad of the unit.
    static std::shared_ptr<MaxAd> sharedRewardedAd(const std::string& adUnitIdentifier);
    static void resetForTesting();
    std::string className() const override;

    const std::string& adUnitIdentifier() const { return adUnitIdentifier_; }
    void setDelegate(std::weak_ptr<MaxAdDelegate> delegate) { delegate_ = std::move(delegate); }
    void loadAd();
    bool isReady() const;
    void showAd();

private:
    struct Relay;

    AdFormat format_;
    std::string adUnitIdentifier_;
    std::weak_ptr<MaxAdDelegate> delegate_;
    std::shared_ptr<FullScreenAd> ad_;
    std::shared_ptr<Relay> relay_;
    uint64_t generation_ = 0;
};

// "MaxAppOpenAd", "MaxInterstitialAd", "MaxAdView", "MaxNativeAdLoader", "MaxNativeAdView" in the class
// registry.
void registerMaxClasses();

}  // namespace platform::max
