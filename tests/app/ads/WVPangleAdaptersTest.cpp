// The fifth network's start-up with and without consent, the banner size, the app-open ad's freshness, the
// full-screen show failures ended as closes, the native card's views, and its units in a remote waterfall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/WVNativeAd.h"
#include "app/ads/WVPangleAdapters.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "tests/app/ads/WVNetworkAdsFixture.h"

namespace {

using Strings = std::vector<std::string>;
namespace pg = platform::pangle;

struct BannerSizeCase {
    double height;
    platform::AdSize expected;
};

class WVPangleBannerSizeTest : public ::testing::TestWithParam<BannerSizeCase> {};

// The height alone varies and the change lies just above 100: a height of 100 still gives 320x50,
// while 101 gives 300x250, although the requested width stays 320.
TEST_P(WVPangleBannerSizeTest, TheRequestedHeightChoosesTheSize) {
    const auto request = WVPangleBanner::buildRequest(platform::Size{320, GetParam().height});
    EXPECT_EQ(request->adSize.width, GetParam().expected.width);
    EXPECT_EQ(request->adSize.height, GetParam().expected.height);
}

INSTANTIATE_TEST_SUITE_P(Heights, WVPangleBannerSizeTest,
                         ::testing::Values(BannerSizeCase{50, pg::kPangleBannerSize320x50},
                                           BannerSizeCase{100, pg::kPangleBannerSize320x50},
                                           BannerSizeCase{101, pg::kPangleBannerSize300x250},
                                           BannerSizeCase{250, pg::kPangleBannerSize300x250}));

class WVPangleAdapterTest : public WVNetworkAdsFixture {
protected:
    // The base fixture does not reset this network's SDK, so it is done here, before the start
    // with remote values, and again in TearDown.
    void SetUp() override {
        WVNetworkAdsFixture::SetUp();
        pg::PangleSdk::resetForTesting();
        startWithRemoteValues({});
    }
    void TearDown() override {
        pg::PangleSdk::resetForTesting();
        WVNetworkAdsFixture::TearDown();
    }
};

TEST_F(WVPangleAdapterTest, ThePrivacySettingsArePassedOnlyWithConsent) {
    WVPangleADConfig config;
    config.initAdsSDKConfig(false);
    drain();
    auto started = pg::PangleSdk::startedConfig();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->appID, "5000000");
    // These fields are optional, so the check is for presence: without consent none of them may be
    // set, not even to 0.
    EXPECT_FALSE(started->childDirected || started->gdprConsent || started->doNotSell);
    EXPECT_FALSE(started->debugLog);
    // Clearing the first start means that the configuration read below can only come from the
    // second one.
    pg::PangleSdk::resetForTesting();
    WVAdCommManager::setDebugMode(true);
    config.initAdsSDKConfig(true);
    drain();
    started = pg::PangleSdk::startedConfig();
    ASSERT_TRUE(started);
    // An unset optional does not equal 0, so this also proves that the value was passed. Consent
    // sets gdprConsent to 1 and the other two to 0.
    EXPECT_EQ(started->childDirected, 0);
    EXPECT_EQ(started->gdprConsent, 1);
    EXPECT_EQ(started->doNotSell, 0);
    EXPECT_TRUE(started->debugLog);
}

TEST_F(WVPangleAdapterTest, AnAppOpenAdIsFreshForFourHours) {
    auto appOpen = std::make_shared<WVPangleAppOpen>();
    appOpen->setDelegate(reports_);
    // An ad object that has loaded nothing counts as expired, so a caller need not tell "none"
    // from "too old".
    EXPECT_TRUE(appOpen->isExpired()) << "nothing loaded";
    appOpen->requestAdWithOpenAdLoaderInfo({{"adUnitID", "pg-o"}});
    drain();
    ASSERT_TRUE(appOpen->isReady());
    // The limit is 4 * 3600 = 14400 seconds. This step reaches 3 * 3600 + 59 * 60 = 14340, still
    // fresh, and the next 60 seconds land exactly on 14400, which already counts as expired.
    advance(3 * 3600 + 59 * 60);
    EXPECT_TRUE(appOpen->isReady()) << "3 h 59 min";
    advance(60);
    EXPECT_FALSE(appOpen->isReady()) << "exactly 4 h";
    EXPECT_TRUE(appOpen->isExpired());
}

TEST_F(WVPangleAdapterTest, AFullScreenShowThatFailsAfterYesEndsAsAClose) {
    platform::AdScript script;
    script.presentError = platform::Error("pangle", 7, "cannot show");
    // Both units get the same failure, so the two formats can be compared in one run.
    platform::AdNetwork::shared().setScript("pg-o", script);
    platform::AdNetwork::shared().setScript("pg-i", script);
    auto appOpen = std::make_shared<WVPangleAppOpen>();
    auto interstitial = std::make_shared<WVPangleInterstital>();
    appOpen->setDelegate(reports_);
    interstitial->setDelegate(reports_);
    appOpen->requestAdWithOpenAdLoaderInfo({{"adUnitID", "pg-o"}});
    interstitial->requestAdWithInterstitialLoaderInfo({{"adUnitID", "pg-i"}});
    drain();
    // The show answers true although the presentation is going to fail; the failure only comes to
    // light in the drain that follows.
    EXPECT_TRUE(appOpen->showOpenAdFromRootViewController(nullptr));
    EXPECT_TRUE(interstitial->showInterstitialFromRootViewController(nullptr));
    drain();
    // Both adapters report to the same delegate, so the events of the two ads form one list. There
    // is no "didAppear" and no failure event: each ad ends with the closing pair alone, which
    // releases whoever waits for the close.
    EXPECT_EQ(reports_->events,
              (Strings{"loaded", "loaded", "willDisappear", "didDisappear", "willDisappear", "didDisappear"}));
}

TEST_F(WVPangleAdapterTest, ARewardedPresentWithoutAnAdFailsToPlay) {
    auto rewarded = std::make_shared<WVPangleRewardedVideo>();
    rewarded->setDelegate(reports_);
    // Two separate errors are expected: presenting with nothing loaded gives a play failure with
    // code -1400, and requesting without a unit gives a load failure with code -1500. Neither
    // needs a drain, as both are reported within the call.
    rewarded->presentRewardedVideoFromViewController(nullptr);
    rewarded->requestRewardedVideoWithLoaderInfo({});
    EXPECT_EQ(reports_->events, (Strings{"playFailed:-1400", "failed:pangle rewarder loader:-1500:Ad Unit ID cannot be nil."}));
}

class VideoCard : public testads::TestCard {
public:
    using testads::TestCard::TestCard;
    platform::ViewPtr nativeVideoView() override { return video; }
    // The video view is only handed out through the getter and is not added to the card, so tests
    // reach it by this member and not through the card's subviews.
    platform::ViewPtr video = std::make_shared<platform::View>(platform::Rect(0, 0, 375, 195));
};

class WVPangleNativeTest : public WVPangleAdapterTest {
protected:
    std::shared_ptr<WVPangleNativeAdapter> load() {
        auto native = std::make_shared<WVPangleNative>();
        native->setDelegate(reports_);
        native->requestAdWithLoaderInfo({{"adUnitID", "pg-n"}});
        drain();
        // Null stands for no ad reported, and the cast below also gives null for an adapter of
        // another type, so each test asserts the result first.
        if (!reports_->nativeAd) return nullptr;
        return std::dynamic_pointer_cast<WVPangleNativeAdapter>(reports_->nativeAd->adAdapter());
    }
};

TEST_F(WVPangleNativeTest, AMissingUnitFailsWithTheSlotError) {
    auto native = std::make_shared<WVPangleNative>();
    native->setDelegate(reports_);
    // The list is compared without a drain, so the error has to be reported before the request
    // returns.
    native->requestAdWithLoaderInfo({});
    EXPECT_EQ(reports_->events, Strings{"failed:WVPangleNative:1000:Options is not correct: slotId not found"});
}

TEST_F(WVPangleNativeTest, ACardWithEverySlotGetsTheMediaAndAdChoicesViewsAndClicksInOrder) {
    auto adapter = load();
    ASSERT_TRUE(adapter);
    auto card = std::make_shared<VideoCard>();
    // The views are prepared for the card first and placed into its slots by renderAdsInView
    // afterwards.
    adapter->preloadAdsViewComponent(card);
    EXPECT_DOUBLE_EQ(adapter->mediaViewHeight(), -0.01);
    adapter->renderAdsInView(card);
    EXPECT_EQ(adapter->mainMediaView()->superview(), card->video);
    EXPECT_EQ(adapter->privacyInformationIconView()->superview(), card->privacy);
    // The order is part of the contract: title, body, call to action, icon, then video. The main
    // image is left out although this card has one.
    EXPECT_EQ(WVPangleNativeAdapter::reloadClickView(card),
              (std::vector<platform::ViewPtr>{card->title, card->body, card->callToAction, card->icon, card->video}));
    adapter->willAttachToViewWithAdContentViews(card, {card->title});
    // The whole card becomes the container even though only the title was passed as a content
    // view.
    EXPECT_EQ(adapter->networkAd()->container(), card);
}

TEST_F(WVPangleNativeTest, ACardWithoutVideoOrPrivacyViewGetsNeither) {
    auto adapter = load();
    ASSERT_TRUE(adapter);
    // This card has a main image but no privacy view, and it offers no video view of its own.
    auto card = std::make_shared<testads::TestCard>(true, false);
    adapter->preloadAdsViewComponent(card);
    adapter->renderAdsInView(card);
    // The media view stays without a parent: it is not put into the main image as a substitute for
    // the video slot.
    EXPECT_FALSE(adapter->mainMediaView()->superview());
    EXPECT_FALSE(adapter->privacyInformationIconView()->superview());
    EXPECT_EQ(WVPangleNativeAdapter::reloadClickView(card),
              (std::vector<platform::ViewPtr>{card->title, card->body, card->callToAction, card->icon}));
}

// Derives from the general fixture because showFinishInterstitial() does its own start with the
// remote values of the test.
class WVPangleFlowTest : public WVNetworkAdsFixture {};

TEST_F(WVPangleFlowTest, ARemoteWaterfallEntryShowsTheFinishInterstitialThroughTheNetwork) {
    record({"interstital_ads_show", "interstital_ads_close"});
    auto shown = showFinishInterstitial({{"ad_config_ios", R"({"I_FINISH": ["pg-i-h"]})"}});
    ASSERT_TRUE(shown);
    // The ID ends in the remote entry, so the ad on screen can only come from the configured
    // waterfall.
    EXPECT_EQ(shown->adUnitID(), "vesk-0/interstitial/I_FINISH/pg-i-h");
    shown->dismiss();
    drain();
    EXPECT_EQ(notices_, (Strings{"interstital_ads_show", "interstital_ads_close"}));
}

}  // namespace
