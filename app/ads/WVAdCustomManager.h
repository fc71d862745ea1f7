#pragma once
// The app's ad placements (one shared object, made on first use): the banner at the bottom of the history
// screen ("B_HISTORY"; "B_INTRO" on the exercise detail), the end-of-workout interstitial ("I_FINISH"), and a
// launch ("waterfall") and a workout-start ("sportstart") interstitial that no screen uses yet.
//
// The banner container (tag 20161026, 50 points high, its top line tagged 201957) is made once, by the first
// screen that asks, and moved to each screen that shows it; any other screen takes it off and pauses its
// refresh.
//
// finishAdShowed follows the end-of-workout interstitial: 0 while it is preloaded for a workout, 1 when it
// was not shown at the finish (the next switch away from the training tabs tries again), 2 once shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

class WVBannerAdManager;
class WVInterstitalAdManager;

namespace platform {
class ViewController;
}

class WVAdCustomManager : public platform::Object {
public:
    static constexpr const char* kFinishPlacement = "I_FINISH";
    static constexpr const char* kSplashPlacement = "waterfall";
    static constexpr const char* kSportStartPlacement = "sportstart";

    static WVAdCustomManager& shareAdManger();
    static void resetForTesting();
    std::string className() const override { return "WVAdCustomManager"; }

    static constexpr const char* kHistoryPlacement = "B_HISTORY";
    static constexpr const char* kIntroPlacement = "B_INTRO";
    static constexpr const char* kGotBanner = "GOTBANNER";
    static constexpr int64_t kBannerLineTag = 201957;

    // Puts the banner container on the screen, making the banner manager on first use.
    void addBanner(const std::shared_ptr<platform::ViewController>& screen);
    // The container's frame on that screen: full width, 50 high, at the bottom of the screen's area.
    void setBannerFrame(const std::shared_ptr<platform::ViewController>& screen);
    // On "banner_ads_ready": shows the container with its top line, and posts "GOTBANNER".
    void showBanner();
    // Pauses the refresh and takes the container off screen.
    void stopBanner();
    bool hasBanner() const;
    const std::shared_ptr<WVBannerAdManager>& bannerManager() const { return bannerManager_; }

    // Starts loading the end-of-workout interstitial (the debug switch shows a notice of it).
    void preLoadEndInterstitalAd();
    // Shows it when ready: finishAdShowed 2 and YES; else 1 and NO.
    bool showEndInterstitial();
    // The manager's show; adType becomes its order key, or "" when nothing was shown.
    bool showInterstiaaltAd(const std::shared_ptr<WVInterstitalAdManager>& manager);

    // The launch interstitial, under the promotion's splash toggle (1 on).
    bool preLoadSplashInterstitalAd();
    bool showSplashInterstitial();
    void preLoadWaterFallInterstitalAd(std::optional<std::string> placementKey);
    bool showWaterfallMopubInterstitial();
    // The workout-start interstitial: the launch one when that is ready, else its own.
    void preLoadSportStartInterstitalAd();
    bool showSportStartInterstitalAd(std::optional<std::string> rewardKey);

    // Full-screen ads are wanted.
    bool isNeedFullScreen() const { return true; }

    const std::shared_ptr<WVInterstitalAdManager>& endMopub() const { return endMopub_; }
    const std::shared_ptr<WVInterstitalAdManager>& interstitialSplash() const { return interstitialSplash_; }
    const std::shared_ptr<WVInterstitalAdManager>& interstitialMopub() const { return interstitialMopub_; }
    const std::string& adType() const { return adType_; }
    void setAdType(std::string type) { adType_ = std::move(type); }
    uint64_t finishAdShowed() const { return finishAdShowed_; }
    void setFinishAdShowed(uint64_t state) { finishAdShowed_ = state; }

    WVAdCustomManager() = default;

private:
    std::shared_ptr<WVBannerAdManager> bannerManager_;
    std::shared_ptr<WVInterstitalAdManager> endMopub_;
    std::shared_ptr<WVInterstitalAdManager> interstitialSplash_;
    std::shared_ptr<WVInterstitalAdManager> interstitialMopub_;
    std::string adType_;
    uint64_t finishAdShowed_ = 0;
};
