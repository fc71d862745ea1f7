#include <gtest/gtest.h>

#include "platform/foundation/TextCase.h"

namespace text = platform::text;

struct CaseMapping {
    std::string text;
    std::string upper;
    std::string lower;
    std::string capitalized;
};

class RootCaseRules : public ::testing::TestWithParam<CaseMapping> {};

TEST_P(RootCaseRules, MapWithoutLanguageTailoring) {
    const auto& c = GetParam();
    EXPECT_EQ(text::uppercase(c.text), c.upper) << c.text;
    EXPECT_EQ(text::lowercase(c.text), c.lower) << c.text;
    EXPECT_EQ(text::capitalized(c.text), c.capitalized) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RootCaseRules,
    ::testing::Values(
        CaseMapping{"barbell BENCH press", "BARBELL BENCH PRESS", "barbell bench press", "Barbell Bench Press"},
        // German: ß upper-cases to SS, and title-cases to Ss.
        CaseMapping{"straße", "STRASSE", "straße", "Straße"}, CaseMapping{"ßa", "SSA", "ßa", "Ssa"},
        // Turkish dotted and dotless i follow the root rules, whatever the app language.
        CaseMapping{"istanbul", "ISTANBUL", "istanbul", "Istanbul"},
        CaseMapping{"\u0130zmir", "\u0130ZMIR", "i\u0307zmir", "\u0130zmir"},
        CaseMapping{"\u0131s\u0131k", "ISIK", "\u0131s\u0131k", "Is\u0131k"},
        // Greek final sigma.
        CaseMapping{"\u03A3\u0391\u03A3", "\u03A3\u0391\u03A3", "\u03C3\u03B1\u03C2", "\u03A3\u03B1\u03C2"},
        CaseMapping{"push-up don't", "PUSH-UP DON'T", "push-up don't", "Push-Up Don't"},
        CaseMapping{"\u01C6emal", "\u01C4EMAL", "\u01C6emal", "\u01C5emal"},
        CaseMapping{"3 sets", "3 SETS", "3 sets", "3 Sets"}, CaseMapping{"", "", "", ""}));

TEST(TextCase, UppercaseFirstLeavesTheRest) {
    EXPECT_EQ(text::uppercaseFirst("iPhone"), "IPhone");
    EXPECT_EQ(text::uppercaseFirst("date of birth"), "Date of birth");
    EXPECT_EQ(text::uppercaseFirst("\u00DFx"), "SSx");
    EXPECT_EQ(text::uppercaseFirst("e\u0301t\u00E9"), "E\u0301t\u00E9");
    EXPECT_EQ(text::uppercaseFirst(""), "");
    EXPECT_EQ(text::uppercaseFirstOfEachWord("push mTOR"), "Push MTOR");
    EXPECT_EQ(text::uppercaseFirstOfEachWord("3 sets, 12 reps"), "3 Sets, 12 Reps");
    EXPECT_EQ(text::uppercaseFirstOfEachWord("  "), "  ");
}

TEST(TextCase, LatinTransliterationWithoutMarks) {
    EXPECT_EQ(text::toLatin("\u4E2D\u6587"), "zhong wen");
    EXPECT_EQ(text::toLatin("\u0395\u03BB\u03BB\u03AC\u03B4\u03B1"), "Ellada");
    EXPECT_EQ(text::toLatin("caf\u00E9"), "cafe");
    EXPECT_EQ(text::toLatin("Bench Press"), "Bench Press");
}

TEST(TextCase, LatinInitialsOfChineseAndEnglishNames) {
    EXPECT_EQ(text::latinInitials("\u5367\u63A8"), "WT");  // bench press in Chinese
    EXPECT_EQ(text::latinInitials("\u6760\u94C3\u5F2F\u4E3E"), "GLWJ");
    EXPECT_EQ(text::latinInitials("Bench Press"), "BP");
    EXPECT_EQ(text::latinInitials("3/4 sit-up"), "SU");
    EXPECT_EQ(text::latinInitials(""), "");
}
