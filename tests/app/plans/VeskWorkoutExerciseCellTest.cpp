// A plan's exercise row on the detail page: the sets summary as a table of cases in both directions, the
// Arabic texts with their marks, the four card shapes with their line pieces, and the catalogue name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskLabelHelpers.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskWorkoutExerciseCell.h"
#include "tests/app/plans/VeskPlansFixture.h"

namespace {

// The Unicode left-to-right embedding mark. It has no visible shape, so two texts that look alike
// in a failure message may differ only by it.
const std::string kLTR = "\u202A";

// One exercise and the text expected for it. In a timed case the numbers in reps are seconds, so
// 45 reads as 00:45.
struct SummaryCase {
    const char* label;
    std::vector<int64_t> reps;
    bool timed;
    bool superset;
    bool rtl;
    std::string expected;
};

class VeskExerciseSummary : public VeskPlansFixture, public ::testing::WithParamInterface<SummaryCase> {};

// The amount per set is named only when all sets agree: 10, 10, 10, 10 gives 4 Sets × 10 Reps,
// while 10, 8, 6 gives just 3 Sets. Timed sets that are all zero also drop to the bare count.
TEST_P(VeskExerciseSummary, ReadsAsTheSummaryRule) {
    const SummaryCase& c = GetParam();
    auto exercise = entry(1, c.reps);
    exercise->inSuperset = c.superset;
    EXPECT_EQ(VeskWorkoutExerciseCell::summaryText(*exercise, c.timed, c.rtl), c.expected);
}

// From right to left the order of the parts is reversed and repetitions, sets and the superset
// word each get their own mark. The timed form has a single mark in front of the whole text, and
// mixed sets in a superset keep the plain order with no mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskExerciseSummary,
    ::testing::Values(
        SummaryCase{"FourTimesTen", {10, 10, 10, 10}, false, false, false, "4 Sets × 10 Reps"},
        SummaryCase{"FourTimesTenRightToLeft", {10, 10, 10, 10}, false, false, true,
                    kLTR + "10 Reps × " + kLTR + "4 Sets"},
        SummaryCase{"MixedRepetitions", {10, 8, 6}, false, false, false, "3 Sets"},
        SummaryCase{"OneSetOfOne", {1}, false, false, false, "1 Set × 1 Rep"},
        SummaryCase{"TimedEqual", {45, 45}, true, false, false, "2 Sets × 00:45"},
        SummaryCase{"TimedEqualRightToLeft", {45, 45}, true, false, true, kLTR + "00:45 × 2 Sets"},
        SummaryCase{"TimedZero", {0, 0}, true, false, false, "2 Sets"},
        SummaryCase{"TimedMixed", {30, 45}, true, false, false, "2 Sets"},
        SummaryCase{"NoSets", {}, false, false, false, "0 Set"},
        SummaryCase{"SupersetMember", {12, 12, 12}, false, true, false, "3 Sets × 12 Reps · Superset"},
        SummaryCase{"SupersetMemberRightToLeft", {12, 12, 12}, false, true, true,
                    kLTR + "Superset · " + kLTR + "12 Reps × " + kLTR + "3 Sets"},
        SummaryCase{"SupersetMixedRightToLeft", {12, 10}, false, true, true, "2 Sets · Superset"}),
    [](const auto& info) { return std::string(info.param.label); });

class VeskWorkoutExerciseCellTest : public VeskPlansFixture {
protected:
    void SetUp() override {
        VeskPlansFixture::SetUp();
        cell = VeskBaseTableViewCell::create<VeskWorkoutExerciseCell>();
        cell->setFrame({0, 0, 375, 110});
    }
    // Takes a real exercise id from the bundled plan 101, or 0 when that yields none; callers
    // assert on the 0 before using it.
    static int64_t knownActionId() {
        auto ids = VeskDataManager::workoutFileActionIds(101, 1);
        return ids.empty() ? 0 : ids.front();
    }
    std::shared_ptr<VeskWorkoutExerciseCell> cell;
};

TEST_F(VeskWorkoutExerciseCellTest, ArabicPutsTheRepetitionsFirstEachMarkedLeftToRight) {
    // Sets the language of the words only; the direction is passed to summaryText separately as
    // its last argument.
    setAppLanguage("ar");
    auto exercise = entry(1, {10, 10, 10, 10});
    const std::string text = VeskWorkoutExerciseCell::summaryText(*exercise, false, true);
    EXPECT_EQ(text, kLTR + "10 تكرارات × " + kLTR + "4 مجموعات");
}

TEST_F(VeskWorkoutExerciseCellTest, SupersetMembersTakeTheHeadBodyAndFootShapesAndAStandaloneTheRoundedCard) {
    // Pairs the three superset flags with the accessors of the images they must select. A null
    // line accessor means that no line piece is drawn.
    struct Shape {
        bool inSuperset, head, foot;
        const platform::Image::Ptr& (VeskWorkoutExerciseCell::*card)();
        const platform::Image::Ptr& (VeskWorkoutExerciseCell::*line)();
    };
    using C = VeskWorkoutExerciseCell;
    const Shape shapes[] = {{false, false, false, &C::cornerBodyBgImage, nullptr},
                            {true, true, false, &C::headBgImage, &C::headLineImage},
                            {true, false, false, &C::bodyBgImage, &C::bodyLineImage},
                            {true, false, true, &C::footBgImage, &C::footLineImage},
                            // A superset of one is its own head.
                            {true, true, true, &C::headBgImage, &C::headLineImage}};
    const int64_t known = knownActionId();
    ASSERT_NE(known, 0);
    // One cell is configured again for each shape, as a table would reuse it, so a card or line
    // image left from the shape before would fail the comparison.
    for (const Shape& shape : shapes) {
        auto exercise = entry(known, {10, 10});
        exercise->inSuperset = shape.inSuperset;
        exercise->isSupersetHead = shape.head;
        exercise->isSupersetFoot = shape.foot;
        cell->configWithExercise(exercise);
        const std::string which = std::to_string(shape.inSuperset) + std::to_string(shape.head) + std::to_string(shape.foot);
        // Compares the image pointers, so the cell must show the very image its accessor returns.
        // The next check rules out a match between two nulls.
        EXPECT_TRUE(cell->bgView()->image() == ((*cell).*shape.card)()) << which;
        EXPECT_TRUE(cell->bgView()->image()) << which;
        EXPECT_EQ(cell->supersetLineView()->isHidden(), !shape.inSuperset) << which;
        if (shape.line) {
            EXPECT_TRUE(cell->supersetLineView()->image() == ((*cell).*shape.line)()) << which;
        } else {
            EXPECT_FALSE(cell->supersetLineView()->image()) << which;
        }
        // The two sides must differ, which means the word appears exactly when the exercise is in
        // a superset: for a standalone one, false is compared with true.
        EXPECT_NE(cell->contentLabel()->text().find("Superset") != std::string::npos, !shape.inSuperset) << which;
    }
}

TEST_F(VeskWorkoutExerciseCellTest, ShowsTheCatalogueNameAndAReusedCellForgetsIt) {
    const int64_t known = knownActionId();
    ASSERT_NE(known, 0);
    // The expected name is read from the catalogue, so the test does not depend on its wording.
    const std::string name = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(known))->name();
    cell->configWithExercise(entry(known, {10}));
    EXPECT_EQ(cell->nameLabel()->text(), name);
    EXPECT_FALSE(cell->contentLabel()->isHidden());

    // An id the catalogue lacks leaves a label as it was, and the reused row shows no name of the previous entry.
    platform::Label label;
    label.setText("kept");
    showActionNameWithActionId(label, 999999);
    EXPECT_EQ(label.text(), "kept");
    cell->configWithExercise(entry(999999, {10}));
    // Since the helper leaves a label alone for an unknown id, the empty text shows that the cell
    // clears the name itself.
    EXPECT_EQ(cell->nameLabel()->text(), "");
    // Without a catalogue entry there is no picture, and the abbreviated name stands in for it.
    EXPECT_TRUE(cell->iconImageView()->isHidden());
    EXPECT_FALSE(cell->abbreviatedNameLabel()->isHidden());
}

}  // namespace
