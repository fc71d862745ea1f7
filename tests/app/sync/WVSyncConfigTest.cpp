/*
 * Checks the sync settings object together with the standard defaults it persists to: the login
 * type and sign-in state, the account texts, the last sync as readable text, and the toast for a
 * sync outcome. The suites build on a shared fixture that resets the settings and manager
 * singletons and the cloud account, so a case starts signed out. Tests write through config() and
 * then read the raw keys through defaults(), which makes key names and stored shapes part of the
 * contract. The date suite also fixes the clock, time zone, locale and app language, because its
 * expected strings depend on them.
 */
#include <gtest/gtest.h>

#include "app/sync/WVSyncConfig.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/sync/WVSyncFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

using platform::Value;

class WVSyncConfigTest : public WVSyncFixture {};

TEST_F(WVSyncConfigTest, ConfigAndShareInstanceAreOneObjectAndPlainInstancesShareTheDefaults) {
    EXPECT_EQ(WVSyncConfig::config(), WVSyncConfig::shareInstance());
    // A separate object, not the singleton. The nickname set on it is read back through config(),
    // so the value has to live in the defaults; caching it in a field of the object would break
    // this.
    WVSyncConfig plain;
    plain.setUserNickName("Mia");
    EXPECT_EQ(config().getUserNickName(), "Mia");
}

// Login type and sign-in state, from what the defaults and the cloud account hold.
struct LoginCase {
    const char* name;
    // Applied in order. With {3, 0} the login type ends at 0 while lastLoginType stays 3, so
    // signing out keeps the last real type; {1, 2} ends with 2 in both.
    std::vector<uint64_t> typesSet;  // none: "LoginType" never stored
    // Decides the Google cases: type 3 counts as signed in with a cloud user and as signed out
    // without one. iCloud, type 2, counts as signed in either way.
    bool cloudUser;
    int64_t loginType;
    std::optional<int64_t> lastLoginType;  // none: not stored
    bool loginNow;
};

class WVSyncLoginTest : public WVSyncFixture, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(WVSyncLoginTest, AnswersFromTheDefaultsAndTheCloudAccount) {
    const LoginCase& c = GetParam();
    if (c.cloudUser) signInCloudUser();
    for (uint64_t type : c.typesSet) config().setLoginType(type);
    EXPECT_EQ(config().isLoginNow(), c.loginNow);
    EXPECT_EQ(config().getLoginType(), c.loginType);
    // Asking stores the type, 0 when there was none.
    ASSERT_TRUE(defaults().hasKey("LoginType"));
    EXPECT_EQ(defaults().integerForKey("LoginType"), c.loginType);
    // Asking for the sign-in state and the type creates LoginType but not lastLoginType. The key
    // is checked before getLastLoginType() runs, so that getter cannot influence the answer.
    EXPECT_EQ(defaults().hasKey("lastLoginType"), c.lastLoginType.has_value());
    EXPECT_EQ(config().getLastLoginType(), c.lastLoginType.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(States, WVSyncLoginTest,
                         ::testing::Values(LoginCase{"NothingStored", {}, false, 0, std::nullopt, false},
                                           LoginCase{"SignedOutAfterGoogle", {3, 0}, true, 0, 3, false},
                                           LoginCase{"ICloudWithoutCloudUser", {2}, false, 2, 2, true},
                                           LoginCase{"GoogleWithoutCloudUser", {3}, false, 3, 3, false},
                                           LoginCase{"GoogleSignedIn", {3}, true, 3, 3, true},
                                           LoginCase{"AppleThenICloud", {1, 2}, true, 2, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each account text: none stores "", a text is kept, an absent key reads "".
struct TextField {
    // Raw key in the defaults. It also becomes the test name, so it has to be unique and made of
    // letters, digits or underscores, as gtest requires.
    const char* key;
    // Member pointers let one test body serve every setter and getter pair; a new text field needs
    // just another row in the table.
    void (WVSyncConfig::*set)(const std::optional<std::string>&);
    std::string (WVSyncConfig::*get)() const;
};

class WVSyncTextTest : public WVSyncFixture, public ::testing::WithParamInterface<TextField> {};

TEST_P(WVSyncTextTest, StoresTheEmptyTextForNone) {
    const TextField& f = GetParam();
    EXPECT_EQ((config().*f.get)(), "");
    (config().*f.set)("value");
    EXPECT_EQ((config().*f.get)(), "value");
    (config().*f.set)(std::nullopt);
    // The getter returns "" for a stored empty text and for an absent key alike, so the raw value
    // is compared to tell the two apart.
    EXPECT_EQ(defaults().objectForKey(f.key), Value(""));
    EXPECT_EQ((config().*f.get)(), "");
    // Written through at once.
    platform::UserDefaults onDisk(sandbox_.sandbox().preferencesPath(), defaults().domain());
    // A second defaults object opened on the same path and domain has to load the value from the
    // file, so a write still waiting in memory would show up here as a failure.
    EXPECT_EQ(onDisk.objectForKey(f.key), Value(""));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WVSyncTextTest,
    ::testing::Values(
        TextField{"accountName", &WVSyncConfig::setAccountName, &WVSyncConfig::getAccountName},
        TextField{"cacheNickName", &WVSyncConfig::setCacheUserNickName, &WVSyncConfig::getCacheUserNickName},
        TextField{"nickName", &WVSyncConfig::setUserNickName, &WVSyncConfig::getUserNickName},
        TextField{"email", &WVSyncConfig::setUserEmail, &WVSyncConfig::getUserEmail},
        TextField{"avatarURL", &WVSyncConfig::setUserAvatarURL, &WVSyncConfig::getUserAvatarURL},
        TextField{"avatarStr", &WVSyncConfig::setUserLocalAvatarStr, &WVSyncConfig::getUserLocalAvatarStr}),
    [](const auto& info) { return std::string(info.param.key); });

// The last sync as text, on 10 March 2026 at 15:00 GMT.
class WVSyncDateTest : public WVSyncFixture {
protected:
    void SetUp() override {
        WVSyncFixture::SetUp();
        clock().setWallMs(testsupport::wallTime(2026, 3, 10, 15, 0).milliseconds());
        setLanguage("en");
    }
    // Keeps the host's language and the stored userLanguage equal, so that both sources name the
    // same app language.
    void setLanguage(const std::string& code) {
        host_->language = code;
        defaults().setObject("userLanguage", code);
    }
    // Expected English texts come from the platform formatter, so the tests pin which date is
    // chosen and which prefix it gets, not the punctuation of the locale data. Style::None leaves
    // just the time.
    static std::string formatted(platform::Date date, const char* language, platform::DateFormatter::Style dateStyle) {
        platform::DateFormatter f;
        f.setLocale(platform::Locale(language));
        f.setDateStyle(dateStyle);
        f.setTimeStyle(platform::DateFormatter::Style::Short);
        return f.stringFromDate(date);
    }

    // Declared before the dates because members are initialised in order: the zone and locale are
    // in force by the time the wall times below are built.
    testsupport::ScopedDateEnvironment environment_{"GMT", "en_US"};
    const platform::Date today0905 = testsupport::wallTime(2026, 3, 10, 9, 5);
    const platform::Date yesterday1830 = testsupport::wallTime(2026, 3, 9, 18, 30);
    const platform::Date older = testsupport::wallTime(2026, 2, 1, 7, 45);
};

TEST_F(WVSyncDateTest, TodayAndYesterdayInTheAppLanguageElseTheMediumDate) {
    config().setLoginType(WVSyncConfig::kLoginICloud);
    config().setSyncDate(today0905, "iCloud");
    EXPECT_EQ(config().getSyncDate(), "Today " + formatted(today0905, "en", platform::DateFormatter::Style::None));
    setLanguage("de");
    // The stored date is the same as above and only the language changed, so the text must be
    // built on reading and not when the sync is recorded.
    EXPECT_EQ(config().getSyncDate(), "Heute 09:05");

    config().setSyncDate(yesterday1830, "iCloud");
    // 18:30 on the 9th is 20.5 hours before the clock's 15:00 on the 10th. It still reads as
    // yesterday, so the calendar day decides and not a span of 24 hours.
    EXPECT_EQ(config().getSyncDate(), "Gestern 18:30");
    setLanguage("en");
    EXPECT_EQ(config().getSyncDate(),
              "Yesterday " + formatted(yesterday1830, "en", platform::DateFormatter::Style::None));

    config().setSyncDate(older, "iCloud");
    EXPECT_EQ(config().getSyncDate(), formatted(older, "en", platform::DateFormatter::Style::Medium));
}

TEST_F(WVSyncDateTest, ReadsTheEntryOfTheSignedInAccountOnly) {
    // Nothing while signed out, whatever is stored.
    config().setSyncDate(today0905, "iCloud");
    EXPECT_EQ(config().getSyncDate(), std::nullopt);

    config().setLoginType(WVSyncConfig::kLoginGoogle);
    EXPECT_EQ(config().getSyncDate(), std::nullopt);  // no cloud user
    std::string uid = signInCloudUser();
    EXPECT_EQ(config().getSyncDate(), std::nullopt);  // the dictionary lacks the account
    // Cloud accounts are filed under their user id, iCloud under the fixed key "iCloud", which
    // lets one dictionary hold several accounts side by side.
    config().setSyncDate(older, uid);
    EXPECT_EQ(config().getSyncDate(), formatted(older, "en", platform::DateFormatter::Style::Medium));
    // The iCloud entry is kept beside it.
    EXPECT_TRUE(defaults().dictionaryForKey("syncDate")->get("iCloud").isDate());
}

TEST_F(WVSyncDateTest, APlainDateOfAnEarlierVersionIsUsedAsItIsAndGivesWayToADictionary) {
    config().setLoginType(WVSyncConfig::kLoginICloud);
    defaults().setObject("syncDate", Value(today0905));
    EXPECT_EQ(config().getSyncDate(), "Today " + formatted(today0905, "en", platform::DateFormatter::Style::None));

    config().setSyncDate(older, "iCloud");
    auto stored = defaults().dictionaryForKey("syncDate");
    ASSERT_TRUE(stored);
    // One entry means the plain date was replaced, not carried over under some key of its own.
    EXPECT_EQ(stored->size(), 1u);
    // Anything else reads as no sync yet.
    defaults().setObject("syncDate", Value("yesterday"));
    EXPECT_EQ(config().getSyncDate(), std::nullopt);
}

TEST_F(WVSyncDateTest, RecordingASyncNeedsADateAndAKeyAndPostsOnce) {
    int posts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kSyncDateChangedNotification, nullptr, nullptr, [&](const platform::Notification&) { ++posts; });
    config().setSyncDate(today0905, std::nullopt);
    config().setSyncDate(today0905, "");
    config().setSyncDate(std::nullopt, "iCloud");
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(defaults().hasKey("syncDate"));

    config().setSyncDate(today0905, "iCloud");
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(defaults().dictionaryForKey("syncDate")->get("iCloud"), Value(today0905));
    // The observer captures the local counter by reference, so it has to be gone before the test
    // returns.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

struct ToastCase {
    int64_t state;
    const char* systemVersion;
    std::optional<std::string> text;  // none: no toast
    int64_t type;
};

class WVSyncToastTest : public WVSyncFixture, public ::testing::WithParamInterface<ToastCase> {};

TEST_P(WVSyncToastTest, ShowsTheSyncOutcomeThroughTheHost) {
    WVSyncManager::shareManager().setDelegate(syncHost_);
    // The version picks the ending: 16.0 gets the emoji, 11.0 gets the text without it, its
    // trailing space kept. The fixture resets the device afterwards.
    platform::Device::current().setSystemVersion(GetParam().systemVersion);
    config().showAlertViewForLoginAndSyncState(GetParam().state);
    if (!GetParam().text) {
        EXPECT_TRUE(syncHost_->toasts.empty());
        return;
    }
    ASSERT_EQ(syncHost_->toasts.size(), 1u);
    EXPECT_EQ(syncHost_->toasts[0].text, *GetParam().text);
    EXPECT_EQ(syncHost_->toasts[0].type, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(States, WVSyncToastTest,
                         ::testing::Values(ToastCase{2, "16.0", "Synced \U0001F609", 0},
                                           ToastCase{3, "16.0", "Sync failed \U0001F610", 1},
                                           ToastCase{3, "11.0", "Sync failed ", 1}, ToastCase{2, "11.0", "Synced ", 0},
                                           // Other states are the backup banner's.
                                           ToastCase{1, "16.0", std::nullopt, 0}));

}  // namespace
