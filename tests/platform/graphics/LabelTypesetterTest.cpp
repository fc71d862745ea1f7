#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "platform/graphics/LabelTypesetter.h"

using namespace platform;
using texttest::Canvas;

namespace {

const char* const kTitle = "Training frequency";

AttributedString titleText(double size = 20) {
    TextAttributes a;
    a.font = Font::fontWithName("Outfit-Bold", size);
    return AttributedString(kTitle, a);
}

double fullWidth(double size = 20) { return Font::fontWithName("Outfit-Bold", size)->advanceOfString(kTitle); }

using LabelTest = texttest::TextTest;

struct TruncationCase {
    double widthShare;  // of the full one-line width
    LineBreakMode mode;
    int64_t lines;
    bool truncated;
    size_t expectedLines;
};

class TruncationTest : public texttest::TextTestWithParam<TruncationCase> {};

TEST_P(TruncationTest, TruncatesToTheWidthAndLines) {
    const auto& c = GetParam();
    LabelStyle style;
    style.lineBreakMode = c.mode;
    style.numberOfLines = c.lines;
    double width = fullWidth() * c.widthShare;
    LabelLayout label = LabelTypesetter::layout(titleText(), Size(width, 200), style);
    EXPECT_EQ(label.layout->isTruncated(), c.truncated);
    EXPECT_EQ(label.lineCount(), c.expectedLines);
    EXPECT_LE(label.textRect().width(), width + 1e-6);

    Canvas canvas(400, 240);
    label.draw(canvas.painter(), Point(20, 20));
    auto ink = canvas.inkBox();
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.minX, 20 - 1);
    EXPECT_LE(ink.maxX, 20 + width + 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, TruncationTest,
                         ::testing::Values(TruncationCase{1.2, LineBreakMode::TruncatingTail, 1, false, 1},
                                           TruncationCase{0.7, LineBreakMode::TruncatingTail, 1, true, 1},
                                           TruncationCase{0.3, LineBreakMode::TruncatingTail, 1, true, 1},
                                           TruncationCase{0.7, LineBreakMode::TruncatingHead, 1, true, 1},
                                           TruncationCase{0.7, LineBreakMode::TruncatingMiddle, 1, true, 1},
                                           TruncationCase{0.7, LineBreakMode::Clipping, 1, true, 1},
                                           TruncationCase{0.7, LineBreakMode::WordWrapping, 1, true, 1},
                                           TruncationCase{0.7, LineBreakMode::TruncatingTail, 0, false, 2},
                                           TruncationCase{0.3, LineBreakMode::TruncatingTail, 2, true, 2},
                                           TruncationCase{0.3, LineBreakMode::WordWrapping, 0, false, 4}));

TEST_F(LabelTest, TruncationKeepsTheRightEnd) {
    // Which end the ellipsis replaces shows in where the ink of the last glyph ends up.
    double width = fullWidth() * 0.6;
    LabelStyle style;
    style.lineBreakMode = LineBreakMode::TruncatingTail;
    auto tail = LabelTypesetter::layout(titleText(), Size(width, 40), style);
    style.lineBreakMode = LineBreakMode::TruncatingHead;
    auto head = LabelTypesetter::layout(titleText(), Size(width, 40), style);
    // Both fill the width; the head-truncated line ends with the text's own last letters, so its caret at the
    // end lies at the line's right edge as well.
    EXPECT_NEAR(tail.textRect().width(), head.textRect().width(), 12);
    EXPECT_NEAR(head.layout->caretX(titleText().length()), head.layout->lines()[0].frame.maxX(), 0.5);
}

TEST_F(LabelTest, TextBlockIsCentredVertically) {
    LabelStyle style;
    style.numberOfLines = 0;
    LabelLayout label = LabelTypesetter::layout(titleText(), Size(400, 100), style);
    double h = Font::fontWithName("Outfit-Bold", 20)->lineHeight();
    EXPECT_NEAR(label.origin.y, (100 - h) / 2, 1e-9);
    // Lines that do not fit the height are left out (the first always stays), the last one truncated.
    style.lineBreakMode = LineBreakMode::TruncatingTail;
    LabelLayout low = LabelTypesetter::layout(titleText(), Size(fullWidth() * 0.6, h * 1.5), style);
    EXPECT_EQ(low.lineCount(), 1u);
    EXPECT_TRUE(low.layout->lines()[0].truncated);
}

struct ShrinkCase {
    double widthShare;
    double minimumScale;
    bool shrinks;
    bool truncated;
};

class ShrinkTest : public texttest::TextTestWithParam<ShrinkCase> {};

TEST_P(ShrinkTest, ShrinksToTheLargestScaleThatFits) {
    const auto& c = GetParam();
    LabelStyle style;
    style.adjustsFontSizeToFitWidth = true;
    style.minimumScaleFactor = c.minimumScale;
    double width = fullWidth() * c.widthShare;
    LabelLayout label = LabelTypesetter::layout(titleText(), Size(width, 40), style);
    EXPECT_EQ(label.fontScale < 1, c.shrinks);
    EXPECT_EQ(label.layout->isTruncated(), c.truncated);
    EXPECT_GE(label.fontScale, c.minimumScale);
    EXPECT_LE(label.textRect().width(), width + 1e-6);
    if (c.shrinks && !c.truncated) {
        // The largest: a little more and it no longer fits.
        double more = fullWidth(20 * label.fontScale * 1.01);
        EXPECT_GT(more, width);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ShrinkTest,
                         ::testing::Values(ShrinkCase{1.5, 0.5, false, false}, ShrinkCase{1.0, 0.5, false, false},
                                           ShrinkCase{0.8, 0.5, true, false}, ShrinkCase{0.55, 0.5, true, false},
                                           ShrinkCase{0.3, 0.5, true, true}, ShrinkCase{0.2, 0, true, false}));

TEST_F(LabelTest, OneLineLabelsShrinkForTheirFirstLineOnly) {
    LabelStyle style;
    style.adjustsFontSizeToFitWidth = true;
    style.minimumScaleFactor = 0.1;
    AttributedString text = titleText();
    text.append("\nsecond line", text.attributesAtIndex(0));
    LabelLayout fits = LabelTypesetter::layout(text, Size(fullWidth() + 1, 40), style);
    EXPECT_EQ(fits.fontScale, 1);
    LabelLayout shrunk = LabelTypesetter::layout(text, Size(fullWidth() * 0.8, 40), style);
    EXPECT_NEAR(shrunk.fontScale, 0.8, 0.01);
    EXPECT_EQ(shrunk.lineCount(), 1u);
}

TEST_F(LabelTest, ShrunkTextKeepsItsBaselineOrItsCentre) {
    LabelStyle style;
    style.adjustsFontSizeToFitWidth = true;
    style.minimumScaleFactor = 0.3;
    Size bounds(fullWidth() * 0.6, 40);
    LabelLayout full = LabelTypesetter::layout(titleText(), Size(1000, 40), style);
    double fullBaseline = full.origin.y + full.layout->lines()[0].baseline;

    LabelLayout baseline = LabelTypesetter::layout(titleText(), bounds, style);
    ASSERT_LT(baseline.fontScale, 1);
    EXPECT_NEAR(baseline.origin.y + baseline.layout->lines()[0].baseline, fullBaseline, 1e-6);

    style.baselineAdjustment = BaselineAdjustment::AlignCenters;
    LabelLayout centred = LabelTypesetter::layout(titleText(), bounds, style);
    EXPECT_NEAR(centred.textRect().midY(), 20, 1e-6);
}

TEST_F(LabelTest, SizeThatFits) {
    LabelStyle one;
    Size single = LabelTypesetter::sizeThatFits(titleText(), Size(50, 50), one);
    EXPECT_NEAR(single.width, fullWidth(), 1e-6) << "one-line labels take their full width";
    LabelStyle many;
    many.numberOfLines = 0;
    Size wrapped = LabelTypesetter::sizeThatFits(titleText(), Size(fullWidth() * 0.7, 1), many);
    double h = Font::fontWithName("Outfit-Bold", 20)->lineHeight();
    EXPECT_NEAR(wrapped.height, 2 * h, 1e-9);
    EXPECT_LE(wrapped.width, fullWidth() * 0.7);
    // The same lines as the label draws at that width.
    EXPECT_EQ(LabelTypesetter::layout(titleText(), Size(fullWidth() * 0.7, 500), many).lineCount(), 2u);
    EXPECT_EQ(LabelTypesetter::sizeThatFits(AttributedString(), Size(100, 100), many), Size());
}

}  // namespace
