#pragma once
// The Google adapters of every format. Both Google families (AdMob here, Ad Manager beside it) reach their
// service through the one first-network SDK and behave alike; a family (WVGoogleFamily) gives what differs:
// its request kind, banner view and interstitial load, its log names, error domains, the native ad adapter it
// wraps loaded ads in, and its class-wide AdChoices corner.
//
// Each adapter serves one request of one manager and holds at most one loaded ad, which stays held after it
// was shown. The paid events of the ad it holds go to the revenue report with the adapter's format number;
// their handlers hold the adapter (the native loader: the native ad) weakly, so a late paid event keeps
// nothing alive and is dropped. An adapter that goes away first detaches itself from its SDK objects.
//
// A failure of the SDK to present an app-open or interstitial ad the adapter already answered YES for is
// reported as its will and did disappear, so the manager ends the show as a close.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/ads/WVBaseAppOpen.h"
#include "app/ads/WVBaseBanner.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVBaseNative.h"
#include "app/ads/WVBaseRewardedVideo.h"
#include "platform/foundation/Date.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/admob/AdLoader.h"
#include "platform/services/admob/BannerView.h"

class WVNativeAdapter;

struct WVGoogleFamily {
    // "AdMob" or "Admanager" in "Google %@ …" logs; "Admob" or "Admanager" in the native and rewarded logs.
    const char* googleName;
    const char* shortName;
    // The rewarded adapter's error domain.
    const char* rewardedDomain;
    std::function<std::shared_ptr<platform::admob::Request>()> makeRequest;
    std::function<std::shared_ptr<platform::admob::BannerView>(platform::AdSize)> makeBannerView;
    std::function<void(std::string, const std::shared_ptr<platform::admob::Request>&,
                       platform::FullScreenAd::LoadCompletion)>
        loadInterstitial;
    std::function<std::shared_ptr<WVNativeAdapter>(std::shared_ptr<platform::NativeAd>)> makeNativeAdapter;
    // The class-wide AdChoices corner of the family's native loader (the SDK's numbering), under its lock.
    std::mutex* adChoicesLock;
    int64_t* adChoicesPosition;

    static const WVGoogleFamily& admob();
    // Defined with the Ad Manager classes.
    static const WVGoogleFamily& admanager();
};

// ---- App open ----

class WVGoogleAppOpen : public WVBaseAppOpen, public platform::FullScreenContentDelegate {
public:
    ~WVGoogleAppOpen() override;
    void requestAdWithOpenAdLoaderInfo(const platform::Dict& info) override;
    bool isReady() override;
    bool isExpired() const;
    // Whether the ad loaded less than hours ago.
    bool wasLoadTimeLessThanNHoursAgo(int64_t hours) const;
    bool showOpenAdFromRootViewController(const platform::ViewControllerPtr& controller) override;

    const std::shared_ptr<platform::FullScreenAd>& appOpenAd() const { return appOpenAd_; }
    const platform::Date& loadTime() const { return loadTime_; }

    void adWillPresentFullScreenContent(platform::FullScreenAd&) override;
    void adDidRecordClick(platform::FullScreenAd&) override;
    void adWillDismissFullScreenContent(platform::FullScreenAd&) override;
    void adDidDismissFullScreenContent(platform::FullScreenAd&) override;
    void adDidFailToPresentFullScreenContent(platform::FullScreenAd&, const platform::Error& error) override;

protected:
    explicit WVGoogleAppOpen(const WVGoogleFamily& family) : family_(family) {}

private:
    const WVGoogleFamily& family_;
    std::shared_ptr<platform::FullScreenAd> appOpenAd_;
    platform::Date loadTime_;
};

// ---- Banner ----

class WVGoogleBanner : public WVBaseBanner, public platform::admob::BannerViewDelegate {
public:
    ~WVGoogleBanner() override;
    // The inline adaptive size of the given width and most height when adaptive, else the anchored adaptive
    // size for the main screen's width (the given size unused).
    void requestAdWithSize(platform::Size size, const std::string& customEventInfo) override;
    const std::shared_ptr<platform::admob::BannerView>& adBannerView() const { return adBannerView_; }

    void bannerViewDidReceiveAd(platform::admob::BannerView&) override;
    void bannerViewDidFailToReceiveAdWithError(platform::admob::BannerView&, const platform::Error& error) override;
    void bannerViewWillPresentScreen(platform::admob::BannerView&) override;
    void bannerViewWillDismissScreen(platform::admob::BannerView&) override;
    void bannerViewDidDismissScreen(platform::admob::BannerView&) override;

protected:
    explicit WVGoogleBanner(const WVGoogleFamily& family) : family_(family) {}

private:
    const WVGoogleFamily& family_;
    std::shared_ptr<platform::admob::BannerView> adBannerView_;
};

// ---- Interstitial ----

class WVGoogleInterstital : public WVBaseInterstital, public platform::FullScreenContentDelegate {
public:
    ~WVGoogleInterstital() override;
    void requestAdWithInterstitialLoaderInfo(const platform::Dict& info) override;
    bool isReady() override { return interstitial_ != nullptr; }
    bool showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) override;
    const std::shared_ptr<platform::FullScreenAd>& interstitial() const { return interstitial_; }

    void adWillPresentFullScreenContent(platform::FullScreenAd&) override;
    void adDidRecordImpression(platform::FullScreenAd&) override;
    void adDidRecordClick(platform::FullScreenAd&) override;
    void adWillDismissFullScreenContent(platform::FullScreenAd&) override;
    void adDidDismissFullScreenContent(platform::FullScreenAd&) override;
    void adDidFailToPresentFullScreenContent(platform::FullScreenAd&, const platform::Error& error) override;

protected:
    explicit WVGoogleInterstital(const WVGoogleFamily& family) : family_(family) {}

private:
    const WVGoogleFamily& family_;
    std::shared_ptr<platform::FullScreenAd> interstitial_;
};

// ---- Native ----

class WVGoogleNative : public WVBaseNative, public platform::admob::AdLoaderDelegate {
public:
    // The SDK's AdChoices corner of a card's privacy corner (a rectangle-corner value; none: bottom right).
    static int64_t adChoicesPositionForCorner(std::optional<int64_t> corner);

    // Without "adUnitID" it fails at once with -1500 and makes no loader.
    void requestAdWithLoaderInfo(const platform::Dict& info) override;
    const std::shared_ptr<platform::admob::AdLoader>& adLoader() const { return adLoader_; }

    void adLoaderDidReceiveNativeAd(platform::admob::AdLoader&, const std::shared_ptr<platform::NativeAd>& ad) override;
    void adLoaderDidFailToReceiveAdWithError(platform::admob::AdLoader&, const platform::Error& error) override;

protected:
    explicit WVGoogleNative(const WVGoogleFamily& family) : family_(family) {}

private:
    void fail(const char* description);

    const WVGoogleFamily& family_;
    std::shared_ptr<platform::admob::AdLoader> adLoader_;
};

// ---- Rewarded ----

class WVGoogleRewardedVideo : public WVBaseRewardedVideo, public platform::FullScreenContentDelegate {
public:
    ~WVGoogleRewardedVideo() override;
    void requestRewardedVideoWithLoaderInfo(const platform::Dict& info) override;
    bool hasAdAvailable() override { return rewardedAd_ != nullptr; }
    // Reports -1400 when nothing is held or the SDK refuses to present it.
    void presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) override;
    const std::shared_ptr<platform::FullScreenAd>& rewardedAd() const { return rewardedAd_; }

    void adWillPresentFullScreenContent(platform::FullScreenAd&) override;
    void adDidRecordImpression(platform::FullScreenAd&) override;
    void adDidRecordClick(platform::FullScreenAd&) override;
    void adDidDismissFullScreenContent(platform::FullScreenAd&) override;
    void adDidFailToPresentFullScreenContent(platform::FullScreenAd&, const platform::Error& error) override;

protected:
    explicit WVGoogleRewardedVideo(const WVGoogleFamily& family) : family_(family) {}

private:
    const WVGoogleFamily& family_;
    std::shared_ptr<platform::FullScreenAd> rewardedAd_;
};

// ---- The AdMob family ----

class WVAdmobAppOpen : public WVGoogleAppOpen {
public:
    WVAdmobAppOpen() : WVGoogleAppOpen(WVGoogleFamily::admob()) {}
    std::string className() const override { return "WVAdmobAppOpen"; }
};

class WVAdmobBanner : public WVGoogleBanner {
public:
    WVAdmobBanner() : WVGoogleBanner(WVGoogleFamily::admob()) {}
    std::string className() const override { return "WVAdmobBanner"; }
};

class WVAdmobInterstital : public WVGoogleInterstital {
public:
    WVAdmobInterstital() : WVGoogleInterstital(WVGoogleFamily::admob()) {}
    std::string className() const override { return "WVAdmobInterstital"; }
};

class WVAdmobNative : public WVGoogleNative {
public:
    WVAdmobNative() : WVGoogleNative(WVGoogleFamily::admob()) {}
    std::string className() const override { return "WVAdmobNative"; }
    // The class-wide corner for the next request, written under the class's lock.
    static void setAdChoicesPosition(int64_t position);
    static int64_t adChoicesPosition();
};

class WVAdmobRewardedVideo : public WVGoogleRewardedVideo {
public:
    WVAdmobRewardedVideo() : WVGoogleRewardedVideo(WVGoogleFamily::admob()) {}
    std::string className() const override { return "WVAdmobRewardedVideo"; }
};

// The AdMob classes in the class registry.
void registerWVAdmobClasses();
