/*
 * Checks how the remote manager turns ad settings into answers: which ad keys a placement tries
 * and in what order, whether a request is let through, how long loading may take, and single
 * switches. Tests put text under remote keys with startWithRemoteValues, some lay a promotion
 * dictionary beside it, and then they read the getters. For waterfalls a usable remote list wins,
 * the promotion comes next and the built-in list last, and the tables pin where each step gives
 * way to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Random.h"
#include "tests/app/remote/WVRemoteFixture.h"

namespace {

using platform::Dict;
using Keys = std::vector<std::string>;

class WVAdSettingsTest : public WVRemoteFixture {
protected:
    void TearDown() override {
        // The rates test installs a lambda that refers to its own local generator. An empty source
        // removes it here, before a later draw could reach a generator that no longer exists.
        platform::Random::setSourceForTesting({});
        WVRemoteFixture::TearDown();
    }
    // Hands the manager its own shared copy of the dictionary directly, with no fetch, so the
    // test's argument need not outlive the call.
    void withPromotion(const Dict& promotion) {
        manager().setRemoteConfigDic(std::make_shared<const Dict>(promotion));
    }
};

// One row of the waterfall table. Without a promotion the manager's dictionary is left alone, and
// an empty expected list means the getter really answers nothing, not that it falls back to the
// defaults.
struct WaterfallCase {
    const char* name;
    const char* adConfig;  // the text of "ad_config_ios"
    std::optional<Dict> promotion;
    Keys expected;
};

class WVWaterfallTest : public WVAdSettingsTest, public ::testing::WithParamInterface<WaterfallCase> {};

TEST_P(WVWaterfallTest, TheInterstitialWaterfallOfPlacementP) {
    // The placement read is fixed to "P", so a row that fills only "Q" stands for a placement
    // without a list.
    startWithRemoteValues({{"ad_config_ios", GetParam().adConfig}});
    if (GetParam().promotion) withPromotion(*GetParam().promotion);
    EXPECT_EQ(manager().getInterstitalAdWaterfallArrayWithPlacementKey("P"), GetParam().expected);
}

// The answer when neither the remote text nor the promotion gives a usable list, under the
// fixture's en_US locale.
const Keys kInterstitialDefaults{"a-i-h", "f-i-h", "a-i-r"};

// A number after the colon is a percentage and is cut from the answer: "a-i-h:100" comes back as
// "a-i-h", "a-i-h:0" is dropped, and an entry without a number stays. Only 0 and 100 appear, so no
// row depends on a random draw. An emptied remote list passes the question on to the promotion,
// but an empty promotion list is itself the final answer. Text that is not JSON, or a value that
// is not a list, leads to the defaults.
INSTANTIATE_TEST_SUITE_P(
    Lists, WVWaterfallTest,
    ::testing::Values(
        WaterfallCase{"ZeroPercentDropsTheEntry", R"({"P": ["a-i-h:0", "f-i-h"]})", std::nullopt, {"f-i-h"}},
        WaterfallCase{"HundredPercentKeepsIt", R"({"P": ["a-i-h:100", "a-i-r"]})", std::nullopt, {"a-i-h", "a-i-r"}},
        // An emptied list is no missing one: the fallback key is not read, the promotion configuration is.
        WaterfallCase{"AllDroppedSkipsTheRemoteFallback", R"({"P": ["a-i-h:0"], "interstital_ad_order": ["vk"]})",
                      Dict{{"P", platform::Array{"s"}}}, {"s"}},
        WaterfallCase{"AllDroppedWithoutPromotionIsTheDefault", R"({"P": ["a-i-h:0"], "interstital_ad_order": ["vk"]})",
                      std::nullopt, kInterstitialDefaults},
        WaterfallCase{"NoListTakesTheFallbackKey", R"({"Q": ["a-i-h"], "interstital_ad_order": ["f-i-r"]})",
                      std::nullopt, {"f-i-r"}},
        WaterfallCase{"PromotionPlacementEmpty", "", Dict{{"P", platform::Array{}}}, {}},
        WaterfallCase{"PromotionFallbackKey", "", Dict{{"interstital_ad_order", platform::Array{"vk", "a-i-h"}}},
                      {"vk", "a-i-h"}},
        WaterfallCase{"PromotionValueNotAList", "", Dict{{"P", "a-i-h"}}, kInterstitialDefaults},
        WaterfallCase{"RemoteValueNotAList", R"({"P": "a-i-h"})", std::nullopt, kInterstitialDefaults},
        WaterfallCase{"RemoteTextNotJson", "{P: [", std::nullopt, kInterstitialDefaults}),
    [](const auto& info) { return std::string(info.param.name); });

// "P" had an entry that was dropped, so its list exists but is empty. "Q" was empty from the start
// and counts as absent, just like the unknown "R". Callers must therefore tell an empty list from
// no list.
TEST_F(WVAdSettingsTest, OnlyZeroPercentEntriesGiveAnEmptyListAndNoListGivesNone) {
    startWithRemoteValues({{"ad_config_ios", R"({"P": ["a-i-h:0"], "Q": []})"}});
    EXPECT_EQ(manager().getAdOrderWithPlacementKey("P"), Keys{});
    EXPECT_EQ(manager().getAdOrderWithPlacementKey("Q"), std::nullopt);
    EXPECT_EQ(manager().getAdOrderWithPlacementKey("R"), std::nullopt);
}

// A failed parse must not be remembered. The first read answers null; after the default text
// changes, the next read parses it without another fetch. Had the null been cached, the waterfall
// would be the built-in list instead of "vk".
TEST_F(WVAdSettingsTest, AMissingAdConfigIsParsedAgainOnTheNextRead) {
    startWithRemoteValues({});
    platform::RemoteConfig::remoteConfig().setDefaults({{"ad_config_ios", "not json"}});
    EXPECT_EQ(manager().getFirebaseRemoteAdConfig(), nullptr);
    platform::RemoteConfig::remoteConfig().setDefaults({{"ad_config_ios", R"({"P": ["vk"]})"}});
    EXPECT_EQ(manager().getInterstitalAdWaterfallArrayWithPlacementKey("P"), Keys{"vk"});
}

using Getter = Keys (WVRemoteManager::*)(std::string_view) const;

// The getter is held as a member pointer, so one test body can run over all five formats; both
// lists are what it answers when nothing is configured.
struct CountryCase {
    const char* name;
    Getter getter;
    Keys elsewhere;
    Keys inRussia;
};

class WVCountryRuleTest : public WVAdSettingsTest, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(WVCountryRuleTest, DefaultListsPutMyTargetFirstInRussia) {
    startWithRemoteValues({});
    EXPECT_EQ((manager().*GetParam().getter)("P"), GetParam().elsewhere);
    // Only the locale changes between the two reads, on the same manager and without a new fetch,
    // so the country has to be looked up on each call.
    environment_.setLocale("ru_RU");
    EXPECT_EQ((manager().*GetParam().getter)("P"), GetParam().inRussia);
}

// The Russian list is not simply the other one with "vk" in front: the native row also swaps its
// first two keys, and the app-open row is the same in both places.
INSTANTIATE_TEST_SUITE_P(
    Formats, WVCountryRuleTest,
    ::testing::Values(
        CountryCase{"Interstitial", &WVRemoteManager::getInterstitalAdWaterfallArrayWithPlacementKey,
                    kInterstitialDefaults, {"vk", "a-i-h", "f-i-h", "a-i-r"}},
        CountryCase{"Banner", &WVRemoteManager::getBannerAdWaterfallArrayWithPlacementKey,
                    {"a-n-h", "f-n-h", "a-b-h", "f-b-h", "a-b-r"}, {"vk", "a-n-h", "f-n-h", "a-b-h", "f-b-h", "a-b-r"}},
        CountryCase{"Native", &WVRemoteManager::getNativeAdToggleArrayWithPlacementKey,
                    {"f-n-h", "a-n-h", "a-n-r"}, {"vk", "a-n-h", "f-n-h", "a-n-r"}},
        CountryCase{"Rewarded", &WVRemoteManager::getRewardedAdWaterfallArrayWithPlacementKey, {"a-v-r"},
                    {"vk", "a-v-r"}},
        CountryCase{"AppOpen", &WVRemoteManager::getAppOpenAdWaterfallArrayWithPlacementKey,
                    {"a-s-h", "a-s-m", "a-s-r"}, {"a-s-h", "a-s-m", "a-s-r"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rates are shares of 10000, so 5000 lets through about half the requests and 10000 all of them,
// also when written as text. The fixed seed repeats the same draws on every run.
TEST_F(WVAdSettingsTest, RatesLetThroughTheirShareOfUniformDraws) {
    startWithRemoteValues({{"ad_config_rate_ios", R"({"P": {"a-i-h": 5000, "a-i-r": "10000"}, "Q": 7})"}});
    std::mt19937 seeded(20191209);
    platform::Random::setSourceForTesting([&] { return static_cast<uint32_t>(seeded()); });
    int halfRate = 0, otherKey = 0, fullRate = 0, noRates = 0, oddShape = 0;
    for (int i = 0; i < 10000; ++i) {
        halfRate += manager().allowRequestAd("P", "a-i-h");
        otherKey += manager().allowRequestAd("P", "f-i-h");
        fullRate += manager().allowRequestAd("P", "a-i-r");
        noRates += manager().allowRequestAd("R", "a-i-h");
        oddShape += manager().allowRequestAd("Q", "a-i-h");
    }
    // For 10000 draws at one half the standard deviation is 50, so the margin of 250 is five
    // deviations wide.
    EXPECT_NEAR(halfRate, 5000, 250);
    // A placement that has rates blocks a key it does not list, whereas a placement without rates,
    // such as "R", lets every request through.
    EXPECT_EQ(otherKey, 0);
    EXPECT_EQ(fullRate, 10000);
    EXPECT_EQ(noRates, 10000);
    EXPECT_EQ(oddShape, 10000) << "rates of another shape count as none";
    // Without a placement or an ad key there is no rate to look up, and the request is allowed.
    EXPECT_TRUE(manager().allowRequestAd(std::nullopt, "a-i-h"));
    EXPECT_TRUE(manager().allowRequestAd("P", std::nullopt));
}

struct LoadingTimeCase {
    const char* orderKey;
    const char* placement;
    double seconds;
};

class WVLoadingTimeTest : public WVAdSettingsTest, public ::testing::WithParamInterface<LoadingTimeCase> {};

TEST_P(WVLoadingTimeTest, ComesFromTheNetworksGroup) {
    startWithRemoteValues({{"interstital_loading_time_config_ios",
                            R"({"admob_i_loading_time": {"P": 2.5}, "fan_i_loading_time": {"P": 4, "Q": "1.5"}})"}});
    EXPECT_DOUBLE_EQ(manager().getInterstitalLoadingTimePlacementKey(GetParam().placement, GetParam().orderKey),
                     GetParam().seconds);
}

// The start of the ad key picks the group and its last letter does not matter: "a-i-h" and "a-i-m"
// both read 2.5 from the admob group. "a-i-r" with "Q" gives 0 because only the fan group holds
// "Q"; nothing is borrowed across groups. Keys that belong to neither group give 0 too, and the
// text "1.5" is read as a number.
INSTANTIATE_TEST_SUITE_P(Keys, WVLoadingTimeTest,
                         ::testing::Values(LoadingTimeCase{"a-i-h", "P", 2.5}, LoadingTimeCase{"a-i-m", "P", 2.5},
                                           LoadingTimeCase{"f-i-r", "P", 4}, LoadingTimeCase{"f-i-h", "Q", 1.5},
                                           LoadingTimeCase{"a-i-r", "Q", 0}, LoadingTimeCase{"a-s-h", "P", 0},
                                           LoadingTimeCase{"vk", "P", 0}));

TEST_F(WVAdSettingsTest, WithoutRemoteValuesEveryGetterAnswersItsDefault) {
    startWithRemoteValues({});
    EXPECT_EQ(manager().getInterstitalLoadingTimeConfig(), std::nullopt);
    EXPECT_EQ(manager().getInterstitalLoadingTimePlacementKey("P", "a-i-h"), 0);
    EXPECT_EQ(manager().getFirFanTitleKey(), "title");
    EXPECT_EQ(manager().getFirFanBodyKey(), "text");
    EXPECT_EQ(manager().getFirFanAdvertiserNameKey(), "advertiserName");
    EXPECT_EQ(manager().getFirFanNoClickArea("P"), (Keys{"title", "des", "icon", "cover", "advertiser"}));
    EXPECT_FALSE(manager().getFirOpenBidding());
    EXPECT_FALSE(manager().getVungleSwitch());
    EXPECT_EQ(manager().getAdsClickTime(), 0);
    EXPECT_EQ(manager().getAppAdIdVersion(), 0);
    EXPECT_EQ(manager().getNativeAdRemoveDuplicates(), 0);
    EXPECT_EQ(manager().getBannerAutoRequestSwitch(), 0);
    EXPECT_EQ(manager().getBannerAutoRequestInterval(), 40);
}

TEST_F(WVAdSettingsTest, RemoteAndPromotionValuesOverrideTheDefaults) {
    // The native ad settings leave out the body key on purpose of the check below: each missing
    // field falls back alone, so "text" stays while the other two change.
    startWithRemoteValues({{"fan_native_ad_config_ios", R"({"title": "headline", "advertiser_name": "sponsor"})"},
                           {"fan_no_click_area_ios", R"({"P": ["cover"], "Q": "icon"})"},
                           {"open_bidding_ios", "1"},
                           {"vungle_switch", "2"},
                           {"att_switch_ios", "1"},
                           {"att_review_ios", "3"},
                           {"click_time_config_ios", "4"},
                           {"app_ad_id_version_ios", "2"}});
    // Promotion numbers are converted to the getter's type: 1.9 is cut to 1 for the switch, and
    // the text "25.5" becomes a double for the interval.
    withPromotion({{"native_ad_remove_duplicates", 1},
                   {"banner_auto_request_switch", 1.9},
                   {"banner_auto_request_interval", "25.5"}});
    EXPECT_EQ(manager().getFirFanTitleKey(), "headline");
    EXPECT_EQ(manager().getFirFanBodyKey(), "text");
    EXPECT_EQ(manager().getFirFanAdvertiserNameKey(), "sponsor");
    EXPECT_EQ(manager().getFirFanNoClickArea("P"), Keys{"cover"});
    // "Q" holds a text instead of a list, so it is ignored and the full default list answers.
    EXPECT_EQ(manager().getFirFanNoClickArea("Q"), (Keys{"title", "des", "icon", "cover", "advertiser"}));
    EXPECT_TRUE(manager().getFirOpenBidding());
    EXPECT_FALSE(manager().getVungleSwitch()) << "on only at 1";
    EXPECT_EQ(manager().getATTSwitch(), 1);
    EXPECT_EQ(manager().getATTReviewSwitch(), 3);
    EXPECT_EQ(manager().getAdsClickTime(), 4);
    EXPECT_EQ(manager().getAppAdIdVersion(), 2);
    EXPECT_EQ(manager().getNativeAdRemoveDuplicates(), 1);
    EXPECT_EQ(manager().getBannerAutoRequestSwitch(), 1);
    EXPECT_DOUBLE_EQ(manager().getBannerAutoRequestInterval(), 25.5);
}

// Each pair holds the remote text and the version expected from it.
class WVAdIdVersionTest : public WVAdSettingsTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(WVAdIdVersionTest, OnlyTheThreeTablesAreChosen) {
    startWithRemoteValues({{"app_ad_id_version_ios", GetParam().first}});
    EXPECT_EQ(manager().getAppAdIdVersion(), GetParam().second);
}

// Only 0, 1 and 2 are accepted; a value past either end, such as 3 or -1, becomes 0 and is not
// clamped to the nearest.
INSTANTIATE_TEST_SUITE_P(Values, WVAdIdVersionTest,
                         ::testing::Values(std::pair{"0", 0}, std::pair{"1", 1}, std::pair{"2", 2}, std::pair{"3", 0},
                                           std::pair{"-1", 0}));

}  // namespace
