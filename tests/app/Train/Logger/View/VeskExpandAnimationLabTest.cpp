// The folding memo label: its measures for the width at the time a text is set, the short and long layouts,
// the toggle's heights and the three-line label's return after the fold animation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskFont.h"
#include "app/Train/Logger/View/VeskExpandAnimationLab.h"
#include "platform/graphics/ParagraphStyle.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

// Hosts the label alone and plays its owner: the label measures and tells heights through the
// block, and fit applies the frame.
class VeskExpandLabel : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        // The control's titles are compared in English below.
        setAppLanguage("en");
    }
    static platform::AttributedString memo(const std::string& text, double spacing = 3) {
        platform::TextAttributes attributes;
        attributes.font = veskFontOf(10, 14);
        // A new style for each text, because the label changes the style object it is given. A
        // shared one would carry the truncation over to the next text.
        attributes.paragraphStyle = platform::ParagraphStyle::make();
        attributes.paragraphStyle->lineSpacing = spacing;
        return platform::AttributedString(text, attributes);
    }
    static std::string lines(int count) {
        std::string text;
        // The break goes before each line but the first, so lines(3) has two breaks and no empty
        // line at the end.
        for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + std::string("Line ") + std::to_string(i + 1);
        return text;
    }
    std::shared_ptr<VeskExpandAnimationLab> makeBlock(double width = 300) {
        // Starts with no height: measuring needs the width alone, and fit supplies the height
        // afterwards.
        auto block = std::make_shared<VeskExpandAnimationLab>(platform::Rect(10, 100, width, 0));
        block->setMemoViewHeightChangedBlock([this](double h) { heights_.push_back(h); });
        root()->addSubview(block);
        return block;
    }
    // The owner's height: the text, and the control's row under a long text.
    static void fit(VeskExpandAnimationLab& block, double textHeight) {
        auto f = block.frame();
        // A long text 60 high gets a frame of 80, a short one 40 high stays at 40. The text has to
        // be set first, since that decides whether the 20 is added.
        block.setFrame(platform::Rect(f.minX(), f.minY(), f.width(),
                                      textHeight + (block.isGreaterThanThreeLines() ? 20 : 0)));
        block.layoutIfNeeded();
    }
    std::vector<double> heights_;
};

TEST_F(VeskExpandLabel, AnEmptyTextIsEighteenHighWithoutTheRow) {
    auto block = makeBlock();
    block->setAttributedText(memo(""));
    fit(*block, 18);
    EXPECT_FALSE(block->isGreaterThanThreeLines());
    EXPECT_EQ(block->foldHeight(), 18);
    EXPECT_EQ(block->expandHeight(), 18);
    EXPECT_TRUE(block->animaitionView()->isHidden());
    EXPECT_DOUBLE_EQ(block->foldMemoLab()->frame().height(), 18);
}

TEST_F(VeskExpandLabel, FoldHeightIsThreeLinesAndTwoGapsWithTheDescender) {
    const auto text = memo(lines(2), 3);
    const auto& attributes = text.attributesAtIndex(0);
    // The height of a single line in the same attributes, as the unit for the expected value.
    const double line = platform::AttributedString("test", attributes).size().height;
    const auto m = VeskExpandAnimationLab::measure(text, 300);
    // Two gaps of 3 make the 6. With a line of 17 and a descender of -3.4 the sum is 3.4 + 6 + 51
    // = 60.4, rounded up to 61. The text has just two lines, so the fold height doesn't depend on
    // how many there are.
    EXPECT_EQ(m.foldHeight, std::ceil(std::fabs(attributes.font->descender()) + 6 + 3 * line));
    EXPECT_FALSE(m.isGreaterThanThreeLines);
}

TEST_F(VeskExpandLabel, ATwoLineMemoHasNoRowAndItsLabelIsAsHighAsTheText) {
    auto block = makeBlock();
    block->setAttributedText(memo(lines(2)));
    // expandHeight is valid here because setting the text has already measured it.
    fit(*block, block->expandHeight());
    EXPECT_FALSE(block->isGreaterThanThreeLines());
    EXPECT_TRUE(block->animaitionView()->isHidden());
    EXPECT_FALSE(block->foldMemoLab()->isHidden());
    EXPECT_TRUE(block->expandMemoLab()->isHidden());
    EXPECT_DOUBLE_EQ(block->foldMemoLab()->frame().height(), block->expandHeight());
}

TEST_F(VeskExpandLabel, AFiveLineMemoFoldsAndUnfoldsWithTheControl) {
    auto block = makeBlock();
    // Kept in a variable so that its paragraph style can be inspected after the label has used it.
    const auto text = memo(lines(5));
    block->setAttributedText(text);
    fit(*block, block->foldHeight());
    ASSERT_TRUE(block->isGreaterThanThreeLines());
    EXPECT_LT(block->foldHeight(), block->expandHeight());
    EXPECT_FALSE(block->foldMemoLab()->isHidden());
    EXPECT_EQ(block->foldMemoLab()->numberOfLines(), 3);
    EXPECT_EQ(text.attributesAtIndex(0).paragraphStyle->lineBreakMode, platform::LineBreakMode::TruncatingTail)
        << "the owner's own paragraph style ends the third line with an ellipsis";
    EXPECT_FALSE(block->animaitionView()->isHidden());
    // The control's row starts right where the folded text ends, and moves down to the end of the
    // whole text when unfolded.
    EXPECT_DOUBLE_EQ(block->animaitionView()->frame().minY(), block->foldHeight());
    EXPECT_EQ(block->expandBtn()->titleLab()->text(), "More");

    block->expandBtn()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    EXPECT_EQ(heights_, std::vector<double>{block->expandHeight()}) << "told as the animation starts";
    EXPECT_EQ(block->expandBtn()->titleLab()->text(), "Less");
    // Unfolding swaps the labels at once, so the growing block uncovers text that is already
    // there.
    EXPECT_TRUE(block->foldMemoLab()->isHidden());
    EXPECT_FALSE(block->expandMemoLab()->isHidden());
    advance(0.3);
    EXPECT_DOUBLE_EQ(block->animaitionView()->frame().minY(), block->expandHeight());

    block->expandBtn()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    EXPECT_EQ(heights_.back(), block->foldHeight());
    EXPECT_EQ(block->expandBtn()->titleLab()->text(), "More");
    EXPECT_TRUE(block->foldMemoLab()->isHidden()) << "the whole text stays while the block shrinks";
    // Folding swaps them late: the three-line label comes back after the animation, hence a
    // slightly longer wait than for unfolding.
    advance(0.35);
    EXPECT_FALSE(block->foldMemoLab()->isHidden());
    EXPECT_TRUE(block->expandMemoLab()->isHidden());
}

TEST_F(VeskExpandLabel, ANewLongTextTakesTheStateOfIsExpand) {
    auto block = makeBlock();
    // The button is selected by hand while isExpand is still false, so the new text has to reset
    // it. With isExpand true, the next text starts unfolded without a tap.
    block->expandBtn()->setSelected(true);
    block->setAttributedText(memo(lines(5)));
    EXPECT_FALSE(block->expandBtn()->isSelected());
    block->setIsExpand(true);
    block->setAttributedText(memo(lines(6)));
    EXPECT_TRUE(block->expandBtn()->isSelected());
    EXPECT_FALSE(block->expandMemoLab()->isHidden());
    EXPECT_TRUE(block->foldMemoLab()->isHidden());
}

TEST_F(VeskExpandLabel, ANarrowerBlockMeasuresATallerText) {
    std::string words;
    // 330 characters without a line break, so the number of lines depends on the width alone.
    for (int i = 0; i < 30; ++i) words += "memo words ";
    auto wide = makeBlock(300);
    wide->setAttributedText(memo(words));
    auto narrow = makeBlock(200);
    narrow->setAttributedText(memo(words));
    EXPECT_GT(narrow->expandHeight(), wide->expandHeight());
    // The fold height is built from line height and spacing, so a width of 200 gives the same
    // value as 300.
    EXPECT_EQ(narrow->foldHeight(), wide->foldHeight());
}

}  // namespace
