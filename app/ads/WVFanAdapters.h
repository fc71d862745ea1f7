#pragma once
// The second network (Meta): its start-up class and its banner, native, native banner, interstitial and
// rewarded adapters.
//
// The start-up tells the network whether the advertiser may track: yes only once the person allowed tracking.
// The banner maps the requested size onto the network's sizes (320 × 50 fixed, else a flexible width with a
// height of 250, 90 or 50); an interstitial may be shown once per request (isReady answers NO after a show
// attempt), and a rewarded video is ready from its load until it finished, closed or failed.
#include <memory>
#include <string>

#include "app/ads/WVAdConfigDelegate.h"
#include "app/ads/WVBaseBanner.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVBaseNative.h"
#include "app/ads/WVBaseRewardedVideo.h"
#include "app/ads/WVObject.h"
#include "platform/services/meta/MetaAdView.h"
#include "platform/services/meta/MetaFullScreenAd.h"
#include "platform/services/meta/MetaNativeAd.h"

class WVFanADConfig : public WVAdConfigDelegate {
public:
    std::string className() const override { return "WVFanADConfig"; }
    // Sets the advertiser-tracking flag (the consent flag plays no part): nothing below system 14, else YES
    // only while tracking is authorised.
    void initAdsSDKConfig(bool consent) override;
    // The flag the network is told, or none for a system without the setting.
    static std::optional<bool> advertiserTrackingFlag();
};

class WVFanBanner : public WVBaseBanner, public platform::meta::AdViewDelegate {
public:
    ~WVFanBanner() override;
    std::string className() const override { return "WVFanBanner"; }
    void requestAdWithSize(platform::Size size, const std::string& customEventInfo) override;
    // The network's size for a requested size, or none for one too low.
    static std::optional<platform::AdSize> networkSize(platform::Size size);
    const std::shared_ptr<platform::meta::AdView>& bannerView() const { return bannerView_; }

    std::shared_ptr<platform::Object> viewControllerForPresentingModalView() override;
    void adViewDidLoad(platform::meta::AdView&) override;
    void adViewDidFailWithError(platform::meta::AdView&, const platform::Error& error) override;
    void adViewWillLogImpression(platform::meta::AdView&) override;
    void adViewDidClick(platform::meta::AdView&) override;
    void adViewDidFinishHandlingClick(platform::meta::AdView&) override;

private:
    void fail();
    std::shared_ptr<platform::meta::AdView> bannerView_;
};

// The native and native banner loaders: one network ad per request, handed over in its native adapter.
class WVFanNativeLoader : public WVBaseNative, public platform::meta::MetaNativeAdDelegate {
public:
    void requestAdWithLoaderInfo(const platform::Dict& info) override;
    const std::shared_ptr<platform::meta::MetaNativeAd>& networkAd() const { return nativeAd_; }

    void nativeAdDidLoad(platform::meta::MetaNativeAd& ad) override;
    void nativeAdDidFailWithError(platform::meta::MetaNativeAd&, const platform::Error& error) override;

protected:
    explicit WVFanNativeLoader(platform::meta::NativeAdKind kind) : kind_(kind) {}
    bool videoEnabled_ = false;

private:
    platform::meta::NativeAdKind kind_;
    std::shared_ptr<platform::meta::MetaNativeAd> nativeAd_;
};

class WVFanNative : public WVFanNativeLoader {
public:
    WVFanNative() : WVFanNativeLoader(platform::meta::NativeAdKind::Native) {}
    std::string className() const override { return "WVFanNative"; }
    // "video_enabled" of the request, else the default for the whole run (initially NO).
    void requestAdWithLoaderInfo(const platform::Dict& info) override;
    static void setVideoEnabled(bool enabled);
    bool videoEnabled() const { return videoEnabled_; }
};

class WVFanBannerNative : public WVFanNativeLoader {
public:
    WVFanBannerNative() : WVFanNativeLoader(platform::meta::NativeAdKind::NativeBanner) {}
    std::string className() const override { return "WVFanBannerNative"; }
};

class WVFanInterstital : public WVBaseInterstital, public platform::meta::MetaFullScreenAdDelegate {
public:
    ~WVFanInterstital() override;
    std::string className() const override { return "WVFanInterstital"; }
    void requestAdWithInterstitialLoaderInfo(const platform::Dict& info) override;
    bool isReady() override;
    // Marks the ad used; an ad that is not valid (any more) reports its expiry and answers NO.
    bool showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) override;
    bool hasUsed() const { return hasUsed_; }
    bool hasTrackedImpression() const { return hasTrackedImpression_; }

    void adDidLoad(platform::meta::MetaFullScreenAd&) override;
    void adDidFailWithError(platform::meta::MetaFullScreenAd&, const platform::Error& error) override;
    void adWillLogImpression(platform::meta::MetaFullScreenAd&) override;
    void adDidClick(platform::meta::MetaFullScreenAd&) override;
    void adWillClose(platform::meta::MetaFullScreenAd&) override;
    void adDidClose(platform::meta::MetaFullScreenAd&) override;

private:
    std::shared_ptr<platform::meta::MetaFullScreenAd> interstitial_;
    bool hasUsed_ = false;
    bool hasTrackedImpression_ = false;
};

class WVFanRewardedVideo : public WVBaseRewardedVideo, public platform::meta::MetaFullScreenAdDelegate {
public:
    ~WVFanRewardedVideo() override;
    std::string className() const override { return "WVFanRewardedVideo"; }
    void requestRewardedVideoWithLoaderInfo(const platform::Dict& info) override;
    bool hasAdAvailable() override;
    // Without an available ad: a play failure of code -1500.
    void presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) override;
    bool fanReady() const { return fanReady_; }
    bool hasTrackedImpression() const { return hasTrackedImpression_; }

    void adDidLoad(platform::meta::MetaFullScreenAd&) override;
    void adDidFailWithError(platform::meta::MetaFullScreenAd&, const platform::Error& error) override;
    void adWillLogImpression(platform::meta::MetaFullScreenAd&) override;
    void adDidClick(platform::meta::MetaFullScreenAd&) override;
    void rewardedVideoAdVideoComplete(platform::meta::MetaFullScreenAd&) override;
    void adWillClose(platform::meta::MetaFullScreenAd&) override;
    void adDidClose(platform::meta::MetaFullScreenAd&) override;

private:
    std::shared_ptr<platform::meta::MetaFullScreenAd> rewardedAd_;
    bool fanReady_ = false;
    bool hasTrackedImpression_ = false;
};

void registerWVFanClasses();
