/*
 * Runs app-open ads for one placement on top of the shared full-screen walk. A preload stores the
 * key and orientation and starts the walk, which takes its entries from the remote waterfall; each
 * entry names an adapter class that is created through the registry and asked for an ad. The
 * adapter reports back through the delegate methods, which pass its events to the base class while
 * it is still the current loader. Showing goes the other way, from the base class through
 * presentAd to that loader.
 */
#include "app/ads/WVOpenAdManager.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdNotices.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/ClassRegistry.h"

namespace {

const WVFullScreenAdManager::Texts kTexts{"请求Open ad广告", "Open ad广告已就绪", "请求广告id %@ 请求广告类型 %@",
                                          "Open ad广告加载成功, 内容是否横屏 %@", "Open ad广告加载失败%@"};
const WVFullScreenAdManager::Notices kNotices{"wv_open_ads_ready",   "wv_open_ads_failed", "open_ads_show",
                                              "open_ads_will_close", "open_ads_close",     true};

}  // namespace

WVOpenAdManager::WVOpenAdManager() : WVFullScreenAdManager(WVAdTypeAppOpen, kTexts, kNotices) {}

void WVOpenAdManager::preLoadAppOpenAd(std::optional<std::string> placementKey, int64_t orientation) {
    // The settings are changed inside the callback handed to startWalk, not before it, so a call
    // made during a running walk does not alter that walk's key or orientation.
    startWalk(
        [&] {
            setAdKey(std::move(placementKey));
            orientation_ = orientation;
            isLandScape_ = orientation == 3 || orientation == 4;
        },
        false);
}

bool WVOpenAdManager::appOpenAdReady() {
    // The local copy keeps the adapter alive for the whole call, even if loader_ is reset
    // meanwhile.
    auto loader = loader_;
    return loader && loader->isReady();
}

std::vector<std::string> WVOpenAdManager::waterfall() const {
    return WVRemoteManager::shareRemoteManger().getAppOpenAdWaterfallArrayWithPlacementKey(adKey().value_or(""));
}

bool WVOpenAdManager::requestEntry(const std::string& className, const std::string& unitId) {
    WVAdsDebugLog("请求类名 %@", {className});
    auto loader = platform::ClassRegistry::shared().createAs<WVBaseAppOpen>(className);
    // The loader is stored even when the class name is unknown and the result is null, so the
    // previous adapter stops being current either way.
    loader_ = loader;
    WVAdsDebugLog("Open ad loader %@", {loader ? loader->className() : std::string("(null)")});
    if (!loader) return false;
    // Loader and delegate are both in place before the request, so an answer that comes during the
    // call passes isCurrent. The cast needs the manager to be owned by a shared_ptr, as make()
    // provides.
    loader->setDelegate(std::static_pointer_cast<WVOpenAdManager>(shared_from_this()));
    WVAdsDebugLog("开始请求广告 %@", {adType().value_or("")});
    loader->requestAdWithOpenAdLoaderInfo(
        platform::Dict{{WVAdLoaderInfo::kAdUnitID, unitId}, {WVAdLoaderInfo::kOrientation, orientation_}});
    return true;
}

void WVOpenAdManager::dropAdapter() {
    // The delegate is cleared before the pointer is released, because others may still hold the
    // adapter and it could otherwise report to this manager later.
    if (loader_) loader_->setDelegate({});
    loader_.reset();
}

bool WVOpenAdManager::showAppOpenAd() { return showReadyAd(); }

void WVOpenAdManager::showAppOpenAdWithShowBlock(std::function<void(double)> showBlock,
                                                 std::function<void(bool)> showComplete) {
    setShowBlocks(std::move(showBlock), std::move(showComplete));
    showAppOpenAd();
}

double WVOpenAdManager::getInterstitalLoadingTime() {
    // Without a ready ad there is nothing to wait for, so the configured time is not looked up.
    if (!appOpenAdReady()) return 0;
    return WVRemoteManager::shareRemoteManger().getInterstitalLoadingTimePlacementKey(adKey().value_or(""),
                                                                                      adType().value_or(""));
}

platform::ViewControllerPtr WVOpenAdManager::topMostController() { return WVAdCommManager::topMostController(); }

bool WVOpenAdManager::presentAd(const platform::ViewControllerPtr& controller) {
    auto loader = loader_;
    return loader && loader->showOpenAdFromRootViewController(controller);
}

void WVOpenAdManager::openAdLoaderDidLoadAd(WVBaseAppOpen& adapter, const std::shared_ptr<platform::Object>&) {
    // A late answer from an adapter that has been replaced is ignored here; otherwise it would end
    // the request of its successor.
    if (isCurrent(adapter)) adDidLoad();
}

void WVOpenAdManager::openAdLoaderDidFailToLoadAdWithError(WVBaseAppOpen& adapter, const platform::Error& error) {
    if (isCurrent(adapter)) adDidFail(error);
}

void WVOpenAdManager::openAdLoaderDidExpire(WVBaseAppOpen& adapter) {
    if (isCurrent(adapter)) adDidExpire();
}

void WVOpenAdManager::openAdLoaderDidAppear(WVBaseAppOpen& adapter) {
    if (isCurrent(adapter)) adDidAppear();
}

void WVOpenAdManager::openAdLoaderWillDisappear(WVBaseAppOpen& adapter) {
    if (isCurrent(adapter)) adWillDisappear();
}

void WVOpenAdManager::openAdLoaderDidDisappear(WVBaseAppOpen& adapter) {
    if (isCurrent(adapter)) adDidDisappear();
}

void WVOpenAdManager::openAdLoaderDidReceiveTapEvent(WVBaseAppOpen& adapter) {
    if (isCurrent(adapter)) WVAdNotices::countClick(adKey());
}
