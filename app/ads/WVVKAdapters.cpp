/*
 * Adapts myTarget ads to the app's own loader interfaces. A request turns the unit id into a slot,
 * makes the network ad, becomes its delegate and loads it; the network's callbacks are then
 * translated into calls on the app-side delegate, which is fetched at each use and may be gone.
 * The interstitial and rewarded classes follow one pattern, with a readiness flag and a flag that
 * limits the close report. For native ads the loader handles only the load: a success makes an
 * adapter, which takes over as the ad's delegate and passes on taps, modals and the impression.
 */
#include "app/ads/WVVKAdapters.h"

#include <cmath>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsViewLayout.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVNativeAdRendering.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Numbers.h"

namespace mt = platform::mytarget;

namespace {

constexpr const char* kVKSlotNotFound = "Options is not correct: slotId not found";

// The domain tells the failures apart: the full-screen adapters pass one common text, the native
// loader its class name.
platform::Error vkSlotError(const std::string& domain) { return platform::Error(domain, 1000, kVKSlotNotFound); }

uint64_t vkSlotOf(const platform::Dict& info) { return WVVKParseSlotId(info.get(WVAdLoaderInfo::kAdUnitID)); }

// Drops the fraction, so 12.9 gives slot 12, while 0.5, negatives, NaN and infinity give 0, the
// mark of a missing slot. The upper limit rounds to 2^64 as a double; values from there on are
// capped first, because casting them to uint64_t would be undefined behaviour.
uint64_t vkWholeSlot(double number) {
    if (!std::isfinite(number) || number < 1) return 0;
    if (number >= 18446744073709551615.0) return UINT64_MAX;
    return static_cast<uint64_t>(number);
}

}  // namespace

uint64_t WVVKParseSlotId(const platform::Value& value) {
    if (const auto* text = value.asString()) {
        const auto parsed = platform::numbers::parseFormatterNumber(*text);
        return parsed ? vkWholeSlot(*parsed) : 0;
    }
    // Integers keep their own path because a double cannot hold every whole number above 2^53. A
    // value of -5 gives 0 here instead of wrapping to a huge slot.
    if (value.isInteger()) {
        const auto whole = value.integerValue();
        return whole > 0 ? static_cast<uint64_t>(whole) : 0;
    }
    if (value.isDouble()) return vkWholeSlot(value.doubleValue());
    return 0;
}

// ---- Start-up ----

void WVVKADConfig::initAdsSDKConfig(bool consent) {
    WVAdsDebugLog("VK设置GDPR");
    // The test device is named only in debug mode; the consent below is passed on in both modes.
    if (WVAdCommManager::getDebugMode()) {
        mt::MyTargetManager::setDebugMode(true);
        mt::MyTargetManager::setSdkConfig(mt::MyTargetSdkConfig{{kTestDeviceId}});
    }
    mt::MyTargetPrivacy::setUserConsent(consent);
}

// ---- Interstitial ----

void WVVKInterstital::requestAdWithInterstitialLoaderInfo(const platform::Dict& info) {
    // Re-arms disappear(), so that the close of the ad requested now is reported even if an
    // earlier one already was.
    alreadyDisappear_ = false;
    const auto slot = vkSlotOf(info);
    // This failure reaches the delegate before the request call returns, so a caller must be
    // prepared for an answer inside its own call.
    if (slot == 0) {
        if (auto delegate = this->delegate())
            delegate->interstitialLoaderDidFailToLoadAdWithError(*this, vkSlotError("MyTargetMediation"));
        return;
    }
    interstitial_ = std::make_shared<mt::MyTargetAd>(platform::AdFormat::Interstitial, slot);
    // Set before load, so that no callback can come while the ad has no receiver.
    interstitial_->setDelegate(platform::sharedFrom(this));
    interstitial_->load();
}

bool WVVKInterstital::showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) {
    if (interstitial_) interstitial_->showWithController(controller);
    // The impression is counted here; onDisplay passes on only the appearance. Counting in both
    // places would double it.
    if (auto delegate = this->delegate()) delegate->trackImpression();
    return true;
}

// The network reports a close with one callback, while the app's delegate expects a will and a did
// step, so both are sent back to back. The flag makes further calls do nothing until the next
// request clears it.
void WVVKInterstital::disappear() {
    if (alreadyDisappear_) return;
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderWillDisappear(*this);
        delegate->interstitialLoaderDidDisappear(*this);
    }
    vkReady_ = false;
    alreadyDisappear_ = true;
}

void WVVKInterstital::onLoad(mt::MyTargetAd&) {
    // Set before the delegate is told, so that a delegate asking isReady() inside the callback
    // already gets true.
    vkReady_ = true;
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidLoadAd(*this, nullptr);
}

void WVVKInterstital::onNoAd(mt::MyTargetAd&, const platform::Error& error) {
    vkReady_ = false;
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidFailToLoadAdWithError(*this, error);
}

void WVVKInterstital::onDisplay(mt::MyTargetAd&) {
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidAppear(*this);
}

void WVVKInterstital::onClick(mt::MyTargetAd&) {
    // A tap uses the ad up: isReady() answers false from here on, even while the ad is still on
    // screen and before its close is reported.
    vkReady_ = false;
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderDidReceiveTapEvent(*this);
        delegate->trackClick();
    }
}

void WVVKInterstital::onLeaveApplication(mt::MyTargetAd&) {
    if (auto delegate = this->delegate()) delegate->interstitialLoaderWillLeaveApplication(*this);
}

void WVVKInterstital::onClose(mt::MyTargetAd&) {
    // Cleared before disappear(), which returns early when the close was already reported and
    // tells the delegate before it clears the flag itself.
    vkReady_ = false;
    disappear();
}

// ---- Rewarded ----

void WVVKRewardedVideo::requestRewardedVideoWithLoaderInfo(const platform::Dict& info) {
    // Same order as the interstitial request: re-arm the close report, check the slot, set the
    // delegate, then load.
    alreadyDisappear_ = false;
    const auto slot = vkSlotOf(info);
    if (slot == 0) {
        if (auto delegate = this->delegate())
            delegate->rewardedVideoDidFailToLoadAdForLoader(*this, vkSlotError("MyTargetMediation"));
        return;
    }
    rewardedAd_ = std::make_shared<mt::MyTargetAd>(platform::AdFormat::Rewarded, slot);
    rewardedAd_->setDelegate(platform::sharedFrom(this));
    rewardedAd_->load();
}

void WVVKRewardedVideo::presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) {
    if (rewardedAd_) rewardedAd_->showWithController(controller);
    // As with the interstitial, the impression belongs to the show call and not to onDisplay.
    if (auto delegate = this->delegate()) delegate->trackImpression();
}

// Twin of the interstitial's method: one network close becomes the will and did pair, at most once
// per request.
void WVVKRewardedVideo::disappear() {
    if (alreadyDisappear_) return;
    if (auto delegate = this->delegate()) {
        delegate->rewardedVideoWillDisappearForLoader(*this);
        delegate->rewardedVideoDidDisappearForLoader(*this);
    }
    vkReady_ = false;
    alreadyDisappear_ = true;
}

void WVVKRewardedVideo::onLoad(mt::MyTargetAd&) {
    vkReady_ = true;
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidLoadAdForLoader(*this);
}

void WVVKRewardedVideo::onNoAd(mt::MyTargetAd&, const platform::Error& error) {
    vkReady_ = false;
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidFailToLoadAdForLoader(*this, error);
}

void WVVKRewardedVideo::onDisplay(mt::MyTargetAd&) {
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidAppearForLoader(*this);
}

void WVVKRewardedVideo::onClick(mt::MyTargetAd&) {
    WVAdsDebugLog("VK rewarded ad was clicked");
    vkReady_ = false;
    if (auto delegate = this->delegate()) {
        delegate->rewardedVideoDidReceiveTapEventForLoader(*this);
        delegate->trackClick();
    }
}

void WVVKRewardedVideo::onLeaveApplication(mt::MyTargetAd&) {
    if (auto delegate = this->delegate()) delegate->rewardedVideoWillLeaveApplicationForLoader(*this);
}

// The reward hangs on this callback alone. A close without it grants nothing, so onClose must not
// be taken as a sign that the video was watched.
void WVVKRewardedVideo::onReward(mt::MyTargetAd&) {
    WVAdsDebugLog("VK rewarded ad should reward user");
    rewardOneUnit();
}

void WVVKRewardedVideo::onClose(mt::MyTargetAd&) {
    vkReady_ = false;
    disappear();
}

// ---- Native ----

void WVVKNative::requestAdWithLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting VK native ad");
    const auto slot = vkSlotOf(info);
    if (slot == 0) {
        if (auto delegate = this->delegate()) delegate->nativeObjectDidFailToLoadAdWithError(*this, vkSlotError(className()));
        return;
    }
    // Kept as a member so that the ad object outlives this call while it loads; the load callback
    // then shares it with the adapter.
    nativeAd_ = std::make_shared<mt::MyTargetNativeAd>(slot);
    nativeAd_->setDelegate(platform::sharedFrom(this));
    nativeAd_->load();
}

void WVVKNative::onLoadWithNativePromoBanner(const std::shared_ptr<mt::MyTargetNativePromoBanner>& banner,
                                             mt::MyTargetNativeAd&) {
    // From here the adapter is the native ad's delegate, so later taps and modals go to it and no
    // longer to this loader.
    auto adapter = WVVKNativeAdapter::initWithPromoBanner(banner, nativeAd_);
    if (auto delegate = this->delegate()) delegate->nativeObjectDidLoadAd(*this, WVNativeAd::initWithAdAdapter(adapter));
}

void WVVKNative::onNoAd(const platform::Error& error, mt::MyTargetNativeAd&) {
    if (auto delegate = this->delegate()) delegate->nativeObjectDidFailToLoadAdWithError(*this, error);
}

// ---- Native adapter ----

std::shared_ptr<WVVKNativeAdapter> WVVKNativeAdapter::initWithPromoBanner(
    std::shared_ptr<mt::MyTargetNativePromoBanner> banner, std::shared_ptr<mt::MyTargetNativeAd> ad) {
    auto adapter = std::make_shared<WVVKNativeAdapter>(std::move(banner), std::move(ad));
    // Done here and not in the constructor, because the delegate is passed as a shared pointer to
    // the adapter, which exists only once make_shared has returned.
    if (adapter->nativeAd_)
        adapter->nativeAd_->setDelegate(std::static_pointer_cast<mt::MyTargetNativeAdDelegate>(adapter));
    return adapter;
}

// Members are initialised in the order of their declaration, and properties_ is built from
// promoBanner_ and mediaView_, so it must stay declared after them. It reads the member and not
// the banner parameter, which has been moved from by then.
WVVKNativeAdapter::WVVKNativeAdapter(std::shared_ptr<mt::MyTargetNativePromoBanner> banner,
                                     std::shared_ptr<mt::MyTargetNativeAd> ad)
    : promoBanner_(std::move(banner)),
      nativeAd_(std::move(ad)),
      mediaView_(mt::MyTargetNativeViewsFactory::createMediaAdView()),
      properties_(createPropertiesWithBanner(promoBanner_, mediaView_)) {}

WVVKNativeAdapter::~WVVKNativeAdapter() {
    // The loader shares this native ad, which can therefore outlive the adapter; clearing the
    // delegate ends the tie between them.
    if (nativeAd_) nativeAd_->setDelegate({});
}

std::optional<WVNativeProperties> WVVKNativeAdapter::createPropertiesWithBanner(
    const std::shared_ptr<mt::MyTargetNativePromoBanner>& banner, const platform::ViewPtr& mediaView) {
    if (!banner) return std::nullopt;
    WVNativeProperties properties;
    // Empty texts are left out, so a missing key, not an empty value, tells the card that the ad
    // lacks that asset.
    auto put = [&](const char* key, const std::string& text) {
        if (!text.empty()) properties[key] = platform::Value(text);
    };
    put(WVNativeAdKeys::kTitle, banner->title);
    put(WVNativeAdKeys::kText, banner->descriptionText);
    if (banner->icon && !banner->icon->url.empty()) put(WVNativeAdKeys::kIconImage, banner->icon->url);
    // The banner's image only decides whether the media view is offered; its address is not put
    // among the assets.
    if (banner->image && mediaView) properties[WVNativeAdKeys::kMainMediaView] = mediaView;
    put(WVNativeAdKeys::kCallToActionText, banner->ctaText);
    if (banner->rating) properties[WVNativeAdKeys::kStarRating] = platform::Value(*banner->rating);
    return properties;
}

bool WVVKNativeAdapter::preloadAdsViewComponent(const platform::ViewPtr& view) {
    // A null view, or one that is not an ad card, makes the cast null; the height then stays as it
    // was and the answer is still true.
    auto* rendering = dynamic_cast<WVNativeAdRendering*>(view.get());
    // Not 0: a positive height would replace the card's own height of its main image.
    if (rendering && rendering->nativeMainImageView()) setMediaViewHeight(-0.01);
    return true;
}

bool WVVKNativeAdapter::renderAdsInView(const platform::ViewPtr& view) {
    auto* rendering = dynamic_cast<WVNativeAdRendering*>(view.get());
    // Stricter than the preload step: a view that is not an ad card is refused. A card without a
    // video slot is accepted, but the media view is not added to it.
    if (!rendering) return false;
    if (auto slot = rendering->nativeVideoView(); slot && mediaView_) {
        // The media view must have its superview before it can be made to fill it.
        slot->addSubview(mediaView_);
        gad_fillSuperview(*mediaView_);
    }
    return true;
}

// Both ways of attaching end here, so each attach call reports one impression, and attaching the
// same adapter again reports another.
void WVVKNativeAdapter::reportImpression() {
    if (auto delegate = this->delegate()) delegate->nativeAdWillLogImpression(*this);
}

bool WVVKNativeAdapter::willAttachToView(const platform::ViewPtr& view) {
    auto delegate = this->delegate();
    // Without a delegate there is no controller, and the view is registered with a null one.
    const std::shared_ptr<platform::Object> controller =
        delegate ? delegate->viewControllerForPresentingModalView() : nullptr;
    if (nativeAd_ && view) nativeAd_->registerView(view, controller);
    reportImpression();
    return true;
}

bool WVVKNativeAdapter::willAttachToViewWithAdContentViews(const platform::ViewPtr& view,
                                                           const std::vector<platform::ViewPtr>& contentViews) {
    // An empty list means no particular tap views, so the whole view is registered. Returning at
    // once keeps the impression at one, since the other method reports it.
    if (contentViews.empty()) return willAttachToView(view);
    auto delegate = this->delegate();
    const std::shared_ptr<platform::Object> controller =
        delegate ? delegate->viewControllerForPresentingModalView() : nullptr;
    if (nativeAd_ && view) nativeAd_->registerView(view, controller, contentViews);
    reportImpression();
    return true;
}

void WVVKNativeAdapter::onAdClick(mt::MyTargetNativeAd&) {
    if (auto delegate = this->delegate()) delegate->nativeAdDidClick(*this);
}

void WVVKNativeAdapter::onShowModal(mt::MyTargetNativeAd&) {
    if (auto delegate = this->delegate()) delegate->nativeAdWillPresentModalForAdapter(*this);
}

void WVVKNativeAdapter::onDismissModal(mt::MyTargetNativeAd&) {
    if (auto delegate = this->delegate()) delegate->nativeAdDidDismissModalForAdapter(*this);
}

void WVVKNativeAdapter::onLeaveApplication(mt::MyTargetNativeAd&) {
    if (auto delegate = this->delegate()) delegate->nativeAdWillLeaveApplicationFromAdapter(*this);
}

// Enters each class under the same text its className() gives, so a rename has to change both.
// WVVKNativeAdapter is not entered, because WVVKNative makes it directly.
void registerWVVKClasses() {
    auto& registry = platform::ClassRegistry::shared();
    registry.add<WVVKADConfig>("WVVKADConfig");
    registry.add<WVVKInterstital>("WVVKInterstital");
    registry.add<WVVKRewardedVideo>("WVVKRewardedVideo");
    registry.add<WVVKNative>("WVVKNative");
}
