/*
 * Connects the Pangle SDK to the app's ad delegates, from start-up to app-open, banner,
 * interstitial, native and rewarded ads. A loader sends a slot id and a request; the completion
 * reports the error, or stores the ad, sets its delegate and reports the load. After that, the
 * SDK's show, click and dismiss callbacks are translated into the app's own events. Native ads
 * take one more step: an adapter wraps the ad, and it must preload the SDK's views before it can
 * render them into a card. The loaders are registered by name so that they can be created from
 * text.
 */
#include "app/ads/WVPangleAdapters.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoadCompletion.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsInitManager.h"
#include "app/ads/WVAdsViewLayout.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVNativeAdRendering.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/Screen.h"

namespace pg = platform::pangle;

namespace {

// Error domain for both rewarded failures found before the SDK is called: a request without a unit
// id and a show without an ad.
constexpr const char* kPangleRewardedDomain = "pangle rewarder loader";

// The unit id as the network takes it: whatever text is there.
std::string pangleSlotOf(const platform::Dict& info) {
    // A missing or non-text id becomes an empty slot and the request still goes out. The native
    // and rewarded loaders do not use this helper; they report a missing id themselves.
    const auto* unit = info.get(WVAdLoaderInfo::kAdUnitID).asString();
    return unit ? *unit : std::string();
}

}  // namespace

// ---- Start-up ----

platform::Image::Ptr WVPangleADConfig::getAppIconImage() {
    // Finds the app's icon by following the bundle's Info.plist down to the icon name. Any missing
    // file, key or name gives null, and start-up then continues without a logo.
    auto bundle = platform::Bundle::main();
    if (!bundle) return nullptr;
    auto path = bundle->pathForResource("Info", "plist");
    auto info = path ? platform::PropertyList::readDictFile(*path) : std::nullopt;
    if (!info) return nullptr;
    // Each round looks up one key in the current dictionary and steps into its value:
    // CFBundleIcons, then CFBundlePrimaryIcon, then CFBundleIconName. If a value on the way is not
    // a dictionary, level becomes null and the next round returns. After the last round value
    // holds the icon name and level is no longer used.
    const platform::Dict* level = &*info;
    const platform::Value* value = nullptr;
    for (const char* key : {"CFBundleIcons", "CFBundlePrimaryIcon", "CFBundleIconName"}) {
        value = level ? level->find(key) : nullptr;
        if (!value) return nullptr;
        level = value->asDict();
    }
    const auto* name = value->asString();
    if (!name || name->empty()) return nullptr;
    auto screen = platform::Screen::main();
    // Without a main screen the image is looked up at scale 1.
    return platform::Image::named(*name, bundle->path(), screen ? screen->scale() : 1);
}

// Fills the SDK's shared configuration and starts it. Everything must be set before
// startWithConfig, which receives this same object; without an application id the SDK is not
// started at all.
void WVPangleADConfig::initAdsSDKConfig(bool consent) {
    const auto appId = WVAdsInitManager::getPangleApplicationID();
    if (!appId) return;
    WVAdsDebugLog("Pangle version %@", {pg::PangleSdk::sdkVersion()});
    WVAdsDebugLog("Pangle Start init");
    auto config = pg::PangleConfig::shared();
    config->appID = *appId;
    config->appLogoImage = getAppIconImage();
    // Without consent these three fields are not written, so they keep whatever the shared
    // configuration already holds.
    if (consent) {
        config->childDirected = 0;
        config->gdprConsent = 1;
        config->doNotSell = 0;
    }
    if (WVAdCommManager::getDebugMode()) config->debugLog = true;
    pg::PangleSdk::startWithConfig(config, [](bool success, const std::optional<platform::Error>& error) {
        // The state is recorded before the result is examined, so pangleInitStatus is updated
        // after a failed start as well as a successful one.
        WVAdsInitManager::shareManger().pangleInitStatus = static_cast<int64_t>(pg::PangleSdk::initializationState());
        if (success)
            WVAdsDebugLog("Pangle init success");
        else
            WVAdsDebugLog("Pangle init error: %@", {error ? error->localizedDescription : std::string()});
    });
}

// ---- App open ----

WVPangleAppOpen::~WVPangleAppOpen() {
    // The ad is shared and may outlive this loader, so it is detached here and sends no further
    // callbacks to it.
    if (appOpenAd_) appOpenAd_->setDelegate({});
}

std::shared_ptr<pg::PangleAppOpenRequest> WVPangleAppOpen::buildRequest() { return pg::PangleAppOpenRequest::request(); }

void WVPangleAppOpen::requestAdWithOpenAdLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting Pangle App Open");
    // The request carries two handlers: the first gets the loader and the error, the second the
    // loader as a shared pointer and the loaded ad. The shared pointer is needed there because the
    // loader becomes the ad's delegate.
    pg::PangleAppOpenAd::loadAdWithSlotID(
        pangleSlotOf(info), buildRequest(),
        WVAdLoadCompletion<pg::PangleAppOpenAd>(
            this,
            [](WVPangleAppOpen& self, const platform::Error& failure) {
                if (auto delegate = self.delegate()) delegate->openAdLoaderDidFailToLoadAdWithError(self, failure);
                WVAdsDebugLog("Pangle App Open failed to load with error: %@", {failure.localizedDescription});
            },
            [](const std::shared_ptr<WVPangleAppOpen>& self, std::shared_ptr<pg::PangleAppOpenAd> ad) {
                // The ad, its delegate and the load time are set before the load is reported,
                // because the receiver may show the ad or check its age during that very call.
                self->appOpenAd_ = ad;
                ad->setDelegate(self);
                self->loadTime_ = platform::Clock::now();
                if (auto delegate = self->delegate()) delegate->openAdLoaderDidLoadAd(*self, ad);
                WVAdsDebugLog("Pangle App Open did load");
            }));
}

bool WVPangleAppOpen::wasLoadTimeLessThanNHoursAgo(int64_t hours) const {
    // The division is done in floating point, so parts of an hour count. With hours = 3, an ad
    // loaded 9000 seconds ago gives 2.5 and passes; one loaded exactly 10800 seconds ago gives 3.0
    // and does not.
    return platform::Clock::now().secondsSince(loadTime_) / 3600.0 < static_cast<double>(hours);
}

bool WVPangleAppOpen::showOpenAdFromRootViewController(const platform::ViewControllerPtr& controller) {
    if (appOpenAd_) appOpenAd_->presentFromRootViewController(controller);
    return true;
}

void WVPangleAppOpen::adDidShow(pg::PangleAd&) {
    WVAdsDebugLog("Pangle App Open will present");
    // The SDK has a single callback for a show, while the app's delegate expects a "will" and a
    // "did" event. Both are sent from here, in that order.
    if (auto delegate = this->delegate()) {
        delegate->openAdLoaderWillAppear(*this);
        delegate->openAdLoaderDidAppear(*this);
    }
}

void WVPangleAppOpen::adDidClick(pg::PangleAd&) {
    WVAdsDebugLog("Pangle App Open Receive Tap");
    // One SDK click becomes three calls: the tap itself, the notice that the user is leaving the
    // app, and the click tracking.
    if (auto delegate = this->delegate()) {
        delegate->openAdLoaderDidReceiveTapEvent(*this);
        delegate->openAdLoaderWillLeaveApplication(*this);
        delegate->trackClick();
    }
}

void WVPangleAppOpen::adDidDismiss(pg::PangleAd&) {
    WVAdsDebugLog("Pangle App Open will dismiss");
    WVAdsDebugLog("Pangle App Open did dismiss");
    // As with the show, one dismissal is split into the "will" and "did" events, so the manager
    // sees the full closing sequence.
    if (auto delegate = this->delegate()) {
        delegate->openAdLoaderWillDisappear(*this);
        delegate->openAdLoaderDidDisappear(*this);
    }
}

void WVPangleAppOpen::adDidShowFail(pg::PangleAd&, const platform::Error&) {
    WVAdsDebugLog("Pangle App Open fail");
    // The show was answered YES: the manager ends it as a close.
    if (auto delegate = this->delegate()) {
        delegate->openAdLoaderWillDisappear(*this);
        delegate->openAdLoaderDidDisappear(*this);
    }
}

// ---- Banner ----

WVPangleBanner::~WVPangleBanner() {
    if (bannerAd_) bannerAd_->setDelegate({});
}

std::shared_ptr<pg::PangleBannerRequest> WVPangleBanner::buildRequest(platform::Size size) {
    // Only the height decides, and the width is ignored. A height of 250 asks for the 300x250
    // format; 50, 90 and exactly 100 all ask for 320x50.
    return pg::PangleBannerRequest::requestWithBannerSize(size.height > 100 ? pg::kPangleBannerSize300x250
                                                                            : pg::kPangleBannerSize320x50);
}

void WVPangleBanner::requestAdWithSize(platform::Size size, const std::string& customEventInfo) {
    WVAdsDebugLog("Requesting Pangle banner");
    // For banners customEventInfo is itself the slot id and is passed on unchanged; there is no
    // info dictionary to read it from.
    pg::PangleBannerAd::loadAdWithSlotID(
        customEventInfo, buildRequest(size),
        WVAdLoadCompletion<pg::PangleBannerAd>(
            this,
            [](WVPangleBanner& self, const platform::Error& failure) {
                WVAdsDebugLog("Pangle Banner failed to load with error: %@", {failure.localizedDescription});
                if (auto delegate = self.delegate()) delegate->bannerObjectDidFailToLoadAdWithError(self, failure);
            },
            [](const std::shared_ptr<WVPangleBanner>& self, std::shared_ptr<pg::PangleBannerAd> ad) {
                self->bannerAd_ = ad;
                ad->setDelegate(self);
                // The delegate is fetched once and used for both the controller and the report. If
                // it has gone, the banner is still stored, with no root controller, and nobody is
                // told.
                auto delegate = self->delegate();
                ad->setRootViewController(delegate ? delegate->viewControllerForPresentingModalView() : nullptr);
                // The view is kept in the loader as well as handed to the delegate, and it is
                // taken after the root controller has been set.
                self->bannerView_ = ad->bannerView();
                WVAdsDebugLog("Pangle Banner did load");
                if (delegate) delegate->bannerObjectDidLoadAd(*self, self->bannerView_);
            }));
}

void WVPangleBanner::adDidClick(pg::PangleAd&) {
    WVAdsDebugLog("Pangle Banner Receive Tap");
    WVAdsDebugLog("Pangle Banner will present modal");
    // This opens the action that adDidDismiss closes with bannerObjectDidFinishAction, so the
    // delegate can pair the two.
    if (auto delegate = this->delegate()) {
        delegate->bannerObjectWillBeginAction(*this);
        delegate->trackClick();
    }
}

void WVPangleBanner::adDidDismiss(pg::PangleAd&) {
    WVAdsDebugLog("Pangle Banner will dismiss modal");
    WVAdsDebugLog("Pangle Banner did dismiss modal");
    if (auto delegate = this->delegate()) delegate->bannerObjectDidFinishAction(*this);
}

void WVPangleBanner::adDidShowFail(pg::PangleAd&, const platform::Error& error) {
    WVAdsDebugLog("Pangle Banner show fail: %@", {error.localizedDescription});
}

// ---- Interstitial ----

WVPangleInterstital::~WVPangleInterstital() {
    if (interstitialAd_) interstitialAd_->setDelegate({});
}

std::shared_ptr<pg::PangleInterstitialRequest> WVPangleInterstital::buildRequest() {
    return pg::PangleInterstitialRequest::request();
}

void WVPangleInterstital::requestAdWithInterstitialLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting Pangle interstitial");
    pg::PangleInterstitialAd::loadAdWithSlotID(
        pangleSlotOf(info), buildRequest(),
        WVAdLoadCompletion<pg::PangleInterstitialAd>(
            this,
            [](WVPangleInterstital& self, const platform::Error& failure) {
                if (auto delegate = self.delegate())
                    delegate->interstitialLoaderDidFailToLoadAdWithError(self, failure);
                WVAdsDebugLog("Pangle Interstitial failed to load with error: %@", {failure.localizedDescription});
            },
            [](const std::shared_ptr<WVPangleInterstital>& self, std::shared_ptr<pg::PangleInterstitialAd> ad) {
                // The ad is stored before the report, so a delegate that shows it at once finds it
                // in place.
                self->interstitialAd_ = ad;
                ad->setDelegate(self);
                if (auto delegate = self->delegate()) delegate->interstitialLoaderDidLoadAd(*self, ad);
                WVAdsDebugLog("Pangle Interstitial did load");
            }));
}

bool WVPangleInterstital::showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) {
    // The test has to come first, because the next line uses interstitialAd_ without a null check.
    // A false answer tells the caller that no show was started, so no closing events will follow.
    if (!isReady()) return false;
    interstitialAd_->presentFromRootViewController(controller);
    return true;
}

void WVPangleInterstital::adDidShow(pg::PangleAd&) {
    WVAdsDebugLog("Pangle Interstitial will present");
    WVAdsDebugLog("Pangle Interstitial did present");
    // Will-appear and did-appear go out together from the one SDK callback, followed by the
    // impression, which is therefore counted when the ad is really on screen and not when the show
    // is requested.
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderWillAppear(*this);
        delegate->interstitialLoaderDidAppear(*this);
        delegate->trackImpression();
    }
}

void WVPangleInterstital::adDidClick(pg::PangleAd&) {
    WVAdsDebugLog("Pangle Interstitial Receive Tap");
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderDidReceiveTapEvent(*this);
        delegate->interstitialLoaderWillLeaveApplication(*this);
        delegate->trackClick();
    }
}

void WVPangleInterstital::adDidDismiss(pg::PangleAd&) {
    WVAdsDebugLog("Pangle Interstitial will dismiss");
    WVAdsDebugLog("Pangle Interstitial did dismiss");
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderWillDisappear(*this);
        delegate->interstitialLoaderDidDisappear(*this);
    }
}

void WVPangleInterstital::adDidShowFail(pg::PangleAd&, const platform::Error& error) {
    WVAdsDebugLog("Pangle Interstitial failed to present with error: %@", {error.localizedDescription});
    // The show was answered YES: the manager ends it as a close.
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderWillDisappear(*this);
        delegate->interstitialLoaderDidDisappear(*this);
    }
}

// ---- Native ----

std::shared_ptr<pg::PangleNativeRequest> WVPangleNative::buildRequest() { return pg::PangleNativeRequest::request(); }

void WVPangleNative::requestAdWithLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting Pangle native ad");
    const auto* unit = info.get(WVAdLoaderInfo::kAdUnitID).asString();
    // A missing id is reported straight away as error 1000, without calling the SDK. The delegate
    // therefore hears of the failure before this method returns and must be set before the
    // request.
    if (!unit) {
        if (auto delegate = this->delegate())
            delegate->nativeObjectDidFailToLoadAdWithError(
                *this, platform::Error(className(), 1000, "Options is not correct: slotId not found"));
        return;
    }
    pg::PangleNativeAd::loadAdWithSlotID(
        *unit, buildRequest(),
        WVAdLoadCompletion<pg::PangleNativeAd>(
            this,
            [](WVPangleNative& self, const platform::Error& failure) {
                if (auto delegate = self.delegate()) delegate->nativeObjectDidFailToLoadAdWithError(self, failure);
            },
            [](const std::shared_ptr<WVPangleNative>& self, std::shared_ptr<pg::PangleNativeAd> ad) {
                WVAdsDebugLog("Pangle native ad did load");
                // The loader keeps the SDK's ad, while its callbacks go to the new adapter. The
                // delegate receives neither directly: it gets a WVNativeAd built around the
                // adapter.
                self->nativeAd_ = ad;
                auto adapter = WVPangleNativeAdapter::initWithPangleNative(ad);
                if (auto delegate = self->delegate())
                    delegate->nativeObjectDidLoadAd(*self, WVNativeAd::initWithAdAdapter(adapter));
            }));
}

// ---- Native adapter ----

std::shared_ptr<WVPangleNativeAdapter> WVPangleNativeAdapter::initWithPangleNative(std::shared_ptr<pg::PangleNativeAd> ad) {
    // Creation takes two steps because the ad's delegate must be a shared pointer to the adapter,
    // and none exists while the constructor is still running. Adapters should be made here; one
    // built directly gets no callbacks.
    auto adapter = std::make_shared<WVPangleNativeAdapter>(std::move(ad));
    if (adapter->nativeAd_) adapter->nativeAd_->setDelegate(std::static_pointer_cast<pg::PangleAdDelegate>(adapter));
    return adapter;
}

WVPangleNativeAdapter::WVPangleNativeAdapter(std::shared_ptr<pg::PangleNativeAd> ad) : nativeAd_(std::move(ad)) {
    // Copies the ad's texts into properties_ under the app's common keys, so cards can read them
    // without knowing the network. With no ad the properties stay empty.
    if (!nativeAd_) return;
    const auto& data = nativeAd_->data();
    auto put = [this](const char* key, const std::string& text) {
        // An empty text is left out altogether, so a reader sees a missing key and not a blank
        // value.
        if (!text.empty()) properties_[key] = platform::Value(text);
    };
    put(WVNativeAdKeys::kTitle, data.adTitle);
    // The icon is passed on as its URL, not as an image, so whoever fills the card has to load it.
    if (data.icon) put(WVNativeAdKeys::kIconImage, data.icon->imageURL);
    put(WVNativeAdKeys::kText, data.adDescription);
    put(WVNativeAdKeys::kCallToActionText, data.buttonText);
}

WVPangleNativeAdapter::~WVPangleNativeAdapter() {
    if (nativeAd_) nativeAd_->setDelegate({});
}

platform::ViewPtr WVPangleNativeAdapter::mainMediaView() {
    // The SDK's views exist only after preloadAdsViewComponent has run; until then this and the
    // privacy view are null.
    return relatedView_ ? platform::ViewPtr(relatedView_->mediaView()) : nullptr;
}

platform::ViewPtr WVPangleNativeAdapter::privacyInformationIconView() {
    return relatedView_ ? platform::ViewPtr(relatedView_->adChoicesView()) : nullptr;
}

bool WVPangleNativeAdapter::preloadAdsViewComponent(const platform::ViewPtr& view) {
    // Each preload makes a fresh set of SDK views and drops the adapter's hold on the previous
    // set. This must come before renderAdsInView, which refuses to work without it.
    relatedView_ = std::make_shared<pg::PangleNativeAdRelatedView>();
    auto* rendering = dynamic_cast<WVNativeAdRendering*>(view.get());
    // Not 0: a positive height would replace the card's own height of its main image.
    if (rendering && rendering->nativeMainImageView()) setMediaViewHeight(-0.01);
    // Binds the new views to this ad, which gives the media and AdChoices views their content.
    relatedView_->refreshWithNativeAd(nativeAd_);
    return true;
}

bool WVPangleNativeAdapter::renderAdsInView(const platform::ViewPtr& view) {
    auto* rendering = dynamic_cast<WVNativeAdRendering*>(view.get());
    // False means that the view is not one of the app's ad cards, or that preloadAdsViewComponent
    // has not run yet.
    if (!rendering || !relatedView_) return false;
    if (auto slot = rendering->nativeVideoView()) {
        // The media view is added first and sized afterwards, since filling the superview requires
        // having one.
        slot->addSubview(relatedView_->mediaView());
        gad_fillSuperview(*relatedView_->mediaView());
    }
    if (auto privacy = rendering->nativePrivacyInformationIconImageView()) privacy->addSubview(relatedView_->adChoicesView());
    return true;
}

// Collects the card's parts that should react to a tap. The AdChoices view is not among them, as
// it has its own purpose.
std::vector<platform::ViewPtr> WVPangleNativeAdapter::reloadClickView(const platform::ViewPtr& view) {
    std::vector<platform::ViewPtr> clickable;
    auto* rendering = dynamic_cast<WVNativeAdRendering*>(view.get());
    if (!rendering) return clickable;
    // The explicit conversions give the list a single element type, since the getters return
    // different kinds of view. Six parts are asked for and null ones are skipped, so a card
    // lacking just the advertiser label yields five.
    for (platform::ViewPtr part :
         {platform::ViewPtr(rendering->nativeTitleTextLabel()), platform::ViewPtr(rendering->nativeAdvertiserNameLabel()),
          platform::ViewPtr(rendering->nativeMainTextLabel()), platform::ViewPtr(rendering->nativeCallToActionTextLabel()),
          platform::ViewPtr(rendering->nativeIconImageView()), rendering->nativeVideoView()}) {
        if (part) clickable.push_back(part);
    }
    return clickable;
}

bool WVPangleNativeAdapter::willAttachToView(const platform::ViewPtr& view) {
    // Hands the SDK the whole card as the container and its tappable parts separately. The parts
    // are collected at this moment, so the card must already be built.
    if (nativeAd_ && view) nativeAd_->registerContainer(view, reloadClickView(view));
    return true;
}

bool WVPangleNativeAdapter::willAttachToViewWithAdContentViews(const platform::ViewPtr& view,
                                                               const std::vector<platform::ViewPtr>&) {
    // The given list of content views is not used; the tappable parts are always taken from the
    // card itself.
    return willAttachToView(view);
}

void WVPangleNativeAdapter::adDidShow(pg::PangleAd&) {
    WVAdsDebugLog("Pangle native will show");
    // The impression is reported first, then the start of the presentation, which adDidDismiss
    // later answers with the matching end event.
    if (auto delegate = this->delegate()) {
        delegate->nativeAdWillLogImpression(*this);
        delegate->nativeAdWillPresentModalForAdapter(*this);
    }
}

void WVPangleNativeAdapter::adDidClick(pg::PangleAd&) {
    WVAdsDebugLog("Pangle native Receive Tap");
    if (auto delegate = this->delegate()) delegate->nativeAdDidClick(*this);
}

void WVPangleNativeAdapter::adDidDismiss(pg::PangleAd&) {
    WVAdsDebugLog("Pangle native did dismiss");
    if (auto delegate = this->delegate()) delegate->nativeAdDidDismissModalForAdapter(*this);
}

void WVPangleNativeAdapter::adDidShowFail(pg::PangleAd&, const platform::Error& error) {
    WVAdsDebugLog("Pangle native show fail: %@", {error.localizedDescription});
}

// ---- Rewarded ----

std::shared_ptr<pg::PangleRewardedRequest> WVPangleRewardedVideo::buildRequest() {
    return pg::PangleRewardedRequest::request();
}

void WVPangleRewardedVideo::requestRewardedVideoWithLoaderInfo(const platform::Dict& info) {
    const auto* unit = info.get(WVAdLoaderInfo::kAdUnitID).asString();
    // Without an id the shared helper takes over with this network's error domain, and the SDK is
    // not called.
    if (!unit) {
        failToLoadWithoutUnit(kPangleRewardedDomain);
        return;
    }
    pg::PangleRewardedAd::loadAdWithSlotID(
        *unit, buildRequest(),
        WVAdLoadCompletion<pg::PangleRewardedAd>(
            this,
            [](WVPangleRewardedVideo& self, const platform::Error& failure) {
                WVAdsDebugLog("Pangle rewarder loader failed:%@", {failure.localizedDescription});
                if (auto delegate = self.delegate()) delegate->rewardedVideoDidFailToLoadAdForLoader(self, failure);
            },
            [](const std::shared_ptr<WVPangleRewardedVideo>& self, std::shared_ptr<pg::PangleRewardedAd> ad) {
                // As in the other loaders, the ad and its delegate are set before the report, so
                // the ad can be presented from within that call.
                self->rewardedAd_ = ad;
                ad->setDelegate(self);
                if (auto delegate = self->delegate()) delegate->rewardedVideoDidLoadAdForLoader(*self);
            }));
}

void WVPangleRewardedVideo::presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) {
    // Checked first because rewardedAd_ is used below without a null test. The method returns
    // nothing, so the helper has to deal with the failed attempt.
    if (!hasAdAvailable()) {
        failToPlayWithoutAd(kPangleRewardedDomain);
        return;
    }
    rewardedAd_->presentFromRootViewController(controller);
}

void WVPangleRewardedVideo::adDidShow(pg::PangleAd&) {
    WVAdsDebugLog("Pangle rewarded ad will presented.");
    WVAdsDebugLog("Pangle rewarded ad did present");
    if (auto delegate = this->delegate()) {
        delegate->rewardedVideoWillAppearForLoader(*this);
        delegate->rewardedVideoDidAppearForLoader(*this);
        delegate->trackImpression();
    }
}

void WVPangleRewardedVideo::adDidClick(pg::PangleAd&) {
    WVAdsDebugLog("Pangle rewarded ad Receive Tap");
    if (auto delegate = this->delegate()) {
        delegate->rewardedVideoDidReceiveTapEventForLoader(*this);
        delegate->rewardedVideoWillLeaveApplicationForLoader(*this);
        delegate->trackClick();
    }
}

void WVPangleRewardedVideo::adDidDismiss(pg::PangleAd&) {
    WVAdsDebugLog("Pangle rewarded ad will dismiss");
    WVAdsDebugLog("Pangle rewarded ad did dismiss");
    // Closing says nothing about the reward. That is granted in rewardedAdUserDidEarnReward, so an
    // ad closed early ends here without one.
    if (auto delegate = this->delegate()) {
        delegate->rewardedVideoWillDisappearForLoader(*this);
        delegate->rewardedVideoDidDisappearForLoader(*this);
    }
}

void WVPangleRewardedVideo::adDidShowFail(pg::PangleAd&, const platform::Error& error) {
    WVAdsDebugLog("Pangle rewarded ad failed to present with error: %@", {error.localizedDescription});
}

void WVPangleRewardedVideo::rewardedAdUserDidEarnReward(pg::PangleAd&, const pg::PangleRewardModel&) {
    WVAdsDebugLog("Pangle rewarded ad should reward user");
    // The SDK's reward model is ignored: whatever amount or name it carries, the user gets one
    // unit.
    rewardOneUnit();
}

void WVPangleRewardedVideo::rewardedAdUserDidEarnRewardFail(pg::PangleAd&, const platform::Error& error) {
    // A refused reward is logged and nothing is granted.
    WVAdsDebugLog("Pangle rewarded failed:%@", {error.localizedDescription});
}

void registerWVPangleClasses() {
    // These names are the text by which the classes are looked up, as
    // WVOpenAdManager::requestEntry does with a waterfall entry, so they must match the configured
    // names exactly. Registration has to happen before the first request; an unknown name yields
    // no loader. WVPangleNativeAdapter is absent because WVPangleNative builds it directly around
    // a loaded ad.
    auto& registry = platform::ClassRegistry::shared();
    registry.add<WVPangleADConfig>("WVPangleADConfig");
    registry.add<WVPangleAppOpen>("WVPangleAppOpen");
    registry.add<WVPangleBanner>("WVPangleBanner");
    registry.add<WVPangleInterstital>("WVPangleInterstital");
    registry.add<WVPangleNative>("WVPangleNative");
    registry.add<WVPangleRewardedVideo>("WVPangleRewardedVideo");
}
