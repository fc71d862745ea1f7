#pragma once
// The third network (Vungle): its start-up class, which also gives the extras the Google adapters attach for
// its mediation, and its interstitial and rewarded adapters.
//
// Everything obeys the remote "vungle_switch": while it is off the SDK is not started and every request fails
// at once with "Vungle remote is closed" (code -1500). An adapter is available (handledAdAvailable) from its
// load report until a failure or its close; the interstitial reports only the first load of a request, and a
// failure to present it is reported as a load failure, which the manager ends as a close.
#include <memory>
#include <string>

#include "app/ads/WVAdConfigDelegate.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVBaseRewardedVideo.h"
#include "platform/services/vungle/VungleAds.h"

class WVVungleAdConfig : public WVAdConfigDelegate {
public:
    std::string className() const override { return "WVVungleAdConfig"; }
    static const std::shared_ptr<WVVungleAdConfig>& sharedConfig();

    // Starts the SDK with "vungle_app_id" of the unit table while the switch is on, then sets the GDPR status
    // from the consent flag, the GDPR message version "v1.0.0" and the CCPA status YES.
    void initAdsSDKConfig(bool consent) override;
    // The extras of Google's mediation adapter for this network: the native ad option position 1.
    static std::shared_ptr<platform::vungle::VungleAdNetworkExtras> adapterNetworkExtras();
};

class WVVungleInterstital : public WVBaseInterstital, public platform::vungle::VungleAdDelegate {
public:
    std::string className() const override { return "WVVungleInterstital"; }
    void requestAdWithInterstitialLoaderInfo(const platform::Dict& info) override;
    bool isReady() override { return handledAdAvailable_; }
    bool showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) override;
    void invalidate() { handledAdAvailable_ = false; }
    const std::string& placementId() const { return placementId_; }

    void adDidLoad(platform::vungle::VungleAd&) override;
    void adDidFailToLoad(platform::vungle::VungleAd&, const platform::Error& error) override;
    void adWillPresent(platform::vungle::VungleAd&) override;
    void adDidPresent(platform::vungle::VungleAd&) override;
    void adDidFailToPresent(platform::vungle::VungleAd&, const platform::Error& error) override;
    void adDidTrackImpression(platform::vungle::VungleAd&) override;
    void adDidClick(platform::vungle::VungleAd&) override;
    void adWillLeaveApplication(platform::vungle::VungleAd&) override;
    void adWillClose(platform::vungle::VungleAd&) override;
    void adDidClose(platform::vungle::VungleAd&) override;

private:
    std::shared_ptr<platform::vungle::VungleAd> interstitial_;
    std::string placementId_;
    bool handledAdAvailable_ = false;
};

class WVVungleRewardedVideo : public WVBaseRewardedVideo, public platform::vungle::VungleAdDelegate {
public:
    ~WVVungleRewardedVideo() override;
    std::string className() const override { return "WVVungleRewardedVideo"; }
    void requestRewardedVideoWithLoaderInfo(const platform::Dict& info) override;
    bool hasAdAvailable() override { return handledAdAvailable_; }
    // Before the load only logged: the manager hears nothing.
    void presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) override;
    void handleCustomEventInvalidated() { handledAdAvailable_ = false; }
    const std::string& placementId() const { return placementId_; }

    void adDidLoad(platform::vungle::VungleAd&) override;
    void adDidFailToLoad(platform::vungle::VungleAd&, const platform::Error& error) override;
    void adWillPresent(platform::vungle::VungleAd&) override;
    void adDidPresent(platform::vungle::VungleAd&) override;
    void adDidTrackImpression(platform::vungle::VungleAd&) override;
    void adDidClick(platform::vungle::VungleAd&) override;
    void adWillLeaveApplication(platform::vungle::VungleAd&) override;
    void adDidRewardUser(platform::vungle::VungleAd&) override;
    void adWillClose(platform::vungle::VungleAd&) override;
    void adDidClose(platform::vungle::VungleAd&) override;

private:
    std::shared_ptr<platform::vungle::VungleAd> rewardedAd_;
    std::string placementId_;
    bool handledAdAvailable_ = false;
};

void registerWVVungleClasses();
