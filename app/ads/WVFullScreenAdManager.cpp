/*
 * Tries a placement's ad sources in order until one delivers an ad, then runs the show and posts
 * notices along the way. startWalk fetches the list and walkStep asks one adapter; its report ends
 * the walk in adDidLoad or moves it on through adDidFail. showReadyAd reaches present directly or
 * after a loading window. loading_ and priceTag_ carry the walk between calls, while
 * awaitingAppear_ and presentingNow_ let the same report handlers tell a load failure from a show
 * failure.
 */
#include "app/ads/WVFullScreenAdManager.h"

#include <mutex>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdNotices.h"
#include "app/ads/WVAdmobOpenBidding.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsInitManager.h"
#include "app/ads/WVAdsUtils.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

// The first of the user's languages, "en" when none is set.
std::string firstLanguage() {
    // An empty first entry counts as unset too.
    auto languages = platform::UserDefaults::standardUserDefaults().stringArrayForKey("AppleLanguages");
    return languages && !languages->empty() && !languages->front().empty() ? languages->front() : "en";
}

}  // namespace

WVFullScreenAdManager::WVFullScreenAdManager(int64_t adTypeNumber, const Texts& texts, const Notices& notices)
    : adTypeNumber_(adTypeNumber), texts_(texts), notices_(notices) {}

// ---- The walk ----

void WVFullScreenAdManager::startWalk(const std::function<void()>& setKeys, bool openBiddingWhenever) {
    std::lock_guard guard(lock_);
    if (loading_) return;
    WVAdsDebugLog(texts_.started);
    loading_ = true;
    // Runs after the loading_ test, so a dropped start leaves the running walk's keys alone, and
    // before the list is fetched and logged, since logKey reads the placement key.
    setKeys();
    priceTag_ = 0;
    std::optional<std::vector<std::string>> debugList;
    // A debug list replaces the waterfall even when it is empty, and the walk then finds no entry
    // to try. Only a missing list falls back to waterfall().
    if (WVAdCommManager::getDebugMode()) debugList = WVAdCommManager::getDebugAdsOrderListWithAdsType(adTypeNumber_);
    orderArr_ = debugList ? *debugList : waterfall();
    WVAdsLogPlacementAndList(logKey(), orderArr_);

    // The remote switch is required in either case. With it on, openBiddingWhenever false,
    // isLightning false and admobInitStatus 1, the walk steps at once; with status 0 it waits for
    // the start-up handler.
    const bool openBidding = WVRemoteManager::shareRemoteManger().getFirOpenBidding() &&
                             (openBiddingWhenever || (!WVAdCommManager::shareAdManger().isLightning &&
                                                      WVAdsInitManager::shareManger().admobInitStatus != 1));
    if (openBidding) {
        // A weak reference, so waiting for the start-up does not keep the manager alive. loading_
        // stays true meanwhile, which turns away further starts.
        std::weak_ptr<WVFullScreenAdManager> weak = platform::weakFrom(this);
        WVAdmobOpenBidding::startOBWithCompletionHandler([weak](const platform::admob::InitializationStatus&) {
            if (auto self = weak.lock()) self->walkStep();
        });
        return;
    }
    walkStep();
}

void WVFullScreenAdManager::walkStep() {
    // Looked at before each request: an ad that is already ready ends the walk without asking
    // another source.
    if (hasReadyAd()) {
        loading_ = false;
        WVAdsDebugLog(texts_.ready);
        WVAdNotices::post(notices_.ready, keyInfo());
        return;
    }
    auto& hub = WVAdCommManager::shareAdManger();
    const auto& remote = WVRemoteManager::shareRemoteManger();
    // An unusable entry is an immediate next step; the loop takes the place of that recursion.
    while (priceTag_ >= 0 && priceTag_ < static_cast<int64_t>(orderArr_.size()) && hub.belowMaxClickTime()) {
        const std::string entry = orderArr_[static_cast<size_t>(priceTag_)];
        adType_ = entry;
        const auto unitId = hub.getAdUnitId(adKey_, adTypeNumber_, entry);
        WVAdsDebugLog(texts_.entry, {unitId ? platform::FormatArg(*unitId) : platform::FormatArg(nullptr), entry});
        // Advanced before the request, because an adapter that fails inside requestEntry runs
        // walkStep again through adDidFail. If entry 0 fails that way, the nested step has to
        // begin at 1, not repeat 0.
        ++priceTag_;
        if (!remote.allowRequestAd(adKey_, entry) || !unitId || unitId->empty()) continue;
        const auto className = hub.getAdClassNameWithAdType(adTypeNumber_, entry);
        if (!className || className->empty() || !platform::ClassRegistry::shared().exists(*className)) continue;
        if (!requestEntry(*className, *unitId)) continue;
        // The walk pauses here with loading_ still true; the adapter's report continues or ends
        // it.
        return;
    }
    logExhausted();
    // Cleared before the notice, so a listener that answers it with a new start is not turned
    // away.
    loading_ = false;
    const bool ready = notices_.exhaustedMayBeReady && hasReadyAd();
    WVAdNotices::post(ready ? notices_.ready : notices_.failed, keyInfo());
}

void WVFullScreenAdManager::logExhausted() const { WVAdsDebugLog("已遍历所有广告源"); }

platform::Dict WVFullScreenAdManager::keyInfo() const { return WVAdNotices::keyInfo(adKey_); }

platform::Dict WVFullScreenAdManager::noticeInfo() const {
    auto info = keyInfo();
    info.set("isLandScape", isLandScape_);
    return info;
}

// ---- Adapter reports ----

void WVFullScreenAdManager::adDidLoad() {
    loading_ = false;
    WVAdsDebugLog(texts_.loaded, {isLandScape_ ? "YES" : "NO"});
    WVAdNotices::post(notices_.ready, noticeInfo());
}

void WVFullScreenAdManager::adDidFail(const platform::Error& error) {
    WVAdsDebugLog(texts_.failed, {error.localizedDescription});
    // present is still on the stack and reads this flag when presentAd returns. Dropping the
    // adapter here could destroy it while its own show method is running.
    if (presentingNow_) {
        failedWhilePresenting_ = true;
        return;
    }
    if (awaitingAppear_) {
        endUnpresented();
        return;
    }
    // A plain load failure. priceTag_ already points at the next entry, so the walk goes on from
    // there.
    dropAdapter();
    walkStep();
}

void WVFullScreenAdManager::adDidExpire() {
    // A restart that goes through startWalk would be dropped while this is set.
    loading_ = false;
    dropAdapter();
    restartWalk();
}

void WVFullScreenAdManager::adDidAppear() {
    // Cleared even for a format without a show notice, because later failure and close reports are
    // judged by it.
    awaitingAppear_ = false;
    if (!notices_.show) return;
    WVAdNotices::post(notices_.show, noticeInfo());
    didPostShow();
}

void WVFullScreenAdManager::adWillDisappear() {
    // A failure reported inside the show call: the show's own answer tells what follows.
    if (presentingNow_ && awaitingAppear_) return;
    // Posted at most once per show; present resets the flag. When an adapter reports its
    // disappearance without having appeared, the first report posts and the repeat from
    // endUnpresented stops here.
    if (!notices_.willClose || willClosePosted_) return;
    willClosePosted_ = true;
    WVAdNotices::post(notices_.willClose, noticeInfo());
}

void WVFullScreenAdManager::adDidDisappear() {
    if (presentingNow_ && awaitingAppear_) {
        failedWhilePresenting_ = true;
        return;
    }
    if (awaitingAppear_) {
        endUnpresented();
        return;
    }
    closed();
}

void WVFullScreenAdManager::closed() {
    WVAdNotices::post(notices_.close, noticeInfo());
    loading_ = false;
    // Released before the restart, so the new walk does not take the ad just shown for a ready
    // one.
    dropAdapter();
    if (reloadsAfterShow()) restartWalk();
    WVAdCommManager::resetPhoneVolume();
}

void WVFullScreenAdManager::endUnpresented() {
    awaitingAppear_ = false;
    adWillDisappear();
    closed();
    WVAdCommManager::shareAdManger().resetAudioSession();
}

// ---- Show ----

bool WVFullScreenAdManager::showReadyAd() {
    // A show already waiting behind its loading window is the one that goes on screen.
    if (window_ || !hasReadyAd()) return false;
    const double seconds = loadingTime();
    // Told the delay before anything is shown, also when it is 0.
    if (showBlock_) showBlock_(seconds);
    if (seconds > 0) {
        openLoadingWindow(seconds);
        // True means the show is accepted, not that the ad is up. The outcome follows through
        // showComplete_ once the window closes.
        return true;
    }
    return present(false);
}

void WVFullScreenAdManager::openLoadingWindow(double seconds) {
    auto screen = platform::Screen::main();
    auto window = std::make_shared<platform::Window>(screen->bounds(), screen);
    auto root = platform::ViewController::make<platform::ViewController>();
    platform::setRootViewController(window, root);
    root->view()->setBackgroundColor(platform::Color::clearColor());
    root->view()->setUserInteractionEnabled(false);
    window->setWindowLevel(platform::Window::kLevelAlert + 1);
    // Shown without becoming the key window, so the ad is presented from the app's own screens.
    window->setHidden(false);
    window_ = window;

    auto hud = platform::ProgressHud::showHUDAddedTo(window, true);
    hud->setMode(platform::ProgressHudMode::Indeterminate);
    hud->detailsLabel()->setText(WVAdsLocalizedString("ad_showing_ads", firstLanguage()));
    hud->setRemoveFromSuperViewOnHide(true);
    // The manager holds the window and the window holds the hud, so a strong capture would close
    // an ownership cycle.
    std::weak_ptr<WVFullScreenAdManager> weak = platform::weakFrom(this);
    hud->setCompletionBlock([weak] {
        if (auto self = weak.lock()) self->closeLoadingWindow();
    });
    hud->hideAnimated(true, seconds);
}

void WVFullScreenAdManager::closeLoadingWindow() {
    // A repeated completion finds no window and cannot present a second time.
    if (!window_) return;
    window_->setHidden(true);
    window_.reset();
    present(true);
}

bool WVFullScreenAdManager::present(bool afterWindow) {
    auto& hub = WVAdCommManager::shareAdManger();
    hub.audioMixAudioSessionChange();
    // The flags are set before presentAd because the adapter may report from inside that call.
    awaitingAppear_ = true;
    willClosePosted_ = false;
    failedWhilePresenting_ = false;
    presentingNow_ = true;
    // The adapter may have gone (an expiry) while the loading window was up.
    bool presented = hasReadyAd() && presentAd(WVAdCommManager::topMostController());
    presentingNow_ = false;
    // An adapter that reports its failure inside the show call has not presented, whatever it answers.
    if (failedWhilePresenting_) presented = false;
    // Called through a copy, so a callback that replaces the show blocks does not destroy itself
    // while running.
    if (auto complete = showComplete_) complete(presented);
    if (presented) {
        WVAdCommManager::reducePhoneVolumeAfter(0.5);
        return true;
    }
    if (afterWindow) {
        // The caller was told YES and waits for the close.
        endUnpresented();
    } else {
        awaitingAppear_ = false;
        // An adapter that merely declined is kept for a later show; one that reported a failure is
        // released.
        if (failedWhilePresenting_) dropAdapter();
        hub.resetAudioSession();
    }
    return false;
}
