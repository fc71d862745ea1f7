#pragma once
// The fifth network (MAX): its start-up class and its app-open, banner, interstitial, native and rewarded
// adapters.
//
// The SDK starts with the first request that needs it, not at launch: each request that arrives before the
// start finished starts it again and loads from its own start's completion; without an SDK key the request
// fails with a load error. The network's errors reach the managers as "Max" errors of the same code and
// message. A failure to display an app-open or interstitial ad that was already answered YES is reported as
// its close, so the managers end it as one.
#include <functional>
#include <memory>
#include <string>

#include "app/ads/WVAdConfigDelegate.h"
#include "app/ads/WVBaseAppOpen.h"
#include "app/ads/WVBaseBanner.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVBaseNative.h"
#include "app/ads/WVBaseRewardedVideo.h"
#include "app/ads/WVNativeAdapter.h"
#include "platform/services/max/MaxAdView.h"
#include "platform/services/max/MaxAds.h"
#include "platform/services/max/MaxNativeAd.h"

class WVMaxADConfig : public WVAdConfigDelegate {
public:
    // The tags the app's own native ad layout binds its views by.
    enum NativeViewTag : int64_t {
        kTitleTag = 20250201,
        kAdvertiserTag = 20250202,
        kBodyTag = 20250203,
        kCallToActionTag = 20250204,
        kIconTag = 20250205,
        kMediaTag = 20250206,
        kOptionsTag = 20250207,
    };

    std::string className() const override { return "WVMaxADConfig"; }
    void initAdsSDKConfig(bool consent) override;
    // Starts the SDK with the unit table's "max_sdk_key" (the consent flag plays no part); the block runs when
    // it reports back. Without a key nothing starts and the block never runs.
    void initAdsSDKConfigWithCompletionHandler(bool consent, std::function<void()> completion) override;
    // Runs the step at once once the SDK is started, else from the completion of a start made for it; without
    // an SDK key runs the failure instead.
    static void runWhenStarted(std::function<void()> step, std::function<void(const platform::Error&)> failure);
    // The library's error for a network error.
    static platform::Error maxError(const platform::Error& error);
};

class WVMaxAppOpen : public WVBaseAppOpen, public platform::max::MaxAdDelegate {
public:
    ~WVMaxAppOpen() override;
    std::string className() const override { return "WVMaxAppOpen"; }
    void requestAdWithOpenAdLoaderInfo(const platform::Dict& info) override;
    bool isReady() override { return appOpenAd_ && appOpenAd_->isReady(); }
    // NO before the SDK started; else shows a ready ad or loads again, and answers YES.
    bool showOpenAdFromRootViewController(const platform::ViewControllerPtr& controller) override;
    const std::string& placementID() const { return placementID_; }

    void didLoadAd(platform::max::MaxAd&) override;
    void didFailToLoadAdForAdUnitIdentifier(platform::max::MaxAd&, const std::string&, const platform::Error&) override;
    void didDisplayAd(platform::max::MaxAd&) override;
    void didFailToDisplayAd(platform::max::MaxAd&, const platform::Error& error) override;
    void didClickAd(platform::max::MaxAd&) override;
    void didHideAd(platform::max::MaxAd&) override;

private:
    std::shared_ptr<platform::max::MaxAd> appOpenAd_;
    std::string placementID_;
};

class WVMaxBanner : public WVBaseBanner, public platform::max::MaxAdViewAdDelegate {
public:
    ~WVMaxBanner() override;
    std::string className() const override { return "WVMaxBanner"; }
    void requestAdWithSize(platform::Size size, const std::string& customEventInfo) override;
    const std::shared_ptr<platform::max::MaxAdView>& bannerView() const { return bannerView_; }

    void didLoadAd(platform::max::MaxAdView&) override;
    void didFailToLoadAdForAdUnitIdentifier(platform::max::MaxAdView&, const std::string&,
                                            const platform::Error& error) override;
    void didClickAd(platform::max::MaxAdView&) override;
    void didExpandAd(platform::max::MaxAdView&) override;
    void didCollapseAd(platform::max::MaxAdView&) override;

private:
    std::shared_ptr<platform::max::MaxAdView> bannerView_;
};

class WVMaxInterstital : public WVBaseInterstital, public platform::max::MaxAdDelegate {
public:
    ~WVMaxInterstital() override;
    std::string className() const override { return "WVMaxInterstital"; }
    void requestAdWithInterstitialLoaderInfo(const platform::Dict& info) override;
    bool isReady() override { return interstitial_ && interstitial_->isReady(); }
    bool showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) override;

    void didLoadAd(platform::max::MaxAd&) override;
    void didFailToLoadAdForAdUnitIdentifier(platform::max::MaxAd&, const std::string&, const platform::Error&) override;
    void didDisplayAd(platform::max::MaxAd&) override;
    void didFailToDisplayAd(platform::max::MaxAd&, const platform::Error& error) override;
    void didClickAd(platform::max::MaxAd&) override;
    void didHideAd(platform::max::MaxAd&) override;

private:
    std::shared_ptr<platform::max::MaxAd> interstitial_;
};

class WVMaxNative : public WVBaseNative, public platform::max::MaxNativeAdDelegate {
public:
    std::string className() const override { return "WVMaxNative"; }
    void requestAdWithLoaderInfo(const platform::Dict& info) override;
    // The app's own layout for the network's native ads, its views bound by their tags.
    static std::shared_ptr<platform::max::MaxNativeAdView> createNativeAdView();

    void didLoadNativeAd(const std::shared_ptr<platform::max::MaxNativeAdView>& adView,
                         const std::shared_ptr<platform::max::MaxLoadedAd>& ad) override;
    void didFailToLoadNativeAdForAdUnitIdentifier(const std::string&, const platform::Error& error) override;

private:
    std::shared_ptr<platform::max::MaxNativeAdLoader> loader_;
};

// The view side of one loaded native ad: the network's own ad view sits behind the card's views and takes
// its taps; the adapter registers no clickable views of its own.
class WVMaxNativeAdapter : public WVNativeAdapter,
                           public platform::max::MaxNativeAdDelegate,
                           public platform::max::MaxAdRevenueDelegate {
public:
    static std::shared_ptr<WVMaxNativeAdapter> initWithMaxNative(
        std::shared_ptr<platform::max::MaxLoadedAd> ad, std::shared_ptr<platform::max::MaxNativeAdLoader> loader,
        std::shared_ptr<platform::max::MaxNativeAdView> adView);
    WVMaxNativeAdapter(std::shared_ptr<platform::max::MaxLoadedAd> ad,
                       std::shared_ptr<platform::max::MaxNativeAdLoader> loader,
                       std::shared_ptr<platform::max::MaxNativeAdView> adView);
    std::string className() const override { return "WVMaxNativeAdapter"; }

    WVNativeProperties properties() const override { return properties_; }
    // The media height for the card's width: the width over the media's width-over-height ratio.
    bool preloadAdsViewComponent(const platform::ViewPtr& view) override;
    bool renderAdsInView(const platform::ViewPtr& view) override;
    bool willAttachToView(const platform::ViewPtr&) override { return true; }
    bool willAttachToViewWithAdContentViews(const platform::ViewPtr&, const std::vector<platform::ViewPtr>&) override {
        return true;
    }
    const std::shared_ptr<platform::max::MaxNativeAdView>& nativeAdView() const { return nativeAdView_; }

    void didClickNativeAd(platform::max::MaxLoadedAd&) override;

private:
    std::shared_ptr<platform::max::MaxLoadedAd> ad_;
    std::shared_ptr<platform::max::MaxNativeAdLoader> loader_;
    std::shared_ptr<platform::max::MaxNativeAdView> nativeAdView_;
    WVNativeProperties properties_;
};

class WVMaxRewardedVideo : public WVBaseRewardedVideo, public platform::max::MaxAdDelegate {
public:
    std::string className() const override { return "WVMaxRewardedVideo"; }
    void requestRewardedVideoWithLoaderInfo(const platform::Dict& info) override;
    bool hasAdAvailable() override { return rewardedAd_ && rewardedAd_->isReady(); }
    // Without a ready ad: a play failure of code -1400.
    void presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) override;

    void didLoadAd(platform::max::MaxAd&) override;
    void didFailToLoadAdForAdUnitIdentifier(platform::max::MaxAd&, const std::string&, const platform::Error&) override;
    void didDisplayAd(platform::max::MaxAd&) override;
    void didFailToDisplayAd(platform::max::MaxAd&, const platform::Error& error) override;
    void didClickAd(platform::max::MaxAd&) override;
    void didRewardUserForAd(platform::max::MaxAd&, const platform::AdReward&) override;
    void didHideAd(platform::max::MaxAd&) override;

private:
    std::shared_ptr<platform::max::MaxAd> rewardedAd_;
};

void registerWVMaxClasses();
