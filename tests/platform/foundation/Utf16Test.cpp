#include <gtest/gtest.h>

#include "platform/foundation/Utf16.h"
#include "tests/platform/foundation/SampleTexts.h"

namespace utf16 = platform::utf16;
using platform::kNotFound;
using platform::Range;

namespace {

// Texts whose UTF-16 shape differs from their UTF-8 shape.
using sampletext::kThumb;
using sampletext::kThumbToned;
const std::string kFlag = "\U0001F1FA\U0001F1F8";                          // 4 units
using sampletext::kFamily;
using sampletext::kComposedE;

}  // namespace

struct LengthCase {
    std::string text;
    size_t units;
};

class Utf16Length : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Utf16Length, CountsUnitsAndRoundTrips) {
    const auto& c = GetParam();
    EXPECT_EQ(utf16::length(c.text), c.units);
    std::u16string units = utf16::fromUtf8(c.text);
    EXPECT_EQ(units.size(), c.units);
    EXPECT_EQ(utf16::toUtf8(units), c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16Length,
                         ::testing::Values(LengthCase{"", 0}, LengthCase{"abc", 3}, LengthCase{"\u00E9", 1},
                                           LengthCase{kComposedE, 2}, LengthCase{kThumb, 2}, LengthCase{kThumbToned, 4},
                                           LengthCase{kFlag, 4}, LengthCase{kFamily, 8},
                                           LengthCase{"\u4E2D\u6587", 2}));

TEST(Utf16, UnitsOfSurrogatePairsAndPastTheEnd) {
    std::string text = "a" + kThumb;
    EXPECT_EQ(utf16::unitAt(text, 0), u'a');
    EXPECT_EQ(utf16::unitAt(text, 1), 0xD83D);
    EXPECT_EQ(utf16::unitAt(text, 2), 0xDC4D);
    EXPECT_EQ(utf16::unitAt(text, 3), 0);
}

struct SubstringCase {
    std::string text;
    Range range;
    std::string expected;
};

class Utf16Substring : public ::testing::TestWithParam<SubstringCase> {};

TEST_P(Utf16Substring, CutsByUnits) {
    const auto& c = GetParam();
    EXPECT_EQ(utf16::substring(c.text, c.range), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, Utf16Substring,
                         ::testing::Values(SubstringCase{"a" + kThumb + "b", {1, 2}, kThumb},
                                           SubstringCase{"a" + kThumb + "b", {3, 1}, "b"},
                                           SubstringCase{kFamily + "x", {2, 7}, "\u200D\U0001F469\u200D\U0001F467x"},
                                           SubstringCase{kComposedE + "x", {1, 2}, "\u0301x"},
                                           // Half a pair cannot be kept in UTF-8: it reads as U+FFFD.
                                           SubstringCase{"a" + kThumb + "b", {1, 1}, "\uFFFD"},
                                           SubstringCase{"a" + kThumb + "b", {2, 2}, "\uFFFDb"},
                                           // Ranges past the end are cut instead of failing.
                                           SubstringCase{"abc", {1, 100}, "bc"},
                                           SubstringCase{"abc", {1, kNotFound}, "bc"}, SubstringCase{"abc", {3, 1}, ""},
                                           SubstringCase{"abc", {10, 1}, ""}, SubstringCase{"abc", {kNotFound, 0}, ""},
                                           SubstringCase{"abc", {0, 0}, ""}));

TEST(Utf16, SubstringFromAndTo) {
    std::string text = kFlag + "ab";
    EXPECT_EQ(utf16::substringFrom(text, 4), "ab");
    EXPECT_EQ(utf16::substringTo(text, 4), kFlag);
    EXPECT_EQ(utf16::substringTo(text, 99), text);
    EXPECT_EQ(utf16::substringFrom(text, 99), "");
}

TEST(Utf16, RangeOfFindsTheFirstOccurrenceInUnits) {
    std::string text = kThumb + "12 kg " + kFlag + " 12";
    EXPECT_EQ(utf16::rangeOf(text, "12"), (Range{2, 2}));
    EXPECT_EQ(utf16::rangeOf(text, kFlag), (Range{8, 4}));
    EXPECT_EQ(utf16::rangeOf(text, " 12"), (Range{12, 3}));
    EXPECT_FALSE(utf16::rangeOf(text, "13").found());
    EXPECT_FALSE(utf16::rangeOf(text, "").found());
    EXPECT_EQ(utf16::rangeOf(text, "").location, kNotFound);
}

TEST(Utf16, OffsetConversionsRoundDownInsideCharacters) {
    std::string text = "a" + kThumb + "\u00E9b";  // bytes: a(0) thumb(1-4) é(5-6) b(7)
    EXPECT_EQ(utf16::unitOffsetFromByte(text, 0), 0u);
    EXPECT_EQ(utf16::unitOffsetFromByte(text, 5), 3u);
    EXPECT_EQ(utf16::unitOffsetFromByte(text, 3), 1u);  // inside the thumb
    EXPECT_EQ(utf16::unitOffsetFromByte(text, 6), 3u);  // inside é
    EXPECT_EQ(utf16::unitOffsetFromByte(text, 99), 5u);
    EXPECT_EQ(utf16::byteOffsetFromUnit(text, 3), 5u);
    EXPECT_EQ(utf16::byteOffsetFromUnit(text, 2), 1u);  // second half of the pair
    EXPECT_EQ(utf16::byteOffsetFromUnit(text, 4), 7u);
    EXPECT_EQ(utf16::byteOffsetFromUnit(text, 99), text.size());
}

TEST(Utf16, ByteRangesCoverEveryUnitOfTheRange) {
    std::string text = "a" + kThumb + "\u00E9b";
    EXPECT_EQ(utf16::byteRange(text, Range{1, 2}), std::make_pair(size_t{1}, size_t{5}));
    EXPECT_EQ(utf16::byteRange(text, Range{2, 1}), std::make_pair(size_t{1}, size_t{5}));
    EXPECT_EQ(utf16::byteRange(text, Range{3, 99}), std::make_pair(size_t{5}, text.size()));
    EXPECT_EQ(utf16::byteRange(text, Range{4, 0}), std::make_pair(size_t{7}, size_t{7}));
    EXPECT_EQ(utf16::unitRange(text, 1, 7), (Range{1, 3}));
}

struct InvalidCase {
    std::string bytes;
    size_t units;  // one U+FFFD per maximal ill-formed sequence
};

class Utf16Invalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(Utf16Invalid, BadBytesReadAsReplacementCharacters) {
    const auto& c = GetParam();
    EXPECT_EQ(utf16::length(c.bytes), c.units);
    std::u16string units = utf16::fromUtf8(c.bytes);
    ASSERT_EQ(units.size(), c.units);
    std::string clean = utf16::toUtf8(units);
    EXPECT_EQ(utf16::length(clean), c.units);
    EXPECT_EQ(utf16::substring(c.bytes, Range{0, c.units}).size(), c.bytes.size());
    EXPECT_EQ(utf16::unitOffsetFromByte(c.bytes, c.bytes.size()), c.units);
    EXPECT_EQ(utf16::byteOffsetFromUnit(c.bytes, c.units), c.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf16Invalid,
                         ::testing::Values(InvalidCase{"\xFF", 1}, InvalidCase{"a\xE2\x82", 2},
                                           InvalidCase{"\xF0\x9F\x91", 1}, InvalidCase{"\xF0\x9F\x91x", 2},
                                           InvalidCase{"\xC0\xAF", 2}, InvalidCase{"\xED\xA0\x80", 3},
                                           InvalidCase{"\xE0\x80\x80", 3}, InvalidCase{"\xF4\x90\x80\x80", 4},
                                           InvalidCase{"\x80\x80", 2}));
