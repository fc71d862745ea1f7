/*
 * Connects the ad managers' adapter protocols to Meta's ad objects. A request reads the placement
 * id, builds the network ad, makes the adapter its delegate and only then starts the load; the
 * network's callbacks return to the adapter, which passes them to the delegate the manager has
 * set. The full-screen adapters keep their own flags beside the network's validity check, so a
 * request must come before a ready check or a show can succeed. A loaded native ad is wrapped in
 * its view adapter, which takes over the later callbacks. The start-up class only passes on the
 * tracking permission, and the last function registers the classes by name.
 */
#include "app/ads/WVFanAdapters.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVFanNativeAdapter.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVRewardedVideoReward.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Device.h"
#include "platform/services/TrackingManager.h"

namespace {

// Null means that the request has no usable unit id, and each caller then reports a load failure
// instead of building an ad. The result is a pointer, not a copy, so use it only while the
// dictionary is alive.
const std::string* fanUnitOf(const platform::Dict& info) { return info.get(WVAdLoaderInfo::kAdUnitID).asString(); }

// A function-local static is set up on first use, so no start-up order matters. It is returned by
// reference because setVideoEnabled writes through it.
bool& defaultVideoEnabled() {
    static bool enabled = false;
    return enabled;
}

}  // namespace

// ---- Start-up ----

std::optional<bool> WVFanADConfig::advertiserTrackingFlag() {
    // A negative result means an older system: 13.7 gives no flag, while 14.0 itself compares as
    // equal and goes on to the permission check.
    if (WVAdCommManager::compareVersions(platform::Device::current().systemVersion(), "14.0") < 0) return std::nullopt;
    // Only a person who allowed tracking is reported as allowing it: not before they were asked.
    return WVAdCommManager::getATTAuthorizationStatus() ==
           static_cast<int64_t>(platform::TrackingAuthorizationStatus::Authorized);
}

void WVFanADConfig::initAdsSDKConfig(bool) {
    const auto flag = advertiserTrackingFlag();
    // No flag is not the same as NO: here the network's setting is left untouched, while a false
    // flag is written.
    if (!flag) return;
    platform::meta::AdSettings::setAdvertiserTrackingEnabled(*flag);
    WVAdsDebugLog("Facebook advertiser tracking %d", {*flag});
}

// ---- Banner ----

WVFanBanner::~WVFanBanner() {
    // The view was handed to the delegate on load and may outlive this adapter, so the link back
    // is cut first.
    if (bannerView_) bannerView_->setDelegate({});
}

// The order of the tests decides the result. The exact 320 × 50 must come first, or it would get
// the flexible 50 size; after that the tallest size that fits the height wins, whatever the width.
// So 300 × 250 gives 250, 728 × 90 and 320 × 100 give 90, 400 × 50 gives the flexible 50, and 320
// × 49 gives none.
std::optional<platform::AdSize> WVFanBanner::networkSize(platform::Size size) {
    if (size.width == 320 && size.height == 50) return platform::meta::kAdSize320x50;
    if (size.height >= 250) return platform::meta::kAdSizeHeight250Rectangle;
    if (size.height >= 90) return platform::meta::kAdSizeHeight90Banner;
    if (size.height >= 50) return platform::meta::kAdSizeHeight50Banner;
    return std::nullopt;
}

// The shared way out for the checks at the start of requestAdWithSize; failures from the network
// go through adViewDidFailWithError with their own error.
void WVFanBanner::fail() {
    // The adapter's own failures carry no error object.
    if (auto delegate = this->delegate()) delegate->bannerObjectDidFailToLoadAdWithError(*this, platform::Error());
}

// Both checks run before a view is built, so a refused request leaves bannerView_ as it was. The
// custom event info is used as the placement id.
void WVFanBanner::requestAdWithSize(platform::Size size, const std::string& customEventInfo) {
    const auto adSize = networkSize(size);
    if (!adSize) {
        WVAdsDebugLog("Invalid size for Facebook banner ad");
        fail();
        return;
    }
    if (customEventInfo.empty()) {
        WVAdsDebugLog("Placement ID is required for Facebook banner ad");
        fail();
        return;
    }
    WVAdsDebugLog("Requesting Facebook banner ad");
    auto delegate = this->delegate();
    // The view gets the controller known at request time; without a delegate it is built with
    // none.
    const std::shared_ptr<platform::Object> root = delegate ? delegate->viewControllerForPresentingModalView() : nullptr;
    bannerView_ = std::make_shared<platform::meta::AdView>(customEventInfo, *adSize, root);
    // Set before loadAd so that no answer can arrive without a receiver. sharedFrom needs this
    // adapter to be owned by a shared pointer already.
    bannerView_->setDelegate(platform::sharedFrom(this));
    const auto origin = bannerView_->frame().origin;
    // The frame takes the requested size, not the mapped one, and keeps its origin: a request for
    // 728 × 100 loads the 90 high ad type in a frame 100 high.
    bannerView_->setFrame(platform::Rect(origin.x, origin.y, size.width, size.height));
    bannerView_->loadAd();
}

// Asks the delegate on each call instead of keeping the controller from the request, so a change
// of delegate or controller since then is respected.
std::shared_ptr<platform::Object> WVFanBanner::viewControllerForPresentingModalView() {
    auto delegate = this->delegate();
    return delegate ? delegate->viewControllerForPresentingModalView() : nullptr;
}

void WVFanBanner::adViewDidLoad(platform::meta::AdView&) {
    WVAdsDebugLog("Facebook banner ad did load");
    if (auto delegate = this->delegate()) delegate->bannerObjectDidLoadAd(*this, bannerView_);
}

void WVFanBanner::adViewDidFailWithError(platform::meta::AdView&, const platform::Error& error) {
    WVAdsDebugLog("Facebook banner failed to load with error: %@", {error.localizedDescription});
    if (auto delegate = this->delegate()) delegate->bannerObjectDidFailToLoadAdWithError(*this, error);
}

// The banner passes its impression straight to the delegate, while the full-screen adapters below
// only record theirs in a flag.
void WVFanBanner::adViewWillLogImpression(platform::meta::AdView&) {
    WVAdsDebugLog("Facebook banner ad did log impression");
    if (auto delegate = this->delegate()) delegate->trackImpression();
}

void WVFanBanner::adViewDidClick(platform::meta::AdView&) {
    WVAdsDebugLog("Facebook banner ad was clicked");
    if (auto delegate = this->delegate()) {
        // The click is counted before the action is announced; adViewDidFinishHandlingClick later
        // reports the end of that action.
        delegate->trackClick();
        delegate->bannerObjectWillBeginAction(*this);
    }
}

void WVFanBanner::adViewDidFinishHandlingClick(platform::meta::AdView&) {
    WVAdsDebugLog("Facebook banner ad did finish handling click");
    if (auto delegate = this->delegate()) delegate->bannerObjectDidFinishAction(*this);
}

// ---- Native and native banner ----

void WVFanNative::setVideoEnabled(bool enabled) { defaultVideoEnabled() = enabled; }

// The video choice must be stored before the base starts the load, because nativeAdDidLoad reads
// it. A value in the request wins, even a false one over a default of true; only a null entry
// falls back to the default.
void WVFanNative::requestAdWithLoaderInfo(const platform::Dict& info) {
    const auto& flag = info.get(WVNativeAdKeys::kVideoEnabled);
    videoEnabled_ = flag.isNull() ? defaultVideoEnabled() : flag.boolValue();
    WVFanNativeLoader::requestAdWithLoaderInfo(info);
}

void WVFanNativeLoader::requestAdWithLoaderInfo(const platform::Dict& info) {
    const auto* unit = fanUnitOf(info);
    if (!unit) {
        // className() is virtual, so the error's domain names the concrete loader, WVFanNative or
        // WVFanBannerNative.
        if (auto delegate = this->delegate())
            delegate->nativeObjectDidFailToLoadAdWithError(
                *this, platform::Error(className(), -1500, "Invalid Facebook placement ID"));
        return;
    }
    // A new network ad for each request; kind_, fixed by the subclass constructor, chooses between
    // native and native banner.
    nativeAd_ = std::make_shared<platform::meta::MetaNativeAd>(kind_, *unit);
    nativeAd_->setDelegate(platform::sharedFrom(this));
    WVAdsDebugLog("Requesting Facebook native ad");
    nativeAd_->loadAd();
}

// Both factories make the new adapter the network ad's delegate. From here on, impressions and
// clicks go to that adapter and no longer to this loader, whose part ends with handing over the
// wrapped ad.
void WVFanNativeLoader::nativeAdDidLoad(platform::meta::MetaNativeAd&) {
    std::shared_ptr<WVNativeAdapter> adapter;
    // Only the native kind has a media view, so only its adapter gets the video setting as a
    // starting property; the banner kind starts with none.
    if (kind_ == platform::meta::NativeAdKind::Native)
        adapter = WVFanNativeAdapter::initWithFBNativeAd(
            nativeAd_, {{WVNativeAdKeys::kVideoEnabled, platform::Value(videoEnabled_)}});
    else
        adapter = WVFanBannerNativeAdapter::initWithFBNativeBannerAd(nativeAd_, {});
    if (auto delegate = this->delegate()) delegate->nativeObjectDidLoadAd(*this, WVNativeAd::initWithAdAdapter(adapter));
}

void WVFanNativeLoader::nativeAdDidFailWithError(platform::meta::MetaNativeAd&, const platform::Error& error) {
    if (auto delegate = this->delegate()) delegate->nativeObjectDidFailToLoadAdWithError(*this, error);
}

// ---- Interstitial ----

WVFanInterstital::~WVFanInterstital() {
    // The ad was passed to the delegate on load and can live longer than this adapter.
    if (interstitial_) interstitial_->setDelegate({});
}

void WVFanInterstital::requestAdWithInterstitialLoaderInfo(const platform::Dict& info) {
    const auto* unit = fanUnitOf(info);
    if (!unit) {
        WVAdsDebugLog("Placement ID is required for Facebook interstitial ad");
        if (auto delegate = this->delegate())
            delegate->interstitialLoaderDidFailToLoadAdWithError(*this, platform::Error());
        return;
    }
    // Makes the adapter showable again after an earlier show. It stands after the unit check, so a
    // request without a unit id leaves the used mark as it was.
    hasUsed_ = false;
    // Cuts off the previous ad first, so that a late callback from it cannot be taken for an
    // answer to the new request.
    if (interstitial_) interstitial_->setDelegate({});
    interstitial_ = platform::meta::makeInterstitialAd(*unit);
    interstitial_->setDelegate(platform::sharedFrom(this));
    WVAdsDebugLog("Requesting Facebook interstitial ad");
    interstitial_->loadAd();
}

// The used mark is needed beside the network's own check, since it also rules out an ad that is
// still valid but has had its one show attempt.
bool WVFanInterstital::isReady() { return interstitial_ && interstitial_->isAdValid() && !hasUsed_; }

bool WVFanInterstital::showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) {
    // Set before the validity check, so a failed attempt counts as well: isReady stays false until
    // the next request that has a unit id.
    hasUsed_ = true;
    auto delegate = this->delegate();
    if (!interstitial_ || !interstitial_->isAdValid()) {
        WVAdsDebugLog("Facebook interstitial ad was not loaded");
        // A missing ad and one that is no longer valid are both reported as expired, and no appear
        // event is sent.
        if (delegate) delegate->interstitialLoaderDidExpire(*this);
        return false;
    }
    WVAdsDebugLog("Facebook interstitial ad will be presented");
    if (delegate) delegate->interstitialLoaderWillAppear(*this);
    const bool shown = interstitial_->showAdFromRootViewController(controller);
    WVAdsDebugLog("Facebook interstitial ad was presented");
    if (delegate) delegate->interstitialLoaderDidAppear(*this);
    return shown;
}

void WVFanInterstital::adDidLoad(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook intersitital ad was loaded. Can present now");
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidLoadAd(*this, interstitial_);
}

void WVFanInterstital::adDidFailWithError(platform::meta::MetaFullScreenAd&, const platform::Error& error) {
    WVAdsDebugLog("Facebook intersitital ad failed to load with error: %@", {error.localizedDescription});
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidFailToLoadAdWithError(*this, error);
}

void WVFanInterstital::adWillLogImpression(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook intersitital ad is logging impressions for interstitials");
    // Only recorded for hasTrackedImpression; the delegate is not told here.
    hasTrackedImpression_ = true;
}

void WVFanInterstital::adDidClick(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook interstitial ad was clicked");
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderDidReceiveTapEvent(*this);
        delegate->trackClick();
    }
}

void WVFanInterstital::adWillClose(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook interstitial ad will close");
    if (auto delegate = this->delegate()) delegate->interstitialLoaderWillDisappear(*this);
}

void WVFanInterstital::adDidClose(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook interstitial ad was closed");
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidDisappear(*this);
}

// ---- Rewarded ----

WVFanRewardedVideo::~WVFanRewardedVideo() {
    // Ends the callbacks before the adapter goes, in case the ad is still held elsewhere.
    if (rewardedAd_) rewardedAd_->setDelegate({});
}

void WVFanRewardedVideo::requestRewardedVideoWithLoaderInfo(const platform::Dict& info) {
    // Cleared before the unit check, so even a request that fails at once makes an earlier ad
    // unavailable.
    fanReady_ = false;
    const auto* unit = fanUnitOf(info);
    if (!unit) {
        WVAdsDebugLog("Placement ID is required for Facebook Rewarded Video ad");
        if (auto delegate = this->delegate()) delegate->rewardedVideoDidFailToLoadAdForLoader(*this, platform::Error());
        return;
    }
    // The replaced ad must not report to this adapter any more: its late load callback would set
    // fanReady_ for the new ad too early.
    if (rewardedAd_) rewardedAd_->setDelegate({});
    rewardedAd_ = platform::meta::makeRewardedVideoAd(*unit);
    rewardedAd_->setDelegate(platform::sharedFrom(this));
    WVAdsDebugLog("Requesting Facebook rewarded video ad");
    rewardedAd_->loadAd();
}

// Both checks are needed: the network judges whether the ad is valid, while fanReady_ turns false
// once the video has finished, even if the ad object still counts as valid.
bool WVFanRewardedVideo::hasAdAvailable() { return rewardedAd_ && rewardedAd_->isAdValid() && fanReady_; }

void WVFanRewardedVideo::presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) {
    auto delegate = this->delegate();
    // The same test the manager uses, repeated because the ad can lapse between its question and
    // this call. On failure no appear event is sent.
    if (!hasAdAvailable()) {
        WVAdsDebugLog("Facebook rewarded video ad was not available");
        if (delegate)
            delegate->rewardedVideoDidFailToPlayForLoader(
                *this, platform::Error("WVFanRewardedVideo", -1500, "Reward-based video ad no ads available."));
        return;
    }
    WVAdsDebugLog("Facebook rewarded video ad will be presented");
    if (delegate) delegate->rewardedVideoWillAppearForLoader(*this);
    const bool shown = rewardedAd_->showAdFromRootViewController(controller);
    WVAdsDebugLog("Facebook rewarded video ad was presented success %d", {shown});
    if (delegate) delegate->rewardedVideoDidAppearForLoader(*this);
}

void WVFanRewardedVideo::adDidLoad(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook rewarded video ad was loaded. Can present now.");
    // Set before the delegate is told, because it may ask hasAdAvailable or present from inside
    // that callback.
    fanReady_ = true;
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidLoadAdForLoader(*this);
}

void WVFanRewardedVideo::adDidFailWithError(platform::meta::MetaFullScreenAd&, const platform::Error& error) {
    WVAdsDebugLog("Facebook rewarded video ad failed to load with error: %@", {error.localizedDescription});
    fanReady_ = false;
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidFailToLoadAdForLoader(*this, error);
}

void WVFanRewardedVideo::adWillLogImpression(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook rewarded video has started playing and hence logging impression");
    hasTrackedImpression_ = true;
}

void WVFanRewardedVideo::adDidClick(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook rewarded video ad was clicked");
    if (auto delegate = this->delegate()) {
        delegate->trackClick();
        delegate->rewardedVideoDidReceiveTapEventForLoader(*this);
    }
}

// Finishing the video earns the reward, not closing it: the two close callbacks below give none.
// The ad stops being available before the delegate hears of the reward.
void WVFanRewardedVideo::rewardedVideoAdVideoComplete(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook rewarded video ad has finished playing successfully");
    fanReady_ = false;
    if (auto delegate = this->delegate())
        delegate->rewardedVideoShouldRewardUserForLoader(*this,
                                                         std::make_shared<WVRewardedVideoReward>(platform::Value(0)));
}

void WVFanRewardedVideo::adWillClose(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook rewarded video ad will be dismissed.");
    // Needed here too, because a video closed before its end has not passed through the completion
    // callback that clears the flag.
    fanReady_ = false;
    if (auto delegate = this->delegate()) delegate->rewardedVideoWillDisappearForLoader(*this);
}

void WVFanRewardedVideo::adDidClose(platform::meta::MetaFullScreenAd&) {
    WVAdsDebugLog("Facebook rewarded video ad is dismissed.");
    fanReady_ = false;
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidDisappearForLoader(*this);
}

// Each name equals the class's className(), so a rename has to change both. WVFanNativeLoader is
// left out: it is only a base with a protected constructor. Run this before any of the names is
// looked up.
void registerWVFanClasses() {
    auto& registry = platform::ClassRegistry::shared();
    registry.add<WVFanADConfig>("WVFanADConfig");
    registry.add<WVFanBanner>("WVFanBanner");
    registry.add<WVFanNative>("WVFanNative");
    registry.add<WVFanBannerNative>("WVFanBannerNative");
    registry.add<WVFanInterstital>("WVFanInterstital");
    registry.add<WVFanRewardedVideo>("WVFanRewardedVideo");
}
