/*
 * Runs one banner slot by trying an ordered list of ad sources, one at a time, until one delivers
 * a view. loadBannerWithKey resets the position and fetches the list; loadBanner starts one
 * request and returns, and a failure callback calls it again to go on from the stored position. A
 * success ends in didLoadBannerAd, which hands the view to the adaptive block or the container.
 * inLoading_ stays set from start to end of a walk, so refresh timer ticks cannot start a second
 * one.
 */
#include "app/ads/WVBannerAdManager.h"

#include <mutex>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdNotices.h"
#include "app/ads/WVAdmobOpenBidding.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVNativeAdManager.h"
#include "app/ads/WVTimer.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace {

// Read afresh at each check, so a changed remote value counts from the next check on; a value
// other than 1 means off.
bool refreshSwitchOn() { return WVRemoteManager::shareRemoteManger().getBannerAutoRequestSwitch() == 1; }

double mainScreenWidth() { return platform::Screen::main()->bounds().width(); }

}  // namespace

// The timer is set up here and not in the constructor because scheduleRefreshTimer calls
// shared_from_this, which needs an owning shared_ptr. The observers capture a weak pointer, so the
// notification center does not keep the manager alive.
std::shared_ptr<WVBannerAdManager> WVBannerAdManager::bannerAdManager() {
    auto manager = std::make_shared<WVBannerAdManager>();
    if (refreshSwitchOn()) {
        manager->scheduleRefreshTimer();
        auto& center = platform::NotificationCenter::defaultCenter();
        std::weak_ptr<WVBannerAdManager> weak = manager;
        manager->observers_.push_back(
            center.addObserver(platform::UIApplicationWillEnterForegroundNotification, [weak](const platform::Notification&) {
                if (auto self = weak.lock()) self->refreshTimer();
            }));
        manager->observers_.push_back(
            center.addObserver(platform::UIApplicationDidEnterBackgroundNotification, [weak](const platform::Notification&) {
                if (auto self = weak.lock()) self->pauseRefreshTimer();
            }));
    }
    return manager;
}

WVBannerAdManager::~WVBannerAdManager() {
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& token : observers_) center.removeObserver(token);
    if (timer_) timer_->invalidate();
}

// ---- The walk ----

void WVBannerAdManager::loadBannerWithKey(std::optional<std::string> key) {
    std::lock_guard guard(lock_);
    if (inLoading_) return;
    inLoading_ = true;
    // A refresh passes no key and so reuses the stored one. If the first call has no key,
    // "allbanner" is fixed and a later call with "home" still walks "allbanner".
    if (!adKey_) adKey_ = key ? std::move(key) : std::optional<std::string>(kDefaultPlacementKey);
    priceTag_ = 0;
    std::optional<std::vector<std::string>> debugList;
    if (WVAdCommManager::getDebugMode()) debugList = WVAdCommManager::getDebugAdsOrderListWithAdsType(WVAdTypeBanner);
    // In debug mode a debug list that is present, even an empty one, replaces the remote
    // waterfall.
    bannerOrderArr_ =
        debugList ? *debugList : WVRemoteManager::shareRemoteManger().getBannerAdWaterfallArrayWithPlacementKey(*adKey_);
    if (!contentView_) {
        contentView_ = std::make_shared<platform::View>();
        contentView_->setTag(kContentViewTag);
        contentView_->setBackgroundColor(platform::Color::clearColor());
    }
    WVAdsLogPlacementAndList(adKey_, bannerOrderArr_);
    // The walk starts only in the completion handler; inLoading_ is already set, so calls made
    // meanwhile return at once.
    if (WVRemoteManager::shareRemoteManger().getFirOpenBidding()) {
        std::weak_ptr<WVBannerAdManager> weak = platform::weakFrom(this);
        WVAdmobOpenBidding::startOBWithCompletionHandler([weak](const platform::admob::InitializationStatus&) {
            if (auto self = weak.lock()) self->loadBanner();
        });
        return;
    }
    loadBanner();
}

void WVBannerAdManager::loadAdaptiveBannerWithKey(std::optional<std::string> key, platform::Size size,
                                                  std::function<void(const platform::ViewPtr&)> complete) {
    // Size and block are stored even if a walk is running, so they apply to its remaining steps
    // and to later refreshes.
    adaptiveInitSize_ = size;
    adaptiveComplete_ = std::move(complete);
    loadBannerWithKey(std::move(key));
}

void WVBannerAdManager::loadBanner() {
    // The native manager of this walk's previous step goes; the one of the banner on display stays.
    nativeBannerLoader_.reset();
    auto& hub = WVAdCommManager::shareAdManger();
    const auto& remote = WVRemoteManager::shareRemoteManger();
    std::weak_ptr<WVBannerAdManager> weak = platform::weakFrom(this);
    while (priceTag_ >= 0 && priceTag_ < static_cast<int64_t>(bannerOrderArr_.size()) && hub.belowMaxClickTime()) {
        const std::string entry = bannerOrderArr_[static_cast<size_t>(priceTag_)];
        const auto unitId = hub.getAdUnitId(adKey_, WVAdTypeBanner, entry);
        WVAdsDebugLog("Banner ad id %@ %@", {unitId ? platform::FormatArg(*unitId) : platform::FormatArg(nullptr), entry});
        // Advanced before the request, because a source may fail inside it and re-enter
        // loadBanner. With entries "a-n" and "b", the position is 1 while "a-n" loads, so its
        // failure goes on with "b".
        ++priceTag_;
        if (!remote.allowRequestAd(adKey_, entry) || !unitId || unitId->empty()) continue;
        const auto className = hub.getAdClassNameWithAdType(WVAdTypeBanner, entry);

        if (entry.find("-n") != std::string::npos || entry == "vk") {
            if (!bannerViewClassName_) bannerViewClassName_ = kDefaultCardClass;
            const double width = adaptiveInitSize_.width > 0 ? adaptiveInitSize_.width : mainScreenWidth();
            auto loader = WVNativeAdManager::make();
            // The member keeps the native manager alive after this function returns; the callbacks
            // hold it and this object weakly to avoid ownership cycles.
            nativeBannerLoader_ = loader;
            std::weak_ptr<WVNativeAdManager> weakLoader = loader;
            // Set before the walk: a source may answer inside its request.
            loader->setNoAdsCompleteBlock([weak] {
                if (auto self = weak.lock()) self->loadBanner();
            });
            WVAdsDebugLog("Start request banner ad %@ %@", {*bannerViewClassName_, entry});
            loader->genNativeBannerKey(adKey_, entry, width, viewControllerForPresentingModalView(),
                                       *bannerViewClassName_, [weak, weakLoader](const platform::ViewPtr& card) {
                                           auto self = weak.lock();
                                           if (self) self->didLoadNativeBanner(weakLoader.lock(), card);
                                       });
            return;
        }

        if (!className || className->empty() || !platform::ClassRegistry::shared().exists(*className)) continue;
        auto adapter = platform::ClassRegistry::shared().createAs<WVBaseBanner>(*className);
        // Set before the request, since the load callbacks drop an answer from an adapter other
        // than bannerLoader_, even one given inside the request.
        bannerLoader_ = adapter;
        if (!adapter) continue;
        adapter->setDelegate(std::static_pointer_cast<WVBannerAdManager>(shared_from_this()));
        platform::Size size{mainScreenWidth(), 50};
        // On a screen 390 wide the request is 390 by 50; with an adaptive size of 320 by 100 it is
        // 320 by 100.
        if (adaptiveInitSize_.width > 0) {
            size = adaptiveInitSize_;
            adapter->setIsAdaptiveBanner(true);
        }
        WVAdsDebugLog("Start request banner ad %@ %@", {*className, entry});
        adapter->requestAdWithSize(size, *unitId);
        // Uses the local pointer, as a failure inside the request may already have moved
        // bannerLoader_ on.
        WVAdsDebugLog("banner loader %@", {adapter->className()});
        return;
    }
    WVAdsDebugLog("已遍历所有广告源");
    // Also reached when the list is empty or the click limit stops the walk. The block gets null,
    // while the container and the displayed loaders stay as they are.
    if (auto block = adaptiveComplete_) block(nullptr);
    inLoading_ = false;
}

void WVBannerAdManager::didLoadNativeBanner(const std::shared_ptr<WVNativeAdManager>& loader,
                                            const platform::ViewPtr& card) {
    // A card class that names no class gives no card: the walk goes on.
    if (!card) {
        loadBanner();
        return;
    }
    // This second reference keeps the card's manager alive when the next walk resets
    // nativeBannerLoader_.
    displayedNativeLoader_ = loader;
    displayedBannerLoader_.reset();
    didLoadBannerAd(card);
}

void WVBannerAdManager::didLoadBannerAd(const platform::ViewPtr& view) {
    // The block is copied first, so it survives being replaced by a new adaptive load while it
    // runs.
    if (auto block = adaptiveComplete_) {
        block(view);
    } else if (contentView_ && view) {
        // Iterates over a copy because removeFromSuperview changes the container's own list.
        for (const auto& subview : std::vector<platform::ViewPtr>(contentView_->subviews())) subview->removeFromSuperview();
        view->setFrame(contentView_->bounds());
        contentView_->addSubview(view);
    }
    // Both flags change before the notification, so a receiver sees the banner as ready and may
    // start a new load.
    inLoading_ = false;
    isBannerReady_ = true;
    WVAdNotices::post(kReadyNotification);
}

void WVBannerAdManager::bannerObjectDidLoadAd(WVBaseBanner& adapter, const platform::ViewPtr& view) {
    if (bannerLoader_.get() != &adapter) return;
    displayedBannerLoader_ = bannerLoader_;
    displayedNativeLoader_.reset();
    didLoadBannerAd(view);
}

void WVBannerAdManager::bannerObjectDidFailToLoadAdWithError(WVBaseBanner& adapter, const platform::Error& error) {
    // A late failure from a replaced adapter must not advance the current walk.
    if (bannerLoader_.get() != &adapter) return;
    WVAdsDebugLog("banner failed %@", {error.localizedDescription});
    loadBanner();
}

// The adapter is not compared with bannerLoader_, so taps on the displayed banner count while a
// refresh loads another.
void WVBannerAdManager::bannerObjectWillBeginAction(WVBaseBanner&) { WVAdNotices::countClick(adKey_); }

platform::ViewControllerPtr WVBannerAdManager::topMostController() {
    return platform::Application::shared().topMostPresentedController(
        [](const platform::ViewController& controller) { return controller.className() == kStoreSheetClassName; });
}

// ---- Refresh ----

void WVBannerAdManager::setNeedAutomaticallyRefreshingContents(bool refresh) {
    needAutomaticallyRefreshingContents_ = refresh;
    refreshTimer();
}

void WVBannerAdManager::scheduleRefreshTimer() {
    // The old timer goes first, so two never run together, and none is left running if the switch
    // is now off.
    if (timer_) timer_->invalidate();
    if (!refreshSwitchOn()) return;
    const double interval = WVRemoteManager::shareRemoteManger().getBannerAutoRequestInterval();
    timer_ = WVTimer::timerWithTimeInterval(
        interval, shared_from_this(),
        [](platform::Object& target) { static_cast<WVBannerAdManager&>(target).loadBannerWithKey(std::nullopt); }, true);
    timer_->scheduleNow();
}

void WVBannerAdManager::refreshTimer() {
    if (!refreshSwitchOn()) return;
    if (needAutomaticallyRefreshingContents_)
        startAutomaticallyRefreshing();
    else
        pauseRefreshTimer();
}

void WVBannerAdManager::pauseRefreshTimer() {
    if (timer_ && timer_->isValid()) timer_->pause();
}

void WVBannerAdManager::startAutomaticallyRefreshing() {
    // A manager created with the switch off has no timer, so nothing starts here until
    // scheduleRefreshTimer has made one.
    if (!timer_) return;
    if (timer_->isValid())
        timer_->resume();
    else
        scheduleRefreshTimer();
}
