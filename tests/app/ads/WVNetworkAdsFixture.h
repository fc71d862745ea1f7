#pragma once
// The networks' adapters under test: the ad library's fixture with the packaged tables, the simulated ad
// network and the third network's stand-in reset, full-screen ads shown in windows of their own, and a
// recorder of the managers' notices and of the adapters' reports (Reports, a delegate of every format).
#include <memory>
#include <string>
#include <vector>

#include "app/ads/WVBaseAppOpen.h"
#include "app/ads/WVBaseBanner.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVBaseNative.h"
#include "app/ads/WVBaseRewardedVideo.h"
#include "app/ads/WVNativeAdRendering.h"
#include "platform/services/Error.h"
#include "platform/services/FullScreenAd.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/app/ads/WVAdsFixture.h"

namespace testads {

// What an adapter reported, in order: "loaded", "failed:<domain>:<code>:<text>", "willAppear", "didAppear",
// "tap", "leave", "willDisappear", "didDisappear", "impression", "click", "reward:<amount>", "playFailed:<code>",
// "beginAction", "finishAction".
struct Reports : WVBaseAppOpenDelegate,
                 WVBannerDelegate,
                 WVBaseInterstitalDelegate,
                 WVBaseNativeDelegate,
                 WVBaseRewardedVideoDelegate {
    std::vector<std::string> events;
    platform::ViewPtr bannerView;
    std::shared_ptr<WVNativeAd> nativeAd;
    std::shared_ptr<platform::Object> fullScreenAd;

    void failed(const platform::Error& e);
    // Full-screen formats.
    void openAdLoaderDidLoadAd(WVBaseAppOpen&, const std::shared_ptr<platform::Object>& ad) override;
    void openAdLoaderDidFailToLoadAdWithError(WVBaseAppOpen&, const platform::Error& e) override { failed(e); }
    void openAdLoaderWillAppear(WVBaseAppOpen&) override { events.push_back("willAppear"); }
    void openAdLoaderDidAppear(WVBaseAppOpen&) override { events.push_back("didAppear"); }
    void openAdLoaderWillDisappear(WVBaseAppOpen&) override { events.push_back("willDisappear"); }
    void openAdLoaderDidDisappear(WVBaseAppOpen&) override { events.push_back("didDisappear"); }
    void openAdLoaderDidReceiveTapEvent(WVBaseAppOpen&) override { events.push_back("tap"); }
    void interstitialLoaderDidLoadAd(WVBaseInterstital&, const std::shared_ptr<platform::Object>& ad) override;
    void interstitialLoaderDidFailToLoadAdWithError(WVBaseInterstital&, const platform::Error& e) override {
        failed(e);
    }
    void interstitialLoaderWillAppear(WVBaseInterstital&) override { events.push_back("willAppear"); }
    void interstitialLoaderDidAppear(WVBaseInterstital&) override { events.push_back("didAppear"); }
    void interstitialLoaderWillDisappear(WVBaseInterstital&) override { events.push_back("willDisappear"); }
    void interstitialLoaderDidDisappear(WVBaseInterstital&) override { events.push_back("didDisappear"); }
    void interstitialLoaderDidReceiveTapEvent(WVBaseInterstital&) override { events.push_back("tap"); }
    void rewardedVideoDidLoadAdForLoader(WVBaseRewardedVideo&) override { events.push_back("loaded"); }
    void rewardedVideoDidFailToLoadAdForLoader(WVBaseRewardedVideo&, const platform::Error& e) override { failed(e); }
    void rewardedVideoDidFailToPlayForLoader(WVBaseRewardedVideo&, const platform::Error& e) override {
        events.push_back("playFailed:" + std::to_string(e.code));
    }
    void rewardedVideoWillAppearForLoader(WVBaseRewardedVideo&) override { events.push_back("willAppear"); }
    void rewardedVideoDidAppearForLoader(WVBaseRewardedVideo&) override { events.push_back("didAppear"); }
    void rewardedVideoWillDisappearForLoader(WVBaseRewardedVideo&) override { events.push_back("willDisappear"); }
    void rewardedVideoDidDisappearForLoader(WVBaseRewardedVideo&) override { events.push_back("didDisappear"); }
    void rewardedVideoDidReceiveTapEventForLoader(WVBaseRewardedVideo&) override { events.push_back("tap"); }
    void rewardedVideoShouldRewardUserForLoader(WVBaseRewardedVideo&,
                                                const std::shared_ptr<WVRewardedVideoReward>& reward) override;
    // Banner.
    void bannerObjectDidLoadAd(WVBaseBanner&, const platform::ViewPtr& view) override;
    void bannerObjectDidFailToLoadAdWithError(WVBaseBanner&, const platform::Error& e) override { failed(e); }
    void bannerObjectWillBeginAction(WVBaseBanner&) override { events.push_back("beginAction"); }
    void bannerObjectDidFinishAction(WVBaseBanner&) override { events.push_back("finishAction"); }
    // Native.
    void nativeObjectDidLoadAd(WVBaseNative&, const std::shared_ptr<WVNativeAd>& ad) override;
    void nativeObjectDidFailToLoadAdWithError(WVBaseNative&, const platform::Error& e) override { failed(e); }
    // Every format's.
    void trackImpression() override { events.push_back("impression"); }
    void trackClick() override { events.push_back("click"); }
};

// A card with every slot (the main image and privacy view only when asked for) and a privacy corner that
// the test sets for the whole class.
class TestCard : public platform::View, public WVNativeAdRendering {
public:
    explicit TestCard(bool mainImage = true, bool privacy = true);
    std::string className() const override { return "TestCard"; }
    static std::optional<int64_t>& corner();

    std::shared_ptr<platform::Label> nativeTitleTextLabel() override { return title; }
    std::shared_ptr<platform::Label> nativeMainTextLabel() override { return body; }
    std::shared_ptr<platform::Label> nativeCallToActionTextLabel() override { return callToAction; }
    std::shared_ptr<platform::ImageView> nativeIconImageView() override { return icon; }
    std::shared_ptr<platform::ImageView> nativeMainImageView() override { return mainImage; }
    std::shared_ptr<platform::ImageView> nativePrivacyInformationIconImageView() override { return privacy; }
    std::optional<int64_t> nativePrivacyCorner() override { return corner(); }

    std::shared_ptr<platform::Label> title, body, callToAction;
    std::shared_ptr<platform::ImageView> icon, mainImage, privacy;
};

}  // namespace testads

class WVNetworkAdsFixture : public WVAdsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Records the notices of these names, in order.
    void record(const std::vector<std::string>& names);
    // Starts with these remote values, preloads the end-of-workout interstitial and shows it: the network's
    // ad on screen (none when the show was refused or nothing came up).
    std::shared_ptr<platform::FullScreenAd> showFinishInterstitial(const platform::Dict& remoteValues);

    std::shared_ptr<testads::Reports> reports_ = std::make_shared<testads::Reports>();
    std::vector<std::string> notices_;
};
