#pragma once
// The fifth network (Pangle, order keys "pg-…"): its start-up class and its app-open, banner, interstitial,
// native (with the native adapter) and rewarded adapters.
//
// The start passes the app id and the app's icon as the network's logo and, only with the user's consent, the
// privacy settings; the adapters do not wait for it. An app-open ad is fresh for four hours from its load;
// banners are 300 × 250 above a requested height of 100, else 320 × 50. A full-screen show that failed after
// it was answered YES is reported as the ad's close, so the manager does not wait for one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ads/WVAdConfigDelegate.h"
#include "app/ads/WVBaseAppOpen.h"
#include "app/ads/WVBaseBanner.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVBaseNative.h"
#include "app/ads/WVBaseRewardedVideo.h"
#include "app/ads/WVNativeAdapter.h"
#include "platform/foundation/Date.h"
#include "platform/services/pangle/PangleAds.h"
#include "platform/services/pangle/PangleNativeAd.h"
#include "platform/services/pangle/PangleSdk.h"

class WVPangleADConfig : public WVAdConfigDelegate {
public:
    std::string className() const override { return "WVPangleADConfig"; }
    void initAdsSDKConfig(bool consent) override;
    // The app's primary icon (the Info key path "CFBundleIcons.CFBundlePrimaryIcon.CFBundleIconName").
    static platform::Image::Ptr getAppIconImage();
};

class WVPangleAppOpen : public WVBaseAppOpen, public platform::pangle::PangleAdDelegate {
public:
    ~WVPangleAppOpen() override;
    std::string className() const override { return "WVPangleAppOpen"; }
    void requestAdWithOpenAdLoaderInfo(const platform::Dict& info) override;
    bool showOpenAdFromRootViewController(const platform::ViewControllerPtr& controller) override;
    bool isReady() override { return appOpenAd_ && !isExpired(); }
    bool isExpired() const { return !appOpenAd_ || !wasLoadTimeLessThanNHoursAgo(4); }
    bool wasLoadTimeLessThanNHoursAgo(int64_t hours) const;
    static std::shared_ptr<platform::pangle::PangleAppOpenRequest> buildRequest();

    void adDidShow(platform::pangle::PangleAd&) override;
    void adDidClick(platform::pangle::PangleAd&) override;
    void adDidDismiss(platform::pangle::PangleAd&) override;
    void adDidShowFail(platform::pangle::PangleAd&, const platform::Error&) override;

private:
    std::shared_ptr<platform::pangle::PangleAppOpenAd> appOpenAd_;
    platform::Date loadTime_;
};

class WVPangleBanner : public WVBaseBanner, public platform::pangle::PangleAdDelegate {
public:
    ~WVPangleBanner() override;
    std::string className() const override { return "WVPangleBanner"; }
    void requestAdWithSize(platform::Size size, const std::string& customEventInfo) override;
    static std::shared_ptr<platform::pangle::PangleBannerRequest> buildRequest(platform::Size size);
    const std::shared_ptr<platform::pangle::PangleBannerAd>& bannerAd() const { return bannerAd_; }

    void adDidClick(platform::pangle::PangleAd&) override;
    void adDidDismiss(platform::pangle::PangleAd&) override;
    void adDidShowFail(platform::pangle::PangleAd&, const platform::Error& error) override;

private:
    std::shared_ptr<platform::pangle::PangleBannerAd> bannerAd_;
    platform::ViewPtr bannerView_;
};

class WVPangleInterstital : public WVBaseInterstital, public platform::pangle::PangleAdDelegate {
public:
    ~WVPangleInterstital() override;
    std::string className() const override { return "WVPangleInterstital"; }
    void requestAdWithInterstitialLoaderInfo(const platform::Dict& info) override;
    bool isReady() override { return interstitialAd_ != nullptr; }
    bool showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) override;
    static std::shared_ptr<platform::pangle::PangleInterstitialRequest> buildRequest();

    void adDidShow(platform::pangle::PangleAd&) override;
    void adDidClick(platform::pangle::PangleAd&) override;
    void adDidDismiss(platform::pangle::PangleAd&) override;
    void adDidShowFail(platform::pangle::PangleAd&, const platform::Error& error) override;

private:
    std::shared_ptr<platform::pangle::PangleInterstitialAd> interstitialAd_;
};

class WVPangleNative : public WVBaseNative {
public:
    std::string className() const override { return "WVPangleNative"; }
    void requestAdWithLoaderInfo(const platform::Dict& info) override;
    static std::shared_ptr<platform::pangle::PangleNativeRequest> buildRequest();
    const std::shared_ptr<platform::pangle::PangleNativeAd>& networkAd() const { return nativeAd_; }

private:
    std::shared_ptr<platform::pangle::PangleNativeAd> nativeAd_;
};

class WVPangleNativeAdapter : public WVNativeAdapter, public platform::pangle::PangleAdDelegate {
public:
    // initWithPangleNative: — the adapter becomes the ad's delegate.
    static std::shared_ptr<WVPangleNativeAdapter> initWithPangleNative(
        std::shared_ptr<platform::pangle::PangleNativeAd> ad);
    explicit WVPangleNativeAdapter(std::shared_ptr<platform::pangle::PangleNativeAd> ad);
    ~WVPangleNativeAdapter() override;
    std::string className() const override { return "WVPangleNativeAdapter"; }

    WVNativeProperties properties() const override { return properties_; }
    platform::ViewPtr mainMediaView() override;
    platform::ViewPtr privacyInformationIconView() override;
    // A new related view for the card, refreshed with the ad.
    bool preloadAdsViewComponent(const platform::ViewPtr& view) override;
    bool renderAdsInView(const platform::ViewPtr& view) override;
    bool willAttachToView(const platform::ViewPtr& view) override;
    // The content views are not used: the card's own clickable parts are.
    bool willAttachToViewWithAdContentViews(const platform::ViewPtr& view,
                                            const std::vector<platform::ViewPtr>& contentViews) override;
    // The card's title, advertiser, body, call to action, icon and video views that it has, in that order.
    static std::vector<platform::ViewPtr> reloadClickView(const platform::ViewPtr& view);
    const std::shared_ptr<platform::pangle::PangleNativeAdRelatedView>& relatedView() const { return relatedView_; }
    const std::shared_ptr<platform::pangle::PangleNativeAd>& networkAd() const { return nativeAd_; }

    void adDidShow(platform::pangle::PangleAd&) override;
    void adDidClick(platform::pangle::PangleAd&) override;
    void adDidDismiss(platform::pangle::PangleAd&) override;
    void adDidShowFail(platform::pangle::PangleAd&, const platform::Error& error) override;

private:
    std::shared_ptr<platform::pangle::PangleNativeAd> nativeAd_;
    WVNativeProperties properties_;
    std::shared_ptr<platform::pangle::PangleNativeAdRelatedView> relatedView_;
};

class WVPangleRewardedVideo : public WVBaseRewardedVideo, public platform::pangle::PangleAdDelegate {
public:
    std::string className() const override { return "WVPangleRewardedVideo"; }
    void requestRewardedVideoWithLoaderInfo(const platform::Dict& info) override;
    bool hasAdAvailable() override { return rewardedAd_ != nullptr; }
    // Without an ad: a play failure (-1400).
    void presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) override;
    static std::shared_ptr<platform::pangle::PangleRewardedRequest> buildRequest();

    void adDidShow(platform::pangle::PangleAd&) override;
    void adDidClick(platform::pangle::PangleAd&) override;
    void adDidDismiss(platform::pangle::PangleAd&) override;
    void adDidShowFail(platform::pangle::PangleAd&, const platform::Error& error) override;
    void rewardedAdUserDidEarnReward(platform::pangle::PangleAd&, const platform::pangle::PangleRewardModel&) override;
    void rewardedAdUserDidEarnRewardFail(platform::pangle::PangleAd&, const platform::Error& error) override;

private:
    std::shared_ptr<platform::pangle::PangleRewardedAd> rewardedAd_;
};

void registerWVPangleClasses();
