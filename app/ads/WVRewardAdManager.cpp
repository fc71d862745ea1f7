/*
 * Requests and shows rewarded videos for one placement by filling in the hooks of the base class's
 * walk. A preload starts the walk, requestEntry creates an adapter and asks it for an ad, and the
 * adapter's callbacks return here to be passed to the base or posted as notices. loader_ holds the
 * one adapter whose callbacks count. A show needs an ad already loaded, so a preload comes first.
 */
#include "app/ads/WVRewardAdManager.h"

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdNotices.h"
#include "app/ads/WVAdsDebugLog.h"
#include "app/ads/WVRewardedVideoReward.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

const WVFullScreenAdManager::Texts kRewardTexts{"请求激励视频广告", "已有可用激励视频", "adUnitID:%@ rewardedType:%@",
                                                "激励视频获取成功", "激励视频获取失败：%@"};
const WVFullScreenAdManager::Notices kRewardNotices{"ads_ready", "reward_ads_failed", "reward_ads_show",
                                                    nullptr,     "reward_ads_close",  false};

}  // namespace

WVRewardAdManager::WVRewardAdManager() : WVFullScreenAdManager(WVAdTypeRewardedVideo, kRewardTexts, kRewardNotices) {}

void WVRewardAdManager::preloadRewardVideoAdNoLimited(std::optional<std::string> key) {
    // The lambda captures the key parameter by reference, so startWalk has to run it before this
    // method returns.
    startWalk(
        [&] {
            if (key) {
                setAdKey(key);
                rewardKey_ = key;
            } else if (!adKey()) {
                // The default goes to the placement alone: after a first preload without a key,
                // adKey is "allReward" while rewardKey_ stays as it was.
                setAdKey(kDefaultPlacementKey);
            }
        },
        true);
}

bool WVRewardAdManager::rewardVideoAdReady() {
    auto loader = loader_;
    return loader && loader->hasAdAvailable();
}

std::vector<std::string> WVRewardAdManager::waterfall() const {
    return WVRemoteManager::shareRemoteManger().getRewardedAdWaterfallArrayWithPlacementKey(adKey().value_or(""));
}

bool WVRewardAdManager::requestEntry(const std::string& className, const std::string& unitId) {
    auto loader = platform::ClassRegistry::shared().createAs<WVBaseRewardedVideo>(className);
    // Stored even when null, so after a failed creation the previous adapter is no longer current.
    // It also has to precede the request, since isCurrent would drop an answer arriving during
    // that call.
    loader_ = loader;
    if (!loader) {
        WVAdsDebugLog("激励视频 loader %@", {nullptr});
        return false;
    }
    loader->setDelegate(std::static_pointer_cast<WVRewardAdManager>(shared_from_this()));
    WVAdsDebugLog("Start request rewarded ad %@ %@", {className, adType().value_or("")});
    loader->requestRewardedVideoWithLoaderInfo(platform::Dict{{WVAdLoaderInfo::kAdUnitID, unitId}});
    return true;
}

void WVRewardAdManager::dropAdapter() {
    if (loader_) loader_->setDelegate({});
    loader_.reset();
}

void WVRewardAdManager::logExhausted() const {
    WVFullScreenAdManager::logExhausted();
    WVAdsDebugLog("请求顺序%d %@", {priceTag(), WVAdsListText(orderList())});
}

platform::Dict WVRewardAdManager::keyInfo() const { return WVAdNotices::keyInfo(rewardKey_); }

bool WVRewardAdManager::showRewardVideoAdNoLimited(std::optional<std::string> key) {
    // Kept even when nothing is ready: a show with "level2" that returns false still leaves
    // "level2" as the reward key, while the placement is unchanged.
    if (key) rewardKey_ = std::move(key);
    const bool ready = rewardVideoAdReady();
    if (!ready) return false;
    WVAdCommManager::shareAdManger().audioMixAudioSessionChange();
    // The local copy keeps the adapter alive if a callback during the presentation resets loader_.
    auto loader = loader_;
    loader->setDelegate(std::static_pointer_cast<WVRewardAdManager>(shared_from_this()));
    loader->presentRewardedVideoFromViewController(topMostController());
    WVAdCommManager::reducePhoneVolumeAfter(0.5);
    return true;
}

platform::ViewControllerPtr WVRewardAdManager::topMostController() const { return WVAdCommManager::topMostController(); }

void WVRewardAdManager::rewardedVideoDidLoadAdForLoader(WVBaseRewardedVideo& adapter) {
    if (isCurrent(adapter)) adDidLoad();
}

void WVRewardAdManager::rewardedVideoDidFailToLoadAdForLoader(WVBaseRewardedVideo& adapter,
                                                              const platform::Error& error) {
    if (isCurrent(adapter)) adDidFail(error);
}

void WVRewardAdManager::rewardedVideoDidExpireForLoader(WVBaseRewardedVideo& adapter) {
    if (isCurrent(adapter)) adDidExpire();
}

void WVRewardAdManager::rewardedVideoDidAppearForLoader(WVBaseRewardedVideo& adapter) {
    if (isCurrent(adapter)) adDidAppear();
}

void WVRewardAdManager::rewardedVideoDidDisappearForLoader(WVBaseRewardedVideo& adapter) {
    if (isCurrent(adapter)) adDidDisappear();
}

void WVRewardAdManager::rewardedVideoDidReceiveTapEventForLoader(WVBaseRewardedVideo& adapter) {
    if (isCurrent(adapter)) WVAdNotices::countClick(adKey());
}

void WVRewardAdManager::rewardedVideoShouldRewardUserForLoader(WVBaseRewardedVideo& adapter,
                                                               const std::shared_ptr<WVRewardedVideoReward>& reward) {
    // A reward from a replaced or dropped adapter is not posted. A null reward from the current
    // one still posts the notice, without the "reward" entry.
    if (!isCurrent(adapter)) return;
    platform::Dict info;
    if (rewardKey_) info.set("key", *rewardKey_);
    if (reward) info.set("reward", platform::Dict{{"currencyType", reward->currencyType()}, {"amount", reward->amount()}});
    platform::NotificationCenter::defaultCenter().post("get_reward", reward, std::move(info));
}
