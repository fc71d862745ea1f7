#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/services/AnalyticsUtil.h"
#include "platform/services/AppServices.h"
#include "platform/services/CoreEvent.h"
#include "platform/services/CrashReporter.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

std::vector<Dict> jsonLines(const std::string& path) {
    std::vector<Dict> lines;
    std::istringstream in(FileManager::readText(path).value_or(""));
    for (std::string line; std::getline(in, line);) {
        auto dict = Json::dictFromText(line);
        EXPECT_TRUE(dict) << line;
        if (dict) lines.push_back(*dict);
    }
    return lines;
}

class AnalyticsTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        Analytics::resetForTesting();
        CrashReporter::resetForTesting();
        AppServices::resetForTesting();
    }
    void TearDown() override {
        Analytics::resetForTesting();
        CrashReporter::resetForTesting();
        MainLoopFixture::TearDown();
    }
    testsupport::CurrentSandbox sandbox;
};

TEST_F(AnalyticsTest, EventsAreRecordedAndWrittenAsJsonLinesInTmp) {
    Analytics::logEvent("select_content", Dict{{"content_type", "耗时统计"}, {"item_id", "0.4"}});
    AnalyticsUtil::addEvent("tr_home_show", "");
    AnalyticsUtil::customEventWithName("Ad_Impression_Revenue", Dict{{"value", 0.004}, {"format", "BANNER"}});
    CoreEvent::sendFirstOpen();
    CoreEvent::sendCoreEvent("log_show");

    auto events = Analytics::recordedEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].name, "select_content");
    EXPECT_EQ(events[0].channel, Analytics::kChannelAnalytics);
    EXPECT_EQ(events[1].parameters, (Dict{{"item_id", ""}}));
    EXPECT_EQ(events[3].name, "first_open");
    EXPECT_EQ(events[3].channel, Analytics::kChannelCore);
    EXPECT_EQ(events[4].channel, Analytics::kChannelCore);
    EXPECT_EQ(events[0].timeMs, clock().wallNowMs());
    EXPECT_EQ(Analytics::recordedEvents("log_show").size(), 1u);

    EXPECT_EQ(Analytics::filePath(), (sandbox.path() / "tmp" / "analytics.jsonl").string());
    auto lines = jsonLines(Analytics::filePath());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].get("name").stringValue(), "select_content");
    EXPECT_EQ(lines[0].get("parameters")["content_type"].stringValue(), "耗时统计");
    EXPECT_EQ(lines[2].get("parameters")["value"].doubleValue(), 0.004);
    EXPECT_EQ(lines[4].get("channel").stringValue(), "core");
    EXPECT_EQ(lines[4].get("time").integerValue(), clock().wallNowMs());
}

TEST_F(AnalyticsTest, ValuesJsonCannotCarryAreWrittenAsDescriptions) {
    Analytics::logEvent("odd", Dict{{"blob", Data::fromString("ab")}, {"nan", std::nan("")}, {"n", 1}});
    auto lines = jsonLines(Analytics::filePath());
    ASSERT_EQ(lines.size(), 1u);
    auto params = lines[0].get("parameters");
    EXPECT_TRUE(params["blob"].isString());
    EXPECT_TRUE(params["nan"].isString());
    EXPECT_EQ(params["n"].integerValue(), 1);
    EXPECT_TRUE(Analytics::recordedEvents()[0].parameters.get("blob").isData());  // the record keeps the value
}

TEST_F(AnalyticsTest, FileOutputCanBeSwitchedOffWithoutLosingTheRecord) {
    Analytics::setFileOutputEnabled(false);
    Analytics::logEvent("quiet");
    EXPECT_FALSE(FileManager::exists(Analytics::filePath()));
    EXPECT_EQ(Analytics::recordedEvents().size(), 1u);
}

TEST_F(AnalyticsTest, EventsFromSeveralThreadsAreAllKept) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) Analytics::logEvent("e", Dict{{"i", i}});
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(Analytics::recordedEvents().size(), 200u);
    EXPECT_EQ(jsonLines(Analytics::filePath()).size(), 200u);
}

TEST_F(AnalyticsTest, CrashKeysAreKeptAndWrittenAsJsonLines) {
    AppServices::configure();
    EXPECT_TRUE(AppServices::isConfigured());
    auto& crash = CrashReporter::crashlytics();
    crash.setUserID("E621E1F8-C36C-4A5A-93FC-0C247A3E6E5F");
    crash.setCustomValue("5", "TimeZone");
    crash.setCustomValue("Studio", "username_key");
    crash.setCustomValue("de", "Language");
    crash.setCustomValue(Value(), "Language");

    EXPECT_EQ(crash.userID(), "E621E1F8-C36C-4A5A-93FC-0C247A3E6E5F");
    EXPECT_EQ(crash.customValues(), (Dict{{"TimeZone", "5"}, {"username_key", "Studio"}}));
    EXPECT_TRUE(crash.customValue("Language").isNull());

    auto lines = jsonLines((sandbox.path() / "tmp" / "crash-keys.jsonl").string());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].get("userID").stringValue(), "E621E1F8-C36C-4A5A-93FC-0C247A3E6E5F");
    EXPECT_EQ(lines[1].get("key").stringValue(), "TimeZone");
    EXPECT_EQ(lines[1].get("value").stringValue(), "5");
    EXPECT_TRUE(lines[4].get("value").isNull());
}

}  // namespace
