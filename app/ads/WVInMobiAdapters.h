#pragma once
// The sixth network (InMobi, order keys "in-…" and "in_m-…"): its start-up class and its banner, interstitial,
// native (with the native adapter) and rewarded adapters; rewarded placements use the network's interstitial.
//
// Placements are 64-bit numbers read from the unit id's leading digits (0 without any). The native card
// carries the network's primary view (in its main image, or hidden behind its other views) and a tap anywhere
// on it reports the click and opens the ad's landing page. A full-screen show that failed after it was
// answered YES is reported as the ad's close, so the manager does not wait for one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ads/WVAdConfigDelegate.h"
#include "app/ads/WVBaseBanner.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVBaseNative.h"
#include "app/ads/WVBaseRewardedVideo.h"
#include "app/ads/WVNativeAdapter.h"
#include "platform/services/inmobi/InMobiAds.h"
#include "platform/services/inmobi/InMobiBanner.h"
#include "platform/services/inmobi/InMobiNative.h"

// The placement of a unit id: the value of its leading digits, 0 without any (the largest value when they
// overflow).
int64_t WVInMobiPlacementId(std::string_view unitId);

class WVInMobiADConfig : public WVAdConfigDelegate {
public:
    std::string className() const override { return "WVInMobiADConfig"; }
    // Starts the SDK with the account id and the consent as "true" or "false"; without an account id nothing.
    void initAdsSDKConfig(bool consent) override;
};

class WVInMobiBanner : public WVBaseBanner, public platform::inmobi::InMobiBannerDelegate {
public:
    ~WVInMobiBanner() override;
    std::string className() const override { return "WVInMobiBanner"; }
    void requestAdWithSize(platform::Size size, const std::string& customEventInfo) override;
    const std::shared_ptr<platform::inmobi::InMobiBanner>& banner() const { return banner_; }

    void bannerDidFinishLoading(platform::inmobi::InMobiBanner&) override;
    void bannerDidFailToLoadWithError(platform::inmobi::InMobiBanner&, const platform::Error& error) override;
    void bannerWillPresentScreen(platform::inmobi::InMobiBanner&) override;
    void bannerDidPresentScreen(platform::inmobi::InMobiBanner&) override;
    void bannerWillDismissScreen(platform::inmobi::InMobiBanner&) override;
    void bannerDidDismissScreen(platform::inmobi::InMobiBanner&) override;
    void userWillLeaveApplicationFromBanner(platform::inmobi::InMobiBanner&) override;

private:
    std::shared_ptr<platform::inmobi::InMobiBanner> banner_;
};

class WVInMobiInterstital : public WVBaseInterstital, public platform::inmobi::InMobiInterstitialDelegate {
public:
    ~WVInMobiInterstital() override;
    std::string className() const override { return "WVInMobiInterstital"; }
    void requestAdWithInterstitialLoaderInfo(const platform::Dict& info) override;
    // From the request on.
    bool isReady() override { return interstitial_ != nullptr; }
    bool showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) override;
    const std::shared_ptr<platform::inmobi::InMobiInterstitial>& networkAd() const { return interstitial_; }

    void interstitialDidFinishLoading(platform::inmobi::InMobiInterstitial&) override;
    void interstitialDidFailToLoadWithError(platform::inmobi::InMobiInterstitial&, const platform::Error& error) override;
    void interstitialWillPresent(platform::inmobi::InMobiInterstitial&) override;
    void interstitialDidPresent(platform::inmobi::InMobiInterstitial&) override;
    void interstitialDidFailToPresentWithError(platform::inmobi::InMobiInterstitial&,
                                               const platform::Error& error) override;
    void interstitialWillDismiss(platform::inmobi::InMobiInterstitial&) override;
    void interstitialDidDismiss(platform::inmobi::InMobiInterstitial&) override;
    void userWillLeaveApplicationFromInterstitial(platform::inmobi::InMobiInterstitial&) override;

private:
    std::shared_ptr<platform::inmobi::InMobiInterstitial> interstitial_;
};

class WVInMobiNative : public WVBaseNative, public platform::inmobi::InMobiNativeDelegate {
public:
    std::string className() const override { return "WVInMobiNative"; }
    void requestAdWithLoaderInfo(const platform::Dict& info) override;
    const std::shared_ptr<platform::inmobi::InMobiNative>& networkAd() const { return nativeAd_; }

    void nativeDidFinishLoading(platform::inmobi::InMobiNative&) override;
    void nativeDidFailToLoadWithError(platform::inmobi::InMobiNative&, const platform::Error& error) override;

private:
    std::shared_ptr<platform::inmobi::InMobiNative> nativeAd_;
};

class WVInMobiNativeAdapter : public WVNativeAdapter, public platform::inmobi::InMobiNativeDelegate {
public:
    // initWithInMobiNative: — the adapter becomes the ad's delegate.
    static std::shared_ptr<WVInMobiNativeAdapter> initWithInMobiNative(std::shared_ptr<platform::inmobi::InMobiNative> ad);
    explicit WVInMobiNativeAdapter(std::shared_ptr<platform::inmobi::InMobiNative> ad);
    ~WVInMobiNativeAdapter() override;
    std::string className() const override { return "WVInMobiNativeAdapter"; }

    WVNativeProperties properties() const override { return properties_; }
    bool preloadAdsViewComponent(const platform::ViewPtr& view) override;
    // Places the primary view and makes the whole card the ad's click.
    bool renderAdsInView(const platform::ViewPtr& view) override;
    bool willAttachToView(const platform::ViewPtr&) override { return true; }
    bool willAttachToViewWithAdContentViews(const platform::ViewPtr& view,
                                            const std::vector<platform::ViewPtr>&) override {
        return willAttachToView(view);
    }
    const platform::ViewPtr& relatedView() const { return relatedView_; }
    const std::shared_ptr<platform::inmobi::InMobiNative>& networkAd() const { return nativeAd_; }

    void nativeDidInteractWithParams(platform::inmobi::InMobiNative&, const platform::Dict& params) override;
    void nativeWillPresentScreen(platform::inmobi::InMobiNative&) override;
    void nativeDidDismissScreen(platform::inmobi::InMobiNative&) override;
    void userWillLeaveApplicationFromNative(platform::inmobi::InMobiNative&) override;
    void nativeAdImpressed(platform::inmobi::InMobiNative&) override;

private:
    std::shared_ptr<platform::inmobi::InMobiNative> nativeAd_;
    WVNativeProperties properties_;
    platform::ViewPtr relatedView_;
};

class WVInMobiRewardedVideo : public WVBaseRewardedVideo, public platform::inmobi::InMobiInterstitialDelegate {
public:
    ~WVInMobiRewardedVideo() override;
    std::string className() const override { return "WVInMobiRewardedVideo"; }
    void requestRewardedVideoWithLoaderInfo(const platform::Dict& info) override;
    // From the request on.
    bool hasAdAvailable() override { return interstitial_ != nullptr; }
    // Without a request: a play failure (-1400).
    void presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) override;

    void interstitialDidFinishLoading(platform::inmobi::InMobiInterstitial&) override;
    void interstitialDidFailToLoadWithError(platform::inmobi::InMobiInterstitial&, const platform::Error& error) override;
    void interstitialWillPresent(platform::inmobi::InMobiInterstitial&) override;
    void interstitialDidPresent(platform::inmobi::InMobiInterstitial&) override;
    void interstitialDidFailToPresentWithError(platform::inmobi::InMobiInterstitial&,
                                               const platform::Error& error) override;
    void interstitialWillDismiss(platform::inmobi::InMobiInterstitial&) override;
    void interstitialDidDismiss(platform::inmobi::InMobiInterstitial&) override;
    void userWillLeaveApplicationFromInterstitial(platform::inmobi::InMobiInterstitial&) override;
    void interstitialRewardActionCompletedWithRewards(platform::inmobi::InMobiInterstitial&,
                                                      const platform::Dict& rewards) override;

private:
    std::shared_ptr<platform::inmobi::InMobiInterstitial> interstitial_;
};

void registerWVInMobiClasses();
