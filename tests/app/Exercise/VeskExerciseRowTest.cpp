/*
 * Checks a single exercise row without a table around it. The first part runs the highlight search
 * as a plain function over a table of cases. The second configures cells directly with a model, a
 * keyword, a type and whether the row is in the recent group, then reads which subviews exist,
 * which are hidden and what they say. Cells are configured repeatedly in places, as a table does
 * when it reuses them.
 */
#include <gtest/gtest.h>

#include "app/Exercise/View/VeskExerciseContentView.h"
#include "app/Exercise/View/VeskExerciseTableCell.h"
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"

namespace {

using platform::Range;

// One highlight case; expected lists the marked stretches as start and length, in the order they
// occur in the text.
struct HighlightCase {
    const char* name;
    std::string text;
    std::string keyword;
    std::vector<Range> expected;
};

class VeskExerciseHighlightTest : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(VeskExerciseHighlightTest, MarksWhereTheKeywordMatched) {
    const auto& c = GetParam();
    auto ranges = VeskExerciseContentView::highlightRanges(c.text, c.keyword);
    // The sizes must agree before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(ranges.size(), c.expected.size());
    for (size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_EQ(ranges[i].location, c.expected[i].location) << i;
        EXPECT_EQ(ranges[i].length, c.expected[i].length) << i;
    }
}

// Case is ignored, as PRESS finds Press: six characters stand before it in Bench Press Press, so
// the range is {6, 5}. The last argument names each test after its case, so the names must be
// unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskExerciseHighlightTest,
    ::testing::Values(
        // Not contained: the B at the start and the P of Press.
        HighlightCase{"InOrderWalk", "Bench Press", "bp", {{0, 1}, {6, 1}}},
        // The walk stops at x and keeps the B.
        HighlightCase{"WalkStopsAtAMiss", "Bench Press", "bx", {{0, 1}}},
        // Contained: exactly the first Press; the later one stays plain.
        HighlightCase{"FirstOccurrenceOnly", "Bench Press Press", "PRESS", {{6, 5}}},
        HighlightCase{"BodyPartText", "Chest, Triceps", "chest", {{0, 5}}},
        HighlightCase{"NameWithoutMatch", "Squat", "chest", {}},
        HighlightCase{"NoKeyword", "Squat", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class VeskExerciseCellTest : public VeskExerciseListUiFixture {
protected:
    // Each call makes a fresh cell, which matters because a cell's controls are built by its first
    // configuration.
    std::shared_ptr<VeskExerciseTableCell> cell() {
        return VeskBaseTableViewCell::create<VeskExerciseTableCell>(platform::TableViewCellStyle::Default,
                                                                    "VeskExerciseTableCell");
    }
};

TEST_F(VeskExerciseCellTest, BuildsTheControlsOfItsFirstTypeOnly) {
    auto model = row(1, "Hip Thrust", "Glutes");
    auto add = cell();
    add->configWithModel(*model, "", 1, false);
    EXPECT_EQ(add->builtType(), 1u);
    ASSERT_TRUE(add->selectButton());
    EXPECT_FALSE(add->selectButton()->isHidden());
    EXPECT_FALSE(add->replaceContainerView());

    model->setIsSelected(true);
    // The cell does not follow the model by itself here; configuring it again brings the new
    // selection onto the button.
    add->configWithModel(*model, "", 1, false);
    EXPECT_TRUE(add->selectButton()->isSelected());

    auto replace = cell();
    model->setIsBeReplacing(true);
    replace->configWithModel(*model, "", 2, false);
    ASSERT_TRUE(replace->replaceContainerView());
    // For the row being replaced the replace control and its line are hidden, but the tap area on
    // the right stays active.
    EXPECT_TRUE(replace->replaceContainerView()->isHidden());
    EXPECT_TRUE(replace->lineView()->isHidden());
    EXPECT_FALSE(replace->rightControl()->isHidden());
    int replaced = 0;
    replace->replaceBlock = [&] { ++replaced; };
    // The cell reports the tap even for the row being replaced; what the tap leads to is left to
    // the block's owner.
    replace->rightAction();
    EXPECT_EQ(replaced, 1);

    auto other = cell();
    // An unknown type builds nothing: no type is recorded and the content view stays empty.
    other->configWithModel(*model, "", 3, false);
    EXPECT_FALSE(other->builtType());
    EXPECT_FALSE(other->containerView());
    EXPECT_TRUE(other->contentView()->subviews().empty());
}

TEST_F(VeskExerciseCellTest, ShowsThePopularMarkOnlyForAKeywordOutsideTheRecentGroup) {
    auto hot = row(1, "Bench Press", "Chest", true);
    auto c = cell();
    // Reads the one cell that is reconfigured throughout, so a mark left over from the step before
    // would be caught.
    auto mark = [&] { return !c->containerView()->hotImageView()->isHidden(); };
    c->configWithModel(*hot, "", 0, false);
    EXPECT_FALSE(mark());
    c->configWithModel(*hot, "press", 0, false);
    EXPECT_TRUE(mark());
    c->configWithModel(*hot, "press", 0, true);
    EXPECT_FALSE(mark());
    c->configWithModel(*row(2, "Squat", "Legs"), "press", 0, false);
    EXPECT_FALSE(mark());
}

TEST_F(VeskExerciseCellTest, WithoutAPictureShowsTheUpperCasedInitials) {
    auto c = cell();
    // Two words give the first letter of each, HT. A single word gives its first two letters, so
    // plank becomes PL.
    c->configWithModel(*row(1700000000, "Hip Thrust", ""), "", 0, false);
    EXPECT_TRUE(c->containerView()->iconImageView()->isHidden());
    EXPECT_EQ(c->containerView()->abbreviatedNameLabel()->text(), "HT");
    c->configWithModel(*row(1700000001, "plank", ""), "", 0, false);
    EXPECT_EQ(c->containerView()->abbreviatedNameLabel()->text(), "PL");
    EXPECT_FALSE(c->containerView()->abbreviatedNameLabel()->isHidden());
}

}  // namespace
