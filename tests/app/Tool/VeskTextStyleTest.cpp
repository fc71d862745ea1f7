/*
 * Checks how text styles are built and how labels are split into lines and restyled. The first
 * test reads a style back field by field, the second compares a label's computed lines with its
 * text, and the third follows the spacing setter into the label's attributes and frame. Line
 * breaks depend on glyph widths, so the fixture registers the app fonts first.
 */
#include "app/Tool/VeskTextStyle.h"

#include <gtest/gtest.h>

#include "platform/graphics/ParagraphStyle.h"
#include "tests/app/Tool/VeskAppFonts.h"

namespace {

class VeskTextStyleTest : public ::testing::Test {
protected:
    void SetUp() override { registerVeskAppFonts(); }
    static platform::FontPtr font() { return platform::Font::systemFontOfSize(15, platform::SystemFontWeight::Regular); }
};

TEST_F(VeskTextStyleTest, TheStyleHoldsTheSpacingsAndTheParagraphSettings) {
    // The last three numbers are line spacing, kern and paragraph spacing. They differ so that
    // swapped arguments would show.
    auto style = genTextStyleWithText("ignored", platform::LineBreakMode::CharWrapping, platform::TextAlignment::Right,
                                      font(), platform::Color::redColor(), 4, 1.5, 6);
    ASSERT_TRUE(style.font);
    EXPECT_DOUBLE_EQ(style.font->pointSize(), 15);
    EXPECT_EQ(style.kern, 1.5);
    EXPECT_EQ(style.foregroundColor, platform::Color::redColor());
    ASSERT_TRUE(style.paragraphStyle);
    EXPECT_EQ(style.paragraphStyle->lineBreakMode, platform::LineBreakMode::CharWrapping);
    EXPECT_EQ(style.paragraphStyle->alignment, platform::TextAlignment::Right);
    EXPECT_DOUBLE_EQ(style.paragraphStyle->lineSpacing, 4);
    EXPECT_DOUBLE_EQ(style.paragraphStyle->paragraphSpacing, 6);
    EXPECT_FLOAT_EQ(style.paragraphStyle->hyphenationFactor, 1);
}

TEST_F(VeskTextStyleTest, ALabelsLinesCoverItsTextAtItsWidth) {
    platform::Label label(platform::Rect(0, 0, 120, 20));
    EXPECT_TRUE(getLinesOfText(label, 0, 0, 0).empty());
    // Without text there is no first line at all, which is not the same as an empty string.
    EXPECT_EQ(getFirstLineText(label), std::nullopt);

    label.setFont(font());
    label.setText("Barbell bench press with a pause at the chest");
    auto lines = getLinesOfText(label, 0, 0, 0);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& line : lines) joined += line;
    // Joined with nothing between them the lines give back the whole text, so blanks at the breaks
    // are kept.
    EXPECT_EQ(joined, label.text());
    EXPECT_EQ(getFirstLineText(label), lines.front());
    // Letter spacing widens the text, so it takes at least as many lines.
    EXPECT_GE(getNumberOfLines(label, 0, 3, 0), int64_t(lines.size()));
}

TEST_F(VeskTextStyleTest, SpacingSettersRestyleAndFitTheLabelAndLeaveAnEmptyOneAlone) {
    platform::Label empty(platform::Rect(0, 0, 50, 50));
    setLineSpace(empty, 8);
    EXPECT_EQ(empty.frame(), platform::Rect(0, 0, 50, 50));

    platform::Label label(platform::Rect(0, 0, 300, 10));
    label.setFont(font());
    label.setText("Rest");
    setLineSpace(label, 8, 2);
    auto attributes = label.attributedText().attributesAtIndex(0);
    EXPECT_EQ(attributes.kern, 2);
    ASSERT_TRUE(attributes.paragraphStyle);
    EXPECT_DOUBLE_EQ(attributes.paragraphStyle->lineSpacing, 8);
    EXPECT_LT(label.frame().size.width, 300);  // sized to fit
    // One line of 15-point text needs more than the starting height of 10, so fitting has to raise
    // it.
    EXPECT_GT(label.frame().size.height, 10);
}

}  // namespace
