#pragma once
// Rewarded videos of one placement: the full-screen walk (WVFullScreenAdManager) for the rewarded type, shown
// without a loading window. A preload with a key makes it both the placement and the reward key; without one
// both are kept ("allReward" when no placement was ever set). Notices, {key: reward key}: "ads_ready",
// "reward_ads_failed", "reward_ads_show", "reward_ads_close"; "get_reward" with {key (absent when none),
// reward: {currencyType, amount}} and the reward as the notice's object; "wv_ads_click" with the placement key.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/WVBaseRewardedVideo.h"
#include "app/ads/WVFullScreenAdManager.h"

class WVRewardAdManager : public WVFullScreenAdManager, public WVBaseRewardedVideoDelegate {
public:
    static constexpr const char* kDefaultPlacementKey = "allReward";

    WVRewardAdManager();
    static std::shared_ptr<WVRewardAdManager> make() { return std::make_shared<WVRewardAdManager>(); }
    std::string className() const override { return "WVRewardAdManager"; }

    void preloadRewardVideoAd(std::optional<std::string> key) { preloadRewardVideoAdNoLimited(std::move(key)); }
    void preloadRewardVideoAdNoLimited(std::optional<std::string> key);
    // The adapter exists and has an ad.
    bool rewardVideoAdReady();
    bool showRewardVideoAd(std::optional<std::string> key) { return showRewardVideoAdNoLimited(std::move(key)); }
    // Presents the ready ad from the top-most screen; answers whether one was ready.
    bool showRewardVideoAdNoLimited(std::optional<std::string> key);
    platform::ViewControllerPtr topMostController() const;

    const std::vector<std::string>& rewardedOrderArr() const { return orderList(); }
    const std::optional<std::string>& rewardKey() const { return rewardKey_; }
    void setRewardKey(std::optional<std::string> key) { rewardKey_ = std::move(key); }
    bool inLoading() const { return isWalking(); }
    bool reloadAfterShow() const { return reloadAfterShow_; }
    void setReloadAfterShow(bool reload) { reloadAfterShow_ = reload; }
    const std::shared_ptr<WVBaseRewardedVideo>& rewardedAdLoader() const { return loader_; }

    void rewardedVideoDidLoadAdForLoader(WVBaseRewardedVideo& adapter) override;
    void rewardedVideoDidFailToLoadAdForLoader(WVBaseRewardedVideo& adapter, const platform::Error& error) override;
    void rewardedVideoDidExpireForLoader(WVBaseRewardedVideo& adapter) override;
    void rewardedVideoDidAppearForLoader(WVBaseRewardedVideo& adapter) override;
    void rewardedVideoDidDisappearForLoader(WVBaseRewardedVideo& adapter) override;
    void rewardedVideoDidReceiveTapEventForLoader(WVBaseRewardedVideo& adapter) override;
    void rewardedVideoShouldRewardUserForLoader(WVBaseRewardedVideo& adapter,
                                                const std::shared_ptr<WVRewardedVideoReward>& reward) override;

protected:
    bool hasReadyAd() override { return rewardVideoAdReady(); }
    std::vector<std::string> waterfall() const override;
    std::optional<std::string> logKey() const override { return rewardKey_; }
    bool requestEntry(const std::string& className, const std::string& unitId) override;
    void dropAdapter() override;
    void restartWalk() override { preloadRewardVideoAdNoLimited(std::nullopt); }
    bool reloadsAfterShow() const override { return reloadAfterShow_; }
    void logExhausted() const override;
    platform::Dict keyInfo() const override;
    platform::Dict noticeInfo() const override { return keyInfo(); }
    double loadingTime() override { return 0; }
    bool presentAd(const platform::ViewControllerPtr&) override { return false; }

private:
    bool isCurrent(const WVBaseRewardedVideo& adapter) const { return loader_ && loader_.get() == &adapter; }

    std::optional<std::string> rewardKey_;
    bool reloadAfterShow_ = false;
    std::shared_ptr<WVBaseRewardedVideo> loader_;
};
