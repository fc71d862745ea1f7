#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MemoryLogSink.h"
#include "tests/support/TempSandbox.h"

using platform::Date;
using platform::Log;
using platform::LogLevel;
using platform::LogRecord;
using platform::MemoryLogSink;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::resetForTesting();
        Log::setStderrEnabled(false);
        Log::setTimeSource([] { return Date{1700000000.25}; });
    }
    void TearDown() override { Log::resetForTesting(); }
};

}  // namespace

TEST_F(LogTest, SinksReceiveLevelledMessagesAboveTheMinimum) {
    auto sink = MemoryLogSink::attach();
    Log::debug("d");
    Log::info("i");
    Log::setMinimumLevel(LogLevel::Warning);
    Log::info("dropped");
    Log::warning("w");
    Log::error("e");
    auto records = sink->records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].level, LogLevel::Debug);
    EXPECT_EQ(records[3].level, LogLevel::Error);
    EXPECT_EQ(sink->messages(), (std::vector<std::string>{"d", "i", "w", "e"}));
    EXPECT_DOUBLE_EQ(records[0].time.secondsSince1970, 1700000000.25);
    EXPECT_TRUE(sink->contains("w", LogLevel::Warning));
    EXPECT_FALSE(sink->contains("i", LogLevel::Warning));
    sink->detach();
    Log::error("after");
    EXPECT_EQ(sink->records().size(), 4u);
}

TEST_F(LogTest, MessageTimesComeFromTheInstalledClock) {
    Log::setTimeSource(nullptr);
    platform::Clock::install(std::make_shared<platform::ManualClock>(1705309200123));
    auto sink = MemoryLogSink::attach();
    Log::info("stamped");
    platform::Clock::install(nullptr);
    sink->detach();
    EXPECT_DOUBLE_EQ(sink->records().at(0).time.secondsSince1970, 1705309200.123);
}

TEST_F(LogTest, FileAppendsLinesWithLevelAndTime) {
    testsupport::TempSandbox box;
    std::string path = (box.path() / "Log" / "Log-1.txt").string();
    ASSERT_TRUE(platform::FileManager::writeText(path, "earlier\n"));
    ASSERT_TRUE(Log::openFile(path));
    Log::warning("disk almost full");
    Log::closeFile();
    Log::error("not in the file");
    std::string text = platform::FileManager::readText(path).value();
    ASSERT_EQ(text.substr(0, 8), "earlier\n");
    std::string line = text.substr(8);
    // "YYYY-MM-DD hh:mm:ss.250 [W] disk almost full" in local time.
    EXPECT_EQ(line.find(".250 [W] disk almost full\n"), 19u) << line;
    EXPECT_EQ(line.size(), 19u + 26u) << line;
    EXPECT_EQ(line.find("not in the file"), std::string::npos);

    std::string error;
    EXPECT_FALSE(Log::openFile("/proc/vesk-no/log.txt", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(LogTest, ObserversFeedTheConsoleWithoutFeedingThemselves) {
    auto sink = MemoryLogSink::attach();
    std::vector<std::string> console;
    uint64_t token = Log::addObserver([&](const LogRecord& r) {
        console.push_back(r.message);
        Log::info("observer saw " + r.message);  // reaches the sinks, not the observers again
    });
    Log::info("first");
    Log::removeObserver(token);
    Log::info("second");
    EXPECT_EQ(console, std::vector<std::string>{"first"});
    EXPECT_EQ(sink->messages(), (std::vector<std::string>{"first", "observer saw first", "second"}));
    sink->detach();
}

TEST_F(LogTest, LogsFromSeveralThreads) {
    auto sink = MemoryLogSink::attach();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) Log::info("m");
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(sink->records().size(), 800u);
    sink->detach();
}
