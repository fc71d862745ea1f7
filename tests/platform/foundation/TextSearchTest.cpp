#include <gtest/gtest.h>

#include "platform/foundation/TextSearch.h"
#include "tests/platform/foundation/SampleTexts.h"

namespace text = platform::text;
using platform::Range;
using text::CharacterSet;
using text::SearchOptions;

namespace {
using sampletext::kThumb;
}

struct FindCase {
    std::string text;
    std::string needle;
    SearchOptions options;
    Range expected;
};

class Find : public ::testing::TestWithParam<FindCase> {};

TEST_P(Find, GivesUnitRanges) {
    const auto& c = GetParam();
    EXPECT_EQ(text::find(c.text, c.needle, c.options), c.expected) << c.text << " / " << c.needle;
}

constexpr SearchOptions kIgnoringCase{.caseInsensitive = true};
constexpr SearchOptions ignoringCaseFrom(size_t from) { return SearchOptions{.caseInsensitive = true, .from = from}; }

INSTANTIATE_TEST_SUITE_P(Searches, Find,
                         ::testing::Values(FindCase{"Bench Press", "press", kIgnoringCase, {6, 5}},
                                           FindCase{"Bench Press", "press", {}, {}},
                                           FindCase{"Bench Press", "E", ignoringCaseFrom(2), {8, 1}},
                                           FindCase{"Bench Press", "press", ignoringCaseFrom(7), {}},
                                           FindCase{"a" + kThumb + "a", "A", ignoringCaseFrom(1), {3, 1}},
                                           FindCase{"a" + kThumb + "a", "a", SearchOptions{.from = 1}, {3, 1}},
                                           // From the middle of a pair, the pair itself is no longer searched.
                                           FindCase{"a" + kThumb + kThumb, kThumb, SearchOptions{.from = 2}, {3, 2}},
                                           FindCase{"a" + kThumb + kThumb, kThumb, ignoringCaseFrom(2), {3, 2}},
                                           // Full case folding: ß matches "ss" as a whole character, never half of it.
                                           FindCase{"STRASSE", "straße", kIgnoringCase, {0, 7}},
                                           FindCase{"Straße", "SS", kIgnoringCase, {4, 1}},
                                           FindCase{"Straße", "s", ignoringCaseFrom(1), {}},
                                           FindCase{"\u0130stanbul", "i\u0307", kIgnoringCase, {0, 1}},
                                           FindCase{"\u03A3\u03B1\u03C2", "\u03C3\u0391\u03A3", kIgnoringCase, {0, 3}},
                                           FindCase{"abc", "", kIgnoringCase, {}}, FindCase{"", "a", {}, {}},
                                           FindCase{"abc", "abcd", kIgnoringCase, {}}));

TEST(TextSearch, EmptyNeedlesAreNeverContained) {
    EXPECT_TRUE(text::contains("Bench Press", "ch P"));
    EXPECT_FALSE(text::contains("Bench Press", "ch p"));
    EXPECT_TRUE(text::containsIgnoringCase("Bench Press", "CH P"));
    EXPECT_FALSE(text::contains("abc", ""));
    EXPECT_FALSE(text::containsIgnoringCase("abc", ""));
    EXPECT_TRUE(text::hasPrefix("http://x", "http"));
    EXPECT_FALSE(text::hasPrefix("abc", ""));
    EXPECT_FALSE(text::hasPrefix("ab", "abc"));
    EXPECT_TRUE(text::hasSuffix("photo.png", ".png"));
    EXPECT_FALSE(text::hasSuffix("abc", ""));
    EXPECT_FALSE(text::hasSuffix("c", "abc"));
}

TEST(TextSearch, ReplacingEveryOccurrenceInOrder) {
    // What unescaping the exercise texts does: each two-character escape becomes its character.
    std::string stored = "Don\\'t lock\\nyour knees\\n";
    std::string plain = text::replacing(text::replacing(stored, "\\'", "'"), "\\n", "\n");
    EXPECT_EQ(plain, "Don't lock\nyour knees\n");
    EXPECT_EQ(text::replacing("aaa", "aa", "b"), "ba");
    EXPECT_EQ(text::replacing("abc", "", "x"), "abc");
    EXPECT_EQ(text::replacing("abc", "b", ""), "ac");
}

struct SplitCase {
    std::string text;
    std::string separator;
    std::vector<std::string> pieces;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, KeepsEmptyPiecesAndJoinsBack) {
    const auto& c = GetParam();
    EXPECT_EQ(text::split(c.text, c.separator), c.pieces);
    if (!c.separator.empty()) {
        EXPECT_EQ(text::join(c.pieces, c.separator), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, Split,
                         ::testing::Values(SplitCase{"1,2,3", ",", {"1", "2", "3"}},
                                           SplitCase{"a,,b,", ",", {"a", "", "b", ""}}, SplitCase{"", ",", {""}},
                                           SplitCase{",", ",", {"", ""}},
                                           SplitCase{"push  up", " ", {"push", "", "up"}},
                                           SplitCase{"prep\n\nstep 1\nstep 2", "\n\n", {"prep", "step 1\nstep 2"}},
                                           SplitCase{"a\n\n\nb", "\n\n", {"a", "\nb"}}, SplitCase{"a b", "", {"a b"}}));

TEST(TextSearch, JoinOfNothingIsEmpty) {
    EXPECT_EQ(text::join({}, ", "), "");
    EXPECT_EQ(text::join({"Chest", "Triceps"}, ", "), "Chest, Triceps");
}

struct TrimCase {
    std::string text;
    CharacterSet set;
    std::string expected;
};

class Trim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trim, RemovesMembersAtBothEnds) {
    const auto& c = GetParam();
    EXPECT_EQ(text::trim(c.text, c.set), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sets, Trim,
                         ::testing::Values(TrimCase{"  \t a b \n", CharacterSet::WhitespaceAndNewlines, "a b"},
                                           TrimCase{" \ta b\n", CharacterSet::Whitespace, "a b\n"},
                                           TrimCase{"\na b \r\n", CharacterSet::Newlines, "a b "},
                                           TrimCase{"\u00A0x\u3000", CharacterSet::Whitespace, "x"},
                                           TrimCase{"\u2028x\u0085", CharacterSet::WhitespaceAndNewlines, "x"},
                                           TrimCase{" \t ", CharacterSet::Whitespace, ""},
                                           TrimCase{"", CharacterSet::Whitespace, ""},
                                           TrimCase{"\u200Bx", CharacterSet::WhitespaceAndNewlines, "\u200Bx"}));

struct CompareCase {
    std::string a;
    std::string b;
    int order;
};

class NumericCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(NumericCompare, OrdersDigitRunsByValue) {
    const auto& c = GetParam();
    EXPECT_EQ(text::compareNumeric(c.a, c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(text::compareNumeric(c.b, c.a), -c.order) << c.b << " vs " << c.a;
}

INSTANTIATE_TEST_SUITE_P(Versions, NumericCompare,
                         ::testing::Values(CompareCase{"12.0", "14.5", -1}, CompareCase{"14.5", "14.10", -1},
                                           CompareCase{"14.4.2", "14.5", -1}, CompareCase{"1.10.0", "1.9.2", 1},
                                           CompareCase{"8.0", "14.5", -1}, CompareCase{"14.5", "14.5", 0},
                                           CompareCase{"12", "12.0", -1}, CompareCase{"01", "1", 0},
                                           CompareCase{"a2", "a10", -1}, CompareCase{"", "1", -1},
                                           CompareCase{"99999999999999999999999", "100000000000000000000000", -1},
                                           CompareCase{"1.0a", "1.0b", -1}));

TEST(TextSearch, LiteralOrderIsByUtf16Units) {
    // U+FFFF sorts after a supplementary character in UTF-16, before it in UTF-8 bytes.
    EXPECT_EQ(text::compareUnits("\uFFFF", "\U0001F600"), 1);
    EXPECT_EQ(text::compareUnits("B", "a"), -1);
    EXPECT_EQ(text::compareUnits("ab", "ab"), 0);
    EXPECT_EQ(text::compareUnits("a", "ab"), -1);
}
