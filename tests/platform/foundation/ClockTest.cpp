#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"

using platform::Clock;
using platform::ManualClock;

TEST(Clock, ManualReadingsMoveTogetherOrSeparately) {
    ManualClock c(1'000'000, 50.0);
    c.advance(1.5);
    EXPECT_EQ(c.wallNowMs(), 1'001'500);
    EXPECT_DOUBLE_EQ(c.monotonic(), 51.5);

    c.advanceWallMs(-3'600'000);  // the device time is set back an hour
    EXPECT_EQ(c.wallNowMs(), 1'001'500 - 3'600'000);
    EXPECT_DOUBLE_EQ(c.monotonic(), 51.5);

    c.advanceMonotonic(2);
    EXPECT_DOUBLE_EQ(c.monotonic(), 53.5);
    EXPECT_EQ(c.wallNowMs(), 1'001'500 - 3'600'000);

    c.setWallMs(5);
    c.advanceTo(60.0);
    EXPECT_DOUBLE_EQ(c.monotonic(), 60.0);
    EXPECT_EQ(c.wallNowMs(), 6'505);
    c.advanceTo(10.0);  // never backwards
    c.advance(-1);
    EXPECT_DOUBLE_EQ(c.monotonic(), 60.0);
}

TEST(Clock, ManySmallStepsAddUpOnTheWallClock) {
    ManualClock c(0, 0);
    for (int i = 0; i < 1000; ++i) c.advance(0.0004);  // 0.4 ms each
    EXPECT_EQ(c.wallNowMs(), 400);
    c.advance(4.35);
    EXPECT_EQ(c.wallNowMs(), 4750);
}

TEST(Clock, InstalledClockServesTheStaticReadings) {
    auto manual = std::make_shared<ManualClock>(1'705'309'200'123, 7.0);
    Clock::install(manual);
    EXPECT_EQ(Clock::nowMs(), 1'705'309'200'123);
    EXPECT_DOUBLE_EQ(Clock::now().secondsSince1970, 1'705'309'200.123);
    EXPECT_DOUBLE_EQ(Clock::monotonicNow(), 7.0);
    Clock::install(nullptr);
    EXPECT_EQ(Clock::current(), Clock::system());
    double a = Clock::monotonicNow();
    EXPECT_GE(Clock::monotonicNow(), a);
    EXPECT_GT(Clock::nowMs(), 1'600'000'000'000);
}
