#pragma once
// The custom events that fill the first network's mediation slots with Ad Manager units. When the network
// serves one of its units through a custom event, its SDK creates the event class the unit names, with an
// Ad Manager unit id as the server parameter (the rewarded event: the "parameter" setting of its
// credentials); the event loads that unit itself, reports each paid impression to the revenue report, and
// forwards what the ad does to the SDK's callback object, which hands the ad to the app as the network's own.
//
// Three families (h, m and r) of the same events differ only in their class names, which the SDK finds them
// by: AdMobAd<f>BannerCustomEvent, AdMobAd<f>InterstitialCustomEvent, AdMobAd<f>NativeAdvanceCustomEvent (with
// its mediated native ad AdMobAd<f>MediatedNativeAdvanceAd) and AdMobAd<f>RewardedCustomEvent.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FullScreenAd.h"
#include "platform/services/admob/BannerView.h"
#include "platform/services/admob/CustomEvent.h"
#include "platform/services/admob/MediationAdapter.h"

namespace platform::admob {
class AdManagerBannerView;
}

// ---- Banner ----

class WVAdxBannerCustomEvent : public platform::Object,
                               public platform::admob::CustomEventBanner,
                               public platform::admob::BannerViewDelegate {
public:
    explicit WVAdxBannerCustomEvent(std::string name) : name_(std::move(name)) {}
    ~WVAdxBannerCustomEvent() override;
    std::string className() const override { return name_; }

    void setDelegate(std::weak_ptr<platform::admob::CustomEventBannerDelegate> delegate) override {
        delegate_ = std::move(delegate);
    }
    void requestBannerAd(platform::AdSize adSize, const std::string& serverParameter, const std::string& serverLabel,
                         const std::shared_ptr<platform::admob::Request>& request) override;
    const std::shared_ptr<platform::admob::BannerView>& bannerView() const { return bannerView_; }

    void bannerViewDidReceiveAd(platform::admob::BannerView&) override;
    void bannerViewDidFailToReceiveAdWithError(platform::admob::BannerView&, const platform::Error& error) override;
    void bannerViewDidRecordClick(platform::admob::BannerView&) override;
    void bannerViewWillPresentScreen(platform::admob::BannerView&) override;
    void bannerViewWillDismissScreen(platform::admob::BannerView&) override;
    void bannerViewDidDismissScreen(platform::admob::BannerView&) override;

private:
    std::string name_;
    std::weak_ptr<platform::admob::CustomEventBannerDelegate> delegate_;
    std::shared_ptr<platform::admob::BannerView> bannerView_;
};

// ---- Interstitial ----

class WVAdxInterstitialCustomEvent : public platform::Object,
                                     public platform::admob::CustomEventInterstitial,
                                     public platform::FullScreenContentDelegate {
public:
    explicit WVAdxInterstitialCustomEvent(std::string name) : name_(std::move(name)) {}
    ~WVAdxInterstitialCustomEvent() override;
    std::string className() const override { return name_; }

    void setDelegate(std::weak_ptr<platform::admob::CustomEventInterstitialDelegate> delegate) override {
        delegate_ = std::move(delegate);
    }
    void requestInterstitialAd(const std::string& serverParameter, const std::string& serverLabel,
                               const std::shared_ptr<platform::admob::Request>& request) override;
    // Nothing happens without a loaded ad.
    void presentFromRootViewController(const std::shared_ptr<platform::Object>& rootViewController) override;
    const std::shared_ptr<platform::FullScreenAd>& interstitial() const { return interstitial_; }

    void adDidRecordImpression(platform::FullScreenAd&) override;
    void adDidFailToPresentFullScreenContent(platform::FullScreenAd&, const platform::Error& error) override;
    void adDidRecordClick(platform::FullScreenAd&) override;
    void adWillPresentFullScreenContent(platform::FullScreenAd&) override;
    void adWillDismissFullScreenContent(platform::FullScreenAd&) override;
    void adDidDismissFullScreenContent(platform::FullScreenAd&) override;

private:
    std::string name_;
    std::weak_ptr<platform::admob::CustomEventInterstitialDelegate> delegate_;
    std::shared_ptr<platform::FullScreenAd> interstitial_;
};

// ---- Native ----

// The loaded Ad Manager native ad as the SDK takes a mediated one: its assets, media and AdChoices views come
// from a native ad view that holds it; the impressions and clicks the SDK records go to the ad's own delegate.
class WVAdxMediatedNativeAd : public platform::Object, public platform::admob::MediatedUnifiedNativeAd {
public:
    // None without an ad.
    static std::shared_ptr<WVAdxMediatedNativeAd> make(std::string name, std::shared_ptr<platform::NativeAd> ad);
    WVAdxMediatedNativeAd(std::string name, std::shared_ptr<platform::NativeAd> ad);
    std::string className() const override { return name_; }
    const std::shared_ptr<platform::admob::NativeAdView>& nativeAdView() const { return nativeAdView_; }

    std::string headline() const override;
    std::vector<std::shared_ptr<platform::admob::NativeAdImage>> images() const override;
    std::string body() const override;
    std::shared_ptr<platform::admob::NativeAdImage> icon() const override;
    std::string callToAction() const override;
    std::optional<double> starRating() const override;
    std::string store() const override;
    std::string price() const override;
    std::string advertiser() const override;
    platform::Dict extraAssets() const override;
    platform::ViewPtr mediaView() const override;
    platform::ViewPtr adChoicesView() const override;
    bool hasVideoContent() const override;

    void didRenderInView(const platform::ViewPtr& view,
                         const std::map<std::string, platform::ViewPtr>& clickableAssetViews,
                         const std::map<std::string, platform::ViewPtr>& nonclickableAssetViews,
                         const std::shared_ptr<platform::Object>& viewController) override;
    void didUntrackView(const platform::ViewPtr& view) override;
    void didRecordImpression() override;
    void didRecordClickOnAssetWithName(const std::string& assetName, const platform::ViewPtr& view,
                                       const std::shared_ptr<platform::Object>& viewController) override;

private:
    std::string name_;
    std::shared_ptr<platform::admob::NativeAdView> nativeAdView_;
    std::shared_ptr<platform::admob::MediaView> mediaView_;
};

class WVAdxNativeCustomEvent : public platform::Object,
                               public platform::admob::CustomEventNativeAd,
                               public platform::admob::AdLoaderDelegate {
public:
    WVAdxNativeCustomEvent(std::string name, std::string mediatedName)
        : name_(std::move(name)), mediatedName_(std::move(mediatedName)) {}
    std::string className() const override { return name_; }

    void setDelegate(std::weak_ptr<platform::admob::CustomEventNativeAdDelegate> delegate) override {
        delegate_ = std::move(delegate);
    }
    // Refused at once, without a loader, when the native type is not among the ad types.
    void requestNativeAd(const std::string& serverParameter, const std::shared_ptr<platform::admob::Request>& request,
                         const std::vector<platform::admob::AdLoaderAdType>& adTypes,
                         const std::vector<std::shared_ptr<platform::admob::AdLoaderOptions>>& options,
                         const std::shared_ptr<platform::Object>& rootViewController) override;
    bool handlesUserImpressions() const override { return false; }
    bool handlesUserClicks() const override { return false; }
    const std::shared_ptr<platform::admob::AdLoader>& adLoader() const { return adLoader_; }

    void adLoaderDidReceiveNativeAd(platform::admob::AdLoader&, const std::shared_ptr<platform::NativeAd>& ad) override;
    void adLoaderDidFailToReceiveAdWithError(platform::admob::AdLoader&, const platform::Error& error) override;

private:
    std::string name_;
    std::string mediatedName_;
    std::weak_ptr<platform::admob::CustomEventNativeAdDelegate> delegate_;
    std::shared_ptr<platform::admob::NativeAdViewAdOptions> nativeAdViewAdOptions_;
    std::shared_ptr<platform::admob::AdLoader> adLoader_;
};

// ---- Rewarded ----

class WVAdxRewardedCustomEvent : public platform::Object,
                                 public platform::admob::MediationAdapter,
                                 public platform::admob::MediationRewardedAd,
                                 public platform::FullScreenContentDelegate {
public:
    // major.minor.patch; a.b.c.d as a, b and c × 100 + d; any other number of parts 0.0.0.
    static platform::admob::VersionNumber parseVersion(const std::string& text);

    explicit WVAdxRewardedCustomEvent(std::string name) : name_(std::move(name)) {}
    ~WVAdxRewardedCustomEvent() override;
    std::string className() const override { return name_; }

    platform::admob::VersionNumber adSDKVersion() const override { return parseVersion("1.0.0"); }
    platform::admob::VersionNumber adapterVersion() const override { return parseVersion("1.0.0.0"); }
    std::string networkExtrasClass() const override { return {}; }
    // Fails with "No adUnitIDs specified." when no rewarded credential carries a "parameter".
    void setUpWithConfiguration(const platform::admob::MediationServerConfiguration& configuration,
                                SetUpCompletion completion) override;
    void loadRewardedAdForAdConfiguration(const platform::admob::MediationRewardedAdConfiguration& configuration,
                                          platform::admob::MediationRewardedLoadCompletion completion) override;
    void presentFromViewController(const std::shared_ptr<platform::Object>& viewController) override;
    const std::shared_ptr<platform::FullScreenAd>& rewardAd() const { return rewardAd_; }

    void adWillPresentFullScreenContent(platform::FullScreenAd&) override;
    void adWillDismissFullScreenContent(platform::FullScreenAd&) override;
    void adDidFailToPresentFullScreenContent(platform::FullScreenAd&, const platform::Error& error) override;

private:
    std::string name_;
    std::weak_ptr<platform::admob::MediationRewardedAdEventDelegate> delegate_;
    std::shared_ptr<platform::FullScreenAd> rewardAd_;
};

// The three families' classes in the class registry, under their exact names.
void registerWVAdxCustomEvents();
