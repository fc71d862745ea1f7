/*
 * Supplies the interstitial half of an ad walk whose general flow lives in WVFullScreenAdManager.
 * The base calls back in here for the waterfall list, for requesting one entry, for dropping the
 * adapter and for presenting. requestEntry creates the adapter named by an entry and keeps it in
 * loader_; the adapter's events then return through the interstitialLoader… methods, which pass
 * them to the base only while that adapter is still the current one. The manager must be owned by
 * a shared_ptr, as from make(), because it hands itself to adapters as their delegate.
 */
#include "app/ads/WVInterstitalAdManager.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdNotices.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVAdsInitManager.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/ClassRegistry.h"

namespace {

const WVFullScreenAdManager::Texts kInterstitialTexts{"请求全屏广告", "全屏广告已就绪", "请求广告id %@ 请求广告类型 %@",
                                                      "全屏广告加载成功, 内容是否横屏 %@", "全屏广告加载失败%@"};
// The members are bound by position, so swapping two strings would send listeners the wrong
// notice.
const WVFullScreenAdManager::Notices kInterstitialNotices{"wv_interstital_ads_ready", "wv_interstital_ads_failed",
                                                          "interstital_ads_show",     "interstital_ads_will_close",
                                                          "interstital_ads_close",    true};

}  // namespace

WVInterstitalAdManager::WVInterstitalAdManager()
    : WVFullScreenAdManager(WVAdTypeInterstitial, kInterstitialTexts, kInterstitialNotices) {}

void WVInterstitalAdManager::preLoadInterstitalAd(std::optional<std::string> placementKey) {
    // The lambda holds the parameter by reference, so it may only run before startWalk returns.
    startWalk([&] { setAdKey(std::move(placementKey)); }, false);
}

bool WVInterstitalAdManager::interstitialReady() {
    // The local copy keeps the adapter alive through isReady(), even if that call leads to
    // dropAdapter().
    auto loader = loader_;
    return loader && loader->isReady();
}

std::vector<std::string> WVInterstitalAdManager::waterfall() const {
    return WVRemoteManager::shareRemoteManger().getInterstitalAdWaterfallArrayWithPlacementKey(adKey().value_or(""));
}

bool WVInterstitalAdManager::requestEntry(const std::string& className, const std::string& unitId) {
    WVAdsDebugLog("请求类名 %@", {className});
    auto loader = platform::ClassRegistry::shared().createAs<WVBaseInterstital>(className);
    // Stored before the null check and before the request: an unknown class also replaces the
    // previous adapter, and an answer that arrives during the request already passes isCurrent.
    loader_ = loader;
    WVAdsDebugLog("全屏loader %@", {loader ? loader->className() : std::string("(null)")});
    // NO means nothing was requested, so no callback will follow for this entry.
    if (!loader) return false;
    isLandScape_ = WVAdsInitManager::isLandscapeModel();
    loader->setDelegate(std::static_pointer_cast<WVInterstitalAdManager>(shared_from_this()));
    WVAdsDebugLog("开始请求广告 %@", {adType().value_or("")});
    // Comes last because the adapter may answer before this call returns; the delegate has to be
    // in place by then, and the local loader outlives a drop from inside the callback.
    loader->requestAdWithInterstitialLoaderInfo(platform::Dict{{WVAdLoaderInfo::kAdUnitID, unitId}});
    return true;
}

void WVInterstitalAdManager::dropAdapter() {
    // Detached first, since another holder of the adapter could keep it alive after the reset.
    if (loader_) loader_->setDelegate({});
    loader_.reset();
}

bool WVInterstitalAdManager::showInterstitialAd() { return showReadyAd(); }

bool WVInterstitalAdManager::showInterstitialAdWithShowBlock(std::function<void(double)> showBlock,
                                                             std::function<void(bool)> showComplete) {
    // The blocks have to be in place before the show, which may begin at once.
    setShowBlocks(std::move(showBlock), std::move(showComplete));
    return showInterstitialAd();
}

double WVInterstitalAdManager::getInterstitalLoadingTime() {
    if (!interstitialReady()) return 0;
    return WVRemoteManager::shareRemoteManger().getInterstitalLoadingTimePlacementKey(adKey().value_or(""),
                                                                                      adType().value_or(""));
}

platform::ViewControllerPtr WVInterstitalAdManager::topMostController() { return WVAdCommManager::topMostController(); }

bool WVInterstitalAdManager::presentAd(const platform::ViewControllerPtr& controller) {
    auto loader = loader_;
    return loader && loader->showInterstitialFromRootViewController(controller);
}

void WVInterstitalAdManager::didPostShow() {
    if (rewardKey_) WVAdNotices::post("interstital_ads_REWARD", WVAdNotices::keyInfo(rewardKey_));
}

void WVInterstitalAdManager::interstitialLoaderDidLoadAd(WVBaseInterstital& adapter,
                                                         const std::shared_ptr<platform::Object>&) {
    // A late answer from an adapter that was dropped or replaced is ignored, so it cannot disturb
    // the walk of its successor.
    if (isCurrent(adapter)) adDidLoad();
}

void WVInterstitalAdManager::interstitialLoaderDidFailToLoadAdWithError(WVBaseInterstital& adapter,
                                                                        const platform::Error& error) {
    if (isCurrent(adapter)) adDidFail(error);
}

void WVInterstitalAdManager::interstitialLoaderDidExpire(WVBaseInterstital& adapter) {
    if (isCurrent(adapter)) adDidExpire();
}

void WVInterstitalAdManager::interstitialLoaderDidAppear(WVBaseInterstital& adapter) {
    if (isCurrent(adapter)) adDidAppear();
}

void WVInterstitalAdManager::interstitialLoaderWillDisappear(WVBaseInterstital& adapter) {
    if (isCurrent(adapter)) adWillDisappear();
}

void WVInterstitalAdManager::interstitialLoaderDidDisappear(WVBaseInterstital& adapter) {
    if (isCurrent(adapter)) adDidDisappear();
}

void WVInterstitalAdManager::interstitialLoaderDidReceiveTapEvent(WVBaseInterstital& adapter) {
    // A click is only counted under the placement key; it does not change the state of the walk or
    // the show.
    if (isCurrent(adapter)) WVAdNotices::countClick(adKey());
}
