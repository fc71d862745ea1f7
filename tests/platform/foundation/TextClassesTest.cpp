#include <gtest/gtest.h>

#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/TextClasses.h"
#include "platform/foundation/TextHelpers.h"
#include "platform/foundation/Value.h"

namespace text = platform::text;

struct EmojiCase {
    std::string character;
    bool emoji;
};

class EmojiCharacter : public ::testing::TestWithParam<EmojiCase> {};

TEST_P(EmojiCharacter, FollowsEmojiPresentation) {
    const auto& c = GetParam();
    EXPECT_EQ(text::isEmojiCharacter(c.character), c.emoji) << c.character;
    EXPECT_EQ(text::containsEmoji("name " + c.character + " x"), c.emoji) << c.character;
}

INSTANTIATE_TEST_SUITE_P(Characters, EmojiCharacter,
                         ::testing::Values(EmojiCase{"\U0001F600", true},
                                           EmojiCase{"\U0001F1FA\U0001F1F8", true},                       // flag
                                           EmojiCase{"1\uFE0F\u20E3", true}, EmojiCase{"#\u20E3", true},  // keycaps
                                           EmojiCase{"\u00A9", false}, EmojiCase{"\u00A9\uFE0F", true},   // VS16
                                           EmojiCase{"\u263A", false}, EmojiCase{"\u263A\uFE0F", true},
                                           EmojiCase{"\U0001F44D\U0001F3FD", true},                        // skin tone
                                           EmojiCase{"\U0001F468\u200D\U0001F469\u200D\U0001F467", true},  // ZWJ family
                                           EmojiCase{"\u2B50", true}, EmojiCase{"a", false}, EmojiCase{"1", false},
                                           EmojiCase{"e\u0301", false}, EmojiCase{"\u4E2D", false},
                                           EmojiCase{"#", false}));

TEST(TextClasses, NoEmojiInPlainOrEmptyText) {
    EXPECT_FALSE(text::containsEmoji(""));
    EXPECT_FALSE(text::containsEmoji("Push-up 3\u00D710 \u00A9"));
    EXPECT_FALSE(text::isEmojiCharacter(""));
}

TEST(TextClasses, LettersDigitsAndIdeographs) {
    EXPECT_TRUE(text::isLetter(U'a'));
    EXPECT_TRUE(text::isLetter(U'\u00E9'));
    EXPECT_TRUE(text::isLetter(U'\u0301'));  // marks count as letters
    EXPECT_TRUE(text::isLetter(U'\u4E2D'));
    EXPECT_FALSE(text::isLetter(U'1'));
    EXPECT_FALSE(text::isLetter(U'!'));
    EXPECT_TRUE(text::isDecimalDigit(U'5'));
    EXPECT_TRUE(text::isDecimalDigit(U'\u0663'));  // Arabic-Indic three
    EXPECT_FALSE(text::isDecimalDigit(U'\u00BD'));
    EXPECT_FALSE(text::isDecimalDigit(U'a'));
    EXPECT_TRUE(text::containsLetter("12a"));
    EXPECT_FALSE(text::containsLetter("12.5"));
    EXPECT_TRUE(text::containsDecimalDigit("abc\u0663"));
    EXPECT_FALSE(text::containsDecimalDigit("abc"));
    EXPECT_EQ(text::scalars("a\U0001F600\xFF"), (std::u32string{U'a', U'\U0001F600', U'\uFFFD'}));
}

TEST(TextClasses, FirstCharacterTests) {
    EXPECT_TRUE(text::startsWithLetter("abc"));
    EXPECT_TRUE(text::startsWithLetter("e\u0301"));
    EXPECT_TRUE(text::startsWithLetter("\uAC00"));
    EXPECT_FALSE(text::startsWithLetter("1a"));
    EXPECT_FALSE(text::startsWithLetter("\U0001F600a"));
    EXPECT_FALSE(text::startsWithLetter(""));
    EXPECT_TRUE(text::startsWithChineseIdeograph("\u5367\u63A8"));
    EXPECT_TRUE(text::startsWithChineseIdeograph("\u4E01"));
    EXPECT_FALSE(text::startsWithChineseIdeograph("\u4E00"));  // the bounds are outside the range
    EXPECT_FALSE(text::startsWithChineseIdeograph("\u9FFF"));
    EXPECT_FALSE(text::startsWithChineseIdeograph("a\u4E2D"));
    EXPECT_FALSE(text::startsWithChineseIdeograph(""));
}

TEST(TextHelpers, DirectionMarksAndMissingTexts) {
    EXPECT_EQ(text::embedded("12 \u00D7 20 kg", text::Direction::LeftToRight), "\u202A12 \u00D7 20 kg");
    EXPECT_EQ(text::embedded("x", text::Direction::RightToLeft, true), "\u202Bx\u202C");
    EXPECT_EQ(text::orEmpty(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(text::orEmpty(static_cast<const std::string*>(nullptr)), "");
    EXPECT_EQ(text::orEmpty(std::optional<std::string>()), "");
    EXPECT_EQ(text::orEmpty(std::optional<std::string>("a")), "a");
    EXPECT_EQ(text::orEmpty(platform::Value()), "");
    EXPECT_EQ(text::orEmpty(platform::Value("name")), "name");
    EXPECT_EQ(text::orEmpty(platform::Value(3)), "3");
    EXPECT_EQ(text::orEmpty(platform::Value(platform::Array{})), "");
}

TEST(PercentEncoding, KeepsTheQuerySetAndEncodesTheRest) {
    EXPECT_EQ(text::percentEncodeQuery("mailto:help@vesk.app?subject=iOS-Hi there&body=a#1 100%"),
              "mailto:help@vesk.app?subject=iOS-Hi%20there&body=a%231%20100%25");
    EXPECT_EQ(text::percentEncodeQuery("-._~!$&'()*+,;=:@/?AZaz09"), "-._~!$&'()*+,;=:@/?AZaz09");
    EXPECT_EQ(text::percentEncodeQuery("\"<>[\\]^`{|}"), "%22%3C%3E%5B%5C%5D%5E%60%7B%7C%7D");
    EXPECT_EQ(text::percentEncodeQuery("caf\u00E9\n"), "caf%C3%A9%0A");
    EXPECT_EQ(text::percentEncodeQuery(""), "");
}
