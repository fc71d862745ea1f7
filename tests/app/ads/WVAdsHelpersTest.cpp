/*
 * Tests the ad library's small helpers one at a time: the choice of language folder, texts and
 * images, stored counters, filling an object from a dictionary, the self-promotion pick, the start
 * of the networks and the layout helpers. The tests run on the ad fixture, so the tables come from
 * the copied bundles and settings go to a sandbox. The network start test registers recording
 * classes by name and compares the order in which they write to one shared list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/RBSelfNativeAd.h"
#include "app/ads/WVAdConfigDelegate.h"
#include "app/ads/WVAdsInitManager.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/ads/WVAdsUtils.h"
#include "app/ads/WVAdsViewLayout.h"
#include "app/ads/WVObject.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "tests/app/ads/WVAdsFixture.h"

namespace {

using platform::Dict;

// One row: the language code passed in, the locale set on the device and the folder expected from
// the two together.
struct FolderCase {
    const char* language;
    const char* region;
    const char* folder;
};

// Joins the ad fixture with a parameter, so each row gets its own locale and sandbox.
class WVAdsLanguageFolderTest : public WVAdsFixture, public ::testing::WithParamInterface<FolderCase> {};

// The locale has to be set before the call because the language alone does not decide. Plain "pt"
// gives pt-BR under pt_BR but pt-PT under pt_PT.
TEST_P(WVAdsLanguageFolderTest, TheLibrarysTablesAreChosenByTheFirstMatchingRule) {
    environment_.setLocale(GetParam().region);
    EXPECT_EQ(WVAdsUtils::languageFolderCode(GetParam().language), GetParam().folder);
}

// The row with "pt-BR" under en_US expects pt-PT, which shows that the device's region counts and
// not the suffix of the language. "ca" matches no rule and ends at "en".
INSTANTIATE_TEST_SUITE_P(Languages, WVAdsLanguageFolderTest,
                         ::testing::Values(FolderCase{"en-GB", "en_GB", "en"}, FolderCase{"ja", "ja_JP", "ja"},
                                           FolderCase{"zh-Hans-CN", "zh_CN", "zh-Hans"},
                                           FolderCase{"zh-HK", "zh_HK", "zh-Hant"}, FolderCase{"ar", "ar_EG", "ar"},
                                           FolderCase{"cs", "cs_CZ", "cs"}, FolderCase{"nb", "nb_NO", "nb-NO"},
                                           FolderCase{"fi", "fi_FI", "fi"}, FolderCase{"pt", "pt_BR", "pt-BR"},
                                           FolderCase{"pt", "pt_PT", "pt-PT"}, FolderCase{"pt-BR", "en_US", "pt-PT"},
                                           FolderCase{"ca", "es_ES", "en"}));

TEST_F(WVAdsFixture, TextsComeFromTheLanguagesFolderOrTheMainBundle) {
    EXPECT_EQ(WVAdsLocalizedString("btn_allow", "ar"), "سماح");
    EXPECT_EQ(WVAdsLocalizedString("btn_allow", "en-US"), "Allow");
    // A key that is in no table comes back as its own text.
    EXPECT_EQ(WVAdsLocalizedString("no_such_key", "en"), "no_such_key");
    // A language without a folder falls to the main bundle's table (the fixture's package has none).
    EXPECT_EQ(WVAdsLocalizedString("btn_allow", "nb"), "btn_allow");
}

TEST_F(WVAdsFixture, ImagesComeFromTheNamedBundle) {
    auto close = WVAdsUtils::imageNamed("ic_close", "WVAdsLib");
    ASSERT_NE(close, nullptr);
    EXPECT_GT(close->size().width, 0);
    // An unknown bundle name gives no image instead of falling back to the main bundle; only a
    // missing name means the main bundle, as the next check shows.
    EXPECT_EQ(WVAdsUtils::imageNamed("ic_close", "NoSuchBundle"), nullptr);
    EXPECT_EQ(WVAdsUtils::bundleNamed(std::nullopt), platform::Bundle::main());
}

// Each refused value follows the same pattern: a negative count leaves the getter at 0, and an
// empty optional leaves the title or date that was stored before it.
TEST_F(WVAdsFixture, TheLibrarysKeysReachTheDiskAtOnceAndRefuseNegativeCountsAndNone) {
    WVAdsLibUserDefault::setAdClickCount(-2);
    WVAdsLibUserDefault::setFullScreenShowCount(-1);
    WVAdsLibUserDefault::setLastAdsTitle("Lift more");
    WVAdsLibUserDefault::setLastAdsTitle(std::nullopt);
    WVAdsLibUserDefault::setAdClickTimeFlagDate(platform::Date{1000});
    WVAdsLibUserDefault::setAdClickTimeFlagDate(std::nullopt);
    WVAdsLibUserDefault::setConsentStatus(true);
    // Reloads the standard defaults from the preferences file, which drops what is held in memory.
    // The values read below can therefore only come from the disk, without any explicit
    // synchronise call.
    platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
    EXPECT_EQ(WVAdsLibUserDefault::getAdClickCount(), 0);
    EXPECT_EQ(WVAdsLibUserDefault::getFullScreenShowCount(), 0);
    EXPECT_EQ(WVAdsLibUserDefault::getLastAdsTitle(), "Lift more");
    EXPECT_EQ(WVAdsLibUserDefault::getAdClickTimeFlagDate(), 1000);
    EXPECT_TRUE(WVAdsLibUserDefault::getConsentStatus());
    EXPECT_EQ(WVAdsLibUserDefault::getATTShowVersion(), std::nullopt);
}

// Text is taken over and numbers are turned into text, so 12.5 becomes "12.5" and 7 becomes "7".
// An array or a dictionary leaves the field empty, and a key without a field is passed over.
TEST_F(WVAdsFixture, DeserializeFillsNamedTextFieldsFromTextsAndNumbersOnly) {
    auto ad = WVObject::deserialize<RBSelfNativeAd>(Dict{{"app_name", "Lift"},
                                                         {"app_des", 12.5},
                                                         {"package", platform::Array{"x"}},
                                                         {"action", Dict{}},
                                                         {"unknown", "skipped"},
                                                         {"market_url", 7}});
    EXPECT_EQ(ad->app_name, "Lift");
    EXPECT_EQ(ad->app_des, "12.5");
    EXPECT_EQ(ad->package, "");
    EXPECT_EQ(ad->action, "");
    EXPECT_EQ(ad->market_url, "7");
    // The key "id" is the one checked here that maps to a field with a different spelling.
    EXPECT_EQ(WVObject::propertyName("id"), "ID");
}

TEST_F(WVAdsFixture, TheSelfPromotionSkipsInstalledAppsAndAppsShownTenTimes) {
    platform::Application::shared().setURLOpener(
        {[](std::string_view url) { return url == "installed://"; }, [](const std::string&, auto done) { done(false); }});
    // Leaves the package key out altogether when none is given, which is different from an empty
    // package.
    auto entry = [](const char* name, std::optional<const char*> package) {
        Dict d{{"app_name", name}};
        if (package) d.set("package", *package);
        return platform::Value(d);
    };
    manager().setRemoteConfigDic(std::make_shared<const Dict>(
        Dict{{"self_ad", platform::Array{entry("a", "installed"), entry("b", "shown"), entry("c", "fresh")}}}));
    // "a" is installed and "b" has reached ten showings, while "c" with nine is still below the
    // limit, so the third entry is picked.
    defaults().setObject(WVAdsLibUserDefault::kRecommendedListKey, Dict{{"shown", 10}, {"fresh", 9}});
    ASSERT_NE(WVAdsInitManager::getWVAd(), nullptr);
    EXPECT_EQ(WVAdsInitManager::getWVAd()->app_name, "c");

    // "b" has no count now, which is read as zero. It stands before "c" in the list and wins, so
    // list order decides among the entries that qualify.
    defaults().setObject(WVAdsLibUserDefault::kRecommendedListKey, Dict{{"fresh", 10}});
    EXPECT_EQ(WVAdsInitManager::getWVAd()->app_name, "b");
    // With "a" installed and both others at ten, nothing is left and the result is null.
    defaults().setObject(WVAdsLibUserDefault::kRecommendedListKey, Dict{{"shown", 10}, {"fresh", 10}});
    EXPECT_EQ(WVAdsInitManager::getWVAd(), nullptr);

    // An entry without a package is always offered.
    manager().setRemoteConfigDic(std::make_shared<const Dict>(
        Dict{{"self_ad", platform::Array{entry("a", "installed"), entry("web", std::nullopt)}}}));
    EXPECT_EQ(WVAdsInitManager::getWVAd()->app_name, "web");
    // A text in place of the array is treated as an empty list.
    manager().setRemoteConfigDic(std::make_shared<const Dict>(Dict{{"self_ad", "none"}}));
    EXPECT_EQ(WVAdsInitManager::getWVAd(), nullptr);
}

// The expected values are those of the ad-unit table in the copied bundle, so a change to that
// table has to be made here too.
TEST_F(WVAdsFixture, TheNetworksIdentifiersComeFromTheUnitTable) {
    EXPECT_EQ(WVAdsInitManager::getPangleApplicationID(), "5000000");
    EXPECT_EQ(WVAdsInitManager::getInMobiAccountID(), "00000000000000000000000000000000");
    EXPECT_EQ(WVAdsInitManager::getMaxSDKKey(), "vesk-simulated-max-sdk-key");
    EXPECT_EQ(WVAdsInitManager::getFanApplicationID(), "100000000000000");
    EXPECT_FALSE(WVAdsInitManager::isLandscapeModel());
}

// The list lives as long as the process, so a test that reads it has to clear it first.
std::vector<std::string>& startUps() {
    static std::vector<std::string> calls;
    return calls;
}

// The name is part of the type because the registry is given a type and no constructor arguments.
// Each instantiation thus reports its own name when it is started.
template <const char* Name>
class RecordingStartUp : public WVAdConfigDelegate {
public:
    std::string className() const override { return Name; }
    void initAdsSDKConfig(bool consent) override {
        startUps().push_back(std::string(Name) + (consent ? " consent" : " no consent"));
    }
};

// These are named arrays because a string literal cannot be a template argument, while a constant
// with static storage can.
constexpr char kAdmob[] = "WVAdmobADConfig";
constexpr char kVK[] = "WVVKADConfig";
constexpr char kVungle[] = "WVVungleAdConfig";
constexpr char kPangle[] = "WVPangleADConfig";
constexpr char kInMobi[] = "WVInMobiADConfig";
constexpr char kMax[] = "WVMaxADConfig";

TEST_F(WVAdsFixture, TheNetworksStartInTheirOrderWithTheConsentAndAbsentOnesAreSkipped) {
    // Clears what an earlier run in the same process may have recorded.
    startUps().clear();
    // Registered out of order; Meta is not in the app; MAX starts on its first request only.
    registerClass<RecordingStartUp<kInMobi>>(kInMobi);
    registerClass<RecordingStartUp<kVK>>(kVK);
    registerClass<RecordingStartUp<kPangle>>(kPangle);
    registerClass<RecordingStartUp<kVungle>>(kVungle);
    registerClass<RecordingStartUp<kAdmob>>(kAdmob);
    registerClass<RecordingStartUp<kMax>>(kMax);
    // Two calls with different consent show that each call goes through the whole list again and
    // passes its own flag. Five networks per call give the ten entries below, and the registered
    // MAX class is missing from them.
    WVAdsInitManager::initAdsSDKConfig(true);
    WVAdsInitManager::initAdsSDKConfig(false);
    EXPECT_EQ(startUps(), (std::vector<std::string>{
                              "WVAdmobADConfig consent", "WVVKADConfig consent", "WVVungleAdConfig consent",
                              "WVPangleADConfig consent", "WVInMobiADConfig consent", "WVAdmobADConfig no consent",
                              "WVVKADConfig no consent", "WVVungleAdConfig no consent", "WVPangleADConfig no consent",
                              "WVInMobiADConfig no consent"}));
}

TEST_F(WVAdsFixture, TheLayoutHelpersPutANetworksViewIntoItsSlot) {
    // The slot's origin is not zero on purpose: the expected frames are in the slot's own
    // coordinates, so the centre is (150, 75), half of 300 by 150, and not shifted by (10, 20).
    auto slot = std::make_shared<platform::View>(platform::Rect{{10, 20}, {300, 150}});
    auto centred = std::make_shared<platform::View>(platform::Rect{{0, 0}, {40, 30}});
    auto filling = std::make_shared<platform::View>(platform::Rect{{5, 5}, {10, 10}});
    window_->addSubview(slot);
    slot->addSubview(centred);
    slot->addSubview(filling);
    gad_centerInSuperview(*centred);
    gad_fillSuperview(*filling);
    // The helpers set up constraints, and the frames follow only once a layout pass has run.
    window_->layoutIfNeeded();
    EXPECT_EQ(filling->frame(), (platform::Rect{{0, 0}, {300, 150}}));
    EXPECT_EQ(centred->center(), (platform::Point{150, 75}));

    // A view without a superview has nothing to be constrained to, so the helper has to leave its
    // autoresizing flag as it was.
    auto alone = std::make_shared<platform::View>(platform::Rect{{1, 2}, {3, 4}});
    gad_fillSuperview(*alone);
    EXPECT_TRUE(alone->translatesAutoresizingMaskIntoConstraints()) << "nothing to hold it to";
}

}  // namespace
