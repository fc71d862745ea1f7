// The first network's SDK classes over the simulated network.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceWindow.h"
#include "platform/services/admob/AdLoader.h"
#include "platform/services/admob/AdManager.h"
#include "platform/services/admob/BannerView.h"
#include "platform/services/admob/FullScreenAdLoaders.h"
#include "platform/services/admob/MobileAds.h"
#include "platform/services/admob/NativeAdView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/platform/services/AdUiFixture.h"


using namespace platform;
using namespace platform::admob;

namespace {

using Events = std::vector<std::string>;

struct AdmobRecorder : BannerViewDelegate, AdLoaderDelegate, NativeAdDelegate {
    Events events;
    void nativeAdDidRecordImpression(NativeAd&) override { events.push_back("impression"); }
    void nativeAdDidRecordClick(NativeAd&) override { events.push_back("click"); }
    void nativeAdDidDismissScreen(NativeAd&) override { events.push_back("didDismissScreen"); }
    std::shared_ptr<NativeAd> nativeAd;
    void bannerViewDidReceiveAd(BannerView&) override { events.push_back("received"); }
    void bannerViewDidFailToReceiveAdWithError(BannerView&, const Error& e) override {
        events.push_back("failed:" + std::to_string(e.code));
    }
    void bannerViewDidRecordImpression(BannerView&) override { events.push_back("impression"); }
    void bannerViewDidRecordClick(BannerView&) override { events.push_back("click"); }
    void bannerViewWillPresentScreen(BannerView&) override { events.push_back("willPresentScreen"); }
    void bannerViewWillDismissScreen(BannerView&) override { events.push_back("willDismissScreen"); }
    void bannerViewDidDismissScreen(BannerView&) override { events.push_back("didDismissScreen"); }
    void adLoaderDidReceiveNativeAd(AdLoader&, const std::shared_ptr<NativeAd>& ad) override {
        nativeAd = ad;
        events.push_back(ad ? "native" : "native:none");
    }
    void adLoaderDidFailToReceiveAdWithError(AdLoader&, const Error& e) override {
        events.push_back("failed:" + std::to_string(e.code));
    }
    void adLoaderDidFinishLoading(AdLoader&) override { events.push_back("finished"); }
};

class AdmobSdkTest : public testsupport::AdUiFixture {
protected:
    std::shared_ptr<AdmobRecorder> recorder = std::make_shared<AdmobRecorder>();
};

TEST_F(AdmobSdkTest, StartingKeepsTheSettingsAndAnswersWithTheAdapterStatuses) {
    auto& ads = MobileAds::sharedInstance();
    ads.setApplicationMuted(true);
    ads.setAudioSessionIsApplicationManaged(true);
    EXPECT_TRUE(AdNetwork::shared().isApplicationMuted());
    EXPECT_TRUE(AdNetwork::shared().applicationManagesAudioSession());
    std::optional<InitializationStatus> started;
    ads.startWithCompletionHandler([&](const InitializationStatus& s) { started = s; });
    EXPECT_FALSE(started);
    drain();
    ASSERT_TRUE(started);
    ASSERT_FALSE(started->adapterStatusesByClassName.empty());
    EXPECT_EQ(started->adapterStatusesByClassName.begin()->second.state, 1);
    EXPECT_GT(ads.versionNumber().majorVersion, 0);
}

TEST_F(AdmobSdkTest, EachFullScreenFormatLoadsItsOwnKindOfAd) {
    std::vector<AdFormat> formats;
    auto keep = [&](std::shared_ptr<FullScreenAd> ad, const std::optional<Error>&) {
        if (ad) formats.push_back(ad->format());
    };
    InterstitialAd::loadWithAdUnitID("i", Request::request(), keep);
    RewardedAd::loadWithAdUnitID("r", Request::request(), keep);
    AppOpenAd::loadWithAdUnitID("o", Request::request(), keep);
    AdManagerInterstitialAd::loadWithAdManagerAdUnitID("m", AdManagerRequest::request(), keep);
    drain();
    EXPECT_EQ(formats, (std::vector<AdFormat>{AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen,
                                              AdFormat::Interstitial}));
}

TEST_F(AdmobSdkTest, ABannerViewTellsItsDelegateAsTheBannerLivesOnScreen) {
    auto banner = std::make_shared<BannerView>(portraitAnchoredAdaptiveBannerAdSizeWithWidth(375));
    banner->setAdUnitID("unit-b");
    banner->setDelegate(recorder);
    root()->addSubview(banner);
    banner->setFrame(Rect(0, 700, 375, banner->adSize().height));
    banner->loadRequest(Request::request());
    drain();
    EXPECT_EQ(recorder->events, (Events{"received", "impression"}));

    window()->layoutIfNeeded();
    EXPECT_TRUE(driver().tap(banner));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events,
              (Events{"received", "impression", "click", "willPresentScreen", "willDismissScreen", "didDismissScreen"}));

    AdNetwork::shared().scriptNext("unit-b", AdScript::noFill());
    banner->loadRequest(Request::request());
    drain();
    EXPECT_EQ(recorder->events.back(), "failed:" + std::to_string(kAdErrorNoFill));
}

TEST(AdmobBannerSizeTest, AdaptiveSizes) {
    AdSize anchored = portraitAnchoredAdaptiveBannerAdSizeWithWidth(320);
    EXPECT_EQ(anchored.width, 320);
    EXPECT_EQ(anchored.height, 50);
    EXPECT_EQ(portraitAnchoredAdaptiveBannerAdSizeWithWidth(1024).height, 90);
    AdSize inlined = inlineAdaptiveBannerAdSizeWithWidthAndMaxHeight(300, 250);
    EXPECT_EQ(inlined.width, 300);
    EXPECT_LE(inlined.height, 250);
}

struct LoaderCase {
    const char* name;
    AdScript script;
    Events events;
};

class AdmobLoaderTest : public AdmobSdkTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(AdmobLoaderTest, TheLoaderDeliversAnAdNoneOrAnErrorAndThenFinishes) {
    AdNetwork::shared().setScript("unit-n", GetParam().script);
    auto loader = std::make_shared<AdLoader>("unit-n", nullptr, std::vector{AdLoaderAdType::Native},
                                             NativeAdOptions{.adChoicesPosition = 2, .mediaAspectRatio = 2});
    loader->setDelegate(recorder);
    loader->loadRequest(Request::request());
    EXPECT_TRUE(loader->isLoading());
    drain();
    EXPECT_FALSE(loader->isLoading());
    EXPECT_EQ(recorder->events, GetParam().events);
    if (recorder->nativeAd) {
        EXPECT_EQ(recorder->nativeAd->options().adChoicesPosition, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AdmobLoaderTest,
    ::testing::Values(LoaderCase{"Ad", AdScript::filled(), {"native", "finished"}},
                      LoaderCase{"NoAd", testsupport::nativeWithoutAdScript(), {"native:none", "finished"}},
                      LoaderCase{"NoFill", AdScript::noFill(), {"failed:" + std::to_string(kAdErrorNoFill), "finished"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdmobSdkTest, ANativeAdViewCountsTheImpressionAndTapsOnItsAssetViewsOnly) {
    AdScript script;
    script.nativeAssets.mediaAspectRatio = 1.5;
    script.nativeAssets.hasVideoContent = true;
    auto ad = std::make_shared<NativeAd>("unit-n", NativeAdOptions{}, script);
    ad->setDelegate(recorder);
    // A card with its own title label, and the network's view over the whole card.
    auto card = std::make_shared<View>(Rect(0, 300, 375, 200));
    auto title = std::make_shared<Label>(Rect(16, 16, 200, 24));
    title->setText(ad->assets().headline);
    card->addSubview(title);
    bool cardTapped = false;
    auto below = std::make_shared<Button>(Rect(0, 0, 375, 200), ButtonType::Custom);
    below->addTarget([&](Control&, const Event*) { cardTapped = true; }, kControlEventTouchUpInside);
    card->insertSubviewAt(below, 0);
    auto adView = std::make_shared<NativeAdView>(card->bounds());
    auto media = std::make_shared<MediaView>(Rect(0, 60, 375, 0));
    adView->setMediaView(media);
    adView->setHeadlineView(title);
    adView->setNativeAd(ad);
    card->addSubview(adView);
    EXPECT_EQ(media->mediaContent().aspectRatio, 1.5);
    EXPECT_TRUE(media->mediaContent().hasVideoContent);
    EXPECT_EQ(adView->adChoicesView()->frame(), Rect(0, 0, 20, 20));
    EXPECT_TRUE(recorder->events.empty());

    root()->addSubview(card);
    EXPECT_EQ(recorder->events, (Events{"impression"}));
    EXPECT_TRUE(driver().tap(Point(300, 480)));
    EXPECT_TRUE(cardTapped) << "a tap outside the asset views is the card's";
    EXPECT_EQ(recorder->events.size(), 1u);
    EXPECT_TRUE(driver().tap(Point(40, 328)));
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("ad.fullscreen.close")));
    EXPECT_EQ(recorder->events, (Events{"impression", "click", "didDismissScreen"}));
}

TEST(AdmobNativeAdImageTest, AFileAddressGivesItsImageOthersNone) {
    EXPECT_FALSE(NativeAdImage("https://example.com/icon.png", 1).image());
    EXPECT_FALSE(NativeAdImage("file:///no/such/icon.png", 1).image());
    EXPECT_EQ(NativeAdImage("https://example.com/icon.png", 1).scale(), 1);
}

TEST(AdmobClassesTest, AreFoundByName) {
    registerAdmobClasses();
    for (const char* name : {"AdmobRequest", "AdmobBannerView", "AdmobAdLoader", "AdmobNativeAdView", "AdmobMediaView",
                             "AdmanagerRequest", "AdmanagerBannerView"}) {
        auto object = ClassRegistry::shared().create(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->className(), name);
    }
}

}  // namespace
