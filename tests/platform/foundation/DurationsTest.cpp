#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <vector>

#include "platform/foundation/Durations.h"

namespace durations = platform::durations;

namespace {

// The set row's reading of a time text: three ':'-parts are hours, minutes, seconds; two are minutes and
// seconds; anything else is 0.
int64_t readBack(const std::string& text) {
    std::vector<int64_t> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ':')) parts.push_back(std::stoll(part));
    if (parts.size() == 3) return parts[0] * 3600 + parts[1] * 60 + parts[2];
    if (parts.size() == 2) return parts[0] * 60 + parts[1];
    return 0;
}

}  // namespace

struct TextCase {
    int64_t seconds;
    const char* text;
};

class MinutesSecondsText : public testing::TestWithParam<TextCase> {};
class HoursMinutesSecondsText : public testing::TestWithParam<TextCase> {};

TEST_P(MinutesSecondsText, Formats) { EXPECT_EQ(durations::minutesSecondsText(GetParam().seconds), GetParam().text); }
TEST_P(HoursMinutesSecondsText, Formats) {
    EXPECT_EQ(durations::hoursMinutesSecondsText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Examples, MinutesSecondsText,
                         testing::Values(TextCase{0, "00:00"}, TextCase{5, "00:05"}, TextCase{83, "01:23"},
                                         TextCase{3599, "59:59"}, TextCase{3600, "60:00"}, TextCase{7500, "125:00"},
                                         TextCase{-83, "-01:23"}));

INSTANTIATE_TEST_SUITE_P(Examples, HoursMinutesSecondsText,
                         testing::Values(TextCase{0, "00:00"}, TextCase{59, "00:59"}, TextCase{3599, "59:59"},
                                         TextCase{3600, "01:00:00"}, TextCase{3661, "01:01:01"},
                                         TextCase{86399, "23:59:59"}, TextCase{360000, "100:00:00"},
                                         TextCase{-3661, "-01:01:01"}));

TEST(Durations, TextsReadBackAsTheirSeconds) {
    for (int64_t s = 0; s <= 100000; s += 7) {
        ASSERT_EQ(readBack(durations::minutesSecondsText(s)), s) << s;
        ASSERT_EQ(readBack(durations::hoursMinutesSecondsText(s)), s) << s;
    }
}

TEST(Durations, SplitHandlesTheExtremes) {
    const auto f = durations::split(std::numeric_limits<int64_t>::min(), true);
    EXPECT_TRUE(f.negative);
    EXPECT_EQ(f.seconds, 8);  // 9223372036854775808 = 153722867280912930 min 8 s
    EXPECT_EQ(f.minutes, 30);
    EXPECT_EQ(f.hours, 2562047788015215);
}
