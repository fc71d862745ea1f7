#include "platform/services/RemoteConfig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/services/Reachability.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

constexpr double kTwelveHours = 43200;

class RemoteConfigTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        Reachability::resetForTesting();
        RemoteConfig::resetForTesting();
        bundleDir = sandbox.path() / "Vesk.app";
        std::filesystem::create_directories(bundleDir);
        Bundle::setMainPath(bundleDir.string());
    }
    void TearDown() override {
        RemoteConfig::resetForTesting();
        Reachability::resetForTesting();
        Bundle::resetForTesting();
        MainLoopFixture::TearDown();
    }

    void writeDefaults(const Dict& defaults) {
        ASSERT_TRUE(PropertyList::writeFile((bundleDir / "RemoteConfigDefaults.plist").string(), Value(defaults)));
    }

    struct Fetched {
        RemoteConfigFetchStatus status = RemoteConfigFetchStatus::NoFetchYet;
        std::optional<Error> error;
    };
    // Fetches with the expiration and runs the main queue until the answer came.
    Fetched fetch(double expiration) {
        std::optional<Fetched> result;
        config().fetchWithExpirationDuration(expiration, [&](RemoteConfigFetchStatus s, const std::optional<Error>& e) {
            result = Fetched{s, e};
        });
        drain();
        EXPECT_TRUE(result.has_value());
        return result.value_or(Fetched{});
    }
    bool activate() {
        std::optional<bool> changed;
        config().activate([&](bool c, const std::optional<Error>&) { changed = c; });
        drain();
        EXPECT_TRUE(changed.has_value());
        return changed.value_or(false);
    }

    static RemoteConfig& config() { return RemoteConfig::remoteConfig(); }

    testsupport::CurrentSandbox sandbox;
    std::filesystem::path bundleDir;
};

TEST_F(RemoteConfigTest, DefaultsComeFromThePackagedPlistAndMissingKeysReadAsStatic) {
    writeDefaults(Dict{{"att_switch_ios", 1},
                       {"ios_sync_tip_show", true},
                       {"reward_preload_time_iOS", "40"},
                       {"ad_config_ios", R"({"I_FINISH": ["a-i-h"]})"}});
    ASSERT_TRUE(config().setDefaultsFromPlistFileName("RemoteConfigDefaults"));

    auto att = config().configValueForKey("att_switch_ios");
    EXPECT_EQ(att.source(), RemoteConfigSource::Default);
    EXPECT_EQ(att.numberValue(), 1);
    EXPECT_TRUE(config().configValueForKey("ios_sync_tip_show").boolValue());
    EXPECT_EQ(config().configValueForKey("ios_sync_tip_show").stringValue(), "1");
    EXPECT_EQ(config().configValueForKey("reward_preload_time_iOS").numberValue(), 40);
    auto json = config().configValueForKey("ad_config_ios").JSONValue();
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["I_FINISH"].safeAt(0).stringValue(), "a-i-h");

    auto missing = config().configValueForKey("vungle_switch");
    EXPECT_EQ(missing.source(), RemoteConfigSource::Static);
    EXPECT_EQ(missing.stringValue(), "");
    EXPECT_EQ(missing.numberValue(), 0);
    EXPECT_FALSE(missing.boolValue());
    EXPECT_FALSE(missing.JSONValue());

    EXPECT_FALSE(config().setDefaultsFromPlistFileName("NoSuchDefaults"));
    EXPECT_EQ(config().configValueForKey("att_switch_ios").numberValue(), 1);  // the earlier defaults stand
}

TEST_F(RemoteConfigTest, NothingFetchedReadsAsTheReferenceDateAndNoFetchYet) {
    EXPECT_EQ(config().lastFetchTime().secondsSince1970, 0);
    EXPECT_EQ(config().lastFetchStatus(), RemoteConfigFetchStatus::NoFetchYet);
}

TEST_F(RemoteConfigTest, FetchedValuesApplyOnlyAfterActivation) {
    config().setDefaults(Dict{{"att_switch_ios", 0}});
    config().setServerValues(Dict{{"att_switch_ios", 1}, {"click_time_config_ios", 3}});

    auto fetched = fetch(0);
    EXPECT_EQ(fetched.status, RemoteConfigFetchStatus::Success);
    EXPECT_FALSE(fetched.error);
    EXPECT_EQ(config().lastFetchTime().milliseconds(), clock().wallNowMs());
    EXPECT_EQ(config().configValueForKey("att_switch_ios").numberValue(), 0);

    // The values take over when the activation completes, not while it is being asked for.
    std::optional<double> readInCompletion;
    config().activate([&](bool, const std::optional<Error>&) {
        readInCompletion = config().configValueForKey("att_switch_ios").numberValue();
    });
    EXPECT_EQ(config().configValueForKey("att_switch_ios").numberValue(), 0);
    drain();
    EXPECT_EQ(readInCompletion, 1);
    auto att = config().configValueForKey("att_switch_ios");
    EXPECT_EQ(att.source(), RemoteConfigSource::Remote);
    EXPECT_EQ(att.numberValue(), 1);
    EXPECT_EQ(config().allKeysFromSource(RemoteConfigSource::Remote),
              (std::vector<std::string>{"att_switch_ios", "click_time_config_ios"}));
    EXPECT_FALSE(activate());  // nothing new
    EXPECT_EQ(config().activateCount(), 2u);
}

TEST_F(RemoteConfigTest, AFetchWithinTheExpirationIsAnsweredFromTheCache) {
    config().setServerValues(Dict{{"k", "first"}});
    ASSERT_EQ(fetch(kTwelveHours).status, RemoteConfigFetchStatus::Success);
    activate();
    config().setServerValues(Dict{{"k", "second"}});

    advance(kTwelveHours - 1);
    EXPECT_EQ(fetch(kTwelveHours).status, RemoteConfigFetchStatus::Success);
    activate();
    EXPECT_EQ(config().configValueForKey("k").stringValue(), "first");

    advance(1);
    fetch(kTwelveHours);
    activate();
    EXPECT_EQ(config().configValueForKey("k").stringValue(), "second");
    auto calls = config().fetchCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].reachedServer);
    EXPECT_FALSE(calls[1].reachedServer);
    EXPECT_TRUE(calls[2].reachedServer);

    // An expiration of 0 (the debug setting) always goes to the server.
    fetch(0);
    EXPECT_TRUE(config().fetchCalls().back().reachedServer);
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsTheActiveValuesAndTheLastFetchTime) {
    config().setServerValues(Dict{{"k", "kept"}});
    fetch(0);
    activate();
    int64_t fetchedAt = config().lastFetchTime().milliseconds();
    advance(60);
    config().setServerValues(Dict{{"k", "lost"}});
    config().scriptNextFetch({RemoteConfigFetchStatus::Failure});

    auto failed = fetch(0);
    EXPECT_EQ(failed.status, RemoteConfigFetchStatus::Failure);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->domain, kRemoteConfigErrorDomain);
    EXPECT_EQ(config().lastFetchStatus(), RemoteConfigFetchStatus::Failure);
    EXPECT_EQ(config().lastFetchTime().milliseconds(), fetchedAt);
    EXPECT_FALSE(activate());
    EXPECT_EQ(config().configValueForKey("k").stringValue(), "kept");

    Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    EXPECT_EQ(fetch(0).status, RemoteConfigFetchStatus::Failure);
    EXPECT_FALSE(config().fetchCalls().back().reachedServer);
}

TEST_F(RemoteConfigTest, TheServersLatencyRunsOnTheRunLoopClock) {
    config().scriptNextFetch({RemoteConfigFetchStatus::Success, std::nullopt, 2.0});
    std::optional<RemoteConfigFetchStatus> status;
    config().fetchWithExpirationDuration(0, [&](RemoteConfigFetchStatus s, const std::optional<Error>&) { status = s; });
    drain();
    advance(1.9);
    EXPECT_FALSE(status);
    advance(0.1);
    EXPECT_EQ(status, RemoteConfigFetchStatus::Success);
    EXPECT_EQ(config().lastFetchTime().milliseconds(), clock().wallNowMs());
}

TEST_F(RemoteConfigTest, CompletionsComeOnTheChosenQueue) {
    auto queue = DispatchQueue::create("remote.config.test");
    config().setCompletionQueue(*queue);
    std::atomic<bool> fetchedOnQueue{false}, activatedOnQueue{false}, done{false};
    config().fetchWithExpirationDuration(0, [&](RemoteConfigFetchStatus, const std::optional<Error>&) {
        fetchedOnQueue = queue->isCurrent();
        config().activate([&](bool, const std::optional<Error>&) {
            activatedOnQueue = queue->isCurrent();
            done = true;
        });
    });
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return done.load(); }));
    EXPECT_TRUE(fetchedOnQueue);
    EXPECT_TRUE(activatedOnQueue);
}

TEST_F(RemoteConfigTest, ActivatedValuesAndTheFetchTimeOutliveALaunch) {
    config().setDefaults(Dict{{"d", 1}});
    config().setServerValues(Dict{{"r", "remote"}});
    fetch(0);
    activate();
    int64_t fetchedAt = config().lastFetchTime().milliseconds();

    RemoteConfig::resetForTesting();  // a new launch: defaults are set again by the app
    EXPECT_EQ(config().configValueForKey("r").stringValue(), "remote");
    EXPECT_EQ(config().configValueForKey("r").source(), RemoteConfigSource::Remote);
    EXPECT_EQ(config().configValueForKey("d").source(), RemoteConfigSource::Static);
    EXPECT_EQ(config().lastFetchTime().milliseconds(), fetchedAt);
    EXPECT_EQ(config().lastFetchStatus(), RemoteConfigFetchStatus::Success);
}

TEST_F(RemoteConfigTest, ADamagedStoreStartsAfresh) {
    ASSERT_TRUE(FileManager::writeText((sandbox.path() / "Library" / "Services" / "RemoteConfig.json").string(),
                                       "{not json"));
    EXPECT_EQ(config().lastFetchStatus(), RemoteConfigFetchStatus::NoFetchYet);
    EXPECT_EQ(config().configValueForKey("r").source(), RemoteConfigSource::Static);
}

struct ValueCase {
    const char* text;
    double number;
    bool boolean;
};

class RemoteConfigValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RemoteConfigValueTest, ReadsTheTextAsThePlatformsTextsRead) {
    RemoteConfigValue value(GetParam().text, RemoteConfigSource::Remote);
    EXPECT_DOUBLE_EQ(value.numberValue(), GetParam().number) << GetParam().text;
    EXPECT_EQ(value.boolValue(), GetParam().boolean) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, RemoteConfigValueTest,
                         ::testing::Values(ValueCase{"1", 1, true}, ValueCase{"0", 0, false},
                                           ValueCase{"12.7", 12.7, true}, ValueCase{"-3", -3, true},
                                           ValueCase{"true", 0, true}, ValueCase{"YES", 0, true},
                                           ValueCase{"no", 0, false}, ValueCase{"", 0, false},
                                           ValueCase{"abc", 0, false}, ValueCase{" 2", 2, true}));

}  // namespace
