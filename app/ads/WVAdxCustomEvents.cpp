/*
 * Bridges ads loaded from Ad Manager to the callback objects of the SDK's mediation. Each event
 * runs the same course: a request starts a load, the loaded ad gets a paid-event handler and, for
 * full-screen formats, this event as its delegate, and only then is the SDK told that the ad is
 * there. Later ad callbacks are translated into calls on the SDK's delegate, which is held weakly
 * and locked anew for each callback, so a callback after its release does no more than log. The
 * registration at the end makes the classes available by name.
 */
#include "app/ads/WVAdxCustomEvents.h"

#include <sstream>

#include "app/ads/WVAdLoadCompletion.h"
#include "app/ads/WVAdmobADConfig.h"
#include "app/ads/WVAdsDebugLog.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/services/admob/AdManager.h"
#include "platform/services/admob/NativeAdView.h"

namespace {

using platform::FullScreenAd;

// Logs the name the instance was created under, which tells the families apart, as in "Adx:
// AdMobAdhBannerCustomEvent requestBannerAd".
void step(const std::string& className, const char* method) { WVAdsDebugLog("Adx: %s", {className + " " + method}); }

// A full-screen ad's paid events, holding the ad weakly (it holds the handler).
FullScreenAd::PaidEventHandler paidHandler(const std::shared_ptr<FullScreenAd>& ad, int64_t format) {
    std::weak_ptr<FullScreenAd> weak = ad;
    return [weak, format](const platform::AdValue& value) {
        // Revenue is reported even when the ad has already gone, but then without response info
        // and unit id.
        auto held = weak.lock();
        WVAdmobADConfig::adImpressionRevenue(value, held ? std::optional(held->responseInfo()) : std::nullopt,
                                             held ? std::optional(held->adUnitID()) : std::nullopt, format);
    };
}

}  // namespace

// ---- Banner ----

WVAdxBannerCustomEvent::~WVAdxBannerCustomEvent() {
    // The view was handed to the SDK's delegate as a shared pointer and may outlive this event, so
    // the link back is cut here.
    if (bannerView_) bannerView_->setDelegate({});
}

void WVAdxBannerCustomEvent::requestBannerAd(platform::AdSize adSize, const std::string& serverParameter,
                                             const std::string&, const std::shared_ptr<platform::admob::Request>&) {
    // The server parameter is used as the Ad Manager unit id. The label and the incoming request
    // are ignored; a fresh Ad Manager request is sent instead. Everything the view needs is set
    // before loadRequest, so that no callback of the load can find the delegate or the paid
    // handler missing.
    step(name_, "requestBannerAd");
    bannerView_ = std::make_shared<platform::admob::AdManagerBannerView>(adSize);
    bannerView_->setDelegate(platform::sharedFrom(this));
    bannerView_->setAdUnitID(serverParameter);
    // The SDK's delegate supplies the controller for screens the banner opens. If it has gone, the
    // load still goes out, with no root controller set.
    if (auto delegate = delegate_.lock())
        bannerView_->setRootViewController(delegate->viewControllerForPresentingModalView());
    // The view holds this handler, so capturing the view strongly would make a cycle that keeps it
    // alive for good.
    std::weak_ptr<platform::admob::BannerView> view = bannerView_;
    bannerView_->setPaidEventHandler([view](const platform::AdValue& value) {
        auto held = view.lock();
        WVAdmobADConfig::adImpressionRevenue(value, held ? std::optional(held->responseInfo()) : std::nullopt,
                                             held ? std::optional(held->adUnitID()) : std::nullopt,
                                             WVRevenueFormatBanner);
    });
    bannerView_->loadRequest(platform::admob::AdManagerRequest::request());
}

void WVAdxBannerCustomEvent::bannerViewDidReceiveAd(platform::admob::BannerView&) {
    step(name_, "bannerViewDidReceiveAd");
    // Passes on the view itself, which the SDK's delegate needs in order to show the banner.
    if (auto delegate = delegate_.lock()) delegate->customEventBannerDidReceiveAd(*this, bannerView_);
}

void WVAdxBannerCustomEvent::bannerViewDidFailToReceiveAdWithError(platform::admob::BannerView&,
                                                                   const platform::Error& error) {
    step(name_, "bannerViewDidFailToReceiveAdWithError");
    if (auto delegate = delegate_.lock()) delegate->customEventBannerDidFailAd(*this, error);
}

void WVAdxBannerCustomEvent::bannerViewDidRecordClick(platform::admob::BannerView&) {
    step(name_, "bannerViewDidRecordClick");
    if (auto delegate = delegate_.lock()) delegate->customEventBannerWasClicked(*this);
}

void WVAdxBannerCustomEvent::bannerViewWillPresentScreen(platform::admob::BannerView&) {
    step(name_, "bannerViewWillPresentScreen");
    if (auto delegate = delegate_.lock()) delegate->customEventBannerWillPresentModal(*this);
}

void WVAdxBannerCustomEvent::bannerViewWillDismissScreen(platform::admob::BannerView&) {
    if (auto delegate = delegate_.lock()) delegate->customEventBannerWillDismissModal(*this);
}

void WVAdxBannerCustomEvent::bannerViewDidDismissScreen(platform::admob::BannerView&) {
    if (auto delegate = delegate_.lock()) delegate->customEventBannerDidDismissModal(*this);
}

// ---- Interstitial ----

WVAdxInterstitialCustomEvent::~WVAdxInterstitialCustomEvent() {
    // Whoever else holds the ad must not be left with this event as its delegate.
    if (interstitial_) interstitial_->setDelegate({});
}

void WVAdxInterstitialCustomEvent::requestInterstitialAd(const std::string& serverParameter, const std::string&,
                                                         const std::shared_ptr<platform::admob::Request>&) {
    // The load finishes through one of two callbacks. Failure goes straight to the SDK's delegate
    // and leaves interstitial_ as it was; success receives a shared pointer to the event, which is
    // needed to make the event the ad's delegate.
    step(name_, "requestInterstitialAd");
    platform::admob::AdManagerInterstitialAd::loadWithAdManagerAdUnitID(
        serverParameter, platform::admob::AdManagerRequest::request(),
        WVAdLoadCompletion<FullScreenAd>(
            this,
            [](WVAdxInterstitialCustomEvent& self, const platform::Error& failure) {
                step(self.name_, "loadFailed");
                if (auto delegate = self.delegate_.lock())
                    delegate->customEventInterstitialDidFailAd(self, failure);
            },
            [](const std::shared_ptr<WVAdxInterstitialCustomEvent>& self, std::shared_ptr<FullScreenAd> ad) {
                // The ad is stored, and its handler and delegate are set, before the SDK hears of
                // it: the SDK's delegate may present from inside that call, and presenting does
                // nothing while interstitial_ is empty.
                self->interstitial_ = ad;
                ad->setPaidEventHandler(paidHandler(ad, WVRevenueFormatInterstitial));
                ad->setDelegate(std::static_pointer_cast<platform::FullScreenContentDelegate>(self));
                step(self->name_, "loaded");
                if (auto delegate = self->delegate_.lock()) delegate->customEventInterstitialDidReceiveAd(*self);
                WVAdsDebugLog("Google AdMob Interstitial did load");
            }));
}

void WVAdxInterstitialCustomEvent::presentFromRootViewController(const std::shared_ptr<platform::Object>& controller) {
    step(name_, "presentFromRootViewController");
    if (interstitial_) interstitial_->presentFromRootViewController(controller);
}

void WVAdxInterstitialCustomEvent::adDidRecordImpression(FullScreenAd&) { step(name_, "adDidRecordImpression"); }

void WVAdxInterstitialCustomEvent::adDidFailToPresentFullScreenContent(FullScreenAd&, const platform::Error&) {
    step(name_, "adDidFailToPresentFullScreenContent");
}

// From here on, click, present and dismiss callbacks are forwarded one for one, each at the moment
// it arrives. The rewarded event differs: it sends several calls to its delegate from one
// callback.
void WVAdxInterstitialCustomEvent::adDidRecordClick(FullScreenAd&) {
    step(name_, "adDidRecordClick");
    if (auto delegate = delegate_.lock()) delegate->customEventInterstitialWasClicked(*this);
}

void WVAdxInterstitialCustomEvent::adWillPresentFullScreenContent(FullScreenAd&) {
    step(name_, "adWillPresentFullScreenContent");
    if (auto delegate = delegate_.lock()) delegate->customEventInterstitialWillPresent(*this);
}

void WVAdxInterstitialCustomEvent::adWillDismissFullScreenContent(FullScreenAd&) {
    step(name_, "adWillDismissFullScreenContent");
    if (auto delegate = delegate_.lock()) delegate->customEventInterstitialWillDismiss(*this);
}

void WVAdxInterstitialCustomEvent::adDidDismissFullScreenContent(FullScreenAd&) {
    step(name_, "adDidDismissFullScreenContent");
    if (auto delegate = delegate_.lock()) delegate->customEventInterstitialDidDismiss(*this);
}

// ---- Native ----

std::shared_ptr<WVAdxMediatedNativeAd> WVAdxMediatedNativeAd::make(std::string name,
                                                                   std::shared_ptr<platform::NativeAd> ad) {
    // Callers such as the native event can pass on whatever the loader gave them; a null ad yields
    // a null result instead of an object with empty assets.
    if (!ad) return nullptr;
    return std::make_shared<WVAdxMediatedNativeAd>(std::move(name), std::move(ad));
}

WVAdxMediatedNativeAd::WVAdxMediatedNativeAd(std::string name, std::shared_ptr<platform::NativeAd> ad)
    : name_(std::move(name)),
      nativeAdView_(std::make_shared<platform::admob::NativeAdView>()),
      mediaView_(std::make_shared<platform::admob::MediaView>()) {
    // The view is the sole holder of the ad within this object, and every asset getter reads
    // through it. A null ad is accepted here, unlike in make, because the registry creates this
    // class by name without one.
    nativeAdView_->setNativeAd(std::move(ad));
    nativeAdView_->setMediaView(mediaView_);
    step(name_, "init");
}

namespace {

const platform::NativeAdAssets& assetsOf(const platform::admob::NativeAdView& view) {
    // The empty set is static because a reference to it is returned and must stay valid after the
    // call. Thanks to it, the getters below need no check of their own: without an ad they give
    // empty texts and no rating.
    static const platform::NativeAdAssets none;
    return view.nativeAd() ? view.nativeAd()->assets() : none;
}

}  // namespace

std::string WVAdxMediatedNativeAd::headline() const { return assetsOf(*nativeAdView_).headline; }
std::vector<std::shared_ptr<platform::admob::NativeAdImage>> WVAdxMediatedNativeAd::images() const { return {}; }
std::string WVAdxMediatedNativeAd::body() const { return assetsOf(*nativeAdView_).body; }
std::shared_ptr<platform::admob::NativeAdImage> WVAdxMediatedNativeAd::icon() const {
    const auto& url = assetsOf(*nativeAdView_).iconURL;
    // An ad without an icon address gives null, not an image with an empty address.
    return url.empty() ? nullptr : std::make_shared<platform::admob::NativeAdImage>(url, 1);
}
std::string WVAdxMediatedNativeAd::callToAction() const { return assetsOf(*nativeAdView_).callToAction; }
std::optional<double> WVAdxMediatedNativeAd::starRating() const { return assetsOf(*nativeAdView_).starRating; }
std::string WVAdxMediatedNativeAd::store() const { return assetsOf(*nativeAdView_).store; }
std::string WVAdxMediatedNativeAd::price() const { return assetsOf(*nativeAdView_).price; }
std::string WVAdxMediatedNativeAd::advertiser() const { return assetsOf(*nativeAdView_).advertiser; }
platform::Dict WVAdxMediatedNativeAd::extraAssets() const { return {}; }
platform::ViewPtr WVAdxMediatedNativeAd::mediaView() const { return nativeAdView_->mediaView(); }
platform::ViewPtr WVAdxMediatedNativeAd::adChoicesView() const { return nativeAdView_->adChoicesView(); }

bool WVAdxMediatedNativeAd::hasVideoContent() const {
    const auto& ad = nativeAdView_->nativeAd();
    // Without an ad the answer is false, and the media content is not touched.
    return ad && platform::admob::mediaContentOf(*ad).hasVideoContent;
}

void WVAdxMediatedNativeAd::didRenderInView(const platform::ViewPtr&, const std::map<std::string, platform::ViewPtr>&,
                                            const std::map<std::string, platform::ViewPtr>&,
                                            const std::shared_ptr<platform::Object>&) {
    step(name_, "didRenderInView");
    // Playback is started by code once the ad is rendered. The native event asks for videos to
    // start muted, so this begins without sound.
    if (const auto& ad = nativeAdView_->nativeAd()) platform::admob::mediaContentOf(*ad).videoController.play();
}

void WVAdxMediatedNativeAd::didUntrackView(const platform::ViewPtr&) { step(name_, "didUntrackView"); }

void WVAdxMediatedNativeAd::didRecordImpression() {
    step(name_, "didRecordImpression");
    const auto& ad = nativeAdView_->nativeAd();
    // The SDK counts impressions on this mediated object, while the listener for the real ad sits
    // on the inner one, so the event is handed on with the inner ad as its argument. Without an ad
    // or a delegate only the log line remains. Clicks below take the same path.
    if (auto delegate = ad ? ad->delegate() : nullptr) delegate->nativeAdDidRecordImpression(*ad);
}

void WVAdxMediatedNativeAd::didRecordClickOnAssetWithName(const std::string&, const platform::ViewPtr&,
                                                          const std::shared_ptr<platform::Object>&) {
    step(name_, "didRecordClickOnAssetWithName");
    const auto& ad = nativeAdView_->nativeAd();
    if (auto delegate = ad ? ad->delegate() : nullptr) delegate->nativeAdDidRecordClick(*ad);
}

void WVAdxNativeCustomEvent::requestNativeAd(
    const std::string& serverParameter, const std::shared_ptr<platform::admob::Request>&,
    const std::vector<platform::admob::AdLoaderAdType>& adTypes,
    const std::vector<std::shared_ptr<platform::admob::AdLoaderOptions>>& options,
    const std::shared_ptr<platform::Object>& rootViewController) {
    // One native entry among the requested types is enough, whatever else is listed; an empty list
    // is refused like a list without it.
    bool native = false;
    for (auto type : adTypes) native |= type == platform::admob::AdLoaderAdType::Native;
    if (!native) {
        const char* text = "You must request the unified native ad format.";
        if (auto delegate = delegate_.lock())
            delegate->customEventNativeAdDidFailToLoadWithError(
                *this, platform::Error(name_, 0, text, platform::Dict{{"NSLocalizedFailureReason", text}}));
        // Returning here leaves adLoader_ untouched, so a refused request neither starts a load
        // nor replaces an earlier loader.
        return;
    }
    WVAdsDebugLog("Adx: %s, server:%@", {name_ + " requestNativeAd", serverParameter});
    for (const auto& option : options)
        if (auto viewOptions = std::dynamic_pointer_cast<platform::admob::NativeAdViewAdOptions>(option))
            nativeAdViewAdOptions_ = viewOptions;
    // The loader's options are fixed here and do not depend on those passed in by the SDK.
    platform::NativeAdOptions loaderOptions;
    loaderOptions.disableImageLoading = false;
    loaderOptions.mediaAspectRatio = 2;
    loaderOptions.adChoicesPosition = 2;
    loaderOptions.startVideoMuted = true;
    // The member keeps the loader alive after this method returns, since the result arrives later
    // through the delegate. A new request replaces the previous loader.
    adLoader_ = std::make_shared<platform::admob::AdLoader>(
        serverParameter, rootViewController, std::vector{platform::admob::AdLoaderAdType::Native}, loaderOptions);
    // Set before the load starts, so that neither success nor failure can arrive without a
    // receiver.
    adLoader_->setDelegate(platform::sharedFrom(this));
    adLoader_->loadRequest(platform::admob::AdManagerRequest::request());
    step(name_, "loadRequest");
}

void WVAdxNativeCustomEvent::adLoaderDidReceiveNativeAd(platform::admob::AdLoader& loader,
                                                        const std::shared_ptr<platform::NativeAd>& ad) {
    // The wrapper carries the mediated class name given at registration, so an ad loaded by the
    // "h" native event is named AdMobAdhMediatedNativeAdvanceAd.
    auto mediated = WVAdxMediatedNativeAd::make(mediatedName_, ad);
    if (ad) {
        std::weak_ptr<platform::NativeAd> weak = ad;
        // The unit id is copied out of the loader now, because the paid event may come when the
        // loader has already been replaced. The ad is captured weakly, as it holds the handler.
        const std::string unit = loader.adUnitID();
        ad->setPaidEventHandler([weak, unit](const platform::AdValue& value) {
            auto held = weak.lock();
            WVAdmobADConfig::adImpressionRevenue(value, held ? std::optional(held->responseInfo()) : std::nullopt,
                                                 held ? std::optional(unit) : std::nullopt, WVRevenueFormatNativeCard);
        });
    }
    // The SDK gets the ad only after the paid handler is in place, so no revenue event is missed
    // once the ad is shown.
    if (auto delegate = delegate_.lock())
        delegate->customEventNativeAdDidReceiveMediatedUnifiedNativeAd(*this, mediated);
    step(name_, "adLoaderDidReceiveNativeAd");
}

void WVAdxNativeCustomEvent::adLoaderDidFailToReceiveAdWithError(platform::admob::AdLoader&,
                                                                 const platform::Error& error) {
    if (auto delegate = delegate_.lock()) delegate->customEventNativeAdDidFailToLoadWithError(*this, error);
    step(name_, "adLoaderDidFailToReceiveAdWithError");
}

// ---- Rewarded ----

platform::admob::VersionNumber WVAdxRewardedCustomEvent::parseVersion(const std::string& text) {
    std::vector<int64_t> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, '.')) {
        try {
            parts.push_back(std::stoll(part));
        } catch (...) {
            // A part that is empty, does not start with a number or overflows counts as 0 and
            // keeps its place, so "1.x.3" still has three parts and gives 1, 0, 3.
            parts.push_back(0);
        }
    }
    if (parts.size() == 3) return {parts[0], parts[1], parts[2]};
    if (parts.size() == 4) return {parts[0], parts[1], parts[2] * 100 + parts[3]};
    return {};
}

WVAdxRewardedCustomEvent::~WVAdxRewardedCustomEvent() {
    // As with the interstitial, an ad that outlives this event must not call back into it.
    if (rewardAd_) rewardAd_->setDelegate({});
}

void WVAdxRewardedCustomEvent::setUpWithConfiguration(
    const platform::admob::MediationServerConfiguration& configuration, SetUpCompletion completion) {
    // The ids are gathered only to see whether there are any. They are not kept, because each load
    // reads the unit from its own configuration.
    std::vector<std::string> units;
    for (const auto& credentials : configuration.credentials) {
        if (credentials.format != platform::AdFormat::Rewarded) continue;
        // The pointer is null when the setting is missing or is not a string, and such credentials
        // are passed over.
        if (const auto* unit = credentials.settings.get("parameter").asString()) units.push_back(*unit);
    }
    if (!completion) return;
    if (units.empty()) {
        completion(platform::Error(name_, 0, "No adUnitIDs specified."));
        return;
    }
    // No error means that the setup succeeded.
    completion(std::nullopt);
}

void WVAdxRewardedCustomEvent::loadRewardedAdForAdConfiguration(
    const platform::admob::MediationRewardedAdConfiguration& configuration,
    platform::admob::MediationRewardedLoadCompletion completion) {
    // The unit id comes from the credentials of this one load, not from anything found during
    // setup.
    const auto* unit = configuration.credentials.settings.get("parameter").asString();
    platform::admob::RewardedAd::loadWithAdUnitID(
        unit ? *unit : std::string(), platform::admob::AdManagerRequest::request(),
        WVAdLoadCompletion<FullScreenAd>(
            this,
            [completion](WVAdxRewardedCustomEvent&, const platform::Error& failure) {
                WVAdsDebugLog("AdMobAdmRewardedCustomEvent---error:%@", {failure.localizedDescription});
                // A failed load is reported through the completion alone, since the event delegate
                // is only obtained from a successful one.
                if (completion) completion(nullptr, failure);
            },
            [completion](const std::shared_ptr<WVAdxRewardedCustomEvent>& self, std::shared_ptr<FullScreenAd> ad) {
                WVAdsDebugLog("AdMobAdmRewardedCustomEvent---success");
                // The ad is stored and wired up before the completion runs, because the SDK may
                // use this object as soon as it receives it.
                self->rewardAd_ = ad;
                ad->setPaidEventHandler(paidHandler(ad, WVRevenueFormatRewarded));
                ad->setDelegate(std::static_pointer_cast<platform::FullScreenContentDelegate>(self));
                // The completion does two jobs: it hands this event to the SDK as the rewarded ad,
                // and it returns the delegate that all later presentation callbacks go to. The
                // delegate is stored weakly, so the SDK remains its owner.
                if (completion)
                    self->delegate_ =
                        completion(std::static_pointer_cast<platform::admob::MediationRewardedAd>(self), std::nullopt);
            }));
}

void WVAdxRewardedCustomEvent::presentFromViewController(const std::shared_ptr<platform::Object>& viewController) {
    // Either the ad's own check or the missing ad supplies the error; an empty result means that
    // presenting may go ahead. The check comes first so that a refusal reaches the SDK as a failed
    // presentation and rewardAd_ is not dereferenced when null.
    auto refusal = rewardAd_ ? rewardAd_->canPresentFromRootViewController(viewController)
                             : std::optional(platform::Error(name_, 0, "No ad is loaded."));
    if (refusal) {
        if (auto delegate = delegate_.lock()) delegate->didFailToPresentWithError(*refusal);
        return;
    }
    // Both captures are weak, so the reward callback keeps neither the event nor the ad alive. If
    // either has gone by the time the reward is earned, nothing is reported.
    std::weak_ptr<WVAdxRewardedCustomEvent> weak = platform::sharedFrom(this);
    std::weak_ptr<FullScreenAd> ad = rewardAd_;
    rewardAd_->presentFromRootViewController(viewController, [weak, ad] {
        auto self = weak.lock();
        auto held = ad.lock();
        if (!self || !held) return;
        const auto& reward = held->adReward();
        WVAdsDebugLog(
            "AdMobAdmRewardedCustomEvent---rewarded:%@",
            {platform::format("Reward received with currency %@ , amount %lf", {reward.type, reward.amount})});
        // The currency and amount only go to the log; the SDK's delegate is told that a reward was
        // earned, without its size.
        if (auto delegate = self->delegate_.lock()) delegate->didRewardUser();
    });
}

void WVAdxRewardedCustomEvent::adWillPresentFullScreenContent(FullScreenAd&) {
    if (auto delegate = delegate_.lock()) {
        // One callback of the ad stands for three events of the SDK: the start of the video and
        // the impression are both taken from the ad appearing. The order is screen, video,
        // impression.
        delegate->willPresentFullScreenView();
        delegate->didStartVideo();
        delegate->reportImpression();
    }
}

void WVAdxRewardedCustomEvent::adWillDismissFullScreenContent(FullScreenAd&) {
    if (auto delegate = delegate_.lock()) {
        // The end of the video and both dismissal steps are sent from this single callback, in the
        // order the SDK's delegate would expect them. This class has no handler of its own for the
        // finished dismissal.
        delegate->didEndVideo();
        delegate->willDismissFullScreenView();
        delegate->didDismissFullScreenView();
    }
}

void WVAdxRewardedCustomEvent::adDidFailToPresentFullScreenContent(FullScreenAd&, const platform::Error& error) {
    WVAdsDebugLog("AdMobAdmRewardedCustomEvent %@ %@", {name_, "adDidFailToPresentFullScreenContent"});
    // Failures during presentation end in the same delegate call as the refusals made before it,
    // so the SDK sees one kind of failure.
    if (auto delegate = delegate_.lock()) delegate->didFailToPresentWithError(error);
}

// ---- Registration ----

void registerWVAdxCustomEvents() {
    auto& registry = platform::ClassRegistry::shared();
    // Each pass registers five classes, fifteen in all. For "h" the prefix is "AdMobAdh", which
    // gives names such as AdMobAdhRewardedCustomEvent. This has to run before the SDK looks up any
    // of the names.
    for (const std::string family : {"h", "m", "r"}) {
        const std::string prefix = "AdMobAd" + family;
        const std::string banner = prefix + "BannerCustomEvent";
        const std::string interstitial = prefix + "InterstitialCustomEvent";
        const std::string native = prefix + "NativeAdvanceCustomEvent";
        const std::string mediated = prefix + "MediatedNativeAdvanceAd";
        const std::string rewarded = prefix + "RewardedCustomEvent";
        // The factories capture the names by value, because they run later, when the strings of
        // this loop pass no longer exist.
        registry.add(banner, [banner] { return std::make_shared<WVAdxBannerCustomEvent>(banner); });
        registry.add(interstitial,
                     [interstitial] { return std::make_shared<WVAdxInterstitialCustomEvent>(interstitial); });
        // The native event also takes the name of its mediated class, which it gives to each ad it
        // wraps.
        registry.add(native, [native, mediated] { return std::make_shared<WVAdxNativeCustomEvent>(native, mediated); });
        registry.add(rewarded, [rewarded] { return std::make_shared<WVAdxRewardedCustomEvent>(rewarded); });
        // Made by its native event from a loaded ad; by name it holds none.
        registry.add(mediated, [mediated] { return std::make_shared<WVAdxMediatedNativeAd>(mediated, nullptr); });
    }
}
