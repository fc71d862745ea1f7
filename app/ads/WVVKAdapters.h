#pragma once
// The fourth network (myTarget, order key "vk"): its start-up class and its interstitial, rewarded and native
// adapters. There is no banner class: banner placements reach this network through the native adapters.
//
// Units are numeric slots: a text is read as a number, a number is taken as it is, and anything else (or 0)
// is a missing slot, which fails the request with code 1000 without contacting the network. The full-screen
// adapters keep their own readiness (a click or the close ends it), report their close once per request and
// count the impression at show; the native adapter counts it when the card is attached.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ads/WVAdConfigDelegate.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVBaseNative.h"
#include "app/ads/WVBaseRewardedVideo.h"
#include "app/ads/WVNativeAdapter.h"
#include "platform/services/mytarget/MyTargetAds.h"
#include "platform/services/mytarget/MyTargetNativeAd.h"

// The slot of a unit id: a text read by the default number formatter, a number's whole value, else 0.
// A negative number is no slot.
uint64_t WVVKParseSlotId(const platform::Value& value);

class WVVKADConfig : public WVAdConfigDelegate {
public:
    std::string className() const override { return "WVVKADConfig"; }
    // The test device the network is told about in ads debug mode.
    static constexpr const char* kTestDeviceId = "5E0B7C1A-3D42-4F6B-9A8E-2C71D0F4B963";
    // The user's consent; in ads debug mode also the network's debug mode and the test device. The network
    // needs no start call and no app id.
    void initAdsSDKConfig(bool consent) override;
};

class WVVKInterstital : public WVBaseInterstital, public platform::mytarget::MyTargetAdDelegate {
public:
    std::string className() const override { return "WVVKInterstital"; }
    static uint64_t parseSlotId(const platform::Value& value) { return WVVKParseSlotId(value); }
    void requestAdWithInterstitialLoaderInfo(const platform::Dict& info) override;
    bool isReady() override { return vkReady_; }
    // Shows without asking for readiness and counts the impression.
    bool showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) override;
    // Reports the close once per request.
    void disappear();
    bool vkReady() const { return vkReady_; }
    bool alreadyDisappear() const { return alreadyDisappear_; }

    void onLoad(platform::mytarget::MyTargetAd&) override;
    void onNoAd(platform::mytarget::MyTargetAd&, const platform::Error& error) override;
    void onDisplay(platform::mytarget::MyTargetAd&) override;
    void onClick(platform::mytarget::MyTargetAd&) override;
    void onLeaveApplication(platform::mytarget::MyTargetAd&) override;
    void onClose(platform::mytarget::MyTargetAd&) override;

private:
    std::shared_ptr<platform::mytarget::MyTargetAd> interstitial_;
    bool vkReady_ = false;
    bool alreadyDisappear_ = false;
};

class WVVKRewardedVideo : public WVBaseRewardedVideo, public platform::mytarget::MyTargetAdDelegate {
public:
    std::string className() const override { return "WVVKRewardedVideo"; }
    static uint64_t parseSlotId(const platform::Value& value) { return WVVKParseSlotId(value); }
    void requestRewardedVideoWithLoaderInfo(const platform::Dict& info) override;
    bool hasAdAvailable() override { return vkReady_; }
    void presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) override;
    void disappear();
    bool alreadyDisappear() const { return alreadyDisappear_; }

    void onLoad(platform::mytarget::MyTargetAd&) override;
    void onNoAd(platform::mytarget::MyTargetAd&, const platform::Error& error) override;
    void onDisplay(platform::mytarget::MyTargetAd&) override;
    void onClick(platform::mytarget::MyTargetAd&) override;
    void onLeaveApplication(platform::mytarget::MyTargetAd&) override;
    void onReward(platform::mytarget::MyTargetAd&) override;
    void onClose(platform::mytarget::MyTargetAd&) override;

private:
    std::shared_ptr<platform::mytarget::MyTargetAd> rewardedAd_;
    bool vkReady_ = false;
    bool alreadyDisappear_ = false;
};

class WVVKNative : public WVBaseNative, public platform::mytarget::MyTargetNativeAdDelegate {
public:
    std::string className() const override { return "WVVKNative"; }
    static uint64_t parseSlotId(const platform::Value& value) { return WVVKParseSlotId(value); }
    void requestAdWithLoaderInfo(const platform::Dict& info) override;
    const std::shared_ptr<platform::mytarget::MyTargetNativeAd>& networkAd() const { return nativeAd_; }

    void onLoadWithNativePromoBanner(const std::shared_ptr<platform::mytarget::MyTargetNativePromoBanner>& banner,
                                     platform::mytarget::MyTargetNativeAd& ad) override;
    void onNoAd(const platform::Error& error, platform::mytarget::MyTargetNativeAd&) override;

private:
    std::shared_ptr<platform::mytarget::MyTargetNativeAd> nativeAd_;
};

class WVVKNativeAdapter : public WVNativeAdapter, public platform::mytarget::MyTargetNativeAdDelegate {
public:
    // initWithPromoBanner:nativeAd: — the adapter becomes the native ad's delegate.
    static std::shared_ptr<WVVKNativeAdapter> initWithPromoBanner(
        std::shared_ptr<platform::mytarget::MyTargetNativePromoBanner> banner,
        std::shared_ptr<platform::mytarget::MyTargetNativeAd> ad);
    WVVKNativeAdapter(std::shared_ptr<platform::mytarget::MyTargetNativePromoBanner> banner,
                      std::shared_ptr<platform::mytarget::MyTargetNativeAd> ad);
    ~WVVKNativeAdapter() override;
    std::string className() const override { return "WVVKNativeAdapter"; }

    // The card's assets, each only when the ad has it; none without a content record.
    static std::optional<WVNativeProperties> createPropertiesWithBanner(
        const std::shared_ptr<platform::mytarget::MyTargetNativePromoBanner>& banner,
        const platform::ViewPtr& mediaView);
    WVNativeProperties properties() const override { return properties_.value_or(WVNativeProperties{}); }
    const std::optional<WVNativeProperties>& propertiesIfAny() const { return properties_; }
    platform::ViewPtr mainMediaView() override { return mediaView_; }
    bool preloadAdsViewComponent(const platform::ViewPtr& view) override;
    bool renderAdsInView(const platform::ViewPtr& view) override;
    bool willAttachToView(const platform::ViewPtr& view) override;
    bool willAttachToViewWithAdContentViews(const platform::ViewPtr& view,
                                            const std::vector<platform::ViewPtr>& contentViews) override;
    void trackClick() {}
    const std::shared_ptr<platform::mytarget::MyTargetNativeAd>& networkAd() const { return nativeAd_; }

    void onAdClick(platform::mytarget::MyTargetNativeAd&) override;
    void onShowModal(platform::mytarget::MyTargetNativeAd&) override;
    void onDismissModal(platform::mytarget::MyTargetNativeAd&) override;
    void onLeaveApplication(platform::mytarget::MyTargetNativeAd&) override;

private:
    void reportImpression();

    std::shared_ptr<platform::mytarget::MyTargetNativePromoBanner> promoBanner_;
    std::shared_ptr<platform::mytarget::MyTargetNativeAd> nativeAd_;
    std::shared_ptr<platform::mytarget::MyTargetMediaAdView> mediaView_;
    std::optional<WVNativeProperties> properties_;
};

void registerWVVKClasses();
