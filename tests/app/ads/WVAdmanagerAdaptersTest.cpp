// The Ad Manager family beside AdMob's, and the custom events that fill AdMob's mediation slots with Ad
// Manager units, over the simulated network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/WVAdCustomManager.h"
#include "app/ads/WVAdmanagerAdapters.h"
#include "app/ads/WVAdmobADConfig.h"
#include "app/ads/WVAdxCustomEvents.h"
#include "app/ads/WVNativeAd.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "tests/app/ads/WVNetworkAdsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// A script that gives a unit's impression a paid value and leaves everything else at its default.
platform::AdScript paying(double value) {
    platform::AdScript script;
    script.paidValue = platform::AdValue{value};
    return script;
}

// A script by which a unit is filled through the named custom event, with the server parameter as
// the unit that event loads. The empty third field is left unused by these tests.
platform::AdScript servedBy(const char* className, const char* serverParameter, platform::AdFormat format) {
    platform::AdScript script;
    script.customEvent = platform::AdCustomEvent{className, serverParameter, "", format};
    return script;
}

// Creates an adapter by its registered name, as the hub's tables name them, and connects it to the
// shared reports. The tests call hub() first because that registers the library's classes. An
// unknown name, or a class of another type, fails the test with the name printed and returns null.
template <class Adapter>
std::shared_ptr<Adapter> made(const std::string& className, const std::shared_ptr<testads::Reports>& reports) {
    auto adapter = platform::ClassRegistry::shared().createAs<Adapter>(className);
    EXPECT_TRUE(adapter) << className;
    if (adapter) adapter->setDelegate(reports);
    return adapter;
}

// ---- The Ad Manager family ----

TEST_F(WVNetworkAdsFixture, PaidImpressionsOfBothGoogleFamiliesShareOneTotal) {
    hub();
    // 0.006 for each family is too little to be reported alone; only the sum of both is.
    platform::AdNetwork::shared().setScript("unit-admanager", paying(0.006));
    platform::AdNetwork::shared().setScript("unit-admob", paying(0.006));
    auto admanager = made<WVBaseInterstital>("WVAdmanagerInterstital", reports_);
    auto admob = made<WVBaseInterstital>("WVAdmobInterstital", reports_);
    admanager->requestAdWithInterstitialLoaderInfo({{"adUnitID", "unit-admanager"}});
    admob->requestAdWithInterstitialLoaderInfo({{"adUnitID", "unit-admob"}});
    drain();
    for (const auto& adapter : {admanager, admob}) {
        ASSERT_TRUE(adapter->showInterstitialFromRootViewController(nullptr));
        drain();
        // The shown ad is dismissed before the next adapter shows its own, so presentedAd() is the
        // right one in each round.
        platform::AdNetwork::shared().presentedAd()->dismiss();
    }
    // Each impression is reported by itself, but the total only once, at 0.006 + 0.006 = 0.012. A
    // total kept for each family would never have reached that value.
    EXPECT_EQ(platform::Analytics::recordedEvents("Ad_Impression_Revenue").size(), 2u);
    const auto totals = platform::Analytics::recordedEvents("Total_Ads_Revenue_001");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_DOUBLE_EQ(totals[0].parameters.get("value").doubleValue(), 0.012);
    // Reporting the total empties the stored sum, so the same revenue is not counted again.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().doubleForKey(WVAdmobADConfig::kTotalRevenueKey), 0);
}

TEST_F(WVNetworkAdsFixture, AnAdManagerRequestFailsInItsOwnDomain) {
    hub();
    // The loader info is empty, so there is no unit id. The failure is reported within the call
    // itself, which is why no drain comes before the expectation.
    made<WVBaseRewardedVideo>("WVAdmanagerRewardedVideo", reports_)->requestRewardedVideoWithLoaderInfo({});
    made<WVBaseNative>("WVAdmanagerNative", reports_)->requestAdWithLoaderInfo({});
    // The two adapters differ in domain and in the wording of the message, while the code -1500 is
    // the same. The strings are compared in full, so either difference shows.
    EXPECT_EQ(reports_->events, (Strings{"failed:Admanager rewarder loader:-1500:Ad Unit ID cannot be nil.",
                                         "failed:WVAdmanagerNative:-1500:Ad unit ID cannot be nil."}));
}

TEST_F(WVNetworkAdsFixture, AnAdManagerNativeAdComesInItsOwnAdapter) {
    hub();
    auto loader = made<WVBaseNative>("WVAdmanagerNative", reports_);
    loader->requestAdWithLoaderInfo({{"adUnitID", "unit-n"}});
    drain();
    ASSERT_EQ(reports_->events, Strings{"loaded"});
    // The Ad Manager native loader wraps its ad in an adapter of its own family, not in AdMob's.
    EXPECT_EQ(reports_->nativeAd->adAdapter()->className(), "WVAdmanagerNativeAdapter");
}

class WVGoogleAppOpenAgeTest : public WVNetworkAdsFixture, public ::testing::WithParamInterface<const char*> {};

// Checks the age limit on both sides of its edge, with the load as the starting point.
TEST_P(WVGoogleAppOpenAgeTest, AnAppOpenAdIsUsableForLessThanFourHours) {
    hub();
    auto adapter = made<WVBaseAppOpen>(GetParam(), reports_);
    adapter->requestAdWithOpenAdLoaderInfo({{"adUnitID", "unit-o"}});
    drain();
    ASSERT_EQ(reports_->events, Strings{"loaded"});
    // 3 hours 59 minutes are 14'340 seconds, still ready. The 60 seconds after that make exactly
    // 14'400, and at four hours the ad is no longer usable.
    advance(3 * 3600 + 59 * 60);
    EXPECT_TRUE(adapter->isReady());
    advance(60);
    EXPECT_FALSE(adapter->isReady());
}

// Both Google families are held to the same limit.
INSTANTIATE_TEST_SUITE_P(Families, WVGoogleAppOpenAgeTest, ::testing::Values("WVAdmobAppOpen", "WVAdmanagerAppOpen"));

// ---- Custom events ----

struct SetUpCase {
    const char* name;
    // Each format becomes one credential with a unit of its own.
    std::vector<platform::AdFormat> formats;
    // nullopt means that the set-up is expected to succeed.
    std::optional<std::string> error;
};

// Needs no ads fixture: the set-up only reads the credentials it is given.
class WVAdxRewardedSetUpTest : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(WVAdxRewardedSetUpTest, TheSetUpNeedsARewardedUnit) {
    platform::admob::MediationServerConfiguration configuration;
    int n = 0;
    // The running number gives each credential another unit: /adx/0, /adx/1 and so on.
    for (auto format : GetParam().formats)
        configuration.credentials.push_back({format, platform::Dict{{"parameter", "/adx/" + std::to_string(n++)}}});
    // Every case also gets a rewarded credential without a unit. It must neither spoil a good
    // set-up nor count as a unit: in the banners-only case it is the one rewarded entry, and the
    // set-up still fails.
    configuration.credentials.push_back({platform::AdFormat::Rewarded, platform::Dict{{"label", "no parameter"}}});
    // The outer optional tells whether the handler was called at all, the inner one whether it was
    // given an error. A single optional could not tell success from silence.
    std::optional<std::optional<platform::Error>> answer;
    WVAdxRewardedCustomEvent("AdMobAdhRewardedCustomEvent")
        .setUpWithConfiguration(configuration, [&](const std::optional<platform::Error>& e) { answer = e; });
    // The handler has to have answered by now, as nothing is drained in between.
    ASSERT_TRUE(answer);
    if (GetParam().error) {
        ASSERT_TRUE(*answer);
        EXPECT_EQ((*answer)->localizedDescription, *GetParam().error);
    } else {
        EXPECT_FALSE(*answer);
    }
}

INSTANTIATE_TEST_SUITE_P(Credentials, WVAdxRewardedSetUpTest,
                         ::testing::Values(SetUpCase{"TwoRewardedAndABanner",
                                                     {platform::AdFormat::Rewarded, platform::AdFormat::Rewarded,
                                                      platform::AdFormat::Banner},
                                                     std::nullopt},
                                           SetUpCase{
                                               "BannersOnly", {platform::AdFormat::Banner}, "No adUnitIDs specified."}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VersionCase {
    const char* text;
    int64_t major, minor, patch;
};

class WVAdxVersionTest : public ::testing::TestWithParam<VersionCase> {};

// Text with neither three nor four parts reads as 0.0.0 instead of being read in part.
TEST_P(WVAdxVersionTest, VersionsReadThreeOrFourParts) {
    const auto v = WVAdxRewardedCustomEvent::parseVersion(GetParam().text);
    EXPECT_EQ(v.majorVersion, GetParam().major);
    EXPECT_EQ(v.minorVersion, GetParam().minor);
    EXPECT_EQ(v.patchVersion, GetParam().patch);
}

INSTANTIATE_TEST_SUITE_P(Texts, WVAdxVersionTest,
                         ::testing::Values(VersionCase{"1.0.0.0", 1, 0, 0}, VersionCase{"2.3.4.5", 2, 3, 405},
                                           VersionCase{"1.0.0", 1, 0, 0}, VersionCase{"1.2", 0, 0, 0},
                                           VersionCase{"1.2.3.4.5", 0, 0, 0}));

// Success and failure go into the same list, so an ad that arrives against expectation would show
// up in the comparison of errors.
struct NativeFailures : platform::admob::CustomEventNativeAdDelegate {
    std::vector<std::string> errors;
    void customEventNativeAdDidReceiveMediatedUnifiedNativeAd(
        platform::admob::CustomEventNativeAd&,
        const std::shared_ptr<platform::admob::MediatedUnifiedNativeAd>&) override {
        errors.push_back("received");
    }
    void customEventNativeAdDidFailToLoadWithError(platform::admob::CustomEventNativeAd&,
                                                   const platform::Error& e) override {
        errors.push_back(std::to_string(e.code) + ":" + e.localizedDescription);
    }
};

TEST_F(WVNetworkAdsFixture, ANativeEventRefusesARequestWithoutTheNativeType) {
    auto event =
        std::make_shared<WVAdxNativeCustomEvent>("AdMobAdrNativeAdvanceCustomEvent", "AdMobAdrMediatedNativeAdvanceAd");
    auto delegate = std::make_shared<NativeFailures>();
    event->setDelegate(delegate);
    // Both lists in the call are empty, so the request names no ad type, and the event has to
    // refuse it.
    event->requestNativeAd("/adx/native", nullptr, {}, {}, nullptr);
    EXPECT_EQ(delegate->errors, Strings{"0:You must request the unified native ad format."});
    // The refusal comes before a loader is made, and no load reaches the network.
    EXPECT_FALSE(event->adLoader());
    EXPECT_EQ(platform::AdNetwork::shared().count("load"), 0u);
}

// Writes all callbacks into one list, so their order is checked together with their number.
struct RewardedEvents : platform::admob::MediationRewardedAdEventDelegate {
    std::vector<std::string> events;
    void willPresentFullScreenView() override { events.push_back("willPresent"); }
    void didStartVideo() override { events.push_back("startVideo"); }
    void reportImpression() override { events.push_back("impression"); }
    void didEndVideo() override { events.push_back("endVideo"); }
    void willDismissFullScreenView() override { events.push_back("willDismiss"); }
    void didDismissFullScreenView() override { events.push_back("didDismiss"); }
    void didFailToPresentWithError(const platform::Error& e) override {
        events.push_back("failed:" + e.localizedDescription);
    }
    void didRewardUser() override { events.push_back("reward"); }
};

TEST_F(WVNetworkAdsFixture, TheRewardedEventForwardsItsAdAndDismissesAtOnce) {
    auto event = std::make_shared<WVAdxRewardedCustomEvent>("AdMobAdmRewardedCustomEvent");
    auto delegate = std::make_shared<RewardedEvents>();
    bool loaded = false;
    platform::admob::MediationRewardedAdConfiguration configuration;
    // The unit to load is read from the credential's "parameter" setting.
    configuration.credentials.settings.set("parameter", "/adx/rewarded");
    // The completion handler both receives the ad and returns the delegate that the event reports
    // to from then on, so it has to return one even before anything is shown.
    event->loadRewardedAdForAdConfiguration(
        configuration,
        [&](std::shared_ptr<platform::admob::MediationRewardedAd> ad, const std::optional<platform::Error>&)
            -> std::shared_ptr<platform::admob::MediationRewardedAdEventDelegate> {
            loaded = ad != nullptr;
            return delegate;
        });
    drain();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(event->rewardAd()->adUnitID(), "/adx/rewarded");
    event->presentFromViewController(nullptr);
    // Dismissed straight after showing, without a drain: the presentation, the reward and the end
    // have to be reported in order by then.
    platform::AdNetwork::shared().presentedAd()->dismiss();
    // The ad has been used, so showing it again must end in a reported failure and not in silence.
    event->presentFromViewController(nullptr);
    // Stops the test before back() and the comparison if the number is wrong: seven events of the
    // one show and the failure of the second.
    ASSERT_EQ(delegate->events.size(), 8u);
    // The last entry is compared with itself, because the text of the failure is left open; only
    // its "failed:" prefix is checked afterwards.
    EXPECT_EQ(delegate->events, (Strings{"willPresent", "startVideo", "impression", "reward", "endVideo", "willDismiss",
                                         "didDismiss", delegate->events.back()}));
    EXPECT_EQ(delegate->events.back().rfind("failed:", 0), 0u) << "a refused second show is reported";
}

// ---- Served through AdMob's mediation ----

TEST_F(WVNetworkAdsFixture, AMediatedBannersPaidImpressionJoinsTheTotal) {
    hub();
    // Two scripts in a chain: AdMob's unit-b is filled by the custom event, which loads
    // /adx/banner, and it is that inner unit that pays.
    platform::AdNetwork::shared().setScript(
        "unit-b", servedBy("AdMobAdhBannerCustomEvent", "/adx/banner", platform::AdFormat::Banner));
    platform::AdNetwork::shared().setScript("/adx/banner", paying(0.004));
    // Revenue left from earlier impressions, to show that the mediated one is added to it and does
    // not replace it.
    platform::UserDefaults::standardUserDefaults().setDouble(WVAdmobADConfig::kTotalRevenueKey, 0.003);
    auto banner = made<WVBaseBanner>("WVAdmobBanner", reports_);
    banner->requestAdWithSize(platform::Size(320, 50), "unit-b");
    drain();
    ASSERT_EQ(reports_->events, Strings{"loaded"});
    // The banner is put into the window before the paid event is looked for, and the drain lets
    // the impression be delivered.
    window_->addSubview(reports_->bannerView);
    drain();
    const auto paid = platform::Analytics::recordedEvents("Ad_Impression_Revenue");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].parameters.get("format"), platform::Value("BANNER"));
    // The revenue is booked on the inner unit, not on unit-b that the app asked for.
    EXPECT_EQ(paid[0].parameters.get("adUnitId"), platform::Value("/adx/banner"));
    // 0.003 + 0.004 = 0.007 is still too little to be reported, so it stays in the defaults for
    // the next impression.
    EXPECT_DOUBLE_EQ(platform::UserDefaults::standardUserDefaults().doubleForKey(WVAdmobADConfig::kTotalRevenueKey),
                     0.007);
}

TEST_F(WVNetworkAdsFixture, AnAdmobNativeUnitIsServedThroughTheNativeEvent) {
    hub();
    platform::AdNetwork::shared().setScript(
        "unit-n", servedBy("AdMobAdmNativeAdvanceCustomEvent", "/adx/native", platform::AdFormat::Native));
    auto loader = made<WVBaseNative>("WVAdmobNative", reports_);
    loader->requestAdWithLoaderInfo({{"adUnitID", "unit-n"}});
    drain();
    ASSERT_EQ(reports_->events, Strings{"loaded"});
    // The app asked AdMob, so the ad comes in AdMob's adapter even though an Ad Manager unit
    // filled it.
    EXPECT_EQ(reports_->nativeAd->adAdapter()->className(), "WVAdmobNativeAdapter");
    // Exactly one load of the inner unit was completed, which shows that the request really went
    // through the custom event.
    EXPECT_EQ(platform::AdNetwork::shared().count("loaded", "/adx/native"), 1u);
}

}  // namespace
