#pragma once
// Interstitials of one placement: preLoadInterstitalAd walks the placement's waterfall (WVFullScreenAdManager)
// and showInterstitialAd shows the ready ad from the top-most screen.
//
// Notices, {key, isLandScape} unless said: "wv_interstital_ads_ready", "wv_interstital_ads_failed" ({key}),
// "interstital_ads_show", then "interstital_ads_REWARD" ({key: reward key}) when a reward key is set,
// "interstital_ads_will_close", "interstital_ads_close"; "wv_ads_click" with the placement key for a click.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVFullScreenAdManager.h"

class WVInterstitalAdManager : public WVFullScreenAdManager, public WVBaseInterstitalDelegate {
public:
    WVInterstitalAdManager();
    static std::shared_ptr<WVInterstitalAdManager> make() { return std::make_shared<WVInterstitalAdManager>(); }
    std::string className() const override { return "WVInterstitalAdManager"; }

    // Starts a walk for the placement unless one is running.
    void preLoadInterstitalAd(std::optional<std::string> placementKey);
    // The adapter exists and its ad is ready.
    bool interstitialReady();
    // Shows the ready ad: NO without one. With a loading time the loading window comes first and the answer
    // is YES at once; a presentation that then fails ends with the close notices.
    bool showInterstitialAd();
    bool showInterstitialAdWithShowBlock(std::function<void(double)> showBlock,
                                         std::function<void(bool)> showComplete);
    // 0 unless an ad is ready; else the placement's loading time for the entry that loaded.
    double getInterstitalLoadingTime();
    static platform::ViewControllerPtr topMostController();

    const std::vector<std::string>& interstitalOrderArr() const { return orderList(); }
    const std::optional<std::string>& rewardKey() const { return rewardKey_; }
    void setRewardKey(std::optional<std::string> key) { rewardKey_ = std::move(key); }
    bool isLoading() const { return isWalking(); }
    bool reloadAfterShow() const { return reloadAfterShow_; }
    void setReloadAfterShow(bool reload) { reloadAfterShow_ = reload; }
    const std::shared_ptr<WVBaseInterstital>& interstitialAdLoader() const { return loader_; }

    void interstitialLoaderDidLoadAd(WVBaseInterstital& adapter, const std::shared_ptr<platform::Object>& ad) override;
    void interstitialLoaderDidFailToLoadAdWithError(WVBaseInterstital& adapter, const platform::Error& error) override;
    void interstitialLoaderDidExpire(WVBaseInterstital& adapter) override;
    void interstitialLoaderDidAppear(WVBaseInterstital& adapter) override;
    void interstitialLoaderWillDisappear(WVBaseInterstital& adapter) override;
    void interstitialLoaderDidDisappear(WVBaseInterstital& adapter) override;
    void interstitialLoaderDidReceiveTapEvent(WVBaseInterstital& adapter) override;

protected:
    bool hasReadyAd() override { return interstitialReady(); }
    std::vector<std::string> waterfall() const override;
    bool requestEntry(const std::string& className, const std::string& unitId) override;
    void dropAdapter() override;
    void restartWalk() override { preLoadInterstitalAd(adKey()); }
    bool reloadsAfterShow() const override { return reloadAfterShow_; }
    void didPostShow() override;
    double loadingTime() override { return getInterstitalLoadingTime(); }
    bool presentAd(const platform::ViewControllerPtr& controller) override;

private:
    bool isCurrent(const WVBaseInterstital& adapter) const { return loader_ && loader_.get() == &adapter; }

    std::optional<std::string> rewardKey_;
    bool reloadAfterShow_ = false;
    std::shared_ptr<WVBaseInterstital> loader_;
};
