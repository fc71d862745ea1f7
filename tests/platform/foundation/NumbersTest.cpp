#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/foundation/Numbers.h"

namespace numbers = platform::numbers;

struct StrictDoubleCase {
    std::string text;
    std::optional<double> value;
};

class StrictDouble : public ::testing::TestWithParam<StrictDoubleCase> {};

TEST_P(StrictDouble, ReadsOnlyAWholeDecimalText) {
    const auto& c = GetParam();
    EXPECT_EQ(numbers::parseDouble(c.text), c.value) << c.text;
    std::optional<float> f = numbers::parseFloat(c.text);
    EXPECT_EQ(f.has_value(), c.value.has_value()) << c.text;
    if (f) {
        EXPECT_EQ(*f, static_cast<float>(*c.value)) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, StrictDouble,
                         ::testing::Values(StrictDoubleCase{"12.5", 12.5}, StrictDoubleCase{"-3", -3.0},
                                           StrictDoubleCase{"+2", 2.0}, StrictDoubleCase{".5", 0.5},
                                           StrictDoubleCase{"5.", 5.0}, StrictDoubleCase{"1e3", 1000.0},
                                           StrictDoubleCase{"2.5E-1", 0.25}, StrictDoubleCase{"007", 7.0},
                                           StrictDoubleCase{"", std::nullopt}, StrictDoubleCase{" 1", std::nullopt},
                                           StrictDoubleCase{"1 ", std::nullopt}, StrictDoubleCase{"1kg", std::nullopt},
                                           StrictDoubleCase{"1,5", std::nullopt}, StrictDoubleCase{".", std::nullopt},
                                           StrictDoubleCase{"-", std::nullopt}, StrictDoubleCase{"1e", std::nullopt},
                                           StrictDoubleCase{"inf", std::nullopt}, StrictDoubleCase{"nan", std::nullopt},
                                           StrictDoubleCase{"0x10", std::nullopt},
                                           StrictDoubleCase{"1e400", std::nullopt}));

TEST(Numbers, StrictIntegersWithinSixtyFourBits) {
    EXPECT_EQ(numbers::parseInt64("42"), 42);
    EXPECT_EQ(numbers::parseInt64("-42"), -42);
    EXPECT_EQ(numbers::parseInt64("+7"), 7);
    EXPECT_EQ(numbers::parseInt64("0042"), 42);
    EXPECT_EQ(numbers::parseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(numbers::parseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    for (const char* bad : {"", "+", "-", "9223372036854775808", "1.0", " 1", "1 ", "\u0661", "+-1", "1e3"}) {
        EXPECT_EQ(numbers::parseInt64(bad), std::nullopt) << bad;
    }
}

TEST(Numbers, DefaultFormatterReadsWholeNumbers) {
    EXPECT_EQ(numbers::parseFormatterNumber("12"), 12.0);
    EXPECT_EQ(numbers::parseFormatterNumber("-5"), -5.0);
    EXPECT_EQ(numbers::parseFormatterNumber("12.5"), 12.5);
    EXPECT_EQ(numbers::parseFormatterNumber("1234567890"), 1234567890.0);
    EXPECT_EQ(numbers::parseFormatterNumber("\u0661\u0662"), 12.0);
    for (const char* bad : {"", " 12", "12 ", "+5", "1,234", "abc", "12abc", "NaN", "\u221E"}) {
        EXPECT_EQ(numbers::parseFormatterNumber(bad), std::nullopt) << bad;
    }
}

TEST(Numbers, ShortestFloatTextsKeepPointZero) {
    EXPECT_EQ(numbers::shortestText(0.5f), "0.5");
    EXPECT_EQ(numbers::shortestText(1.0f), "1.0");
    EXPECT_EQ(numbers::shortestText(45.0f), "45.0");
    EXPECT_EQ(numbers::shortestText(2.5f), "2.5");
    EXPECT_EQ(numbers::shortestText(13.105f), "13.105");
    EXPECT_EQ(numbers::shortestText(0.1f), "0.1");
    EXPECT_EQ(numbers::shortestText(-1.25f), "-1.25");
    EXPECT_EQ(numbers::shortestText(1e20f), "1e+20");
    EXPECT_EQ(numbers::shortestText(0.0f), "0.0");
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

class Fixed : public ::testing::TestWithParam<FixedCase> {};

TEST_P(Fixed, RoundsLikePrintf) {
    const auto& c = GetParam();
    EXPECT_EQ(numbers::fixed(c.value, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, Fixed,
                         ::testing::Values(FixedCase{2.675, 2, "2.67"}, FixedCase{0.125, 2, "0.12"},
                                           FixedCase{0.375, 2, "0.38"}, FixedCase{0.5, 0, "0"}, FixedCase{1.5, 0, "2"},
                                           FixedCase{2.5, 0, "2"}, FixedCase{-0.04, 1, "-0.0"},
                                           FixedCase{12.34, 1, "12.3"}, FixedCase{10.05, 1, "10.1"},
                                           FixedCase{44.0924524, 5, "44.09245"},
                                           FixedCase{1e21, 0, "1000000000000000000000"}));

TEST(Numbers, RoundingHalves) {
    EXPECT_EQ(numbers::roundHalfAwayFromZero(2.5), 3.0);
    EXPECT_EQ(numbers::roundHalfAwayFromZero(-2.5), -3.0);
    EXPECT_EQ(numbers::roundHalfAwayFromZero(20.4116), 20.0);
    EXPECT_EQ(numbers::roundHalfAwayFromZero(70.5f), 71.0f);
    EXPECT_EQ(numbers::roundHalfToEven(2.5), 2.0);
    EXPECT_EQ(numbers::roundHalfToEven(3.5), 4.0);
    EXPECT_EQ(numbers::roundHalfToEven(-2.5), -2.0);
    EXPECT_EQ(numbers::roundHalfToEven(-3.5), -4.0);
    EXPECT_EQ(numbers::roundHalfToEven(2.4), 2.0);
    EXPECT_EQ(numbers::roundHalfToEven(1752.6), 1753.0);
    EXPECT_EQ(numbers::roundHalfToEven(1802.5f), 1802.0f);
    EXPECT_TRUE(std::isnan(numbers::roundHalfToEven(std::nan(""))));
}

TEST(Numbers, IntegerRoundingSaturates) {
    EXPECT_EQ(numbers::roundToInteger(0.5), 1);
    EXPECT_EQ(numbers::roundToInteger(-0.5), -1);
    EXPECT_EQ(numbers::roundToInteger(22.96), 23);
    EXPECT_EQ(numbers::floorToInteger(-1.5), -2);
    EXPECT_EQ(numbers::floorToInteger(1.9), 1);
    EXPECT_EQ(numbers::cutToInteger(-1.5), -1);
    EXPECT_EQ(numbers::cutToInteger(1753.9), 1753);
    EXPECT_EQ(numbers::roundToInteger(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(numbers::floorToInteger(-1e30), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(numbers::cutToInteger(std::nan("")), 0);
    EXPECT_EQ(numbers::roundToInteger(std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::max());
}

TEST(Numbers, RoundingThroughTextInSinglePrecision) {
    EXPECT_EQ(numbers::roundedThroughText(8.5714285, 1), 8.6f);
    EXPECT_EQ(numbers::roundedThroughText(12.34, 1), 12.3f);
    EXPECT_EQ(numbers::roundedThroughText(0.04, 1), 0.0f);
    // One decimal, read back as a float, described shortest: the app's short number texts.
    EXPECT_EQ(numbers::description(numbers::roundedThroughText(12.0, 1)), "12");
    EXPECT_EQ(numbers::description(numbers::roundedThroughText(12.34, 1)), "12.3");
    EXPECT_EQ(numbers::description(numbers::roundedThroughText(10050.0 / 1000, 1)), "10.1");
    EXPECT_EQ(numbers::description(numbers::roundedThroughText(999999.0 / 1000, 1)), "1000");
    EXPECT_TRUE(std::isinf(numbers::roundedThroughText(std::numeric_limits<double>::infinity(), 1)));
}
