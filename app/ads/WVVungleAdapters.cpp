/*
 * Runs Vungle interstitial and rewarded ads behind the app's loader interfaces, under a remote
 * switch. Start-up passes the app id and the privacy settings to the network. A request checks the
 * switch and then the unit, and reports a failed load if either stops it; otherwise it makes the
 * network ad, sets itself as delegate and loads. The network's callbacks are passed on to the
 * app-side delegate, and after a failed load or a finished close the adapter invalidates itself,
 * with the delegate told first.
 */
#include "app/ads/WVVungleAdapters.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/ClassRegistry.h"

namespace {

// Asked again at start-up and at each request, so a change of the remote value takes effect from
// the next request on.
bool switchedOn() { return WVRemoteManager::shareRemoteManger().getVungleSwitch(); }

// The code is the same for both ad kinds; the domain names the loader that was refused.
platform::Error closedError(const char* domain) { return platform::Error(domain, -1500, "Vungle remote is closed"); }

// The pointer is borrowed and is null when the unit is not a text. The requests copy the text into
// placementId_, so that nothing depends on the info after the call.
const std::string* vungleUnitOf(const platform::Dict& info) { return info.get(WVAdLoaderInfo::kAdUnitID).asString(); }

}  // namespace

// ---- Start-up ----

const std::shared_ptr<WVVungleAdConfig>& WVVungleAdConfig::sharedConfig() {
    // Built on the first call and shared from then on; the language guarantees that concurrent
    // first calls build it once.
    static const auto config = std::make_shared<WVVungleAdConfig>();
    return config;
}

void WVVungleAdConfig::initAdsSDKConfig(bool consent) {
    const auto& table = WVAdCommManager::shareAdManger().appAdIdDic();
    const auto* appId = table ? table->get("vungle_app_id").asString() : nullptr;
    // With no app id or with the switch off, nothing below runs, the privacy settings included.
    if (!appId || appId->empty() || !switchedOn()) return;
    WVAdsDebugLog("Vungle 开始初始化");
    // The start is not waited for: the privacy calls below follow at once, and the result is only
    // logged. The block captures nothing, so it may run at any later time.
    platform::vungle::VungleAds::initWithAppId(*appId, [](const std::optional<platform::Error>& error) {
        if (error)
            WVAdsDebugLog("Vungle 初始化失败：%@", {error->localizedDescription});
        else
            WVAdsDebugLog("Vungle 初始化成功");
    });
    platform::vungle::VunglePrivacySettings::setGDPRStatus(consent);
    platform::vungle::VunglePrivacySettings::setGDPRMessageVersion("v1.0.0");
    platform::vungle::VunglePrivacySettings::setCCPAStatus(true);
}

std::shared_ptr<platform::vungle::VungleAdNetworkExtras> WVVungleAdConfig::adapterNetworkExtras() {
    // A new object for each call, so a caller that changes its extras does not affect another's.
    auto extras = std::make_shared<platform::vungle::VungleAdNetworkExtras>();
    extras->nativeAdOptionPosition = 1;
    return extras;
}

// ---- Interstitial ----

void WVVungleInterstital::requestAdWithInterstitialLoaderInfo(const platform::Dict& info) {
    // Checked before any state is touched, so a refused request leaves the flag, the placement and
    // the ad object of an earlier request as they were.
    if (!switchedOn()) {
        WVAdsDebugLog("Vungle 云端开关关闭");
        if (auto delegate = this->delegate())
            delegate->interstitialLoaderDidFailToLoadAdWithError(*this, closedError("Vungle interstitial loader"));
        return;
    }
    const auto* unit = vungleUnitOf(info);
    if (!unit) {
        WVAdsDebugLog("Placement ID is required for Vungle interstitial ad");
        // The network gives no error object here.
        if (auto delegate = this->delegate())
            delegate->interstitialLoaderDidFailToLoadAdWithError(*this, platform::Error());
        return;
    }
    // Lets the first load callback of this request through, even when an earlier request already
    // had one.
    handledAdAvailable_ = false;
    placementId_ = *unit;
    WVAdsDebugLog("Vungle interstitial ad start request");
    interstitial_ = std::make_shared<platform::vungle::VungleAd>(platform::AdFormat::Interstitial, placementId_);
    // The delegate comes before load, so that no callback can be missed.
    interstitial_->setDelegate(platform::sharedFrom(this));
    interstitial_->load();
}

bool WVVungleInterstital::showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) {
    // Asks only for an ad object, not whether its load has finished. Without one the caller learns
    // of it from the false answer alone, as the delegate is not called.
    if (!interstitial_) {
        WVAdsDebugLog("Vungle interstitial ad was not loaded");
        return false;
    }
    interstitial_->presentWith(controller);
    if (auto delegate = this->delegate()) delegate->trackImpression();
    return true;
}

void WVVungleInterstital::adDidLoad(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle intersitital ad was loaded. Can present now");
    // Passes on one load per request: if the network calls twice, the second call stops here. The
    // flag is set before the delegate is told, so a repeat arriving during that call is stopped as
    // well.
    if (handledAdAvailable_) return;
    handledAdAvailable_ = true;
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidLoadAd(*this, nullptr);
}

void WVVungleInterstital::adDidFailToLoad(platform::vungle::VungleAd&, const platform::Error& error) {
    WVAdsDebugLog("Vungle intersitital ad failed to load with error: %@", {error.localizedDescription});
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidFailToLoadAdWithError(*this, error);
    // Comes last, so that the delegate is told while the adapter has not yet been invalidated.
    invalidate();
}

void WVVungleInterstital::adWillPresent(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle interstitial ad will be presented");
    if (auto delegate = this->delegate()) delegate->interstitialLoaderWillAppear(*this);
}

void WVVungleInterstital::adDidPresent(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle interstitial ad was presented");
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidAppear(*this);
}

void WVVungleInterstital::adDidFailToPresent(platform::vungle::VungleAd& ad, const platform::Error& error) {
    // A failed presentation takes the same path as a failed load, so the delegate hears of a load
    // failure, possibly after it was told that the ad had loaded, and the adapter is invalidated.
    adDidFailToLoad(ad, error);
}

void WVVungleInterstital::adDidTrackImpression(platform::vungle::VungleAd&) {
    if (auto delegate = this->delegate()) delegate->trackImpression();
}

void WVVungleInterstital::adDidClick(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle interstitial ad was clicked");
    if (auto delegate = this->delegate()) {
        delegate->interstitialLoaderDidReceiveTapEvent(*this);
        delegate->trackClick();
    }
}

void WVVungleInterstital::adWillLeaveApplication(platform::vungle::VungleAd&) {
    if (auto delegate = this->delegate()) delegate->interstitialLoaderWillLeaveApplication(*this);
}

void WVVungleInterstital::adWillClose(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle interstitial ad will close");
    // The network announces a close in two steps, and each is passed on by itself. Only adDidClose
    // invalidates the adapter, so it remains usable between the two.
    if (auto delegate = this->delegate()) delegate->interstitialLoaderWillDisappear(*this);
}

void WVVungleInterstital::adDidClose(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle interstitial ad was closed");
    if (auto delegate = this->delegate()) delegate->interstitialLoaderDidDisappear(*this);
    invalidate();
}

// ---- Rewarded ----

WVVungleRewardedVideo::~WVVungleRewardedVideo() { WVAdsDebugLog("%s", {__func__}); }

void WVVungleRewardedVideo::requestRewardedVideoWithLoaderInfo(const platform::Dict& info) {
    if (!switchedOn()) {
        WVAdsDebugLog("Vungle 云端开关关闭");
        if (auto delegate = this->delegate())
            delegate->rewardedVideoDidFailToLoadAdForLoader(*this, closedError("Vungle rewarder loader"));
        return;
    }
    WVAdsDebugLog("Vungle rewarded ad start request");
    // The flag and the placement are reset before the unit is checked, so a request without a unit
    // also forgets the earlier load. The interstitial returns in that case with both unchanged.
    handledAdAvailable_ = false;
    const auto* unit = vungleUnitOf(info);
    placementId_ = unit ? *unit : std::string();
    if (!unit) {
        WVAdsDebugLog("Placement ID is required for Vungle rewarded ad");
        failToLoadWithoutUnit("Vungle rewarder loader");
        return;
    }
    // Replaces the ad object of an earlier request, so this adapter holds one rewarded ad at a
    // time.
    rewardedAd_ = std::make_shared<platform::vungle::VungleAd>(platform::AdFormat::Rewarded, placementId_);
    rewardedAd_->setDelegate(platform::sharedFrom(this));
    rewardedAd_->load();
}

void WVVungleRewardedVideo::presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) {
    // Needs both a positive availability answer and an ad object. Otherwise the call ends with a
    // log line and the delegate hears nothing, so a caller should ask hasAdAvailable() first.
    if (!hasAdAvailable() || !rewardedAd_) {
        WVAdsDebugLog("Vungle rewarded ad was not loaded");
        return;
    }
    rewardedAd_->presentWith(controller);
}

void WVVungleRewardedVideo::adDidLoad(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle rewarded ad was loaded. Can present now");
    // Set before the delegate is told. Unlike the interstitial's flag it does not filter repeats:
    // each load callback is passed on.
    handledAdAvailable_ = true;
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidLoadAdForLoader(*this);
}

void WVVungleRewardedVideo::adDidFailToLoad(platform::vungle::VungleAd&, const platform::Error& error) {
    WVAdsDebugLog("Vungle rewarded ad failed to load with error: %@", {error.localizedDescription});
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidFailToLoadAdForLoader(*this, error);
    // Follows the report, in the same order as after a close.
    handleCustomEventInvalidated();
}

void WVVungleRewardedVideo::adWillPresent(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle rewarded ad will be presented");
    if (auto delegate = this->delegate()) delegate->rewardedVideoWillAppearForLoader(*this);
}

void WVVungleRewardedVideo::adDidPresent(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle rewarded ad was presented");
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidAppearForLoader(*this);
}

void WVVungleRewardedVideo::adDidTrackImpression(platform::vungle::VungleAd&) {
    // The rewarded impression is counted on this callback and not in the present call, so a
    // presentation that never gets this far is not counted.
    if (auto delegate = this->delegate()) delegate->trackImpression();
}

void WVVungleRewardedVideo::adDidClick(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle rewarded ad was clicked");
    if (auto delegate = this->delegate()) {
        // The click is counted before the tap event is sent, the reverse of the interstitial's
        // order.
        delegate->trackClick();
        delegate->rewardedVideoDidReceiveTapEventForLoader(*this);
    }
}

void WVVungleRewardedVideo::adWillLeaveApplication(platform::vungle::VungleAd&) {
    if (auto delegate = this->delegate()) delegate->rewardedVideoWillLeaveApplicationForLoader(*this);
}

void WVVungleRewardedVideo::adDidRewardUser(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle rewarded ad should reward user");
    // The reward depends on this callback alone; neither closing method grants one.
    rewardOneUnit();
}

void WVVungleRewardedVideo::adWillClose(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle rewarded ad will close");
    if (auto delegate = this->delegate()) delegate->rewardedVideoWillDisappearForLoader(*this);
}

void WVVungleRewardedVideo::adDidClose(platform::vungle::VungleAd&) {
    WVAdsDebugLog("Vungle rewarded ad was closed");
    if (auto delegate = this->delegate()) delegate->rewardedVideoDidDisappearForLoader(*this);
    // Ends the adapter's work for this ad, so it stays in the did step: the will step comes while
    // the ad is still closing.
    handleCustomEventInvalidated();
}

// Each name has to match its class's text exactly, since the registry knows the classes by these
// strings.
void registerWVVungleClasses() {
    auto& registry = platform::ClassRegistry::shared();
    registry.add<WVVungleAdConfig>("WVVungleAdConfig");
    registry.add<WVVungleInterstital>("WVVungleInterstital");
    registry.add<WVVungleRewardedVideo>("WVVungleRewardedVideo");
}
