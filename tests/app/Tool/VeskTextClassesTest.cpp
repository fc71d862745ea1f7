/*
 * Checks the text helpers that sort, classify and mark strings, and the splitting of a colour into
 * its components. Initials are tested from a table of inputs, the other helpers by direct calls.
 * The direction test changes the app language between calls, because the mark depends on it.
 */
#include "app/Tool/VeskTextClasses.h"

#include <gtest/gtest.h>

#include "tests/app/Tool/VeskLanguageScope.h"

namespace {

struct InitialsCase {
    const char* text;
    const char* initials;
};

class VeskPinyinHead : public ::testing::TestWithParam<InitialsCase> {};

TEST_P(VeskPinyinHead, KeepsTheLatinInitialsOfEachWordOrSyllable) {
    EXPECT_EQ(getPinyinHead(GetParam().text), GetParam().initials);
}

// Chinese gives one letter per syllable, also across a blank, so "哑铃 弯举" becomes YLWJ. A word that
// is only a digit adds nothing.
INSTANTIATE_TEST_SUITE_P(Names, VeskPinyinHead,
                         ::testing::Values(InitialsCase{"bench press", "BP"}, InitialsCase{"卧推", "WT"},
                                           InitialsCase{"深蹲", "SD"}, InitialsCase{"哑铃 弯举", "YLWJ"},
                                           InitialsCase{"leg extension 2", "LE"}, InitialsCase{"", ""}));

TEST(VeskFirstCharacter, ChineseIsStrictlyInsideTheIdeographRange) {
    EXPECT_TRUE(isChineseFirstCharacter("\u4E2D文"));
    EXPECT_FALSE(isChineseFirstCharacter("\u4E00"));
    EXPECT_FALSE(isChineseFirstCharacter("\u9FFF"));
    EXPECT_FALSE(isChineseFirstCharacter("A"));
    EXPECT_FALSE(isChineseFirstCharacter(""));
    EXPECT_TRUE(isLetterFirstCharacter("Arm"));
    // A Chinese character also counts as a letter, so code that tells the two apart has to ask for
    // Chinese first.
    EXPECT_TRUE(isLetterFirstCharacter("\u4E2D"));
    EXPECT_FALSE(isLetterFirstCharacter("3x"));
    EXPECT_FALSE(isLetterFirstCharacter(""));
}

TEST(VeskDirectionalString, MarksTheTextWithTheLanguagesDirection) {
    VeskLanguageScope language("ar");
    // U+202B starts right-to-left text and U+202A left-to-right.
    EXPECT_EQ(getDirectionalString("60 kg"), "\u202B60 kg");
    VeskLanguageScope::set("en");
    EXPECT_EQ(getDirectionalString("60 kg"), "\u202A60 kg");
    EXPECT_EQ(getRTLString("x"), "\u202Bx");
    EXPECT_EQ(getLTRString("x"), "\u202Ax");
}

TEST(VeskColorComponents, AreTheColoursRedGreenBlueAndAlpha) {
    auto [r, g, b, a] = rgbaComponents(platform::Color::rgb(1, 0.5, 0.25, 0.8));
    EXPECT_DOUBLE_EQ(r, 1);
    EXPECT_DOUBLE_EQ(g, 0.5);
    EXPECT_DOUBLE_EQ(b, 0.25);
    EXPECT_DOUBLE_EQ(a, 0.8);
}

}  // namespace
