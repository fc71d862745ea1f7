#include <gtest/gtest.h>

#include "platform/foundation/TimeZone.h"
#include "tests/support/DateEnvironment.h"

using platform::TimeZone;
using testsupport::wallTime;

TEST(TimeZone, NamedZonesAndTheirOffsets) {
    auto berlin = TimeZone::named("Europe/Berlin");
    ASSERT_TRUE(berlin);
    EXPECT_EQ(berlin->name(), "Europe/Berlin");
    EXPECT_EQ(berlin->secondsFromGMT(wallTime(2024, 1, 15)), 3600);
    EXPECT_EQ(berlin->secondsFromGMT(wallTime(2024, 7, 15)), 7200);
    // The change happens at 01:00 UTC on the last Sunday of March.
    EXPECT_EQ(berlin->secondsFromGMT(wallTime(2024, 3, 31, 0, 59, 59)), 3600);
    EXPECT_EQ(berlin->secondsFromGMT(wallTime(2024, 3, 31, 1, 0, 0)), 7200);

    for (const char* name : {"GMT", "Etc/GMT", "UTC"}) {
        auto zone = TimeZone::named(name);
        ASSERT_TRUE(zone) << name;
        EXPECT_EQ(zone->name(), name);
        EXPECT_EQ(zone->secondsFromGMT(wallTime(2024, 7, 1)), 0) << name;
    }
    EXPECT_EQ(TimeZone::gmt().name(), "GMT");
}

TEST(TimeZone, UnknownNamesGiveNone) {
    EXPECT_FALSE(TimeZone::named("Nowhere/City"));
    EXPECT_FALSE(TimeZone::named(""));
    EXPECT_FALSE(TimeZone::named("Etc/Unknown"));
}

struct WholeHoursCase {
    int64_t seconds;
    int64_t hours;
    const char* name;
};

class TimeZoneWholeHours : public testing::TestWithParam<WholeHoursCase> {};

TEST_P(TimeZoneWholeHours, CutsTowardZero) {
    const auto& c = GetParam();
    const TimeZone zone = TimeZone::withSecondsFromGMT(c.seconds);
    EXPECT_EQ(zone.name(), c.name);
    EXPECT_EQ(zone.secondsFromGMT(wallTime(2024, 7, 1)), c.seconds);
    EXPECT_EQ(zone.hoursFromGMT(wallTime(2024, 7, 1)), c.hours);
}

INSTANTIATE_TEST_SUITE_P(Offsets, TimeZoneWholeHours,
                         testing::Values(WholeHoursCase{19800, 5, "GMT+0530"}, WholeHoursCase{-12600, -3, "GMT-0330"},
                                         WholeHoursCase{0, 0, "GMT"}, WholeHoursCase{28800, 8, "GMT+0800"},
                                         WholeHoursCase{-18000, -5, "GMT-0500"}));

TEST(TimeZone, NamedZonesCutTowardZeroToo) {
    EXPECT_EQ(TimeZone::named("Asia/Kolkata")->hoursFromGMT(wallTime(2024, 1, 1)), 5);
    EXPECT_EQ(TimeZone::named("America/St_Johns")->secondsFromGMT(wallTime(2024, 1, 1)), -12600);
    EXPECT_EQ(TimeZone::named("America/St_Johns")->hoursFromGMT(wallTime(2024, 1, 1)), -3);
}

TEST(TimeZone, SystemZoneIsSettableForTests) {
    {
        testsupport::ScopedDateEnvironment env("Asia/Tokyo");
        EXPECT_EQ(TimeZone::system().name(), "Asia/Tokyo");
        env.setZone("America/New_York");
        EXPECT_EQ(TimeZone::system().name(), "America/New_York");
    }
    // Back to the machine's zone, whatever it is: a real zone, the same each time.
    EXPECT_FALSE(TimeZone::system().name().empty());
    EXPECT_EQ(TimeZone::system(), TimeZone::system());
}
