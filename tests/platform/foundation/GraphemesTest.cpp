#include <gtest/gtest.h>

#include "platform/foundation/Graphemes.h"
#include "platform/foundation/Utf16.h"
#include "tests/platform/foundation/SampleTexts.h"

namespace graphemes = platform::graphemes;
using platform::Range;

namespace {

using sampletext::kThumbToned;
const std::string kFlagUS = "\U0001F1FA\U0001F1F8";
const std::string kFlagDE = "\U0001F1E9\U0001F1EA";
using sampletext::kFamily;
const std::string kKeycap = "1\uFE0F\u20E3";
using sampletext::kComposedE;

}  // namespace

struct CharactersCase {
    std::string text;
    std::vector<std::string> characters;
};

class Characters : public ::testing::TestWithParam<CharactersCase> {};

TEST_P(Characters, SplitIntoComposedCharacters) {
    const auto& c = GetParam();
    EXPECT_EQ(graphemes::characters(c.text), c.characters);
    EXPECT_EQ(graphemes::count(c.text), c.characters.size());
    auto ranges = graphemes::ranges(c.text);
    ASSERT_EQ(ranges.size(), c.characters.size());
    size_t at = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_EQ(ranges[i].location, at);
        EXPECT_EQ(ranges[i].length, platform::utf16::length(c.characters[i]));
        at += ranges[i].length;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Characters,
                         ::testing::Values(CharactersCase{"", {}}, CharactersCase{"ab", {"a", "b"}},
                                           CharactersCase{kComposedE + "a", {kComposedE, "a"}},
                                           CharactersCase{kFlagUS + kFlagDE, {kFlagUS, kFlagDE}},
                                           CharactersCase{kFamily + "x", {kFamily, "x"}},
                                           CharactersCase{kThumbToned + kKeycap, {kThumbToned, kKeycap}},
                                           CharactersCase{"\u1100\u1161\uAC00",
                                                          {"\u1100\u1161", "\uAC00"}},  // Hangul jamo
                                           CharactersCase{"a\r\nb", {"a", "\r\n", "b"}},
                                           CharactersCase{"\xFF"
                                                          "a",
                                                          {"\uFFFD", "a"}}));

TEST(Graphemes, RangeAtFindsTheWholeCharacter) {
    std::string text = "a" + kFamily + "b";
    EXPECT_EQ(graphemes::rangeAt(text, 0), (Range{0, 1}));
    EXPECT_EQ(graphemes::rangeAt(text, 4), (Range{1, 8}));
    EXPECT_EQ(graphemes::rangeAt(text, 9), (Range{9, 1}));
    EXPECT_FALSE(graphemes::rangeAt(text, 10).found());
    EXPECT_EQ(graphemes::first(kComposedE + "x"), kComposedE);
    EXPECT_EQ(graphemes::first(""), "");
}

struct CutCase {
    std::string text;
    size_t maxUnits;
    std::string expected;
};

class CutToUnits : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutToUnits, BacksOffToACharacterBoundary) {
    const auto& c = GetParam();
    std::string cut = graphemes::prefixFittingUnits(c.text, c.maxUnits);
    EXPECT_EQ(cut, c.expected);
    EXPECT_LE(platform::utf16::length(cut), c.maxUnits);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CutToUnits,
    ::testing::Values(CutCase{"abc", 5, "abc"}, CutCase{"abc", 3, "abc"}, CutCase{"abc", 2, "ab"},
                      CutCase{"ab" + kThumbToned, 3, "ab"}, CutCase{"ab" + kThumbToned, 5, "ab"},
                      CutCase{"ab" + kThumbToned, 6, "ab" + kThumbToned}, CutCase{kFamily + "x", 7, ""},
                      CutCase{kComposedE + kComposedE, 3, kComposedE}, CutCase{kFlagUS + kFlagDE, 6, kFlagUS},
                      // The memo limit: 299 letters and an emoji cut at 300 units keeps the letters only.
                      CutCase{std::string(299, 'm') + "\U0001F600", 300, std::string(299, 'm')}, CutCase{"", 0, ""}));

TEST(Graphemes, PrefixCountsComposedCharacters) {
    std::string flags;
    for (int i = 0; i < 21; ++i) flags += kFlagUS;
    std::string name = graphemes::prefix(flags, 20);
    EXPECT_EQ(graphemes::count(name), 20u);
    EXPECT_EQ(platform::utf16::length(name), 80u);
    EXPECT_EQ(graphemes::prefix("abc", 5), "abc");
    EXPECT_EQ(graphemes::prefix(kComposedE + "x", 1), kComposedE);
    EXPECT_EQ(graphemes::prefix("abc", 0), "");
}

struct InOrderCase {
    std::string text;
    std::string query;
    bool contains;
};

class InOrder : public ::testing::TestWithParam<InOrderCase> {};

TEST_P(InOrder, MatchesCharactersInOrderIgnoringCase) {
    const auto& c = GetParam();
    EXPECT_EQ(graphemes::containsInOrder(c.text, c.query), c.contains) << c.text << " / " << c.query;
}

INSTANTIATE_TEST_SUITE_P(Queries, InOrder,
                         ::testing::Values(InOrderCase{"Barbell Bench Press", "bbp", true},
                                           InOrderCase{"Barbell Bench Press", "pbb", false},
                                           InOrderCase{"Barbell Bench Press", "", true},
                                           InOrderCase{"Barbell Bench Press", "BENCH", true},
                                           InOrderCase{"aa", "aaa", false}, InOrderCase{"", "a", false},
                                           InOrderCase{"Curl " + kThumbToned, kThumbToned, true},
                                           InOrderCase{"Curl \U0001F44D", kThumbToned, false},
                                           InOrderCase{"Cafe" + kComposedE, kComposedE, true}));

TEST(Graphemes, HighlightWalkKeepsTheFindsBeforeAMiss) {
    // b at 0 (B), next b searched from 1 finds 3, x is missing: the two finds stay.
    EXPECT_EQ(graphemes::inOrderMatches("Barbell Bench Press", "bbx"), (std::vector<Range>{{0, 1}, {3, 1}}));
    // Each search starts one unit after the previous find, so a repeated letter needs a second occurrence.
    EXPECT_EQ(graphemes::inOrderMatches("Row", "oo"), (std::vector<Range>{{1, 1}}));
    EXPECT_EQ(graphemes::inOrderMatches(kFlagUS + " USA", "u"), (std::vector<Range>{{5, 1}}));
    EXPECT_TRUE(graphemes::inOrderMatches("abc", "").empty());
}
