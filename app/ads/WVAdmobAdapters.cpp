/*
 * Runs the Google app open, banner, interstitial, native and rewarded formats for the family an
 * adapter was built with. A request loads through the family's factories. Full-screen ads are
 * stored and wired to the adapter on success, a banner view is wired before it loads, and a native
 * ad is wrapped in a WVNativeAd; then the manager's delegate is told. Later SDK callbacks become
 * delegate calls, skipped when there is no delegate. Revenue takes its own path: paid handlers
 * hold the ad weakly and end in WVAdmobADConfig::adImpressionRevenue.
 */
#include "app/ads/WVAdmobAdapters.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoadCompletion.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdmobADConfig.h"
#include "app/ads/WVAdmobNativeAdapter.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVNativeAdRendering.h"
#include "app/ads/WVRewardedVideoReward.h"
#include "app/ads/WVVungleAdapters.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Clock.h"
#include "platform/services/admob/FullScreenAdLoaders.h"
#include "platform/ui/Screen.h"

namespace {

using platform::FullScreenAd;

// An entry that is not text gives none, while an empty text is passed on as it is. App open and
// interstitial turn none into an empty ID and still load; native and rewarded fail at once.
std::optional<std::string> unitOf(const platform::Dict& info) {
    const auto* text = info.get(WVAdLoaderInfo::kAdUnitID).asString();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The handler of a full-screen ad's paid events: nothing is held but weakly, and once the adapter or its ad
// is gone the report finds neither response information nor unit and is dropped.
FullScreenAd::PaidEventHandler fullScreenPaidHandler(std::weak_ptr<platform::Object> adapter,
                                                     std::weak_ptr<FullScreenAd> ad, int64_t format) {
    return [adapter = std::move(adapter), ad = std::move(ad), format](const platform::AdValue& value) {
        // The lock keeps the ad alive while its response information and unit are read for the
        // report.
        auto held = ad.lock();
        if (!adapter.lock() || !held) {
            WVAdmobADConfig::adImpressionRevenue(value, std::nullopt, std::nullopt, format);
            return;
        }
        WVAdmobADConfig::adImpressionRevenue(value, held->responseInfo(), held->adUnitID(), format);
    };
}

// The plain request of the family, with the Vungle mediation extras for interstitial and rewarded ads.
std::shared_ptr<platform::admob::Request> requestWithVungleExtras(const WVGoogleFamily& family, bool logExtras) {
    auto request = family.makeRequest();
    // Extras are registered before the request reaches a load call. Without any, the family's
    // plain request is returned as it was made. logExtras affects the log line alone:
    // interstitials pass true, rewarded ads false.
    if (auto extras = WVVungleAdConfig::adapterNetworkExtras()) {
        request->registerAdNetworkExtras(extras);
        if (logExtras) WVAdsDebugLog("vungle 中介配置");
    }
    return request;
}

// Guards the position below, which AdMob native loads and the static accessors of WVAdmobNative
// share. Its starting value, 2, is also what adChoicesPositionForCorner answers when no corner is
// given.
std::mutex admobAdChoicesLock;
int64_t admobAdChoicesPosition = 2;

}  // namespace

const WVGoogleFamily& WVGoogleFamily::admob() {
    // The values are matched to the fields by position. The first three are all texts, so swapping
    // two of them still compiles and only shows up in log lines and error domains. The static is
    // built on the first call, and the returned reference stays valid afterwards.
    static const WVGoogleFamily family{
        "AdMob",
        "Admob",
        "admob rewarder loader",
        [] { return platform::admob::Request::request(); },
        [](platform::AdSize size) { return std::make_shared<platform::admob::BannerView>(size); },
        [](std::string unit, const std::shared_ptr<platform::admob::Request>& request,
           FullScreenAd::LoadCompletion completion) {
            platform::admob::InterstitialAd::loadWithAdUnitID(std::move(unit), request, std::move(completion));
        },
        [](std::shared_ptr<platform::NativeAd> ad) -> std::shared_ptr<WVNativeAdapter> {
            return WVAdmobNativeAdapter::initWithAdMobNative(std::move(ad));
        },
        &admobAdChoicesLock,
        &admobAdChoicesPosition,
    };
    return family;
}

// ---- App open ----

WVGoogleAppOpen::~WVGoogleAppOpen() {
    // The ad is shared with the delegate that received it and may outlive this adapter, so it must
    // not keep the adapter as its listener.
    if (appOpenAd_) appOpenAd_->setDelegate({});
}

void WVGoogleAppOpen::requestAdWithOpenAdLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting Google %@ App Open", {family_.googleName});
    platform::admob::AppOpenAd::loadWithAdUnitID(
        unitOf(info).value_or(""), family_.makeRequest(),
        WVAdLoadCompletion<FullScreenAd>(
            this,
            [](WVGoogleAppOpen& self, const platform::Error& failure) {
                if (auto delegate = self.delegate()) delegate->openAdLoaderDidFailToLoadAdWithError(self, failure);
                WVAdsDebugLog("Google %@ App Open failed to load with error: %@",
                              {self.family_.googleName, failure.localizedDescription});
            },
            [](const std::shared_ptr<WVGoogleAppOpen>& self, std::shared_ptr<FullScreenAd> ad) {
                // Storing and wiring the ad come before the delegate is told: a delegate that
                // shows the ad straight from that call then finds it held, with its paid and
                // screen events already connected. The load time must be set by then too, or
                // isReady would judge the new ad by an older load.
                self->appOpenAd_ = ad;
                ad->setPaidEventHandler(fullScreenPaidHandler(self, ad, WVRevenueFormatOpen));
                ad->setDelegate(std::static_pointer_cast<platform::FullScreenContentDelegate>(self));
                self->loadTime_ = platform::Clock::now();
                if (auto delegate = self->delegate()) delegate->openAdLoaderDidLoadAd(*self, ad);
                WVAdsDebugLog("Google %@ App Open did load", {self->family_.googleName});
            }));
}

bool WVGoogleAppOpen::wasLoadTimeLessThanNHoursAgo(int64_t hours) const {
    // Dividing by 3600.0 keeps fractions of an hour. For a limit of 4, an ad loaded 3 h 45 min ago
    // gives 3.75 and passes, while one loaded exactly 4 hours ago gives 4.0 and does not.
    return platform::Clock::now().secondsSince(loadTime_) / 3600.0 < static_cast<double>(hours);
}

// Having no ad counts as expired, and a held ad expires four hours after its load time.
bool WVGoogleAppOpen::isExpired() const { return !appOpenAd_ || !wasLoadTimeLessThanNHoursAgo(4); }

bool WVGoogleAppOpen::isReady() { return appOpenAd_ && !isExpired(); }

// The answer does not wait for the presentation. A presentation that fails is reported later
// through adDidFailToPresentFullScreenContent, which sends the manager the same two calls as a
// close.
bool WVGoogleAppOpen::showOpenAdFromRootViewController(const platform::ViewControllerPtr& controller) {
    if (appOpenAd_) appOpenAd_->presentFromRootViewController(controller);
    return true;
}

void WVGoogleAppOpen::adWillPresentFullScreenContent(FullScreenAd&) {
    WVAdsDebugLog("Google %@ App Open will present", {family_.googleName});
    if (auto delegate = this->delegate()) {
        // The SDK's one will-present event yields both appear calls, so did-appear reaches the
        // manager ahead of the actual presentation. The disappear calls, by contrast, follow two
        // separate SDK events.
        delegate->openAdLoaderWillAppear(*this);
        delegate->openAdLoaderDidAppear(*this);
    }
}

void WVGoogleAppOpen::adDidRecordClick(FullScreenAd&) {
    WVAdsDebugLog("Google %@ App Open Receive Tap", {family_.googleName});
    if (auto delegate = this->delegate()) {
        // A click is passed on as a tap, then as leaving the app, and is counted last.
        delegate->openAdLoaderDidReceiveTapEvent(*this);
        delegate->openAdLoaderWillLeaveApplication(*this);
        delegate->trackClick();
    }
}

void WVGoogleAppOpen::adWillDismissFullScreenContent(FullScreenAd&) {
    WVAdsDebugLog("Google %@ App Open will dismiss", {family_.googleName});
    if (auto delegate = this->delegate()) delegate->openAdLoaderWillDisappear(*this);
}

void WVGoogleAppOpen::adDidDismissFullScreenContent(FullScreenAd&) {
    WVAdsDebugLog("Google %@ App Open did dismiss", {family_.googleName});
    if (auto delegate = this->delegate()) delegate->openAdLoaderDidDisappear(*this);
}

void WVGoogleAppOpen::adDidFailToPresentFullScreenContent(FullScreenAd&, const platform::Error&) {
    WVAdsDebugLog("Google %@ App Open fail", {family_.googleName});
    // The show was answered YES: the manager ends it as a close.
    if (auto delegate = this->delegate()) {
        delegate->openAdLoaderWillDisappear(*this);
        delegate->openAdLoaderDidDisappear(*this);
    }
}

// ---- Banner ----

WVGoogleBanner::~WVGoogleBanner() {
    // bannerObjectDidLoadAd hands the view to the delegate, so the view can outlive this adapter
    // and must not go on pointing at it.
    if (adBannerView_) adBannerView_->setDelegate({});
}

void WVGoogleBanner::requestAdWithSize(platform::Size size, const std::string& customEventInfo) {
    WVAdsDebugLog("Requesting Google %@ banner", {family_.googleName});
    // An inline adaptive banner takes its width and greatest height from the requested size; an
    // anchored one ignores that size and takes the screen's width. For a size of 320 by 100 on a
    // screen 390 wide, the first is 320 wide and at most 100 high, and the second is 390 wide with
    // a height chosen by the SDK.
    const platform::AdSize adSize =
        isAdaptiveBanner() ? platform::admob::inlineAdaptiveBannerAdSizeWithWidthAndMaxHeight(size.width, size.height)
                           : platform::admob::portraitAnchoredAdaptiveBannerAdSizeWithWidth(
                                 platform::Screen::main()->bounds().width());
    adBannerView_ = family_.makeBannerView(adSize);
    // Delegate, unit, root controller and paid handler are all set before loadRequest, so that the
    // load starts with its unit known and its result has a listener.
    adBannerView_->setDelegate(platform::sharedFrom(this));
    adBannerView_->setAdUnitID(customEventInfo);
    // The controller is asked for once per request. Without a delegate the view is given none.
    if (auto delegate = this->delegate())
        adBannerView_->setRootViewController(delegate->viewControllerForPresentingModalView());
    // The view owns the handler below, so a strong pointer to the view inside it would form a
    // cycle and keep the view from being released. Weak pointers avoid that, and a report that
    // finds the adapter or view gone is passed on without details and dropped.
    std::weak_ptr<platform::Object> weak = weak_from_this();
    std::weak_ptr<platform::admob::BannerView> view = adBannerView_;
    adBannerView_->setPaidEventHandler([weak, view](const platform::AdValue& value) {
        auto held = view.lock();
        if (!weak.lock() || !held) {
            WVAdmobADConfig::adImpressionRevenue(value, std::nullopt, std::nullopt, WVRevenueFormatBanner);
            return;
        }
        WVAdmobADConfig::adImpressionRevenue(value, held->responseInfo(), held->adUnitID(), WVRevenueFormatBanner);
    });
    adBannerView_->loadRequest(family_.makeRequest());
}

void WVGoogleBanner::bannerViewDidReceiveAd(platform::admob::BannerView&) {
    WVAdsDebugLog("Google %@ Banner did load", {family_.googleName});
    // The stored pointer is handed on, not the callback's plain reference, because the delegate
    // receives shared ownership of the view.
    if (auto delegate = this->delegate()) delegate->bannerObjectDidLoadAd(*this, adBannerView_);
}

void WVGoogleBanner::bannerViewDidFailToReceiveAdWithError(platform::admob::BannerView&, const platform::Error& error) {
    WVAdsDebugLog("Google %@ Banner failed to load with error: %@", {family_.googleName, error.localizedDescription});
    if (auto delegate = this->delegate()) delegate->bannerObjectDidFailToLoadAdWithError(*this, error);
}

void WVGoogleBanner::bannerViewWillPresentScreen(platform::admob::BannerView&) {
    WVAdsDebugLog("Google %@ Banner will present modal", {family_.googleName});
    if (auto delegate = this->delegate()) {
        // Opening the modal screen is what counts as a click on a banner, so trackClick is called
        // here.
        delegate->bannerObjectWillBeginAction(*this);
        delegate->trackClick();
    }
}

void WVGoogleBanner::bannerViewWillDismissScreen(platform::admob::BannerView&) {
    WVAdsDebugLog("Google %@ Banner will dismiss modal", {family_.googleName});
    if (auto delegate = this->delegate()) delegate->bannerObjectDidFinishAction(*this);
}

void WVGoogleBanner::bannerViewDidDismissScreen(platform::admob::BannerView&) {
    // Only logged: the delegate was already told of the end of the action when the dismissal
    // began.
    WVAdsDebugLog("Google %@ Banner did dismiss modal", {family_.googleName});
}

// ---- Interstitial ----

WVGoogleInterstital::~WVGoogleInterstital() {
    // As with app open, a surviving ad must not keep this adapter as its listener.
    if (interstitial_) interstitial_->setDelegate({});
}

void WVGoogleInterstital::requestAdWithInterstitialLoaderInfo(const platform::Dict& info) {
    WVAdsDebugLog("Requesting Google %@ interstitial", {family_.googleName});
    // The load goes through the family because AdMob and Ad Manager use different interstitial
    // classes. Both deliver a FullScreenAd, so the completion below serves either.
    family_.loadInterstitial(
        unitOf(info).value_or(""), requestWithVungleExtras(family_, true),
        WVAdLoadCompletion<FullScreenAd>(
            this,
            [](WVGoogleInterstital& self, const platform::Error& failure) {
                if (auto delegate = self.delegate()) delegate->interstitialLoaderDidFailToLoadAdWithError(self, failure);
                WVAdsDebugLog("Google %@ Interstitial failed to load with error: %@",
                              {self.family_.googleName, failure.localizedDescription});
            },
            [](const std::shared_ptr<WVGoogleInterstital>& self, std::shared_ptr<FullScreenAd> ad) {
                // The ad is stored and wired before the delegate is told, so an immediate show
                // already has its listeners.
                self->interstitial_ = ad;
                ad->setPaidEventHandler(fullScreenPaidHandler(self, ad, WVRevenueFormatInterstitial));
                ad->setDelegate(std::static_pointer_cast<platform::FullScreenContentDelegate>(self));
                if (auto delegate = self->delegate()) delegate->interstitialLoaderDidLoadAd(*self, ad);
                WVAdsDebugLog("Google %@ Interstitial did load", {self->family_.googleName});
            }));
}

bool WVGoogleInterstital::showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) {
    // The result says nothing about the outcome on screen; a failed presentation comes back
    // through adDidFailToPresentFullScreenContent as a will and did disappear.
    if (interstitial_) interstitial_->presentFromRootViewController(controller);
    return true;
}

void WVGoogleInterstital::adWillPresentFullScreenContent(FullScreenAd&) {
    WVAdsDebugLog("Google %@ Interstitial will present", {family_.googleName});
    if (auto delegate = this->delegate()) {
        // Both appear calls come from the one will-present event, in the order the delegate's
        // names imply.
        delegate->interstitialLoaderWillAppear(*this);
        delegate->interstitialLoaderDidAppear(*this);
    }
}

void WVGoogleInterstital::adDidRecordImpression(FullScreenAd&) {
    if (auto delegate = this->delegate()) delegate->trackImpression();
}

void WVGoogleInterstital::adDidRecordClick(FullScreenAd&) {
    WVAdsDebugLog("Google %@ Interstitial Receive Tap", {family_.googleName});
    if (auto delegate = this->delegate()) {
        // Tap and leaving come before the count, in the same order as for app open ads.
        delegate->interstitialLoaderDidReceiveTapEvent(*this);
        delegate->interstitialLoaderWillLeaveApplication(*this);
        delegate->trackClick();
    }
}

void WVGoogleInterstital::adWillDismissFullScreenContent(FullScreenAd&) {
    WVAdsDebugLog("Google %@ Interstitial will dismiss", {family_.googleName});
    if (auto delegate = this->delegate()) delegate->interstitialLoaderWillDisappear(*this);
}

void WVGoogleInterstital::adDidDismissFullScreenContent(FullScreenAd&) {
    WVAdsDebugLog("Google %@ Interstitial did dismiss", {family_.googleName});
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidDisappear(*this);
}

void WVGoogleInterstital::adDidFailToPresentFullScreenContent(FullScreenAd&, const platform::Error& error) {
    WVAdsDebugLog("Google %@ Interstitial failed to present with error: %@",
                  {family_.googleName, error.localizedDescription});
    // The show was answered YES: the manager ends it as a close.
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderWillDisappear(*this);
        delegate->interstitialLoaderDidDisappear(*this);
    }
}

// ---- Native ----

int64_t WVGoogleNative::adChoicesPositionForCorner(std::optional<int64_t> corner) {
    // Rectangle corners: 1 top left, 2 top right, 4 bottom left, 8 bottom right. The SDK's positions: 0 top
    // right, 1 top left, 2 bottom right, 3 bottom left.
    switch (corner.value_or(8)) {
        // Corner 4, for example, gives 3, the bottom left. No corner is read as 8 and gives 2, the
        // bottom right, as does a number outside the four listed.
        case 1:
            return 1;
        case 2:
            return 0;
        case 4:
            return 3;
        default:
            return 2;
    }
}

void WVGoogleNative::fail(const char* description) {
    // The error's domain is className(), which is virtual, so it names the concrete family's class
    // and not this shared base.
    if (auto delegate = this->delegate())
        delegate->nativeObjectDidFailToLoadAdWithError(*this, platform::Error(className(), -1500, description));
}

void WVGoogleNative::requestAdWithLoaderInfo(const platform::Dict& info) {
    const auto unit = unitOf(info);
    // Without a unit the failure is reported before a loader is created, and the shared AdChoices
    // position stays untouched.
    if (!unit) {
        fail("Ad unit ID cannot be nil.");
        return;
    }
    std::optional<int64_t> corner;
    // The corner belongs to the view class that will draw the ad, so an instance is created only
    // to be asked and is released at the end of this block. If the object is missing or is not a
    // WVNativeAdRendering, the cast gives null and the corner stays none.
    if (const auto* renderClass = info.get(WVAdLoaderInfo::kRenderClass).asString()) {
        auto card = platform::ClassRegistry::shared().create(*renderClass);
        if (auto* rendering = dynamic_cast<WVNativeAdRendering*>(card.get())) corner = rendering->nativePrivacyCorner();
    }
    platform::NativeAdOptions options;
    {
        // The position is shared by the whole family. Writing it and copying it into the options
        // under one lock keeps a parallel request from slipping its own corner in between.
        std::lock_guard lock(*family_.adChoicesLock);
        *family_.adChoicesPosition = adChoicesPositionForCorner(corner);
        options.adChoicesPosition = static_cast<int>(*family_.adChoicesPosition);
    }
    options.disableImageLoading = false;
    options.mediaAspectRatio = 2;
    options.startVideoMuted = true;
    // The loader is kept in a member so that it outlives this method while the request runs. A
    // further request on the same adapter replaces it. Its delegate is set before loadRequest so
    // the answer has a receiver.
    adLoader_ = std::make_shared<platform::admob::AdLoader>(
        *unit, WVAdCommManager::topMostController(), std::vector{platform::admob::AdLoaderAdType::Native}, options);
    adLoader_->setDelegate(platform::sharedFrom(this));
    adLoader_->loadRequest(family_.makeRequest());
    WVAdsDebugLog("Requesting %@ native ad", {family_.shortName});
}

void WVGoogleNative::adLoaderDidReceiveNativeAd(platform::admob::AdLoader& loader,
                                                const std::shared_ptr<platform::NativeAd>& ad) {
    // A null ad ends as a load failure, so the delegate still gets an answer to its request.
    if (!ad) {
        WVAdsDebugLog("App native ad is missing one or more required assets, failing the request");
        fail("Missing one or more required assets.");
        return;
    }
    // The format is settled now and captured by value, so the handler does not need this adapter
    // when a payment arrives.
    const int64_t format = isNativeBanner() ? WVRevenueFormatNativeBanner : WVRevenueFormatNativeCard;
    // The ad keeps the handler, so the handler holds the ad only weakly to avoid a cycle. The unit
    // is copied from the loader here because the loader may be gone by the time of the payment.
    // Unlike the full-screen handler, this one does not look at the adapter: revenue is still
    // reported after the adapter is gone, as long as the ad lives.
    std::weak_ptr<platform::NativeAd> weakAd = ad;
    const std::string unit = loader.adUnitID();
    ad->setPaidEventHandler([weakAd, unit, format](const platform::AdValue& value) {
        auto held = weakAd.lock();
        if (!held) {
            WVAdmobADConfig::adImpressionRevenue(value, std::nullopt, std::nullopt, format);
            return;
        }
        WVAdmobADConfig::adImpressionRevenue(value, held->responseInfo(), unit, format);
    });
    // The family's factory picks the adapter class, and WVNativeAd wraps it so the delegate gets
    // the same type from either family.
    auto nativeAd = WVNativeAd::initWithAdAdapter(family_.makeNativeAdapter(ad));
    if (auto delegate = this->delegate()) delegate->nativeObjectDidLoadAd(*this, nativeAd);
}

void WVGoogleNative::adLoaderDidFailToReceiveAdWithError(platform::admob::AdLoader&, const platform::Error& error) {
    if (auto delegate = this->delegate()) delegate->nativeObjectDidFailToLoadAdWithError(*this, error);
}

void WVAdmobNative::setAdChoicesPosition(int64_t position) {
    std::lock_guard lock(admobAdChoicesLock);
    // The value lasts until the next native request of this family, which overwrites it with the
    // position for its own corner.
    admobAdChoicesPosition = position;
}

int64_t WVAdmobNative::adChoicesPosition() {
    std::lock_guard lock(admobAdChoicesLock);
    return admobAdChoicesPosition;
}

// ---- Rewarded ----

WVGoogleRewardedVideo::~WVGoogleRewardedVideo() {
    // The ad may still be held elsewhere, so its link to this adapter is cut here.
    if (rewardedAd_) rewardedAd_->setDelegate({});
}

void WVGoogleRewardedVideo::requestRewardedVideoWithLoaderInfo(const platform::Dict& info) {
    const auto unit = unitOf(info);
    // Only an entry that is not text stops here; an empty unit still goes to the SDK.
    if (!unit) {
        failToLoadWithoutUnit(family_.rewardedDomain);
        return;
    }
    platform::admob::RewardedAd::loadWithAdUnitID(
        *unit, requestWithVungleExtras(family_, false),
        WVAdLoadCompletion<FullScreenAd>(
            this,
            [](WVGoogleRewardedVideo& self, const platform::Error& failure) {
                WVAdsDebugLog("%@ rewarder loader failed:%@", {self.family_.shortName, failure.localizedDescription});
                if (auto delegate = self.delegate()) delegate->rewardedVideoDidFailToLoadAdForLoader(self, failure);
            },
            [](const std::shared_ptr<WVGoogleRewardedVideo>& self, std::shared_ptr<FullScreenAd> ad) {
                // The ad is held and wired first, so a delegate that presents it from within the
                // load call does not lose events. This delegate call passes no ad, which stays
                // with the adapter.
                self->rewardedAd_ = ad;
                ad->setPaidEventHandler(fullScreenPaidHandler(self, ad, WVRevenueFormatRewarded));
                ad->setDelegate(std::static_pointer_cast<platform::FullScreenContentDelegate>(self));
                if (auto delegate = self->delegate()) delegate->rewardedVideoDidLoadAdForLoader(*self);
            }));
}

void WVGoogleRewardedVideo::presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) {
    if (rewardedAd_ && !rewardedAd_->canPresentFromRootViewController(controller)) {
        // The reward callback is handed to the ad itself, so holding the ad or this adapter
        // strongly in it could keep them alive for as long as the callback is stored.
        std::weak_ptr<WVGoogleRewardedVideo> weak = platform::sharedFrom(this);
        std::weak_ptr<FullScreenAd> ad = rewardedAd_;
        rewardedAd_->presentFromRootViewController(controller, [weak, ad] {
            auto self = weak.lock();
            auto held = ad.lock();
            // Both are needed: the reward is read from the ad and delivered through the adapter's
            // delegate. If either is gone, no reward is passed on.
            if (!self || !held) return;
            auto reward = std::make_shared<WVRewardedVideoReward>(held->adReward().type,
                                                                  platform::Value(held->adReward().amount));
            if (auto delegate = self->delegate()) delegate->rewardedVideoShouldRewardUserForLoader(*self, reward);
        });
        return;
    }
    failToPlayWithoutAd(family_.rewardedDomain);
}

void WVGoogleRewardedVideo::adWillPresentFullScreenContent(FullScreenAd&) {
    WVAdsDebugLog("Rewarded ad presented.");
    if (auto delegate = this->delegate()) {
        // One SDK event yields both appear calls, will before did.
        delegate->rewardedVideoWillAppearForLoader(*this);
        delegate->rewardedVideoDidAppearForLoader(*this);
    }
}

void WVGoogleRewardedVideo::adDidRecordImpression(FullScreenAd&) {
    if (auto delegate = this->delegate()) delegate->trackImpression();
}

void WVGoogleRewardedVideo::adDidRecordClick(FullScreenAd&) {
    if (auto delegate = this->delegate()) {
        // Here the click is counted first, before the tap and leaving calls; the other full-screen
        // formats count it last.
        delegate->trackClick();
        delegate->rewardedVideoDidReceiveTapEventForLoader(*this);
        delegate->rewardedVideoWillLeaveApplicationForLoader(*this);
    }
}

void WVGoogleRewardedVideo::adDidDismissFullScreenContent(FullScreenAd&) {
    if (auto delegate = this->delegate()) {
        // Both disappear calls are made once the ad has been dismissed, so will-disappear does not
        // come ahead of the closing as it does for interstitials.
        delegate->rewardedVideoWillDisappearForLoader(*this);
        delegate->rewardedVideoDidDisappearForLoader(*this);
    }
}

void WVGoogleRewardedVideo::adDidFailToPresentFullScreenContent(FullScreenAd&, const platform::Error& error) {
    WVAdsDebugLog("Rewarded ad failed to present with error: %@", {error.localizedDescription});
}

// ---- Registration ----

void registerWVAdmobClasses() {
    // The registry creates classes from these texts, so each must match the name used for lookup
    // letter for letter, including the spelling of WVAdmobInterstital. Registration has to run
    // before the first creation by name.
    auto& registry = platform::ClassRegistry::shared();
    registry.add<WVAdmobADConfig>("WVAdmobADConfig");
    registry.add<WVAdmobAppOpen>("WVAdmobAppOpen");
    registry.add<WVAdmobBanner>("WVAdmobBanner");
    registry.add<WVAdmobInterstital>("WVAdmobInterstital");
    registry.add<WVAdmobNative>("WVAdmobNative");
    registry.add<WVAdmobRewardedVideo>("WVAdmobRewardedVideo");
}
