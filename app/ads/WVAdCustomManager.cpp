/*
 * Keeps one banner container and up to three interstitial managers for the app's screens, each
 * made when first needed and then reused. A banner load ends in a ready notification, which the
 * shared object observes from its creation and answers by revealing the container and posting a
 * notification of its own. Interstitials go through a preload and a later show; the show calls
 * test readiness first and then meet in one method that records the order key of the ad shown. A
 * show call without an earlier preload returns false.
 */
#include "app/ads/WVAdCustomManager.h"

#include "app/Tool/VeskManager.h"
#include "app/Tool/VeskScreen.h"
#include "app/ads/WVBannerAdManager.h"
#include "app/ads/WVInterstitalAdManager.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace {

std::shared_ptr<WVAdCustomManager>& shared() {
    static std::shared_ptr<WVAdCustomManager> manager;
    return manager;
}

bool appDebug() { return platform::UserDefaults::standardUserDefaults().boolForKey("debug"); }

bool ready(const std::shared_ptr<WVInterstitalAdManager>& manager) { return manager && manager->interstitialReady(); }

}  // namespace

WVAdCustomManager& WVAdCustomManager::shareAdManger() {
    auto& manager = shared();
    // Observing starts with creation, so the ready notification is registered once per shared
    // object, before any banner can be loaded through it.
    if (!manager) {
        manager = std::make_shared<WVAdCustomManager>();
        platform::NotificationCenter::defaultCenter().addObserver<WVAdCustomManager>(
            manager, WVBannerAdManager::kReadyNotification, nullptr,
            [](WVAdCustomManager& ads, const platform::Notification&) { ads.showBanner(); });
    }
    return *manager;
}

// ---- The banner ----

namespace {

// A substring match, so a longer class name containing this text counts too; the exercise detail
// needs the exact name.
bool isHistory(const platform::ViewController& screen) {
    return screen.className().find("VeskHistoryViewController") != std::string::npos;
}

bool isExerciseDetail(const platform::ViewController& screen) {
    return screen.className() == "VeskActionDetailViewController";
}

}  // namespace

void WVAdCustomManager::addBanner(const std::shared_ptr<platform::ViewController>& screen) {
    if (!screen) return;
    // Later screens only move the existing container. No new load is made, so the placement key
    // chosen by the first screen stays in use.
    if (bannerManager_) {
        const auto& container = bannerManager_->contentView();
        if (hasBanner()) container->setHidden(false);
        container->removeFromSuperview();
        screen->view()->addSubview(container);
        screen->view()->bringSubviewToFront(container.get());
        setBannerFrame(screen);
        bannerManager_->setNeedAutomaticallyRefreshingContents(true);
    } else {
        std::optional<std::string> key;
        if (isHistory(*screen))
            key = kHistoryPlacement;
        else if (isExerciseDetail(*screen))
            key = kIntroPlacement;
        if (appDebug()) VeskManager::syncAlert(key == kHistoryPlacement ? "加载 banner-history" : "加载 banner-instruction");
        bannerManager_ = WVBannerAdManager::bannerAdManager();
        bannerManager_->setBannerViewClassName("KRBannerView");
        bannerManager_->loadBannerWithKey(key);
        const auto& container = bannerManager_->contentView();
        // Hidden until an ad is there, so an empty strip never covers the screen; showBanner or
        // the readiness check below reveals it.
        container->setHidden(true);
        container->setTag(WVBannerAdManager::kContentViewTag);
        setBannerFrame(screen);
        screen->view()->addSubview(container);
        screen->view()->bringSubviewToFront(container.get());
    }
    if (bannerManager_->isBannerReady()) bannerManager_->contentView()->setHidden(false);
}

void WVAdCustomManager::setBannerFrame(const std::shared_ptr<platform::ViewController>& screen) {
    if (!bannerManager_ || !screen) return;
    const auto bounds = platform::Screen::main()->bounds();
    double top = bounds.height() - 50;
    // Other screens get a higher position: with height 812, status bar 44 and a bottom inset, 812
    // - 88 - 50 - 34 = 640, against 762 on the two known screens.
    if (!isHistory(*screen) && !isExerciseDetail(*screen))
        top = bounds.height() - (VeskScreen::statusBarHeight() + 44) - 50 - (VeskScreen::bottomSafeHeight() > 0 ? 34 : 0);
    bannerManager_->contentView()->setFrame({{0, top}, {bounds.width(), 50}});
}

void WVAdCustomManager::showBanner() {
    if (!bannerManager_) return;
    const auto& container = bannerManager_->contentView();
    container->setHidden(false);
    // The ready notification can come repeatedly; looking the line up by its tag keeps it to a
    // single one.
    if (!container->viewWithTag(kBannerLineTag)) {
        auto line = std::make_shared<platform::View>();
        line->setFrame({{0, 0}, {platform::Screen::main()->bounds().width(), 1}});
        line->setBackgroundColor(platform::Color::rgb(151 / 255.0, 151 / 255.0, 151 / 255.0, 0.2));
        line->setTag(kBannerLineTag);
        container->addSubview(line);
        container->bringSubviewToFront(line.get());
    }
    platform::NotificationCenter::defaultCenter().post(kGotBanner);
}

// The manager and its container are kept, so the next addBanner can show them again without a new
// load.
void WVAdCustomManager::stopBanner() {
    if (!bannerManager_) return;
    bannerManager_->setNeedAutomaticallyRefreshingContents(false);
    bannerManager_->contentView()->removeFromSuperview();
}

bool WVAdCustomManager::hasBanner() const { return bannerManager_ && bannerManager_->isBannerReady(); }

void WVAdCustomManager::resetForTesting() { shared().reset(); }

void WVAdCustomManager::preLoadEndInterstitalAd() {
    if (!endMopub_) endMopub_ = WVInterstitalAdManager::make();
    if (appDebug()) VeskManager::syncAlert("加载 inter-finish");
    finishAdShowed_ = 0;
    endMopub_->preLoadInterstitalAd(kFinishPlacement);
}

bool WVAdCustomManager::showEndInterstitial() {
    // An ad that was ready but failed to show ends in state 1, just like one that was not ready.
    if (ready(endMopub_) && showInterstiaaltAd(endMopub_)) {
        finishAdShowed_ = 2;
        return true;
    }
    finishAdShowed_ = 1;
    return false;
}

bool WVAdCustomManager::showInterstiaaltAd(const std::shared_ptr<WVInterstitalAdManager>& manager) {
    const bool shown = manager && manager->showInterstitialAd();
    adType_ = shown ? manager->adType().value_or("") : "";
    return shown;
}

// True means only that a load was requested, not that an ad arrived.
bool WVAdCustomManager::preLoadSplashInterstitalAd() {
    if (WVRemoteManager::shareRemoteManger().getSplashInterstitialAdToggle() != 1) return false;
    preLoadWaterFallInterstitalAd(kSplashPlacement);
    return true;
}

// The toggle is read again here, so an ad loaded earlier stays unshown if the toggle is no longer
// 1.
bool WVAdCustomManager::showSplashInterstitial() {
    return WVRemoteManager::shareRemoteManger().getSplashInterstitialAdToggle() == 1 && showWaterfallMopubInterstitial();
}

void WVAdCustomManager::preLoadWaterFallInterstitalAd(std::optional<std::string> placementKey) {
    if (!interstitialSplash_) interstitialSplash_ = WVInterstitalAdManager::make();
    interstitialSplash_->preLoadInterstitalAd(std::move(placementKey));
}

bool WVAdCustomManager::showWaterfallMopubInterstitial() {
    return ready(interstitialSplash_) && showInterstiaaltAd(interstitialSplash_);
}

void WVAdCustomManager::preLoadSportStartInterstitalAd() {
    // The show prefers a ready launch interstitial, so a second load would be needless.
    if (ready(interstitialSplash_)) return;
    if (!interstitialMopub_) interstitialMopub_ = WVInterstitalAdManager::make();
    interstitialMopub_->preLoadInterstitalAd(kSportStartPlacement);
}

bool WVAdCustomManager::showSportStartInterstitalAd(std::optional<std::string> rewardKey) {
    auto manager = ready(interstitialSplash_) ? interstitialSplash_
                   : ready(interstitialMopub_) ? interstitialMopub_
                                               : nullptr;
    // With neither ready, the reward key is dropped and adType keeps its previous value.
    if (!manager) return false;
    // Set before the show, so the manager already holds the key when the ad is presented.
    manager->setRewardKey(std::move(rewardKey));
    return showInterstiaaltAd(manager);
}
