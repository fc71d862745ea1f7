#pragma once
// The first network's custom events: classes of the app that its mediation creates by name (ClassRegistry)
// when the network serves a unit through one of them (the unit's script names the class, with its server
// parameter and label). An event loads an ad of its own and tells the SDK's callback object what the ad does;
// the SDK passes that on to the app's ordinary delegates (BannerView's, the full-screen ad's load completion
// and content delegate, AdLoader's) as if the network had served the ad. The SDK keeps the event for the life
// of the ad it serves; the event holds its callback object weakly.
//
// An event class derives from Object and from the interface of its kind: CustomEventBanner,
// CustomEventInterstitial, CustomEventNativeAd here, or the rewarded mediation adapter (MediationAdapter.h).
// A unit whose class is not registered, or is not of the ad's kind, fails its load with
// kMediationErrorDomain / kMediationErrorAdapterNotFound. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/BannerAd.h"
#include "platform/services/Error.h"
#include "platform/services/admob/AdLoader.h"
#include "platform/services/admob/MobileAds.h"
#include "platform/services/admob/NativeAdView.h"
#include "platform/ui/View.h"

namespace platform::admob {

inline constexpr const char* kMediationErrorDomain = "AdmobMediationErrorDomain";
// No class of the name is registered, or it does not serve the kind of ad loaded.
inline constexpr int64_t kMediationErrorAdapterNotFound = 1;
// The adapter answered its load with neither an ad nor an error.
inline constexpr int64_t kMediationErrorAdapterError = 2;

// ---- Banner ----

class CustomEventBanner;

// The SDK's callback object of a banner event.
class CustomEventBannerDelegate {
public:
    virtual ~CustomEventBannerDelegate() = default;
    virtual void customEventBannerDidReceiveAd(CustomEventBanner& event, const ViewPtr& view) = 0;
    virtual void customEventBannerDidFailAd(CustomEventBanner& event, const Error& error) = 0;
    virtual void customEventBannerWasClicked(CustomEventBanner& event) = 0;
    virtual void customEventBannerWillPresentModal(CustomEventBanner& event) = 0;
    virtual void customEventBannerWillDismissModal(CustomEventBanner& event) = 0;
    virtual void customEventBannerDidDismissModal(CustomEventBanner& event) = 0;
    // The controller the banner's screens open from (the app's banner view's root view controller).
    virtual std::shared_ptr<Object> viewControllerForPresentingModalView() = 0;
};

class CustomEventBanner {
public:
    virtual ~CustomEventBanner() = default;
    virtual void setDelegate(std::weak_ptr<CustomEventBannerDelegate> delegate) = 0;
    // requestBannerAd:parameter:label:request: (the request is the one the app loaded its banner view with).
    virtual void requestBannerAd(AdSize adSize, const std::string& serverParameter, const std::string& serverLabel,
                                 const std::shared_ptr<Request>& request) = 0;
};

// ---- Interstitial ----

class CustomEventInterstitial;

class CustomEventInterstitialDelegate {
public:
    virtual ~CustomEventInterstitialDelegate() = default;
    virtual void customEventInterstitialDidReceiveAd(CustomEventInterstitial& event) = 0;
    virtual void customEventInterstitialDidFailAd(CustomEventInterstitial& event, const Error& error) = 0;
    virtual void customEventInterstitialWasClicked(CustomEventInterstitial& event) = 0;
    virtual void customEventInterstitialWillPresent(CustomEventInterstitial& event) = 0;
    virtual void customEventInterstitialWillDismiss(CustomEventInterstitial& event) = 0;
    virtual void customEventInterstitialDidDismiss(CustomEventInterstitial& event) = 0;
};

class CustomEventInterstitial {
public:
    virtual ~CustomEventInterstitial() = default;
    virtual void setDelegate(std::weak_ptr<CustomEventInterstitialDelegate> delegate) = 0;
    virtual void requestInterstitialAd(const std::string& serverParameter, const std::string& serverLabel,
                                       const std::shared_ptr<Request>& request) = 0;
    // When the app presents the ad it was served.
    virtual void presentFromRootViewController(const std::shared_ptr<Object>& rootViewController) = 0;
};

// ---- Native ----

// The loader's options as the objects a native event is handed (AdLoader's NativeAdOptions, one object each).
class AdLoaderOptions : public Object {};

class NativeAdViewAdOptions : public AdLoaderOptions {
public:
    // The SDK's AdChoices corner: 0 top-right, 1 top-left, 2 bottom-right, 3 bottom-left.
    int preferredAdChoicesPosition = 0;
    std::string className() const override { return "AdmobNativeAdViewAdOptions"; }
};

class NativeAdMediaAdLoaderOptions : public AdLoaderOptions {
public:
    // 0 unknown, 1 any, 2 landscape, 3 portrait, 4 square.
    int mediaAspectRatio = 0;
    std::string className() const override { return "AdmobNativeAdMediaAdLoaderOptions"; }
};

class NativeAdImageAdLoaderOptions : public AdLoaderOptions {
public:
    bool disableImageLoading = false;
    std::string className() const override { return "AdmobNativeAdImageAdLoaderOptions"; }
};

class VideoOptions : public AdLoaderOptions {
public:
    bool startMuted = true;
    std::string className() const override { return "AdmobVideoOptions"; }
};

std::vector<std::shared_ptr<AdLoaderOptions>> adLoaderOptionsOf(const NativeAdOptions& options);

// The names of a native ad's assets, as a click on one of them is reported.
inline constexpr const char* kNativeHeadlineAsset = "headline";
inline constexpr const char* kNativeBodyAsset = "body";
inline constexpr const char* kNativeCallToActionAsset = "callToAction";
inline constexpr const char* kNativeIconAsset = "icon";
inline constexpr const char* kNativeMediaAsset = "media";

// A native ad of another network, as a native event hands it to the SDK. The SDK makes the app's NativeAd from
// its assets; when the app's NativeAdView shows that ad, the SDK places this ad's media view in the view's
// media view and its AdChoices view in the view's AdChoices view, and tells it of rendering and untracking,
// and (unless the event handles them itself) of the impression and of clicks.
class MediatedUnifiedNativeAd {
public:
    virtual ~MediatedUnifiedNativeAd() = default;
    virtual std::string headline() const = 0;
    virtual std::vector<std::shared_ptr<NativeAdImage>> images() const = 0;
    virtual std::string body() const = 0;
    virtual std::shared_ptr<NativeAdImage> icon() const = 0;
    virtual std::string callToAction() const = 0;
    virtual std::optional<double> starRating() const = 0;
    virtual std::string store() const = 0;
    virtual std::string price() const = 0;
    virtual std::string advertiser() const = 0;
    virtual Dict extraAssets() const = 0;

    virtual ViewPtr mediaView() const { return nullptr; }
    virtual ViewPtr adChoicesView() const { return nullptr; }
    virtual bool hasVideoContent() const { return false; }

    virtual void didRenderInView(const ViewPtr& view, const std::map<std::string, ViewPtr>& clickableAssetViews,
                                 const std::map<std::string, ViewPtr>& nonclickableAssetViews,
                                 const std::shared_ptr<Object>& viewController) {
        (void)view, (void)clickableAssetViews, (void)nonclickableAssetViews, (void)viewController;
    }
    virtual void didUntrackView(const ViewPtr& view) { (void)view; }
    virtual void didRecordImpression() {}
    virtual void didRecordClickOnAssetWithName(const std::string& assetName, const ViewPtr& view,
                                               const std::shared_ptr<Object>& viewController) {
        (void)assetName, (void)view, (void)viewController;
    }
};

class CustomEventNativeAd;

class CustomEventNativeAdDelegate {
public:
    virtual ~CustomEventNativeAdDelegate() = default;
    virtual void customEventNativeAdDidReceiveMediatedUnifiedNativeAd(
        CustomEventNativeAd& event, const std::shared_ptr<MediatedUnifiedNativeAd>& ad) = 0;
    virtual void customEventNativeAdDidFailToLoadWithError(CustomEventNativeAd& event, const Error& error) = 0;
};

class CustomEventNativeAd {
public:
    virtual ~CustomEventNativeAd() = default;
    virtual void setDelegate(std::weak_ptr<CustomEventNativeAdDelegate> delegate) = 0;
    // requestNativeAdWithParameter:request:adTypes:options:rootViewController: — the ad types and options the
    // app's AdLoader was made with.
    virtual void requestNativeAd(const std::string& serverParameter, const std::shared_ptr<Request>& request,
                                 const std::vector<AdLoaderAdType>& adTypes,
                                 const std::vector<std::shared_ptr<AdLoaderOptions>>& options,
                                 const std::shared_ptr<Object>& rootViewController) = 0;
    // NO: the SDK records the served ad's impressions (clicks) itself and tells the mediated ad.
    virtual bool handlesUserImpressions() const = 0;
    virtual bool handlesUserClicks() const = 0;
};

}  // namespace platform::admob
