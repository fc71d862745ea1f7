/*
 * Runs the manager's promotion request against a loopback server and checks whether a request goes
 * out, what its form holds, and what the reply does to the dictionary in memory and to the stored
 * file. The fixture writes a package plist that points at the server and sets a default reply. A
 * test puts its own file or reply in place before startUp(), which loads the file and then decides
 * on the request. Replies are handled on the main loop, so tests run that loop before they look at
 * the results. The last suite checks the time zone text alone, with no server.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/remote/WVRemoteFixture.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/LoopbackServer.h"

namespace {

using platform::Dict;
using testsupport::LoopbackRoute;

constexpr double kDay = 86400;

// The fields of a URL-encoded form.
std::map<std::string, std::string> formFields(const std::string& body) {
    // Turns %XX into its byte and + into a space, so "a%26b+c" becomes "a&b c". A percent sign
    // with fewer than two characters after it is copied as it stands. One followed by characters
    // that are no hex digits, such as "%zz", makes std::stoi throw.
    auto decode = [](const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                out.push_back(text[i] == '+' ? ' ' : text[i]);
            }
        }
        return out;
    };
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // The body is cut at & and = before decoding, so an encoded & or = inside a value can't split
    // it. For the last field find gives npos, min turns that into the body's length, and start
    // then passes the length and ends the loop. An empty body takes one pass, has no = and yields
    // no field.
    while (start <= body.size()) {
        const size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const size_t equals = pair.find('=');
        // A name that comes twice keeps its last value.
        if (equals != std::string::npos) fields[decode(pair.substr(0, equals))] = decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

class WVRemotePromotionTest : public WVRemoteFixture {
protected:
    void SetUp() override {
        WVRemoteFixture::SetUp();
        writePackagePlist("app_sdk_config", {{"promotion_url", server_.url("/promotion")}});
        // The default answer holds no splash toggle, so a stored toggle is no longer in force once
        // this reply is handled.
        reply(R"({"update_interval": 3, "self_ad": []})");
    }
    void TearDown() override {
        // Stopping first also lets go of an answer that is still held, as in the time-out test.
        server_.stop();
        WVRemoteFixture::TearDown();
    }

    // held: the answer waits until the server stops.
    void reply(const std::string& json, bool held = false) {
        // Tests call this again after SetUp to put their own answer in place of the default one.
        auto route = LoopbackRoute::json(json);
        route.held = held;
        server_.route("POST", "/promotion", route);
    }
    // Start-up's two calls: the stored file is loaded, then the request is decided.
    void startUp() {
        manager().initRemoteConfig({});
        manager().requestRemoteConfig();
    }
    bool requested() { return server_.waitForRequests(1, 5); }
    // Whether no request came once every request of the process was answered and handled.
    bool sentNothing() {
        testsupport::runMainLoopUntilQuiet();
        return server_.requests().empty();
    }
    // Waits for the reply to be handled (the dictionary changes) or the time to pass.
    void awaitReply(double seconds = 5) {
        // The dictionary is compared with the one found on entry. A reply handled before this call
        // is therefore not noticed and the wait lasts its full time. Running out of time fails
        // nothing here; the checks after it do.
        const auto before = manager().remoteConfigDic();
        testsupport::runMainLoopUntil([&] { return manager().remoteConfigDic() != before; }, seconds);
    }
    // Lets a request that was sent be answered and handled, when nothing visible changes.
    void settle() {
        // A failed ASSERT leaves this helper but not the calling test, whose later checks still
        // run.
        ASSERT_TRUE(requested());
        ASSERT_TRUE(testsupport::runMainLoopUntilQuiet());
    }

    testsupport::LoopbackServer server_;
};

TEST_F(WVRemotePromotionTest, AFreshInstallPostsTheDeviceProfileAndKeepsTheReply) {
    // Half an hour off the full hour shows that the offset is in hundredths: −3.5 hours must give
    // "n0350", not "n0330".
    environment_.setZone("America/St_Johns");  // UTC−3:30 in January
    startUp();
    ASSERT_TRUE(requested());
    awaitReply();

    const auto request = server_.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    auto fields = formFields(request.body);
    // The count must be checked before the fields are read, because operator[] on the map adds an
    // empty entry for a name that is absent.
    EXPECT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields["version"], "1");
    auto data = platform::Json::dictFromText(fields["data"]);
    ASSERT_TRUE(data) << fields["data"];
    // The whole dictionary is compared, so an extra key fails the test as much as a missing or
    // changed one.
    EXPECT_TRUE(platform::Value(*data).isEqual(platform::Value(Dict{{"pve", "16.0"},
                                                                    {"suc", 0},
                                                                    {"ven", "2.3.1"},
                                                                    {"ron", "1125X2436"},
                                                                    {"lan", "en-US"},
                                                                    {"loc", "US"},
                                                                    {"tzo", "n0350"},
                                                                    {"apm", "Vesk"}})))
        << fields["data"];

    ASSERT_NE(manager().remoteConfigDic(), nullptr);
    EXPECT_EQ(manager().getUpdateInterval(), 3);
    // Read back from disk, so this proves that the reply was written to the file as well as kept
    // in memory.
    auto stored = platform::PropertyList::readDictFile(WVRemoteManager::expandFilePath());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(platform::Value(*stored).isEqual(platform::Value(*manager().remoteConfigDic())));
}

struct AgeCase {
    const char* name;
    double ageSeconds;
    // Empty leaves the key out of the stored file, which is not the same as zero: without the key
    // a file of 4.9 days is still fresh, with zero one of a minute is due.
    std::optional<int> updateInterval;
    bool requests;
};

class WVPromotionAgeTest : public WVRemotePromotionTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(WVPromotionAgeTest, RequestsOnceTheStoredFileIsOldEnough) {
    Dict stored{{"splash_interstitialad_toggle", 0}};
    if (GetParam().updateInterval) stored.set("update_interval", *GetParam().updateInterval);
    writeExpandFile(stored, GetParam().ageSeconds);
    startUp();
    if (GetParam().requests) {
        EXPECT_TRUE(requested());
    } else {
        EXPECT_TRUE(sentNothing());
    }
    // A dictionary without the toggle reads as 1, so 0 can only come from the stored file. The
    // check has to come before the main loop handles the reply, which lacks the toggle too.
    EXPECT_EQ(manager().getSplashInterstitialAdToggle(), 0) << "the stored file is in force until a reply";
}

// The pairs sit on both sides of the limit, which itself counts as old enough. Without an interval
// 4.9 days send nothing and 5.0 days do; with an interval of 1 the limit is 86400 seconds, so
// 82800 send nothing.
INSTANTIATE_TEST_SUITE_P(Ages, WVPromotionAgeTest,
                         ::testing::Values(AgeCase{"FourPointNineDays", 4.9 * kDay, std::nullopt, false},
                                           AgeCase{"FiveDays", 5.0 * kDay, std::nullopt, true},
                                           AgeCase{"TwentyThreeHoursOfOne", 23 * 3600, 1, false},
                                           AgeCase{"TwentyFourHoursOfOne", 24 * 3600, 1, true},
                                           AgeCase{"IntervalZero", 60, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WVRemotePromotionTest, ADamagedFileIsRequestedAgain) {
    // The text breaks off inside the array. The file has just been written, so its age alone would
    // not call for a request; that it can't be read does.
    ASSERT_TRUE(platform::FileManager::writeText(WVRemoteManager::expandFilePath(), "<plist><array>"));
    startUp();
    EXPECT_EQ(manager().remoteConfigDic(), nullptr);
    EXPECT_TRUE(requested());
}

TEST_F(WVRemotePromotionTest, AReplyWithAnErrorServesThisLaunchOnlyAndLeavesTheFile) {
    // Ten days against an interval of one day makes the request due. The interval of 1 in the file
    // and 2 in the reply tell the two sources apart below.
    writeExpandFile({{"splash_interstitialad_toggle", 0}, {"update_interval", 1}}, 10 * kDay);
    const auto dated = platform::FileManager::modificationDate(WVRemoteManager::expandFilePath());
    reply(R"({"error": "busy", "update_interval": 2})");
    startUp();
    ASSERT_TRUE(requested());
    awaitReply();

    EXPECT_EQ(manager().getUpdateInterval(), 2);
    EXPECT_EQ(manager().getSplashInterstitialAdToggle(), 1) << "the reply lacks it";
    auto stored = platform::PropertyList::readDictFile(WVRemoteManager::expandFilePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->get("update_interval").integerValue(), 1);
    // The date matters as much as the content, since the age of the file decides about the next
    // request. Still ten days old, it is due again at the next start.
    EXPECT_EQ(platform::FileManager::modificationDate(WVRemoteManager::expandFilePath())->secondsSince1970,
              dated->secondsSince1970);
}

TEST_F(WVRemotePromotionTest, AReplyThatIsNoDictionaryChangesNothing) {
    // An interval of zero makes the request due whatever the age of the file.
    writeExpandFile({{"update_interval", 0}, {"native_ad_remove_duplicates", 1}}, kDay);
    // The dictionary inside the array must not be picked out: the interval has to stay 0 and not
    // become 9.
    reply(R"([{"update_interval": 9}])");
    startUp();
    // awaitReply() would use up its whole time here, since the dictionary is meant to stay as it
    // is.
    settle();
    EXPECT_EQ(manager().getNativeAdRemoveDuplicates(), 1);
    EXPECT_EQ(manager().getUpdateInterval(), 0);
}

TEST_F(WVRemotePromotionTest, ARequestLongerThanTheTimeOutFailsAndChangesNothing) {
    // Set before startUp() so that it applies to the request sent there. The held answer can't
    // arrive first, so the time-out is what ends the request.
    WVRemoteManager::setPromotionTimeoutForTesting(0.1);
    reply(R"({"update_interval": 9})", true);
    startUp();
    settle();
    EXPECT_EQ(manager().remoteConfigDic(), nullptr);
    EXPECT_FALSE(platform::FileManager::exists(WVRemoteManager::expandFilePath()));
}

TEST_F(WVRemotePromotionTest, NoConfiguredAddressSendsNothing) {
    // Written over the plist from SetUp, this one has a domain but no promotion_url, and no
    // address may be made up from the domain.
    writePackagePlist("app_sdk_config", {{"app_domain", "http://127.0.0.1/"}});
    startUp();
    EXPECT_TRUE(sentNothing());
}

TEST_F(WVRemotePromotionTest, WithoutPreferredLanguagesTheProfileSaysEnglish) {
    // An empty list stands for a user without preferred languages. The result is the bare "en",
    // unlike the "en-US" in the profile of the first test.
    defaults().setObject(platform::UserDefaults::kAppleLanguagesKey, platform::Array{});
    EXPECT_EQ(WVRemoteManager::promotionRequestData().get("lan").stringValue(), "en");
}

class WVTimeZoneOffsetTest : public ::testing::TestWithParam<std::pair<int64_t, const char*>> {};

TEST_P(WVTimeZoneOffsetTest, HoursAndHundredthsWithTheSign) {
    EXPECT_EQ(WVRemoteManager::timeZoneOffsetText(GetParam().first), GetParam().second);
}

// Seconds become hours and hundredths of an hour: 19800 / 3600 = 5.5, so "p0550". One hundredth is
// 36 seconds, so −35 comes to zero, and zero takes the sign "p" even from a negative offset.
INSTANTIATE_TEST_SUITE_P(Offsets, WVTimeZoneOffsetTest,
                         ::testing::Values(std::pair<int64_t, const char*>{-12600, "n0350"},
                                           std::pair<int64_t, const char*>{19800, "p0550"},
                                           std::pair<int64_t, const char*>{0, "p0000"},
                                           std::pair<int64_t, const char*>{28800, "p0800"},
                                           std::pair<int64_t, const char*>{-18000, "n0500"},
                                           std::pair<int64_t, const char*>{-35, "p0000"}));

}  // namespace
