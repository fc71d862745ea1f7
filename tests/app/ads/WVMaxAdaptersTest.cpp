// The fifth network's adapters: the SDK started by the first request that needs it, the "Max" errors, the
// app-open show that loads again, the banner frame, the native card over the network's own ad view and the
// shared rewarded ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/WVMaxAdapters.h"
#include "app/ads/WVNativeAd.h"
#include "platform/foundation/PropertyList.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "tests/app/ads/WVNetworkAdsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// The network's SDK and its ad objects are process-wide singletons, so they are reset both before
// and after each test. Otherwise an SDK started by one test would already be running in the next,
// and the tests of early requests could not observe a first start.
class WVMaxAdaptersTest : public WVNetworkAdsFixture {
protected:
    void SetUp() override {
        WVNetworkAdsFixture::SetUp();
        platform::max::MaxSdk::shared().resetForTesting();
        platform::max::MaxAd::resetForTesting();
    }
    void TearDown() override {
        platform::max::MaxSdk::shared().resetForTesting();
        platform::max::MaxAd::resetForTesting();
        WVNetworkAdsFixture::TearDown();
    }
    // Reads how many starts the simulated network has logged. Tests compare it with a count taken
    // beforehand, so starts logged earlier do not matter.
    static size_t starts() { return platform::AdNetwork::shared().count("start"); }
    // Each adapter made here reports to the same recorder. With two adapters in one test their
    // events land in a single list, in the order in which they happen.
    template <class T>
    std::shared_ptr<T> adapter() {
        auto made = std::make_shared<T>();
        made->setDelegate(reports_);
        return made;
    }
};

TEST_F(WVMaxAdaptersTest, TheFirstRequestStartsTheSdkAndEachEarlyRequestStartsItAgain) {
    startWithRemoteValues({});
    // The latency holds the SDK in its starting state until time is advanced, so both requests
    // below arrive early.
    platform::AdNetwork::shared().setStartLatency(1);
    const size_t before = starts();
    auto interstitial = adapter<WVMaxInterstital>();
    interstitial->requestAdWithInterstitialLoaderInfo({{"adUnitID", "max-i"}});
    EXPECT_EQ(starts(), before + 1);
    EXPECT_EQ(platform::AdNetwork::shared().count("load", "max-i"), 0u) << "the load waits for the start";
    auto rewarded = adapter<WVMaxRewardedVideo>();
    rewarded->requestRewardedVideoWithLoaderInfo({{"adUnitID", "max-v"}});
    EXPECT_EQ(starts(), before + 2);
    EXPECT_EQ(platform::max::MaxSdk::shared().configuration().sdkKey, "vesk-simulated-max-sdk-key");
    // 1.5 is past the start latency of 1 and leaves 0.5 for the two held loads to finish, hence
    // the two "loaded" events.
    advance(1.5);
    EXPECT_TRUE(platform::max::MaxSdk::shared().isInitialized());
    EXPECT_EQ(reports_->events, (Strings{"loaded", "loaded"}));
    // Started: a request loads at once.
    auto banner = adapter<WVMaxBanner>();
    banner->requestAdWithSize({390, 50}, "max-b");
    // The count stays at before + 2: a request to an SDK that is already running adds no start.
    EXPECT_EQ(starts(), before + 2);
    ASSERT_TRUE(banner->bannerView());
    EXPECT_EQ(banner->bannerView()->frame(), platform::Rect(0, 0, 390, 50));
}

TEST_F(WVMaxAdaptersTest, ARewardedRequestWithoutAUnitFailsOnlyOnceTheSdkStarted) {
    startWithRemoteValues({});
    platform::AdNetwork::shared().setStartLatency(1);
    auto rewarded = adapter<WVMaxRewardedVideo>();
    rewarded->requestRewardedVideoWithLoaderInfo({});
    // The missing unit is not reported yet, because the adapter looks at it only once the SDK is
    // up. The error arrives after the advance below.
    EXPECT_TRUE(reports_->events.empty());
    advance(1.5);
    EXPECT_EQ(reports_->events, Strings{"failed:Max rewarder loader:-1500:Ad Unit ID cannot be nil."});
    reports_->events.clear();
    // This is a fresh adapter that never requested anything, so its show has no ad to play and
    // reports -1400.
    adapter<WVMaxRewardedVideo>()->presentRewardedVideoFromViewController(nullptr);
    EXPECT_EQ(reports_->events, Strings{"playFailed:-1400"});
}

TEST_F(WVMaxAdaptersTest, WithoutAnSdkKeyARequestFailsInsteadOfWaiting) {
    const auto table = (package_ / "WVAdsLibBundle.bundle" / "app_ad_id_0.plist").string();
    auto dict = platform::PropertyList::readDictFile(table);
    // The erase is part of the assertion: if the key were not in the table to begin with, the test
    // would prove nothing. The edited table is written before the app starts, so the start sees it
    // without the key.
    ASSERT_TRUE(dict && dict->erase("max_sdk_key"));
    ASSERT_TRUE(platform::PropertyList::writeFile(table, platform::Value(*dict)));
    startWithRemoteValues({});
    adapter<WVMaxInterstital>()->requestAdWithInterstitialLoaderInfo({{"adUnitID", "max-i"}});
    advance(5);
    ASSERT_EQ(reports_->events.size(), 1u);
    // Searching backwards from position 0 can match only at the very beginning, so this is a
    // prefix test. The code and text after "failed:Max:" are left open.
    EXPECT_EQ(reports_->events[0].rfind("failed:Max:", 0), 0u) << reports_->events[0];
    EXPECT_FALSE(platform::max::MaxSdk::shared().isInitialized());
}

TEST_F(WVMaxAdaptersTest, NetworkLoadFailuresBecomeMaxErrors) {
    startWithRemoteValues({});
    platform::AdScript script;
    script.loadError = platform::Error(platform::kAdErrorDomain, platform::kAdErrorInternalError, "broken");
    platform::AdNetwork::shared().setScript("max-i", script);
    auto interstitial = adapter<WVMaxInterstital>();
    interstitial->requestAdWithInterstitialLoaderInfo({{"adUnitID", "max-i"}});
    advance(2);
    // The network's code and description pass through unchanged, and only the domain is replaced
    // by "Max".
    EXPECT_EQ(reports_->events,
              Strings{"failed:Max:" + std::to_string(platform::kAdErrorInternalError) + ":broken"});
}

TEST_F(WVMaxAdaptersTest, AnAppOpenShowWhileNotReadyAnswersYesAndLoadsAgain) {
    startWithRemoteValues({});
    auto appOpen = adapter<WVMaxAppOpen>();
    EXPECT_FALSE(appOpen->showOpenAdFromRootViewController(nullptr)) << "NO before the SDK started";
    platform::AdScript script;
    // No fill leaves the adapter with a started SDK and a known unit but no ad, which is the state
    // in which a show answers yes.
    script.fill = false;
    platform::AdNetwork::shared().setScript("max-o", script);
    appOpen->requestAdWithOpenAdLoaderInfo({{"adUnitID", "max-o"}});
    advance(2);
    ASSERT_FALSE(appOpen->isReady());
    EXPECT_EQ(appOpen->placementID(), "max-o");
    // Taken after the first load has failed, so the one extra load counted below can come only
    // from the show.
    const size_t loads = platform::AdNetwork::shared().count("load", "max-o");
    EXPECT_TRUE(appOpen->showOpenAdFromRootViewController(nullptr));
    EXPECT_EQ(platform::AdNetwork::shared().count("load", "max-o"), loads + 1);
    EXPECT_FALSE(platform::AdNetwork::shared().presentedAd());
}

TEST_F(WVMaxAdaptersTest, AFailureToDisplayAnInterstitialEndsAsItsClose) {
    startWithRemoteValues({});
    platform::AdScript script;
    // The load still succeeds and only the display is refused, so the failure appears at show
    // time.
    script.presentError = platform::Error(platform::kAdErrorDomain, platform::kAdErrorInternalError, "refused");
    platform::AdNetwork::shared().setScript("max-i", script);
    auto interstitial = adapter<WVMaxInterstital>();
    interstitial->requestAdWithInterstitialLoaderInfo({{"adUnitID", "max-i"}});
    advance(2);
    reports_->events.clear();
    EXPECT_TRUE(interstitial->showInterstitialFromRootViewController(nullptr));
    drain();
    // No appear events come, yet the close pair does, so a caller that waits for the close to
    // continue is not left hanging.
    EXPECT_EQ(reports_->events, (Strings{"willDisappear", "didDisappear"}));
}

TEST_F(WVMaxAdaptersTest, AShownInterstitialReportsItsImpressionClickAndClose) {
    startWithRemoteValues({});
    auto interstitial = adapter<WVMaxInterstital>();
    interstitial->requestAdWithInterstitialLoaderInfo({{"adUnitID", "max-i"}});
    advance(2);
    ASSERT_TRUE(interstitial->showInterstitialFromRootViewController(nullptr));
    drain();
    auto shown = platform::AdNetwork::shared().presentedAd();
    ASSERT_TRUE(shown);
    shown->recordClick();
    shown->dismiss();
    drain();
    // One recorded click gives both "tap" and "click", and the impression follows "didAppear". The
    // order of the whole list is part of the check.
    EXPECT_EQ(reports_->events, (Strings{"loaded", "willAppear", "didAppear", "impression", "tap", "click",
                                         "willDisappear", "didDisappear"}));
}

TEST_F(WVMaxAdaptersTest, TheNativeCardSitsOverTheNetworksAdView) {
    startWithRemoteValues({});
    auto native = adapter<WVMaxNative>();
    native->requestAdWithLoaderInfo({{"adUnitID", "max-n"}});
    advance(2);
    ASSERT_TRUE(reports_->nativeAd);
    auto maxAdapter = std::dynamic_pointer_cast<WVMaxNativeAdapter>(reports_->nativeAd->adAdapter());
    ASSERT_TRUE(maxAdapter && maxAdapter->nativeAdView());
    const auto properties = maxAdapter->properties();
    EXPECT_TRUE(properties.count("title") && properties.count("ctatext"));
    auto card = std::make_shared<testads::TestCard>();
    maxAdapter->preloadAdsViewComponent(card);
    const double ratio = maxAdapter->nativeAdView()->ad()->nativeAd()->mediaContentAspectRatio;
    // Guards the division below. The media height is the card's width over the ad's aspect ratio:
    // a card 300 wide with a ratio of 1.5 would get 200.
    ASSERT_GT(ratio, 0);
    EXPECT_DOUBLE_EQ(maxAdapter->mediaViewHeight(), card->frame().size.width / ratio);
    ASSERT_TRUE(maxAdapter->renderAdsInView(card));
    card->layoutIfNeeded();
    // The first subview is drawn first and so lies at the back. The network's view fills the
    // card's bounds without covering the card's own labels.
    EXPECT_EQ(card->subviews().front(), maxAdapter->nativeAdView()) << "behind the card's own views";
    EXPECT_EQ(maxAdapter->nativeAdView()->frame(), card->bounds());
}

TEST_F(WVMaxAdaptersTest, TheAppsOwnNativeLayoutBindsItsSevenViews) {
    startWithRemoteValues({});
    auto view = WVMaxNative::createNativeAdView();
    // The label the view exposes must be the same object that its tag finds, which ties the
    // layout's tags to the configured ones.
    EXPECT_EQ(view->titleLabel(), view->viewWithTag(WVMaxADConfig::kTitleTag));
    EXPECT_TRUE(view->titleLabel() && view->advertiserLabel() && view->bodyLabel() && view->iconImageView() &&
                view->optionsContentView() && view->mediaContentView() && view->callToActionButton());
}

TEST_F(WVMaxAdaptersTest, ARemoteWaterfallOfTheNetworkFillsTheFinishInterstitial) {
    record({"interstital_ads_show", "interstital_ads_close"});
    auto shown = showFinishInterstitial({{"ad_config_ios", R"({"I_FINISH": ["ma-i-h"]})"}});
    ASSERT_TRUE(shown);
    // The unit is resolved from the placement and the list entry: "I_FINISH" and "ma-i-h" become
    // the last two parts of the path.
    EXPECT_EQ(shown->adUnitID(), "vesk-0/interstitial/I_FINISH/ma-i-h");
    shown->dismiss();
    drain();
    EXPECT_EQ(notices_, (Strings{"interstital_ads_show", "interstital_ads_close"}));
}

}  // namespace
