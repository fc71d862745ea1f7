/*
 * Checks how the ad hub turns a placement, an ad type and an order key into a unit id and an
 * adapter class, and how debug settings, click counts and presented controllers affect its
 * answers. The fixture packages the tables on disk, and the tests change files, remote values or
 * debug settings before the first hub() call, because the table is chosen when the hub is made.
 * The parameterized cases then ask the hub one question each. The remaining tests follow state
 * kept in user defaults, where the debug lists, the click count and the start of the click window
 * live.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/ads/WVBaseBanner.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVFanAdapters.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ViewController.h"
#include "tests/app/ads/WVAdsFixture.h"

namespace {

using platform::Dict;

// What debug mode answers for "a-i-h", even for a placement the table does not have.
constexpr const char* kAdmobInterstitialTest = "ca-app-pub-3940256099942544/4411468910";

// The packaged first unit table with a placement P of the keys the packaged waterfalls do not use.
class WVAdResolutionTest : public WVAdsFixture {
protected:
    // Rewrites table 0 only, so the placement P exists just for tests that leave the table index
    // at 0. A failed ASSERT here keeps the test body from running on a half-prepared package.
    void SetUp() override {
        WVAdsFixture::SetUp();
        const auto path = (package_ / "WVAdsLibBundle.bundle" / "app_ad_id_0.plist").string();
        auto table = platform::PropertyList::readDictFile(path);
        ASSERT_TRUE(table);
        // This is a copy of the category, so it has to be set back into the table before the file
        // is written, or P would be lost.
        auto interstitial = *table->get("interstitial").asDict();
        interstitial.set("P", Dict{{"fan-i-h", "unit/fan-i-h"}, {"a-x-h", "unit/a-x-h"}, {"s", "unit/s"}});
        table->set("interstitial", interstitial);
        ASSERT_TRUE(platform::PropertyList::writeFile(path, platform::Value(*table)));
    }
};

struct UnitCase {
    const char* name;
    bool debug;
    bool realUnitsInDebug;
    // An absent placement is kept apart from an unknown one: the first answers an empty string,
    // the second nothing.
    std::optional<std::string> placement;
    // The codes used here are 0 banner, 1 native, 2 interstitial, 3 rewarded, 5 native banner,
    // which shares the banner table, and 6 app open. 4 has no category.
    int64_t adType;
    std::optional<std::string> orderKey;
    // nullopt means that the lookup found nothing; the empty string means that the placement or
    // the key was not given.
    std::optional<std::string> unit;
};

class WVAdUnitTest : public WVAdResolutionTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(WVAdUnitTest, ResolvesTheOrderKey) {
    // Both switches are static and are set before the hub is asked, so each row starts from its
    // own pair.
    WVAdCommManager::setDebugMode(GetParam().debug);
    WVAdCommManager::setTestIDDisable(GetParam().realUnitsInDebug);
    EXPECT_EQ(hub().getAdUnitId(GetParam().placement, GetParam().adType, GetParam().orderKey), GetParam().unit);
}

// The packaged units spell out their path as table, category, placement and key, so
// "vesk-0/interstitial/I_FINISH/a-i-h" shows which lookup answered. In debug mode the middle part
// of the key decides, not the ad type: "am-b-h" asked with type 2 still gives a banner unit. The
// bare key "s" answers itself with type 5 but is looked up with type 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, WVAdUnitTest,
    ::testing::Values(
        UnitCase{"DebugAdmobInterstitial", true, false, "I_FINISH", 2, "a-i-h", kAdmobInterstitialTest},
        UnitCase{"DebugWhateverThePlacement", true, false, "nowhere", 2, "a-i-h", kAdmobInterstitialTest},
        UnitCase{"DebugFollowsTheKeysTypeCode", true, false, "P", 2, "am-b-h", "/21775744923/example/adaptive-banner"},
        UnitCase{"DebugAm1IsAdmob", true, false, "P", 0, "am1-n-h", "ca-app-pub-3940256099942544/2521693316"},
        UnitCase{"DebugPangleAppOpen", true, false, "P", 6, "pg-o-h", "890000078"},
        UnitCase{"DebugMetaFromTheTable", true, false, "P", 2, "fan-i-h", "unit/fan-i-h"},
        UnitCase{"DebugUnknownTypeCodeFromTheTable", true, false, "P", 2, "a-x-h", "unit/a-x-h"},
        UnitCase{"DebugWithRealUnits", true, true, "I_FINISH", 2, "a-i-h", "vesk-0/interstitial/I_FINISH/a-i-h"},
        UnitCase{"RealUnitsSwitchAloneChangesNothing", false, true, "I_FINISH", 2, "a-i-h",
                 "vesk-0/interstitial/I_FINISH/a-i-h"},
        UnitCase{"SelfPromotionNeedsNoUnit", false, false, "P", 5, "s", "s"},
        UnitCase{"SelfKeyOfAnotherTypeIsLookedUp", false, false, "P", 2, "s", "unit/s"},
        UnitCase{"TheTablesEntry", false, false, "I_FINISH", 2, "a-i-h", "vesk-0/interstitial/I_FINISH/a-i-h"},
        UnitCase{"NativeBannerUsesTheBannerTable", false, false, "B_HISTORY", 5, "a-n-h",
                 "vesk-0/banner/B_HISTORY/a-n-h"},
        UnitCase{"MissingPlacement", false, false, "Q", 2, "a-i-h", std::nullopt},
        UnitCase{"MissingKey", false, false, "I_FINISH", 2, "pg-i-r", std::nullopt},
        UnitCase{"TypeWithoutCategory", false, false, "I_FINISH", 4, "a-i-h", std::nullopt},
        UnitCase{"NoPlacement", false, false, std::nullopt, 2, "a-i-h", ""},
        UnitCase{"NoKey", false, false, "I_FINISH", 2, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WVAdResolutionTest, TheRemoteTableIndexChoosesTheTableWhenTheHubIsMade) {
    // The index comes as text and must be in place before hub() is first called; the unit's
    // "vesk-2" prefix shows that table 2 was read.
    startWithRemoteValues({{"app_ad_id_version_ios", "2"}});
    EXPECT_EQ(hub().getAdUnitId("I_FINISH", 2, "a-i-h"), "vesk-2/interstitial/I_FINISH/a-i-h");
    EXPECT_EQ(hub().getAdsBundleID(), "com.oskelvane.vesk");
}

struct ClassCase {
    int64_t adType;
    std::optional<std::string> orderKey;
    // As for units, nullopt is an unknown key or category and the empty string a key that was not
    // given.
    std::optional<std::string> className;
};

class WVAdClassTest : public WVAdResolutionTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(WVAdClassTest, ResolvesTheAdapterClass) {
    EXPECT_EQ(hub().getAdClassNameWithAdType(GetParam().adType, GetParam().orderKey), GetParam().className);
}

// The type code within the key wins over the ad type, so "a-n-h" in a banner order gives a native
// class. "vk" has no parts and is matched whole. An unknown network such as "zz" and the type 4
// without a category both give nothing.
INSTANTIATE_TEST_SUITE_P(Keys, WVAdClassTest,
                         ::testing::Values(ClassCase{0, "a-n-h", "WVAdmobNative"},  // native banner row of a banner
                                           ClassCase{0, "am1-b-h", "WVAdmobBanner"},
                                           ClassCase{0, "f-b-h", "WVFanBanner"},
                                           ClassCase{2, "am-i-h", "WVAdmanagerInterstital"},
                                           ClassCase{2, "vk", "WVVKInterstital"},
                                           ClassCase{1, "in-n-h", "WVInMobiNative"},
                                           ClassCase{5, "fan-nb-h", "WVFanBannerNative"},
                                           ClassCase{3, "mx-v-h", "WVMaxRewardedVideo"},
                                           ClassCase{2, "zz-i-h", std::nullopt},
                                           ClassCase{4, "a-i-h", std::nullopt},
                                           ClassCase{2, std::nullopt, ""}));

// The least an interstitial adapter needs to be created through the registry; it answers the class
// name it is registered under.
class RecordingInterstitial : public WVBaseInterstital {
public:
    std::string className() const override { return "WVAdmobInterstital"; }
};

TEST_F(WVAdResolutionTest, AdaptersAreMadeByClassNameAndAMissingClassIsAFailedSource) {
    hub();  // registers the library's own classes first
    registerClass<RecordingInterstitial>("WVAdmobInterstital");
    // A banner class is put under an interstitial's name, so the class is found and created but is
    // not of the type asked for. The answer for "vk" below must then be null instead of a wrongly
    // typed adapter.
    registerClass<WVBaseBanner>("WVVKInterstital");
    EXPECT_NE(hub().createAdapterWithAdType<WVBaseInterstital>(2, "a-i-h"), nullptr);
    // As in an app built without that network.
    platform::ClassRegistry::shared().remove("WVFanInterstital");
    EXPECT_EQ(hub().createAdapterWithAdType<WVBaseInterstital>(2, "f-i-h"), nullptr) << "in the table, not in the app";
    // The registry is shared by the whole process, so the class taken out above is put back.
    platform::ClassRegistry::shared().add<WVFanInterstital>("WVFanInterstital");
    EXPECT_EQ(hub().createAdapterWithAdType<WVBaseInterstital>(2, "vk"), nullptr) << "no interstitial adapter";
    EXPECT_EQ(hub().createAdapterWithAdType<WVBaseInterstital>(2, "zz-i-h"), nullptr);
}

TEST_F(WVAdResolutionTest, WithoutPackagedTablesNothingResolves) {
    // Both bundles go before the first hub() call. Units, class names and adapters then all answer
    // with nothing instead of failing in some other way.
    std::filesystem::remove_all(package_ / "WVAdsLibBundle.bundle");
    std::filesystem::remove_all(package_ / "WVAdsLib.bundle");
    EXPECT_EQ(hub().appAdIdDic(), std::nullopt);
    EXPECT_EQ(hub().getAdUnitId("I_FINISH", 2, "a-i-h"), std::nullopt);
    EXPECT_EQ(hub().getAdClassNameWithAdType(2, "a-i-h"), std::nullopt);
    EXPECT_EQ(hub().createAdapterWithAdType<WVBaseInterstital>(2, "a-i-h"), nullptr);
}

TEST_F(WVAdResolutionTest, DebugTablesAreKeptOnlyInDebugMode) {
    // Debug mode is still off, so this index and the list after it must be dropped by their
    // setters.
    WVAdCommManager::setDebugAppAdsIDType(2);
    WVAdCommManager::setDebugAdsOrderList(std::vector<std::string>{"f-i-h"}, 2);
    EXPECT_EQ(WVAdCommManager::getAppAdsIDType(), 0) << "the remote index, none set";
    EXPECT_EQ(WVAdCommManager::getDebugAdsOrderListWithAdsType(2), std::nullopt);

    WVAdCommManager::setDebugMode(true);
    // Reading again with debug mode on shows that the list was never stored; a getter that merely
    // hid it would return it now.
    EXPECT_EQ(WVAdCommManager::getDebugAdsOrderListWithAdsType(2), std::nullopt) << "not stored outside debug mode";
    WVAdCommManager::setDebugAppAdsIDType(1);
    WVAdCommManager::setDebugAdsOrderList(std::vector<std::string>{"f-n-h", "s"}, 5);
    // Type 4 has no category to file the list under, so nothing is kept for it.
    WVAdCommManager::setDebugAdsOrderList(std::vector<std::string>{"x"}, 4);
    EXPECT_EQ(WVAdCommManager::getAppAdsIDType(), 1);
    // The hub is first made here, after the debug index was set to 1, hence the "vesk-1" unit.
    EXPECT_EQ(hub().getAdUnitId("I_FINISH", 2, "f-i-h"), "vesk-1/interstitial/I_FINISH/f-i-h");
    // A native banner list is the banner category's.
    EXPECT_EQ(WVAdCommManager::getDebugAdsOrderListWithAdsType(0), (std::vector<std::string>{"f-n-h", "s"}));
    EXPECT_EQ(WVAdCommManager::getDebugAdsOrderListWithAdsType(4), std::nullopt);
}

class WVClickCapTest : public WVAdsFixture {};

TEST_F(WVClickCapTest, WithoutACapClicksNeverStopTheAds) {
    // A cap of 0 means no cap, not "no clicks allowed": 500 clicks in a window that has just begun
    // still pass.
    startWithRemoteValues({{"click_time_config_ios", "0"}});
    WVAdsLibUserDefault::setAdClickCount(500);
    WVAdsLibUserDefault::setAdClickTimeFlagDate(platform::Clock::now());
    EXPECT_TRUE(hub().belowMaxClickTime());
}

TEST_F(WVClickCapTest, ThreeClicksStopTheAdsUntilTheDayOfTheWindowIsOver) {
    startWithRemoteValues({{"click_time_config_ios", "3"}});
    // The first question also opens the window: it stores the present time as the window's start,
    // which the next lines read back.
    EXPECT_TRUE(hub().belowMaxClickTime());
    const double windowStart = WVAdsLibUserDefault::getAdClickTimeFlagDate();
    EXPECT_DOUBLE_EQ(windowStart, platform::Clock::now().secondsSince1970);
    WVAdsLibUserDefault::setAdClickCount(2);
    EXPECT_TRUE(hub().belowMaxClickTime());
    // The count has to stay below the cap: 2 of 3 passes, 3 of 3 stops the ads.
    WVAdsLibUserDefault::setAdClickCount(3);
    EXPECT_FALSE(hub().belowMaxClickTime());

    // 23.9 hours are 86'040 seconds, still inside the day. Asking does not move the start of the
    // window, or repeated questions would keep the ads stopped for good.
    clock().advance(23.9 * 3600);
    EXPECT_FALSE(hub().belowMaxClickTime());
    EXPECT_DOUBLE_EQ(WVAdsLibUserDefault::getAdClickTimeFlagDate(), windowStart);
    // The last 360 seconds complete 86'400, and the window is over at that point. The question
    // itself then sets the count to 0 and starts a new window at the present time.
    clock().advance(0.1 * 3600);
    EXPECT_TRUE(hub().belowMaxClickTime());
    EXPECT_EQ(WVAdsLibUserDefault::getAdClickCount(), 0);
    EXPECT_DOUBLE_EQ(WVAdsLibUserDefault::getAdClickTimeFlagDate(), platform::Clock::now().secondsSince1970);
}

TEST_F(WVAdResolutionTest, TypeCodesAndCategories) {
    // "s" and "o" share the code 6, and a code outside the list gives 10000, which has no category
    // below.
    const std::vector<std::pair<const char*, int64_t>> codes{{"b", 0}, {"n", 1}, {"i", 2},  {"v", 3},
                                                             {"nb", 5}, {"s", 6}, {"o", 6}, {"x", 10000}};
    for (const auto& [code, type] : codes) EXPECT_EQ(WVAdCommManager::getAdtypeWithString(code), type) << code;
    const std::vector<std::pair<int64_t, std::optional<std::string>>> categories{
        {0, "banner"}, {1, "native"}, {2, "interstitial"}, {3, "rewarded"},
        {4, std::nullopt}, {5, "banner"}, {6, "OpenAd"}, {10000, std::nullopt}};
    for (const auto& [type, category] : categories) {
        EXPECT_EQ(WVAdCommManager::getAdsCategoryWithAdsType(type), category) << type;
    }
}

TEST_F(WVAdResolutionTest, TheTopMostControllerIsTheLastOnePresentedOverTheKeyWindowsRoot) {
    auto root = platform::ViewController::make<platform::ViewController>();
    platform::setRootViewController(window_, root);
    EXPECT_EQ(WVAdCommManager::topMostController(), root);
    auto sheet = platform::ViewController::make<platform::ViewController>();
    root->presentViewController(sheet, false);
    // Lets the presentation finish before the hub is asked for the top controller again.
    drain();
    EXPECT_EQ(WVAdCommManager::topMostController(), sheet);
}

}  // namespace
