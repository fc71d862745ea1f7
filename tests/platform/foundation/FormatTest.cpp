#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "platform/foundation/Format.h"

using platform::Array;
using platform::Dict;
using platform::FormatArg;
using platform::Value;

namespace {

// What FormatText checks when the program is compiled.
constexpr bool wellFormed(std::string_view format) {
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        platform::detail::FormatSpec spec;
        if (!platform::detail::parseFormatSpec(format, i, spec)) return false;
        i = spec.end - 1;
    }
    return true;
}

static_assert(wellFormed("%@ of %ld, %02ld:%02ld %.1lf %0.f %zd %u %02X %p %% %1$@ %-*d %.*f %lld %hhd"));
static_assert(!wellFormed("%y"));
static_assert(!wellFormed("100%"));
static_assert(!wellFormed("%n"));
static_assert(!wellFormed("%0$@"));
static_assert(!wellFormed("%5"));

}  // namespace

TEST(Format, ProgramFormatsReadAtTheCallSite) {
    std::string name = "Bench Press";
    int64_t count = 3;
    EXPECT_EQ(platform::format("%@ of %ld", {name, count}), "Bench Press of 3");
    EXPECT_EQ(platform::format("%.1f %@", {20.0 / 2.20462262185 * 2.2, "kg"}), "20.0 kg");
    EXPECT_EQ(platform::format("#%02X%02X%02X", {53, 74, 216}), "#354AD8");
    EXPECT_EQ(platform::format("%ld%%", {45}), "45%");
    EXPECT_EQ(platform::format("no arguments"), "no arguments");
    std::vector<FormatArg> args{"a", "b"};
    EXPECT_EQ(platform::format("%2$@%1$@", args), "ba");
}

struct FormatCase {
    std::string format;
    std::vector<FormatArg> args;
    std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.format << '"'; }

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, MatchThePlatformsFormatter) {
    const auto& c = GetParam();
    EXPECT_EQ(platform::formatRuntime(c.format, c.args), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Integers, Formats,
    ::testing::Values(FormatCase{"%d", {5}, "5"}, FormatCase{"%d", {int64_t{4294967297}}, "1"},
                      FormatCase{"%ld", {int64_t{4294967297}}, "4294967297"}, FormatCase{"%lld", {-9}, "-9"},
                      FormatCase{"%zd", {size_t{7}}, "7"}, FormatCase{"%u", {-1}, "4294967295"},
                      FormatCase{"%lu", {-1}, "18446744073709551615"}, FormatCase{"%hhd", {300}, "44"},
                      FormatCase{"%02ld:%02ld", {5, 7}, "05:07"}, FormatCase{"%04ld", {12}, "0012"},
                      FormatCase{"%06ld", {12345}, "012345"}, FormatCase{"%02X", {10}, "0A"},
                      FormatCase{"%x %#x %#X %o %#o", {255, 255, 255, 8, 8}, "ff 0xff 0XFF 10 010"},
                      FormatCase{"%5d|%-5d|", {42, 42}, "   42|42   |"}, FormatCase{"%+d % d", {5, 5}, "+5  5"},
                      FormatCase{"%05d", {-42}, "-0042"}, FormatCase{"%.3d|%.0d|", {7, 0}, "007||"},
                      FormatCase{"%08.3d", {7}, "     007"}, FormatCase{"%D %U", {-1, 1}, "-1 1"},
                      FormatCase{"%c%c", {'O', 'K'}, "OK"}, FormatCase{"%C", {0x263A}, "\u263A"},
                      FormatCase{"%ld", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"}));

INSTANTIATE_TEST_SUITE_P(
    Floats, Formats,
    ::testing::Values(
        FormatCase{"%f", {1.5}, "1.500000"}, FormatCase{"%.1f", {0.05}, "0.1"}, FormatCase{"%.1f", {0.25}, "0.2"},
        FormatCase{"%.2f", {2.675}, "2.67"}, FormatCase{"%0.2f", {3.14159}, "3.14"},
        FormatCase{"%.1lf", {12.34}, "12.3"}, FormatCase{"%0.f|%0.f|%.0f", {2.5, 3.5, 0.5}, "2|4|0"},
        FormatCase{"%.1f", {1.0f / 3}, "0.3"}, FormatCase{"%.5f", {44.0924524}, "44.09245"},
        FormatCase{"%8.3f|", {3.14159}, "   3.142|"}, FormatCase{"%-8.2f|", {1.0}, "1.00    |"},
        FormatCase{"%+.1f", {2.0}, "+2.0"}, FormatCase{"%06.1f", {-2.5}, "-002.5"}, FormatCase{"%#.0f", {3.0}, "3."},
        FormatCase{"%e", {12345.678}, "1.234568e+04"}, FormatCase{"%.2E", {0.000123}, "1.23E-04"},
        FormatCase{"%g", {0.0001}, "0.0001"}, FormatCase{"%g", {1e-5}, "1e-05"},
        FormatCase{"%g", {123456789.0}, "1.23457e+08"}, FormatCase{"%g", {100.0}, "100"},
        FormatCase{"%G", {1e-10}, "1E-10"}, FormatCase{"%#g", {1.0}, "1.00000"}, FormatCase{"%.3g", {2.5}, "2.5"},
        FormatCase{"%a", {1.0}, "0x1p+0"}, FormatCase{"%A", {3.0}, "0X1.8P+1"},
        FormatCase{
            "%f %5f", {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}, "inf  -inf"},
        FormatCase{"%05F", {std::numeric_limits<double>::quiet_NaN()}, "  NAN"}, FormatCase{"%.1f", {-0.04}, "-0.0"}));

INSTANTIATE_TEST_SUITE_P(
    Objects, Formats,
    ::testing::Values(FormatCase{"%@", {"text"}, "text"}, FormatCase{"%@", {3}, "3"},
                      FormatCase{"%@ %@ %@", {0.1, 0.1f, 2.0}, "0.1 0.1 2"}, FormatCase{"%@", {Value(2.5)}, "2.5"},
                      FormatCase{"%@", {Value(true)}, "1"}, FormatCase{"%@", {nullptr}, "(null)"},
                      FormatCase{"%@", {Value()}, "(null)"}, FormatCase{"%10@|", {"ab"}, "        ab|"},
                      FormatCase{"%-4@|", {"\U0001F44D"}, "\U0001F44D  |"}, FormatCase{"%.3@", {"abcdef"}, "abc"},
                      FormatCase{"%.1@", {"\U0001F44Dx"}, ""}, FormatCase{"%s/%S", {"a", "b"}, "a/b"},
                      FormatCase{"%p", {"vesk-obj-42"}, "vesk-obj-42"}, FormatCase{"%p", {255}, "0xff"},
                      FormatCase{"%2$@ %1$@", {"a", "b"}, "b a"}, FormatCase{"%1$@ %1$@", {"x"}, "x x"},
                      FormatCase{"%*d|", {5, 42}, "   42|"}, FormatCase{"%-*d|%*d|", {4, 1, -4, 2}, "1   |2   |"},
                      FormatCase{"%.*f", {2, 3.14159}, "3.14"}, FormatCase{"%1$*2$d", {5, 3}, "  5"},
                      FormatCase{"100%% %%d", {}, "100% %d"}));

// Format texts from string tables are outside input: whatever they hold, the result is a text built only from
// the format and the given arguments.
INSTANTIATE_TEST_SUITE_P(
    Hostile, Formats,
    ::testing::Values(FormatCase{"%", {}, "%"}, FormatCase{"abc%", {"x"}, "abc%"}, FormatCase{"%y", {1}, "%y"},
                      FormatCase{"%n%hn", {1}, "%n%hn"}, FormatCase{"%5k", {1}, "%5k"}, FormatCase{"%$@", {"x"}, "%$@"},
                      FormatCase{"%0$@", {"x"}, "%0$@"}, FormatCase{"%lz", {1}, "%lz"},
                      FormatCase{"%.-1f", {1.0}, "%.-1f"},
                      FormatCase{std::string("%\0d", 3), {1}, std::string("%\0d", 3)},
                      FormatCase{"\xFF%@\xFE", {"x"}, "\xFFx\xFE"},
                      // Missing arguments give empty texts, never memory past the arguments.
                      FormatCase{"%@ %@ %@", {"a"}, "a  "}, FormatCase{"%3$@|", {"a"}, "|"},
                      FormatCase{"%99999999999$@|", {"a"}, "|"}, FormatCase{"%s%s%s%s%s%s%s%s%s%s", {}, ""},
                      FormatCase{"%*d|", {}, "|"}, FormatCase{"%d %d", {7}, "7 "},
                      // Type mismatches convert by value.
                      FormatCase{"%d", {"12"}, "12"}, FormatCase{"%f", {"2.5"}, "2.500000"},
                      FormatCase{"%d", {2.9}, "2"}, FormatCase{"%ld", {1e300}, "9223372036854775807"},
                      FormatCase{"%ld", {-std::numeric_limits<double>::quiet_NaN()}, "0"}, FormatCase{"%s", {5}, "5"},
                      FormatCase{"%d", {Value("7 sets")}, "7"}, FormatCase{"%lu", {-1.0}, "18446744073709551615"},
                      FormatCase{"%c", {0}, ""}));

TEST(Format, HugeWidthsAndPrecisionsAreCapped) {
    EXPECT_EQ(platform::formatRuntime("%999999999d", {1}).size(), 1024u);
    EXPECT_EQ(platform::formatRuntime("%.999999999f", {1.0}).size(), 1026u);
    EXPECT_EQ(platform::formatRuntime("%*d", {std::numeric_limits<int64_t>::min(), 1}).size(), 1024u);
    EXPECT_EQ(platform::formatRuntime("%.*@", {int64_t{1} << 40, "abc"}), "abc");
    EXPECT_EQ(platform::formatRuntime("%.1000f", {1e300}).size(), 301u + 1u + 1000u);
}

TEST(Format, DescribesContainersInPropertyListStyle) {
    Value list(Array{1, "a b", Value(Dict{{"name", "Row"}, {"sets", 3}}), Value()});
    EXPECT_EQ(platform::describe(list),
              "(\n    1,\n    \"a b\",\n    {\n        name = Row;\n        sets = 3;\n    },\n    \"<null>\"\n)");
    EXPECT_EQ(platform::formatRuntime("%@", {Value(Array{})}), "(\n)");
    EXPECT_EQ(platform::describe(Value(platform::Data(std::vector<uint8_t>{0x00, 0xFF}))),
              "{length = 2, bytes = 0x00ff}");
    EXPECT_EQ(platform::describe(Value(platform::Date{1706688000.5})), "2024-01-31 08:00:00 +0000");
    EXPECT_EQ(platform::describe(Value(platform::Date{-1.0})), "1969-12-31 23:59:59 +0000");
}

TEST(Format, RandomFormatTextsOnlyEverUseTheirArguments) {
    // Formats made of specifier fragments in random order, with a fixed seed: the result never holds more
    // than the format's own bytes, the capped paddings and the given arguments.
    const std::vector<std::string> pieces{"%", "d", "l", "$", "*", ".", "1", "9", "@", "f", "s", "%%",
                                          "x", "#", "-", "0", "h", "n", "p", "q", "z", "a", " ", "\xFF"};
    const std::vector<FormatArg> args{"text", 42, -1.5, Value(Array{1}), 0.1f, uint64_t{7}};
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string format;
        int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) format += pieces[random() % pieces.size()];
        size_t argCount = random() % (args.size() + 1);
        std::string out = platform::formatRuntime(format, std::span<const FormatArg>(args.data(), argCount));
        EXPECT_LE(out.size(), format.size() + 12 * (1024 + 1100)) << format;
    }
}
