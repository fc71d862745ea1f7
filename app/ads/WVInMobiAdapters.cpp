/*
 * Connects the InMobi SDK to the app's banner, interstitial, native and rewarded loaders. A
 * request turns the text unit id into a numeric placement, creates the SDK's ad object, sets the
 * loader as its delegate and loads it; SDK callbacks are then translated into calls on the
 * loader's own delegate. A loaded native ad changes hands: WVInMobiNativeAdapter takes over as its
 * delegate, exposes its texts and draws it. Interstitial and rewarded ads use the same SDK class
 * and differ in their reports and in the reward. registerWVInMobiClasses must run before the
 * loaders can be found by name.
 */
#include "app/ads/WVInMobiAdapters.h"

#include <limits>

#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsInitManager.h"
#include "app/ads/WVAdsViewLayout.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVNativeAdRendering.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace im = platform::inmobi;

namespace {

// Passed along with both failures the rewarded loader raises itself: no unit id at load and no ad
// at show.
constexpr const char* kInMobiRewardedDomain = "InMobi rewarder loader";

// A missing or non-text unit id becomes placement 0 and the request still goes out, so the failure
// is left to the SDK to report. The rewarded loader checks for the id itself instead.
int64_t inMobiPlacementOf(const platform::Dict& info) {
    const auto* unit = info.get(WVAdLoaderInfo::kAdUnitID).asString();
    return unit ? WVInMobiPlacementId(*unit) : 0;
}

}  // namespace

// Reads the leading digits and stops at the first other character: "123abc" gives 123, while "",
// "abc", "-5" and " 7" give 0. A number too large for int64_t gives the largest value instead of
// wrapping.
int64_t WVInMobiPlacementId(std::string_view unitId) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (char c : unitId) {
        if (c < '0' || c > '9') break;
        const int digit = c - '0';
        // Tested before the multiplication, since signed overflow is undefined. The maximum is
        // 9223372036854775807: with 922337203685477580 read so far, a next digit 7 has the limit
        // 922337203685477580 and lands exactly on the maximum, while an 8 has the limit
        // 922337203685477579 and returns early.
        if (value > (kMax - digit) / 10) return kMax;
        value = value * 10 + digit;
    }
    return value;
}

// ---- Start-up ----

void WVInMobiADConfig::initAdsSDKConfig(bool consent) {
    const auto account = WVAdsInitManager::getInMobiAccountID();
    // Without an account id the SDK is not started and nothing is logged.
    if (!account) return;
    WVAdsDebugLog("InMobi初始化");
    im::InMobiSdk::setLogLevel(im::InMobiLogLevel::Debug);
    // Consent travels as the text "true" or "false", not as a boolean. The outcome is only logged,
    // so the caller does not learn of a failed start.
    im::InMobiSdk::initWithAccountID(*account, {{im::kInMobiGDPRConsentAvailable, consent ? "true" : "false"}},
                                     [](const std::optional<platform::Error>& error) {
                                         if (error)
                                             WVAdsDebugLog("InMobi SDK Initialization Error - %@",
                                                           {error->localizedDescription});
                                         else
                                             WVAdsDebugLog("IM Media SDK successfully initialized");
                                     });
}

// ---- Banner ----

WVInMobiBanner::~WVInMobiBanner() {
    // The banner is handed out as a shared pointer once loaded and may outlive this loader, so its
    // callbacks are cut off here.
    if (banner_) banner_->setDelegate({});
}

void WVInMobiBanner::requestAdWithSize(platform::Size size, const std::string& customEventInfo) {
    WVAdsDebugLog("Requesting InMobi banner");
    // customEventInfo carries the unit id. The frame starts at the origin; just the size comes
    // from the caller.
    banner_ = std::make_shared<im::InMobiBanner>(platform::Rect(0, 0, size.width, size.height),
                                                 WVInMobiPlacementId(customEventInfo));
    // Set before load, so no early report is missed. sharedFrom needs this loader to be owned by a
    // shared pointer already, so it cannot be requested on a stack object.
    banner_->setDelegate(platform::sharedFrom(this));
    banner_->load();
}

void WVInMobiBanner::bannerDidFinishLoading(im::InMobiBanner&) {
    WVAdsDebugLog("InMobi Banner did load");
    if (auto delegate = this->delegate()) delegate->bannerObjectDidLoadAd(*this, banner_);
}

void WVInMobiBanner::bannerDidFailToLoadWithError(im::InMobiBanner&, const platform::Error& error) {
    WVAdsDebugLog("InMobi Banner failed to load with error: %@", {error.localizedDescription});
    if (auto delegate = this->delegate()) delegate->bannerObjectDidFailToLoadAdWithError(*this, error);
}

void WVInMobiBanner::bannerWillPresentScreen(im::InMobiBanner&) {
    WVAdsDebugLog("InMobi Banner will present modal");
    if (auto delegate = this->delegate()) delegate->bannerObjectWillBeginAction(*this);
}

void WVInMobiBanner::bannerDidPresentScreen(im::InMobiBanner&) {
    WVAdsDebugLog("InMobi Banner did present modal");
    // The click is counted once the banner's screen is up, not when that screen is about to open.
    if (auto delegate = this->delegate()) delegate->trackClick();
}

// Nothing is passed on yet; the end of the action is reported by bannerDidDismissScreen.
void WVInMobiBanner::bannerWillDismissScreen(im::InMobiBanner&) { WVAdsDebugLog("InMobi Banner will dismiss modal"); }

void WVInMobiBanner::bannerDidDismissScreen(im::InMobiBanner&) {
    WVAdsDebugLog("InMobi Banner did dismiss modal");
    if (auto delegate = this->delegate()) delegate->bannerObjectDidFinishAction(*this);
}

void WVInMobiBanner::userWillLeaveApplicationFromBanner(im::InMobiBanner&) {
    if (auto delegate = this->delegate()) delegate->bannerObjectWillLeaveApplication(*this);
}

// ---- Interstitial ----

WVInMobiInterstital::~WVInMobiInterstital() {
    // The delegate receives this ad as a shared pointer when it loads, so the ad can live longer
    // than the loader.
    if (interstitial_) interstitial_->setDelegate({});
}

void WVInMobiInterstital::requestAdWithInterstitialLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting InMobi interstitial");
    // A reused loader detaches the previous ad first; otherwise a late report from it would be
    // taken for one about the new ad.
    if (interstitial_) interstitial_->setDelegate({});
    interstitial_ = std::make_shared<im::InMobiInterstitial>(inMobiPlacementOf(info));
    interstitial_->setDelegate(platform::sharedFrom(this));
    interstitial_->load();
}

// True says that the SDK was asked to show the ad, not that it appeared. A later refusal arrives
// in interstitialDidFailToPresentWithError.
bool WVInMobiInterstital::showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) {
    if (!isReady()) return false;
    interstitial_->showFrom(controller);
    return true;
}

void WVInMobiInterstital::interstitialDidFinishLoading(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi Interstitial did load");
    if (auto delegate = this->delegate())
        delegate->interstitialLoaderDidLoadAd(*this, interstitial_);
}

void WVInMobiInterstital::interstitialDidFailToLoadWithError(im::InMobiInterstitial&, const platform::Error& error) {
    WVAdsDebugLog("InMobi Interstitial failed to load with error: %@", {error.localizedDescription});
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidFailToLoadAdWithError(*this, error);
}

void WVInMobiInterstital::interstitialWillPresent(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi Interstitial will present");
    if (auto delegate = this->delegate()) delegate->interstitialLoaderWillAppear(*this);
}

void WVInMobiInterstital::interstitialDidPresent(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi Interstitial did present");
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderDidAppear(*this);
        // The impression is counted when the ad is on screen, not at interstitialWillPresent,
        // which a failed show might still follow.
        delegate->trackImpression();
    }
}

void WVInMobiInterstital::interstitialDidFailToPresentWithError(im::InMobiInterstitial&, const platform::Error& error) {
    WVAdsDebugLog("InMobi Interstitial failed to present with error: %@", {error.localizedDescription});
    // The show was answered YES: the manager ends it as a close.
    if (auto delegate = this->delegate()) {
        // Both reports are needed, in this order, to give the will-close notice and then the
        // close. If the failure arrives inside the show call, the manager ignores the first and
        // takes the second as a failed presentation.
        delegate->interstitialLoaderWillDisappear(*this);
        delegate->interstitialLoaderDidDisappear(*this);
    }
}

void WVInMobiInterstital::interstitialWillDismiss(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi Interstitial will dismiss");
    if (auto delegate = this->delegate()) delegate->interstitialLoaderWillDisappear(*this);
}

void WVInMobiInterstital::interstitialDidDismiss(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi Interstitial did dismiss");
    // On this report the manager closes the show and releases its adapter, which may be this
    // object, so no member may be used after the call.
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidDisappear(*this);
}

void WVInMobiInterstital::userWillLeaveApplicationFromInterstitial(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi Interstitial will leave App");
    if (auto delegate = this->delegate()) delegate->interstitialLoaderWillLeaveApplication(*this);
}

// ---- Native ----

void WVInMobiNative::requestAdWithLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting InMobi native ad");
    nativeAd_ = std::make_shared<im::InMobiNative>(inMobiPlacementOf(info));
    // This loader is the delegate just for the load; the adapter replaces it when the ad arrives.
    nativeAd_->setDelegate(platform::sharedFrom(this));
    nativeAd_->load();
}

void WVInMobiNative::nativeDidFinishLoading(im::InMobiNative&) {
    WVAdsDebugLog("InMobi native ad did load");
    // Creating the adapter redirects the ad's callbacks to it, so clicks and impressions no longer
    // reach this loader. It happens before the ad is handed over, so the receiver gets an ad that
    // is already wired up.
    auto adapter = WVInMobiNativeAdapter::initWithInMobiNative(nativeAd_);
    if (auto delegate = this->delegate()) delegate->nativeObjectDidLoadAd(*this, WVNativeAd::initWithAdAdapter(adapter));
}

void WVInMobiNative::nativeDidFailToLoadWithError(im::InMobiNative&, const platform::Error& error) {
    if (auto delegate = this->delegate()) delegate->nativeObjectDidFailToLoadAdWithError(*this, error);
}

// ---- Native adapter ----

std::shared_ptr<WVInMobiNativeAdapter> WVInMobiNativeAdapter::initWithInMobiNative(std::shared_ptr<im::InMobiNative> ad) {
    // The delegate is set here and not in the constructor because no shared pointer to the adapter
    // exists until make_shared has returned.
    auto adapter = std::make_shared<WVInMobiNativeAdapter>(std::move(ad));
    if (adapter->nativeAd_) adapter->nativeAd_->setDelegate(std::static_pointer_cast<im::InMobiNativeDelegate>(adapter));
    return adapter;
}

// Copies the ad's texts and icon into properties_ once, at creation. A null ad leaves the
// properties empty, and renderAdsInView then returns false.
WVInMobiNativeAdapter::WVInMobiNativeAdapter(std::shared_ptr<im::InMobiNative> ad) : nativeAd_(std::move(ad)) {
    if (!nativeAd_) return;
    // Empty texts are left out, so a reader finds the key missing instead of a blank value.
    auto put = [this](const char* key, const std::string& text) {
        if (!text.empty()) properties_[key] = platform::Value(text);
    };
    put(WVNativeAdKeys::kTitle, nativeAd_->adTitle());
    if (auto icon = nativeAd_->adIcon()) properties_[WVNativeAdKeys::kIconImage] = icon;
    put(WVNativeAdKeys::kText, nativeAd_->adDescription());
    put(WVNativeAdKeys::kCallToActionText, nativeAd_->adCtaText());
}

WVInMobiNativeAdapter::~WVInMobiNativeAdapter() {
    // The native loader holds the same ad, so it can outlive this adapter and must not keep it as
    // its delegate.
    if (nativeAd_) nativeAd_->setDelegate({});
}

bool WVInMobiNativeAdapter::preloadAdsViewComponent(const platform::ViewPtr& view) {
    // A null view or one without the rendering interface gives null here; the media height then
    // stays as it was and the call still returns true.
    auto* rendering = dynamic_cast<WVNativeAdRendering*>(view.get());
    // Not 0: a positive height would replace the card's own height of its main image.
    if (rendering && rendering->nativeMainImageView()) setMediaViewHeight(-0.01);
    return true;
}

bool WVInMobiNativeAdapter::renderAdsInView(const platform::ViewPtr& view) {
    // Nothing has been added to the view at this point, so a false answer leaves it unchanged.
    if (!view || !nativeAd_) return false;
    // The media view is made for the width the card has now, so the card needs its final width
    // before it is rendered. The result may be null, and the card is then set up without media.
    relatedView_ = nativeAd_->primaryViewOfWidth(view->bounds().size.width);
    auto* rendering = dynamic_cast<WVNativeAdRendering*>(view.get());
    if (relatedView_) {
        auto mainImage = rendering ? rendering->nativeMainImageView() : nullptr;
        if (mainImage) {
            mainImage->addSubview(relatedView_);
            // A parent with interaction off also keeps touches from its subviews, so the image
            // view has to accept them for the media view inside it to get any.
            mainImage->setUserInteractionEnabled(true);
        } else {
            // With no main image to sit in, the media view still joins the card, but hidden and
            // behind the content, so it covers nothing.
            relatedView_->setHidden(true);
            view->addSubview(relatedView_);
            view->sendSubviewToBack(relatedView_.get());
        }
        // Comes after either addSubview, since the view needs a superview to fill.
        gad_fillSuperview(*relatedView_);
    }
    view->setUserInteractionEnabled(true);
    if (auto callToAction = rendering ? rendering->nativeCallToActionTextLabel() : nullptr)
        callToAction->setUserInteractionEnabled(true);
    // The card owns the recognizer, and a strong capture would keep the ad alive as long as the
    // card. A tap after the ad is gone does nothing.
    std::weak_ptr<im::InMobiNative> weakAd = nativeAd_;
    view->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>([weakAd](platform::GestureRecognizer& tap) {
        if (auto ad = weakAd.lock()) ad->reportAdClickAndOpenLandingPage(tap);
    }));
    return true;
}

void WVInMobiNativeAdapter::nativeDidInteractWithParams(im::InMobiNative&, const platform::Dict& params) {
    WVAdsDebugLog("InMobi Native did Interact With Params : %@", {platform::Value(params)});
    WVAdsDebugLog("InMobi native did click");
    // The tap handler only tells the SDK; the click is reported to the app from here, once the SDK
    // has answered with the interaction.
    if (auto delegate = this->delegate()) delegate->nativeAdDidClick(*this);
}

void WVInMobiNativeAdapter::nativeWillPresentScreen(im::InMobiNative&) {
    WVAdsDebugLog("InMobi native will show");
    if (auto delegate = this->delegate()) delegate->nativeAdWillPresentModalForAdapter(*this);
}

void WVInMobiNativeAdapter::nativeDidDismissScreen(im::InMobiNative&) {
    WVAdsDebugLog("InMobi native did dismiss");
    // Closes the modal that nativeWillPresentScreen announced, so the delegate can pair the two.
    if (auto delegate = this->delegate()) delegate->nativeAdDidDismissModalForAdapter(*this);
}

void WVInMobiNativeAdapter::userWillLeaveApplicationFromNative(im::InMobiNative&) {
    WVAdsDebugLog("InMobi native Receive Tap");
    if (auto delegate = this->delegate()) delegate->nativeAdWillLeaveApplicationFromAdapter(*this);
}

void WVInMobiNativeAdapter::nativeAdImpressed(im::InMobiNative&) {
    // Impressions follow the SDK's own count; rendering the card does not report one.
    if (auto delegate = this->delegate()) delegate->nativeAdWillLogImpression(*this);
}

// ---- Rewarded ----

WVInMobiRewardedVideo::~WVInMobiRewardedVideo() {
    if (interstitial_) interstitial_->setDelegate({});
}

void WVInMobiRewardedVideo::requestRewardedVideoWithLoaderInfo(const platform::Dict& info) {
    const auto* unit = info.get(WVAdLoaderInfo::kAdUnitID).asString();
    // Returns before interstitial_ is touched, so an ad loaded earlier stays in place after a
    // request without a unit id.
    if (!unit) {
        failToLoadWithoutUnit(kInMobiRewardedDomain);
        return;
    }
    // Reports of the replaced ad must not reach this loader, where they would pass for those of
    // the new one.
    if (interstitial_) interstitial_->setDelegate({});
    interstitial_ = std::make_shared<im::InMobiInterstitial>(WVInMobiPlacementId(*unit));
    interstitial_->setDelegate(platform::sharedFrom(this));
    interstitial_->load();
}

void WVInMobiRewardedVideo::presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) {
    // The method returns nothing, so a missing ad is made known through the failure report instead
    // of an answer.
    if (!hasAdAvailable()) {
        failToPlayWithoutAd(kInMobiRewardedDomain);
        return;
    }
    interstitial_->showFrom(controller);
}

void WVInMobiRewardedVideo::interstitialDidFinishLoading(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi rewarded did load");
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidLoadAdForLoader(*this);
}

void WVInMobiRewardedVideo::interstitialDidFailToLoadWithError(im::InMobiInterstitial&, const platform::Error& error) {
    WVAdsDebugLog("InMobi rewarded failed to load with error: %@", {error.localizedDescription});
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidFailToLoadAdForLoader(*this, error);
}

void WVInMobiRewardedVideo::interstitialWillPresent(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi rewarded will present");
    if (auto delegate = this->delegate()) delegate->rewardedVideoWillAppearForLoader(*this);
}

void WVInMobiRewardedVideo::interstitialDidPresent(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi rewarded did present");
    if (auto delegate = this->delegate()) {
        delegate->rewardedVideoDidAppearForLoader(*this);
        // Counted after the appearance has been reported, as for interstitials.
        delegate->trackImpression();
    }
}

void WVInMobiRewardedVideo::interstitialDidFailToPresentWithError(im::InMobiInterstitial&, const platform::Error& error) {
    WVAdsDebugLog("InMobi rewarded failed to present with error: %@", {error.localizedDescription});
}

void WVInMobiRewardedVideo::interstitialWillDismiss(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi rewarded will dismiss");
    if (auto delegate = this->delegate()) delegate->rewardedVideoWillDisappearForLoader(*this);
}

void WVInMobiRewardedVideo::interstitialDidDismiss(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi rewarded did dismiss");
    // A dismissal carries no reward; that depends on interstitialRewardActionCompletedWithRewards
    // alone.
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidDisappearForLoader(*this);
}

void WVInMobiRewardedVideo::userWillLeaveApplicationFromInterstitial(im::InMobiInterstitial&) {
    WVAdsDebugLog("InMobi rewarded will leave App");
    if (auto delegate = this->delegate()) delegate->rewardedVideoWillLeaveApplicationForLoader(*this);
}

// The reward dictionary is ignored: whatever amount or name the network sends, the user is given
// one unit.
void WVInMobiRewardedVideo::interstitialRewardActionCompletedWithRewards(im::InMobiInterstitial&, const platform::Dict&) {
    WVAdsDebugLog("InMobi rewarded ad should reward user");
    rewardOneUnit();
}

// The waterfall walk looks adapters up by these strings and skips a name that is not registered,
// so a misspelt name makes a source drop out silently. WVInMobiNativeAdapter is absent because the
// native loader creates it directly.
void registerWVInMobiClasses() {
    auto& registry = platform::ClassRegistry::shared();
    registry.add<WVInMobiADConfig>("WVInMobiADConfig");
    registry.add<WVInMobiBanner>("WVInMobiBanner");
    registry.add<WVInMobiInterstital>("WVInMobiInterstital");
    registry.add<WVInMobiNative>("WVInMobiNative");
    registry.add<WVInMobiRewardedVideo>("WVInMobiRewardedVideo");
}
