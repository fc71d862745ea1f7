// The first network's adapters of every format over the simulated network, their revenue report and the
// native ad adapter's views and clicks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ads/WVAdmobADConfig.h"
#include "app/ads/WVAdmobAdapters.h"
#include "app/ads/WVAdmobNativeAdapter.h"
#include "app/ads/WVAdsInitManager.h"
#include "app/ads/WVNativeAd.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/admob/NativeAdView.h"
#include "platform/ui/Screen.h"
#include "tests/app/ads/WVNetworkAdsFixture.h"

namespace {

using Strings = std::vector<std::string>;
using testads::TestCard;

// Reads the running sum from the same defaults key that the revenue report writes, so a test can
// see what one report leaves behind for the next.
double storedTotal() {
    return platform::UserDefaults::standardUserDefaults().doubleForKey(WVAdmobADConfig::kTotalRevenueKey);
}

// Collects the "value" parameter of each recorded event with this name, in recorded order, so that
// sums can be compared one by one.
std::vector<double> values(const char* event) {
    std::vector<double> out;
    for (const auto& e : platform::Analytics::recordedEvents(event))
        out.push_back(e.parameters.get("value").doubleValue());
    return out;
}

// ---- Revenue ----

struct RevenueCase {
    const char* name;
    // Each entry becomes one adImpressionRevenue call, made in this order.
    std::vector<double> paid;
    int64_t format = WVRevenueFormatInterstitial;
    // Optional so that a missing unit and an empty one can be tested apart; both must drop the
    // report.
    std::optional<std::string> unit = "unit-1";
    std::string currency = "USD";
    // Impressions sent, totals sent, and the stored total after each paid event.
    size_t impressions;
    // One entry for each total event expected, holding the sum it carries; empty when the
    // threshold is not reached or the report is dropped.
    std::vector<double> totals;
    // Needs as many entries as paid. The values are relative to the total seeded before the first
    // call, so a dropped report is written as 0 here even though 0.003 stays stored.
    std::vector<double> stored;
};

class WVAdmobRevenueTest : public WVNetworkAdsFixture, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(WVAdmobRevenueTest, SumsUntilTheThresholdAndSendsTheTotal) {
    const auto& c = GetParam();
    // A total left from before, which a dropped report must not touch.
    const double before = c.impressions == 0 ? 0.003 : 0;
    // Only the dropped cases are seeded. With a stored total of 0, a report that was wrongly added
    // and then reset would look the same as one that was ignored; 0.003 tells them apart.
    if (before > 0) platform::UserDefaults::standardUserDefaults().setDouble(WVAdmobADConfig::kTotalRevenueKey, before);
    std::vector<double> stored;
    // The total is read back after each call, because the sum builds up across calls and falls to
    // 0 in the call that sends it.
    for (double paid : c.paid) {
        platform::AdValue value{paid, c.currency, platform::AdValue::Precision::Precise};
        WVAdmobADConfig::adImpressionRevenue(value, platform::AdResponseInfo(), c.unit, c.format);
        stored.push_back(storedTotal());
    }
    EXPECT_EQ(platform::Analytics::recordedEvents("Ad_Impression_Revenue").size(), c.impressions);
    const auto totals = values("Total_Ads_Revenue_001");
    // This has to be an assertion that stops the test: the loop below indexes the expected list by
    // the number of recorded totals.
    ASSERT_EQ(totals.size(), c.totals.size());
    for (size_t i = 0; i < totals.size(); ++i) EXPECT_DOUBLE_EQ(totals[i], c.totals[i]);
    ASSERT_EQ(stored.size(), c.stored.size());
    // For three payments of 0.004 the stored sums are 0.004, 0.008 and then 0, since the third
    // call reaches 0.012 and sends it. A dropped case compares 0 + 0.003.
    for (size_t i = 0; i < stored.size(); ++i) EXPECT_DOUBLE_EQ(stored[i], c.stored[i] + before) << "after " << i;
}

// The first case crosses the threshold by adding up. The second meets it with 0.01 exactly, so the
// comparison includes the limit. The other four pay 0.02, enough to send a total alone, and each
// spoils one input: format 7, no unit, empty unit, empty currency. Nothing may then be sent or
// stored.
INSTANTIATE_TEST_SUITE_P(
    Reports, WVAdmobRevenueTest,
    ::testing::Values(
        RevenueCase{"ThreeSmallValues", {0.004, 0.004, 0.004}, 2, "unit-1", "USD", 3, {0.012}, {0.004, 0.008, 0}},
        RevenueCase{"ExactlyTheThreshold", {0.01}, 2, "unit-1", "USD", 1, {0.01}, {0}},
        RevenueCase{"UnknownFormat", {0.02}, 7, "unit-1", "USD", 0, {}, {0}},
        RevenueCase{"NoUnit", {0.02}, 2, std::nullopt, "USD", 0, {}, {0}},
        RevenueCase{"EmptyUnit", {0.02}, 2, "", "USD", 0, {}, {0}},
        RevenueCase{"NoCurrency", {0.02}, 2, "unit-1", "", 0, {}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// With both source names empty, the report falls back to fixed texts instead of sending empty
// strings, while the adapter class name still goes out as adNetwork. The unit fills both ad_format
// and adUnitId.
TEST_F(WVNetworkAdsFixture, ARevenueReportNamesItsSourceWithFallbacksAndTheCurrencyOnce) {
    platform::AdResponseInfo info;
    info.adSourceName.clear();
    info.adSourceInstanceName.clear();
    info.adapterClassName = "SomeAdapter";
    // 0.02 is above the threshold, so this single call sends the impression event and the total
    // event together.
    WVAdmobADConfig::adImpressionRevenue({0.02, "EUR", platform::AdValue::Precision::Estimated}, info, "unit-9",
                                         WVRevenueFormatOpen);
    const auto sent = platform::Analytics::recordedEvents("Ad_Impression_Revenue");
    ASSERT_EQ(sent.size(), 1u);
    // The key list fixes the order of the parameters and shows that currency is listed once; the
    // comparison after it fixes the values, with the Estimated precision sent as the text "1".
    EXPECT_EQ(sent[0].parameters.keys(), (Strings{"value", "currency", "ad_unit_name", "ad_source", "ad_format",
                                                  "ad_platform", "adUnitId", "format", "precisionType", "adNetwork"}));
    EXPECT_EQ(sent[0].parameters, (platform::Dict{{"value", 0.02},
                                                  {"currency", "EUR"},
                                                  {"ad_unit_name", "No instance_name"},
                                                  {"ad_source", "No ad_network"},
                                                  {"ad_format", "unit-9"},
                                                  {"ad_platform", "AdMob"},
                                                  {"adUnitId", "unit-9"},
                                                  {"format", "OPEN"},
                                                  {"precisionType", "1"},
                                                  {"adNetwork", "SomeAdapter"}}));
    const auto total = platform::Analytics::recordedEvents("Total_Ads_Revenue_001");
    ASSERT_EQ(total.size(), 1u);
    // The total carries six parameters only. It keeps the source fallbacks and the unit under
    // ad_format, but leaves out the format, precision and adapter class of the single impression.
    EXPECT_EQ(total[0].parameters, (platform::Dict{{"ad_platform", "AdMob"},
                                                   {"ad_source", "No ad_network"},
                                                   {"ad_format", "unit-9"},
                                                   {"ad_unit_name", "No instance_name"},
                                                   {"currency", "EUR"},
                                                   {"value", 0.02}}));
}

// ---- Start ----

TEST_F(WVNetworkAdsFixture, TheStartMutesTheSdkAndMarksAdmobStartedOnceItAnswers) {
    // Both values start out different from what the start must leave, so the checks prove that
    // they were written: the status goes from 7 to 0 to 1, and the flag from true to false.
    hub().isLightning = true;
    WVAdsInitManager::shareManger().admobInitStatus = 7;
    // The config object is a temporary that is gone when this statement ends, yet the SDK's answer
    // still has to update the status later.
    WVAdmobADConfig().initAdsSDKConfig(false);
    EXPECT_TRUE(platform::AdNetwork::shared().isApplicationMuted());
    EXPECT_TRUE(platform::AdNetwork::shared().applicationManagesAudioSession());
    // The status is reset as soon as the start is called and must stay 0 until the queued answer
    // has run.
    EXPECT_EQ(WVAdsInitManager::shareManger().admobInitStatus, 0);
    drain();
    EXPECT_EQ(WVAdsInitManager::shareManger().admobInitStatus, 1);
    EXPECT_FALSE(hub().isLightning);
}

// ---- Full-screen formats ----

class WVAdmobFullScreenTest : public WVNetworkAdsFixture {
protected:
    // The returned pointer is the only strong one the test holds, which the lifetime test below
    // depends on. The delegate is set before any request, as some failures are reported inside the
    // request call itself.
    template <class Adapter>
    std::shared_ptr<Adapter> make() {
        auto adapter = std::make_shared<Adapter>();
        adapter->setDelegate(reports_);
        return adapter;
    }
    // Every full-screen request here uses the same unit, so one script set for "unit-f" applies to
    // each adapter in the test.
    const platform::Dict info_{{"adUnitID", "unit-f"}};
};

// Four hours are 14400 seconds. At 3 h 59 min (14340 s) the ad is still usable; 60 seconds later
// its age is exactly 14400 s and it counts as expired, so the limit itself is already too old.
TEST_F(WVAdmobFullScreenTest, AnAppOpenAdIsUsableForLessThanFourHours) {
    auto adapter = make<WVAdmobAppOpen>();
    adapter->requestAdWithOpenAdLoaderInfo(info_);
    // Requesting is not enough: the ad becomes ready only when the queued answer is delivered by
    // the drain.
    EXPECT_FALSE(adapter->isReady());
    drain();
    ASSERT_EQ(reports_->events, Strings{"loaded"});
    EXPECT_TRUE(adapter->isReady());
    advance(3 * 3600 + 59 * 60);
    EXPECT_TRUE(adapter->isReady());
    EXPECT_FALSE(adapter->isExpired());
    advance(60);
    EXPECT_TRUE(adapter->isExpired());
    // Expiry alone turns readiness off, although the ad was loaded and never shown.
    EXPECT_FALSE(adapter->isReady());
}

TEST_F(WVAdmobFullScreenTest, AnInterstitialReportsItsShowAndItsClose) {
    platform::AdScript script;
    // The scripted paid value makes the simulated network send a paid event for this ad, which the
    // revenue checks at the end need.
    script.paidValue = platform::AdValue{0.02};
    platform::AdNetwork::shared().setScript("unit-f", script);
    auto adapter = make<WVAdmobInterstital>();
    adapter->requestAdWithInterstitialLoaderInfo(info_);
    drain();
    ASSERT_TRUE(adapter->isReady());
    EXPECT_TRUE(adapter->showInterstitialFromRootViewController(nullptr));
    drain();
    auto shown = platform::AdNetwork::shared().presentedAd();
    ASSERT_TRUE(shown);
    shown->recordClick();
    shown->dismiss();
    // The single recorded click reaches the delegate as both a tap and a click, and the close is
    // reported as a will/did pair like the appearance.
    EXPECT_EQ(reports_->events, (Strings{"loaded", "willAppear", "didAppear", "impression", "tap", "click",
                                         "willDisappear", "didDisappear"}));
    const auto paid = platform::Analytics::recordedEvents("Ad_Impression_Revenue");
    ASSERT_EQ(paid.size(), 1u);
    // The format text comes from the kind of adapter and the unit from its request; the paid value
    // itself names neither.
    EXPECT_EQ(paid[0].parameters.get("format"), platform::Value("INTERSTITIAL"));
    EXPECT_EQ(paid[0].parameters.get("adUnitId"), platform::Value("unit-f"));
}

// The SDK refusing a show the adapter answered YES for ends as a close.
TEST_F(WVAdmobFullScreenTest, AFailureToPresentAfterYesIsReportedAsAClose) {
    platform::AdScript script;
    script.presentError = platform::Error(platform::kAdErrorDomain, platform::kAdErrorInternalError, "refused");
    platform::AdNetwork::shared().setScript("unit-f", script);
    auto interstitial = make<WVAdmobInterstital>();
    interstitial->requestAdWithInterstitialLoaderInfo(info_);
    auto open = make<WVAdmobAppOpen>();
    open->requestAdWithOpenAdLoaderInfo(info_);
    drain();
    // Both shows answer true even though the SDK refuses them, so a caller cannot take the answer
    // as proof that something is on screen.
    EXPECT_TRUE(interstitial->showInterstitialFromRootViewController(nullptr));
    EXPECT_TRUE(open->showOpenAdFromRootViewController(nullptr));
    // There is no drain after the shows, so the refusal is reported within the show call. The
    // close pair comes without any appearance before it, which still lets a caller waiting for the
    // close carry on.
    EXPECT_EQ(reports_->events,
              (Strings{"loaded", "loaded", "willDisappear", "didDisappear", "willDisappear", "didDisappear"}));
}

TEST_F(WVAdmobFullScreenTest, ARewardedAdRewardsAndReportsItsRefusedSecondShow) {
    auto adapter = make<WVAdmobRewardedVideo>();
    adapter->requestRewardedVideoWithLoaderInfo(info_);
    drain();
    ASSERT_TRUE(adapter->hasAdAvailable());
    // The ad can be picked up as the presented one right after this call, without a drain in
    // between.
    adapter->presentRewardedVideoFromViewController(nullptr);
    platform::AdNetwork::shared().presentedAd()->dismiss();
    // The same ad is shown a second time after its dismissal. Unlike the refused interstitial,
    // this refusal is reported as a play failure with code -1400 and not as a close.
    adapter->presentRewardedVideoFromViewController(nullptr);
    EXPECT_EQ(reports_->events, (Strings{"loaded", "willAppear", "didAppear", "impression", "reward:coins:1",
                                         "willDisappear", "didDisappear", "playFailed:-1400"}));
    // Availability means that an ad is held, not that it can still be played: it stays true after
    // the ad has been used up and refused.
    EXPECT_TRUE(adapter->hasAdAvailable()) << "held until the manager drops it";
}

TEST_F(WVAdmobFullScreenTest, ARewardedRequestWithoutUnitFailsAtOnce) {
    // The failure arrives inside the request call. The adapter is a temporary destroyed at the end
    // of the statement, and no drain is needed before checking the event.
    make<WVAdmobRewardedVideo>()->requestRewardedVideoWithLoaderInfo({});
    EXPECT_EQ(reports_->events, Strings{"failed:admob rewarder loader:-1500:Ad Unit ID cannot be nil."});
}

TEST_F(WVAdmobFullScreenTest, APaidEventAfterTheAdapterIsGoneIsDropped) {
    platform::AdScript script;
    script.paidValue = platform::AdValue{0.02};
    platform::AdNetwork::shared().setScript("unit-f", script);
    auto adapter = make<WVAdmobInterstital>();
    adapter->requestAdWithInterstitialLoaderInfo(info_);
    drain();
    // The ad is kept through a pointer of its own, so it outlives the adapter and can still be
    // presented after the adapter is released.
    auto ad = std::dynamic_pointer_cast<platform::FullScreenAd>(reports_->fullScreenAd);
    ASSERT_TRUE(ad);
    std::weak_ptr<WVAdmobInterstital> weak = adapter;
    adapter.reset();
    // Once the test's pointer is reset, nothing else may own the adapter. A handler that captured
    // it strongly would keep it alive for as long as the ad exists.
    EXPECT_TRUE(weak.expired()) << "the ad's handlers keep the adapter alive";
    ad->presentFromRootViewController(nullptr);
    drain();
    // The network did send the paid event, so the empty revenue list proves that the handler
    // dropped it, not that the event never happened.
    EXPECT_EQ(platform::AdNetwork::shared().count("paid", "unit-f"), 1u);
    EXPECT_TRUE(platform::Analytics::recordedEvents("Ad_Impression_Revenue").empty());
}

// ---- Banner ----

struct BannerCase {
    const char* name;
    bool adaptive;
};

class WVAdmobBannerSizeTest : public WVNetworkAdsFixture, public ::testing::WithParamInterface<BannerCase> {};

// An adaptive banner keeps the requested width of 300 and may be lower than 250 but not higher.
// Without the flag the requested size is ignored and the anchored size for the full screen width
// is used.
TEST_P(WVAdmobBannerSizeTest, TheSizeFollowsTheAdaptiveFlag) {
    auto adapter = std::make_shared<WVAdmobBanner>();
    adapter->setDelegate(reports_);
    // The flag must be set before the request, because the request already creates the view with
    // its final size; the size is read below before any answer has arrived.
    adapter->setIsAdaptiveBanner(GetParam().adaptive);
    adapter->requestAdWithSize(platform::Size(300, 250), "unit-b");
    const auto size = adapter->adBannerView()->adSize();
    if (GetParam().adaptive) {
        EXPECT_EQ(size.width, 300);
        EXPECT_LE(size.height, 250);
    } else {
        const auto anchored =
            platform::admob::portraitAnchoredAdaptiveBannerAdSizeWithWidth(platform::Screen::main()->bounds().width());
        EXPECT_EQ(size.width, anchored.width);
        EXPECT_EQ(size.height, anchored.height);
    }
    EXPECT_EQ(adapter->adBannerView()->adUnitID(), "unit-b");
    drain();
    EXPECT_EQ(reports_->events, Strings{"loaded"});
    // The delegate receives the very view that the adapter created at request time, not a second
    // one.
    EXPECT_EQ(reports_->bannerView, adapter->adBannerView());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WVAdmobBannerSizeTest,
                         ::testing::Values(BannerCase{"Anchored", false}, BannerCase{"Inline", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Native loader ----

struct CornerCase {
    const char* name;
    // Empty stands for a card that names no corner, which must lead to the default position.
    std::optional<int64_t> corner;
    // Says whether the request names the card class; without that name the loader has no card to
    // ask for a corner.
    bool renderClass;
    int position;
};

class WVAdmobNativeCornerTest : public WVNetworkAdsFixture, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(WVAdmobNativeCornerTest, TheCardsCornerPlacesTheAdChoices) {
    // The request names the card by text only, so the class has to be registered under that text
    // before the loader can find it.
    registerClass<TestCard>("TestCard");
    // The corner is shared by all cards of this class, so every case sets it, including the empty
    // one, and no value carries over from the case before.
    TestCard::corner() = GetParam().corner;
    auto loader = std::make_shared<WVAdmobNative>();
    loader->setDelegate(reports_);
    platform::Dict info{{"adUnitID", "unit-n"}};
    if (GetParam().renderClass) info.set("renderClass", "TestCard");
    loader->requestAdWithLoaderInfo(info);
    ASSERT_TRUE(loader->adLoader());
    EXPECT_EQ(loader->adLoader()->options().adChoicesPosition, GetParam().position);
    // The position used for the last request can also be read from the class itself, without the
    // loader object.
    EXPECT_EQ(WVAdmobNative::adChoicesPosition(), GetParam().position);
    EXPECT_EQ(loader->adLoader()->options().mediaAspectRatio, 2);
    EXPECT_TRUE(loader->adLoader()->options().startVideoMuted);
}

// The single corners 1, 2, 4 and 8 map to positions 1, 0, 3 and 2. The value 3 combines two
// corners, matches none of them and falls back to 2, as do a missing corner and a missing class.
// The last case sets corner 1 but still gets 2, because the request does not name the card.
INSTANTIATE_TEST_SUITE_P(Corners, WVAdmobNativeCornerTest,
                         ::testing::Values(CornerCase{"TopLeft", 1, true, 1}, CornerCase{"TopRight", 2, true, 0},
                                           CornerCase{"BottomLeft", 4, true, 3}, CornerCase{"Three", 3, true, 2},
                                           CornerCase{"BottomRight", 8, true, 2},
                                           CornerCase{"CardWithoutCorner", std::nullopt, true, 2},
                                           CornerCase{"NoRenderClass", 1, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The unit is checked before anything is built, so the failure is reported during the call and no
// loader is left behind.
TEST_F(WVNetworkAdsFixture, ANativeRequestWithoutUnitFailsAtOnceWithoutALoader) {
    auto loader = std::make_shared<WVAdmobNative>();
    loader->setDelegate(reports_);
    loader->requestAdWithLoaderInfo({});
    EXPECT_EQ(reports_->events, Strings{"failed:WVAdmobNative:-1500:Ad unit ID cannot be nil."});
    EXPECT_FALSE(loader->adLoader());
}

TEST_F(WVNetworkAdsFixture, ANativeAnswerWithoutAdFailsForMissingAssets) {
    auto script = platform::AdScript::filled();
    // The network answers without an error but also without an ad. The loader has to turn that
    // into a failure, or the delegate would wait for an ad that never comes.
    script.nativeWithoutAd = true;
    platform::AdNetwork::shared().setScript("unit-n", script);
    auto loader = std::make_shared<WVAdmobNative>();
    loader->setDelegate(reports_);
    loader->requestAdWithLoaderInfo({{"adUnitID", "unit-n"}});
    drain();
    EXPECT_EQ(reports_->events, Strings{"failed:WVAdmobNative:-1500:Missing one or more required assets."});
}

TEST_F(WVNetworkAdsFixture, ALoadedNativeAdReachesTheManagerInItsAdapterWithItsFormatsRevenue) {
    auto script = platform::AdScript::filled();
    script.paidValue = platform::AdValue{0.001};
    platform::AdNetwork::shared().setScript("unit-n", script);
    auto loader = std::make_shared<WVAdmobNative>();
    loader->setDelegate(reports_);
    // Set before the request, this makes the loader's revenue go out as NATIVE_BANNER.
    loader->setIsNativeBanner(true);
    loader->requestAdWithLoaderInfo({{"adUnitID", "unit-n"}});
    drain();
    ASSERT_EQ(reports_->events, Strings{"loaded"});
    // What the delegate receives is the app's own native ad; the network's ad is reached through
    // the adapter inside it.
    auto adapter = std::dynamic_pointer_cast<WVAdmobNativeAdapter>(reports_->nativeAd->adAdapter());
    ASSERT_TRUE(adapter);
    // The impression triggers the scripted payment of 0.001. That is below the total's threshold,
    // but the event for the single impression is sent whatever its amount.
    adapter->adMobNativeAd()->recordImpression();
    const auto paid = platform::Analytics::recordedEvents("Ad_Impression_Revenue");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].parameters.get("format"), platform::Value("NATIVE_BANNER"));
    EXPECT_EQ(paid[0].parameters.get("adUnitId"), platform::Value("unit-n"));
}

// ---- Native ad adapter ----

std::shared_ptr<platform::NativeAd> nativeAd(double ratio, bool headline = true) {
    platform::AdScript script;
    script.nativeAssets.mediaAspectRatio = ratio;
    script.nativeAssets.iconURL = "https://example.invalid/icon.png";
    script.nativeAssets.starRating = 4.5;
    if (!headline) script.nativeAssets.headline.clear();
    return std::make_shared<platform::NativeAd>("unit-n", platform::NativeAdOptions(), script);
}

struct MediaCase {
    const char* name;
    // Width divided by height, so the media height is the view width divided by this ratio.
    double ratio;
    double height;
};

class WVAdmobMediaHeightTest : public WVNetworkAdsFixture, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(WVAdmobMediaHeightTest, TheMediaTakesItsShapeOnlyBetweenTheTwoRatios) {
    auto adapter = WVAdmobNativeAdapter::initWithAdMobNative(nativeAd(GetParam().ratio));
    // The width is set before the preload because the height is worked out from it there.
    adapter->setMediaViewWidth(375);
    auto card = std::make_shared<TestCard>();
    adapter->preloadAdsViewComponent(card);
    ASSERT_TRUE(adapter->mainMediaImageView());
    EXPECT_NEAR(adapter->mediaViewHeight(), GetParam().height, 1e-3);
    EXPECT_NEAR(adapter->mainMediaImageView()->frame().height(), GetParam().height, 1e-3);
    EXPECT_EQ(adapter->mainMediaImageView()->frame().width(), 375);
}

INSTANTIATE_TEST_SUITE_P(Ratios, WVAdmobMediaHeightTest,
                         ::testing::Values(MediaCase{"Narrow", 1.5, 195.3125},
                                           MediaCase{"SixteenByNine", 16.0 / 9, 195.3125},
                                           MediaCase{"Lowest", 1.78, 375 / 1.78},
                                           MediaCase{"Between", 1.85, 375 / 1.85}, MediaCase{"Highest", 1.92, 195.3125},
                                           MediaCase{"Wide", 2.0, 195.3125}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WVNetworkAdsFixture, ACardWithoutMainImageGetsNoMediaView) {
    auto adapter = WVAdmobNativeAdapter::initWithAdMobNative(nativeAd(1.85));
    adapter->setMediaViewWidth(375);
    // The card is built without a main image. With no place to put the media, no view is created
    // and the height stays 0 despite a usable ratio and width.
    adapter->preloadAdsViewComponent(std::make_shared<TestCard>(false));
    EXPECT_FALSE(adapter->mainMediaImageView());
    EXPECT_EQ(adapter->mediaViewHeight(), 0);
}

TEST_F(WVNetworkAdsFixture, TheAdaptersPropertiesAreTheAdsAssets) {
    auto props = WVAdmobNativeAdapter::initWithAdMobNative(nativeAd(1.9, false))->properties();
    // An empty headline leaves the key out altogether, so readers must test for the key instead of
    // expecting an empty text.
    EXPECT_FALSE(props.count("title"));
    EXPECT_EQ(std::get<platform::Value>(props.at("text")), platform::Value("An ad from the simulated network."));
    EXPECT_EQ(std::get<platform::Value>(props.at("ctatext")), platform::Value("Open"));
    EXPECT_EQ(std::get<platform::Value>(props.at("iconimage")), platform::Value("https://example.invalid/icon.png"));
    EXPECT_EQ(std::get<platform::Value>(props.at("starrating")), platform::Value(4.5));
    EXPECT_FALSE(props.count("price")) << "an empty asset is absent";
}

TEST_F(WVNetworkAdsFixture, RenderingLaysClearRegisteredCopiesOverTheCardsViews) {
    auto adapter = WVAdmobNativeAdapter::initWithAdMobNative(nativeAd(1.85, false));
    adapter->setMediaViewWidth(375);
    auto card = std::make_shared<TestCard>();
    // Preloading comes first because it creates the media view that rendering then places.
    adapter->preloadAdsViewComponent(card);
    adapter->renderAdsInView(card);
    const auto& adView = adapter->networkAdView();
    // The network's ad view sits inside the card, while the text and icon overlays sit inside the
    // card's own views. They are tied to the ad by being registered as its asset views, not by
    // their place in the view tree.
    ASSERT_EQ(adView->superview(), card);
    EXPECT_EQ(card->title->text(), "") << "no headline: no title text";
    ASSERT_TRUE(adView->headlineView());
    EXPECT_EQ(adView->headlineView()->superview(), card->title) << "the overlay is registered all the same";
    EXPECT_EQ(card->body->text(), "An ad from the simulated network.");
    EXPECT_EQ(adView->bodyView()->superview(), card->body);
    auto overlay = std::dynamic_pointer_cast<platform::Label>(adView->callToActionView());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->text(), "Open");
    // The overlay carries the real button text but draws it in a clear colour, so the user sees
    // the card's own label while the SDK has its registered view on top.
    EXPECT_EQ(overlay->textColor(), platform::Color::clearColor());
    EXPECT_EQ(adView->iconView()->superview(), card->icon);
    // The media view is the exception: it goes into the ad view itself and takes over the frame of
    // the card's main image.
    EXPECT_EQ(adapter->mainMediaImageView()->superview(), adView);
    EXPECT_EQ(adapter->mainMediaImageView()->frame(), card->mainImage->frame());
    EXPECT_EQ(adapter->privacyInformationIconView()->superview(), card->privacy);
    EXPECT_EQ(adapter->privacyInformationIconView()->frame(), platform::Rect(0, 0, 20, 20));
    // The icon does not take touches itself.
    EXPECT_FALSE(adapter->privacyInformationIconView()->isUserInteractionEnabled());
}

TEST_F(WVNetworkAdsFixture, ACardWithoutPrivacyViewGetsNoAdChoicesPlaced) {
    auto adapter = WVAdmobNativeAdapter::initWithAdMobNative(nativeAd(1.85));
    auto card = std::make_shared<TestCard>(true, false);
    adapter->preloadAdsViewComponent(card);
    adapter->renderAdsInView(card);
    // With no privacy view to move into, the AdChoices view stays where it was, inside the
    // network's ad view.
    EXPECT_EQ(adapter->privacyInformationIconView()->superview(), adapter->networkAdView());
}

struct ClickCase {
    const char* name;
    // "r" a recorded click, "s" a presented screen.
    std::string events;
    int clicks;
    // Tells which kind of event came first and is therefore the one counted: 1 for a recorded
    // click, 2 for a presented screen.
    int64_t response;
};

struct ClickCounter : WVNativeAdapterDelegate {
    int clicks = 0;
    int impressions = 0;
    void nativeAdDidClick(WVNativeAdapter&) override { ++clicks; }
    void nativeAdWillLogImpression(WVNativeAdapter&) override { ++impressions; }
};

class WVAdmobNativeClickTest : public WVNetworkAdsFixture, public ::testing::WithParamInterface<ClickCase> {};

// One click can arrive as both events, so counting both would double it. The first event fixes the
// kind, and later events of the other kind are ignored.
TEST_P(WVAdmobNativeClickTest, TheFirstKindOfClickEventCountsAllClicks) {
    auto ad = nativeAd(1.9);
    auto adapter = WVAdmobNativeAdapter::initWithAdMobNative(ad);
    auto counter = std::make_shared<ClickCounter>();
    adapter->setDelegate(counter);
    // Creating the adapter already makes it the ad's delegate; the events below are then sent to
    // it by hand.
    ASSERT_EQ(ad->delegate(), adapter);
    for (char event : GetParam().events) {
        if (event == 'r')
            adapter->nativeAdDidRecordClick(*ad);
        else
            adapter->nativeAdWillPresentScreen(*ad);
    }
    EXPECT_EQ(counter->clicks, GetParam().clicks);
    EXPECT_EQ(adapter->clickResponse(), GetParam().response);
}

// In "srrs" the first screen sets response 2 and counts one, the two records are ignored, and the
// last screen makes two. "rssr" is the mirror image: response 1, with only the two records
// counted.
INSTANTIATE_TEST_SUITE_P(Clicks, WVAdmobNativeClickTest,
                         ::testing::Values(ClickCase{"RecordThenScreen", "rs", 1, 1},
                                           ClickCase{"ScreenThenRecord", "sr", 1, 2},
                                           ClickCase{"LaterRecordsAfterScreens", "srrs", 2, 2},
                                           ClickCase{"LaterScreensAfterRecords", "rssr", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
