#pragma once
// App-open ads of one placement: the interstitial manager's walk and show (WVFullScreenAdManager) under
// app-open names, with the interface orientation in the request. Notices: "wv_open_ads_ready",
// "wv_open_ads_failed" ({key}), "open_ads_show", "open_ads_will_close", "open_ads_close" ({key,
// isLandScape}); "wv_ads_click" with the placement key for a click.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/WVBaseAppOpen.h"
#include "app/ads/WVFullScreenAdManager.h"

class WVOpenAdManager : public WVFullScreenAdManager, public WVBaseAppOpenDelegate {
public:
    WVOpenAdManager();
    static std::shared_ptr<WVOpenAdManager> make() { return std::make_shared<WVOpenAdManager>(); }
    std::string className() const override { return "WVOpenAdManager"; }

    // Starts a walk unless one is running; orientation 3 or 4 (landscape) sets isLandScape.
    void preLoadAppOpenAd(std::optional<std::string> placementKey, int64_t orientation);
    bool appOpenAdReady();
    bool showAppOpenAd();
    void showAppOpenAdWithShowBlock(std::function<void(double)> showBlock, std::function<void(bool)> showComplete);
    double getInterstitalLoadingTime();
    static platform::ViewControllerPtr topMostController();

    const std::vector<std::string>& openAdOrderArr() const { return orderList(); }
    bool isLoading() const { return isWalking(); }
    int64_t orientation() const { return orientation_; }
    void setOrientation(int64_t orientation) { orientation_ = orientation; }
    const std::shared_ptr<WVBaseAppOpen>& openAdLoader() const { return loader_; }

    void openAdLoaderDidLoadAd(WVBaseAppOpen& adapter, const std::shared_ptr<platform::Object>& ad) override;
    void openAdLoaderDidFailToLoadAdWithError(WVBaseAppOpen& adapter, const platform::Error& error) override;
    void openAdLoaderDidExpire(WVBaseAppOpen& adapter) override;
    void openAdLoaderDidAppear(WVBaseAppOpen& adapter) override;
    void openAdLoaderWillDisappear(WVBaseAppOpen& adapter) override;
    void openAdLoaderDidDisappear(WVBaseAppOpen& adapter) override;
    void openAdLoaderDidReceiveTapEvent(WVBaseAppOpen& adapter) override;

protected:
    bool hasReadyAd() override { return appOpenAdReady(); }
    std::vector<std::string> waterfall() const override;
    bool requestEntry(const std::string& className, const std::string& unitId) override;
    void dropAdapter() override;
    void restartWalk() override { preLoadAppOpenAd(adKey(), orientation_); }
    double loadingTime() override { return getInterstitalLoadingTime(); }
    bool presentAd(const platform::ViewControllerPtr& controller) override;

private:
    bool isCurrent(const WVBaseAppOpen& adapter) const { return loader_ && loader_.get() == &adapter; }

    int64_t orientation_ = 0;
    std::shared_ptr<WVBaseAppOpen> loader_;
};
