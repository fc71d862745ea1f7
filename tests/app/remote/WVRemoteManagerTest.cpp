#include "app/remote/WVRemoteManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ads/WVAdCommManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MemoryLogSink.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfig.h"
#include "tests/app/remote/WVRemoteFixture.h"

namespace {

using platform::Dict;
using platform::RemoteConfig;

// Seconds from the same manual clock and in the unit of the stored timestamp, so the two can be
// compared without a tolerance for elapsed time.
double nowSeconds() { return static_cast<double>(platform::Clock::nowMs()) / 1000.0; }

// Posting only starts a refetch if one is due; callers must drain before they look at its results.
void comeToTheForeground() {
    platform::NotificationCenter::defaultCenter().post(platform::UIApplicationWillEnterForegroundNotification);
}

class WVRemoteManagerTest : public WVRemoteFixture {};

TEST_F(WVRemoteManagerTest, FirstLaunchFetchesWithTheTwelveHourExpiryActivatesAndCallsTheBlockOnce) {
    RemoteConfig::remoteConfig().setServerValues(Dict{{"ios_sync_tip_show", "true"}});
    int calls = 0;
    manager().initRemoteConfig([&] { ++calls; });
    EXPECT_EQ(calls, 0) << "the block waits for the fetch";
    drain();

    EXPECT_EQ(calls, 1);
    ASSERT_EQ(RemoteConfig::remoteConfig().fetchCalls().size(), 1u);
    EXPECT_EQ(RemoteConfig::remoteConfig().fetchCalls()[0].expiration, WVRemoteManager::kFetchExpiration);
    EXPECT_EQ(RemoteConfig::remoteConfig().activateCount(), 1u);
    // The package's own default for this key is false, so true proves that the fetched value was
    // activated.
    EXPECT_TRUE(manager().getDataSyncTipShow());
    EXPECT_EQ(manager().remoteConfigDic(), nullptr);
    EXPECT_FALSE(defaults().hasKey(WVRemoteManager::kFetchTimestampKey)) << "only refetches write the timestamp";
}

TEST_F(WVRemoteManagerTest, AFailedFirstFetchActivatesNothingAndStillCallsTheBlock) {
    // The scripted result applies to the next fetch, so it has to be in place before the manager
    // starts.
    RemoteConfig::remoteConfig().scriptNextFetch({platform::RemoteConfigFetchStatus::Failure});
    int calls = 0;
    manager().initRemoteConfig([&] { ++calls; });
    drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(RemoteConfig::remoteConfig().activateCount(), 0u);
    // The packaged defaults answer.
    EXPECT_EQ(manager().getRewardVideoMostTimeOfPreload(), 40);
}

// One return to the foreground: the age of the last refetch and whether a new one is due.
struct ForegroundCase {
    std::optional<double> hoursSinceLastRefetch;  // none: never refetched (a fresh install)
    bool refetches;
};

class WVRemoteForegroundTest : public WVRemoteFixture, public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(WVRemoteForegroundTest, RefetchesOnceTwelveHoursHavePassed) {
    // The start itself makes one fetch but writes no timestamp, which is why the counts below are
    // 1 or 2, and why a fresh install counts as overdue.
    startWithRemoteValues({});
    if (GetParam().hoursSinceLastRefetch) {
        defaults().setDouble(WVRemoteManager::kFetchTimestampKey, nowSeconds());
        // The timestamp is written first and the clock moved afterwards, so its age is exactly the
        // row's hours.
        clock().advance(*GetParam().hoursSinceLastRefetch * 3600);
    }
    const double before = defaults().doubleForKey(WVRemoteManager::kFetchTimestampKey);
    comeToTheForeground();
    drain();

    EXPECT_EQ(RemoteConfig::remoteConfig().fetchCalls().size(), GetParam().refetches ? 2u : 1u);
    const double after = defaults().doubleForKey(WVRemoteManager::kFetchTimestampKey);
    if (GetParam().refetches) {
        EXPECT_DOUBLE_EQ(after, nowSeconds());
        EXPECT_EQ(RemoteConfig::remoteConfig().fetchCalls()[1].expiration, WVRemoteManager::kFetchExpiration);
    } else {
        EXPECT_DOUBLE_EQ(after, before);
    }
}

// The limit is inclusive: 11.9 hours is too early, while exactly 12.0 already refetches.
INSTANTIATE_TEST_SUITE_P(Hours, WVRemoteForegroundTest,
                         ::testing::Values(ForegroundCase{std::nullopt, true}, ForegroundCase{11.9, false},
                                           ForegroundCase{12.0, true}, ForegroundCase{30, true}));

TEST_F(WVRemoteManagerTest, AFailedRefetchWritesTheTimestampToo) {
    startWithRemoteValues({{"ad_config_ios", R"({"P": ["f-i-h"]})"}});
    // This read fills the cache before the failing refetch; the last waterfall check needs
    // something to have been kept.
    ASSERT_NE(manager().getFirebaseRemoteAdConfig(), nullptr);
    std::vector<int64_t> statuses;
    manager().initRemoteConfigWithCompleteHandler([&](int64_t status) { statuses.push_back(status); });
    drain();
    // The handler has also heard about the start; clearing leaves only what the refetch reports,
    // and the single 2 is its failure.
    statuses.clear();
    clock().advance(13 * 3600);
    RemoteConfig::remoteConfig().scriptNextFetch({platform::RemoteConfigFetchStatus::Failure});
    comeToTheForeground();
    drain();

    EXPECT_EQ(statuses, (std::vector<int64_t>{2}));
    // A failure also counts as the latest attempt, so a service that is down is asked again only
    // after another twelve hours.
    EXPECT_DOUBLE_EQ(defaults().doubleForKey(WVRemoteManager::kFetchTimestampKey), nowSeconds());
    EXPECT_EQ(manager().getInterstitalAdWaterfallArrayWithPlacementKey("P"), (std::vector<std::string>{"f-i-h"}))
        << "the caches stay";
    // And the next return within 12 hours does nothing.
    clock().advance(3600);
    comeToTheForeground();
    drain();
    EXPECT_EQ(statuses.size(), 1u);
}

TEST_F(WVRemoteManagerTest, AdsDebugModeFetchesWithoutExpiryAtStartAndOnEveryRefetch) {
    // Debug mode must be on before the start, since the first fetch already takes its expiry from
    // it.
    WVAdCommManager::setDebugMode(true);
    auto log = platform::MemoryLogSink::attach();
    startWithRemoteValues({});
    clock().advance(12 * 3600);
    comeToTheForeground();
    drain();
    log->detach();

    const auto calls = RemoteConfig::remoteConfig().fetchCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].expiration, 0);
    EXPECT_EQ(calls[1].expiration, 0);
    EXPECT_EQ(RemoteConfig::remoteConfig().configSettings().minimumFetchInterval, 0);
    EXPECT_TRUE(log->contains("WVADSLog: remote config配置更新"));
    EXPECT_TRUE(log->contains("WVADSLog: remote config配置更新-成功"));
}

TEST_F(WVRemoteManagerTest, AfterARefetchTheAdCachesHoldTheNewlyActivatedValues) {
    // The rates 0 and, later, 10000 leave nothing to chance, so a single request shows which set
    // of rates is in use. Reading both settings before the refetch fills the caches that it has to
    // replace.
    startWithRemoteValues({{"ad_config_ios", R"({"P": ["a-i-h"]})"}, {"ad_config_rate_ios", R"({"P": {"a-i-h": 0}})"}});
    EXPECT_EQ(manager().getInterstitalAdWaterfallArrayWithPlacementKey("P"), (std::vector<std::string>{"a-i-h"}));
    EXPECT_FALSE(manager().allowRequestAd("P", "a-i-h"));

    RemoteConfig::remoteConfig().setServerValues(
        {{"ad_config_ios", R"({"P": ["f-i-h", "a-i-r"]})"}, {"ad_config_rate_ios", R"({"P": {"a-i-h": 10000}})"}});
    clock().advance(12.5 * 3600);
    comeToTheForeground();
    drain();

    // A fetch answered from stored values would bring nothing new, so this makes sure the new
    // server values were really asked for.
    ASSERT_TRUE(RemoteConfig::remoteConfig().fetchCalls().back().reachedServer);
    EXPECT_EQ(manager().getInterstitalAdWaterfallArrayWithPlacementKey("P"),
              (std::vector<std::string>{"f-i-h", "a-i-r"}));
    EXPECT_TRUE(manager().allowRequestAd("P", "a-i-h"));
}

TEST_F(WVRemoteManagerTest, CompletionsOfAnEarlierManagerChangeNothing) {
    manager().initRemoteConfig({});
    // The manager is replaced while its fetch is still pending. The drain then delivers that late
    // completion, which must not activate anything on behalf of the new manager.
    WVRemoteManager::resetForTesting();
    drain();
    EXPECT_EQ(RemoteConfig::remoteConfig().activateCount(), 0u);
}

TEST_F(WVRemoteManagerTest, TheAppsGettersAnswerTheirDefaultsBeforeSetUpAndTheRemoteValuesAfter) {
    // Nothing has been fetched yet, so 40 and false come from the package's plist, while the
    // week-day switch has no entry there and answers 0.
    EXPECT_EQ(manager().getRewardVideoMostTimeOfPreload(), 40);
    EXPECT_EQ(manager().isFirstWeekDayAdjust(), 0);
    EXPECT_FALSE(manager().getDataSyncTipShow());

    startWithRemoteValues({{"reward_preload_time_iOS", "25"},
                           {"adjust_firstweekday_iOS", "1"},
                           {"workout_company_server_iOS", "7"},
                           {"class_cover_show_iOS", "1"},
                           {"two", "2"},
                           {"one", "1"},
                           {"ios_sync_tip_show", "true"}});
    EXPECT_EQ(manager().getRewardVideoMostTimeOfPreload(), 25);
    EXPECT_EQ(manager().isFirstWeekDayAdjust(), 1);
    EXPECT_EQ(manager().getCompanyServerTimeOut(), 7);
    EXPECT_EQ(manager().getRemote("one"), 1);
    // getRemote works as a switch that 2 does not turn on, while getFirIntegerValue gives the
    // number as it is.
    EXPECT_EQ(manager().getRemote("two"), 0);
    EXPECT_EQ(manager().getFirIntegerValue("two"), 2);
    EXPECT_TRUE(manager().getDataSyncTipShow());
    EXPECT_EQ(manager().getClassGuideCoverShowABTest(), 1);
    // Ads debug mode takes the cover switch from the user defaults instead.
    WVAdCommManager::setDebugMode(true);
    // No value is stored in the user defaults here, so the answer is 0 although the remote value
    // is still 1.
    EXPECT_EQ(manager().getClassGuideCoverShowABTest(), 0);
}

// One call and the parameters it must log; an absent argument leaves its key out altogether.
struct EventCase {
    std::optional<std::string> contentType;
    std::optional<std::string> itemID;
    Dict parameters;
};

class WVRemoteEventTest : public WVRemoteFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(WVRemoteEventTest, SelectContentCarriesTheGivenArgumentsOnTheMainQueue) {
    WVRemoteManager::addFirEvent(GetParam().contentType, GetParam().itemID);
    EXPECT_TRUE(platform::Analytics::recordedEvents("select_content").empty()) << "logged on the main queue";
    drain();
    const auto events = platform::Analytics::recordedEvents("select_content");
    ASSERT_EQ(events.size(), 1u);
    // The whole dictionaries are compared, so an unexpected extra key fails as well as a missing
    // one.
    EXPECT_TRUE(platform::Value(events[0].parameters).isEqual(platform::Value(GetParam().parameters)));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, WVRemoteEventTest,
    ::testing::Values(EventCase{std::nullopt, std::nullopt, {}},
                      EventCase{"plan", std::nullopt, {{"content_type", "plan"}}},
                      EventCase{"plan", "101", {{"content_type", "plan"}, {"item_id", "101"}}}));

TEST_F(WVRemoteManagerTest, NamedEventsMapActionLabelAndValue) {
    // The second argument ends up as "item_id" and the last as "content_type"; the absent third
    // one adds no key.
    WVRemoteManager::addFIREvent("ads", "show", std::nullopt, "banner");
    drain();
    const auto events = platform::Analytics::recordedEvents("ads");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(platform::Value(events[0].parameters)
                    .isEqual(platform::Value(Dict{{"item_id", "show"}, {"content_type", "banner"}})));
}

}  // namespace
