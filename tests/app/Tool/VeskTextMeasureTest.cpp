/*
 * Measures text with the app's registered fonts and checks how the results relate, not their exact
 * sizes. Longer text and larger fonts must be wider, and a narrow width must wrap into more
 * height. The font-fitting cases build on the same measuring function: each width is a share of
 * the measured longest word, so the cases hold whatever the font's metrics are.
 */
#include "app/Tool/VeskTextMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/Tool/VeskFont.h"
#include "tests/app/Tool/VeskAppFonts.h"

namespace {

class VeskTextMeasureTest : public ::testing::Test {
protected:
    void SetUp() override { registerVeskAppFonts(); }
    static platform::FontPtr font() { return platform::Font::systemFontOfSize(16, platform::SystemFontWeight::Regular); }
};

TEST_F(VeskTextMeasureTest, WidthAndHeightFollowTheTextAndTheFont) {
    double one = textAutoWidthWithHeight("Bench", 20, font());
    double two = textAutoWidthWithHeight("Bench press", 20, font());
    EXPECT_GT(one, 0);
    EXPECT_GT(two, one);
    EXPECT_GT(textAutoWidthWithHeight("Bench", 20, font()->fontWithSize(32)), one * 1.5);
    EXPECT_EQ(textAutoWidthWithHeight("", 20, font()), 0);

    double line = textAutoHeightWithWidth("Bench", 1000, font());
    EXPECT_GT(line, 0);
    // At 1.2 times the width of "Bench" the sentence cannot stay on one line, so its height must
    // clearly pass that of one line.
    EXPECT_GT(textAutoHeightWithWidth("Bench press with a long bar", one * 1.2, font()), line * 1.5);
    EXPECT_EQ(textAutoHeightWithWidth("", 100, font()), 0);
}

TEST(VeskToWords, SplitsAtEveryBlankKeepingEmptyPieces) {
    EXPECT_EQ(toWords("a  b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(toWords("one"), (std::vector<std::string>{"one"}));
}

struct FitCase {
    const char* name;
    // The width as a share of the longer word's width at the given font.
    double widthShare;
};

class VeskMaxFont : public VeskTextMeasureTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(VeskMaxFont, ShrinksInWholeTenthsUntilTheWidestWordFits) {
    const auto& c = GetParam();
    auto base = font();
    const std::string text = "Leg Extension";
    // Fitting looks at single words, so "Extension" sets the limit and not the whole text.
    double longest = textAutoWidthWithHeight("Extension", base->lineHeight(), base);
    double width = longest * c.widthShare;
    auto fitted = getMaxFontWithWidth(text, width, base);
    ASSERT_TRUE(fitted);
    double steps = (base->pointSize() - fitted->pointSize()) * 10;
    // Sizes go down from the base in steps of 0.1, so 16 to 14.3 would be 17 steps. The tolerance
    // takes up floating-point error.
    EXPECT_NEAR(steps, std::round(steps), 1e-6);
    if (c.widthShare >= 1) {
        // When the word already fits, the base font object itself comes back.
        EXPECT_EQ(fitted, base);
    } else if (width <= 0) {
        // No word fits a width of zero or less, so the shrinking ends at the smallest size.
        EXPECT_DOUBLE_EQ(fitted->pointSize(), kSmallestFittingFontSize);
    } else {
        EXPECT_LT(fitted->pointSize(), base->pointSize());
        EXPECT_LE(textAutoWidthWithHeight("Extension", fitted->lineHeight(), fitted), width);
        // One tenth larger would not fit: it is the largest such font.
        auto larger = base->fontWithSize(fitted->pointSize() + 0.1);
        EXPECT_GT(textAutoWidthWithHeight("Extension", larger->lineHeight(), larger), width);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskMaxFont,
                         ::testing::Values(FitCase{"bothWordsFit", 1.2}, FitCase{"narrower", 0.8},
                                           FitCase{"muchNarrower", 0.3}, FitCase{"zeroWidth", 0},
                                           FitCase{"negativeWidth", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
