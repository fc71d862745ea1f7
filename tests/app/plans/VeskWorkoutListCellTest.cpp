// The plan card: its text rules as tables of cases, and the card itself for built-in and custom plans, a
// hint from four exercises on, a missing catalogue entry and a reused cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskWorkoutListCell.h"
#include "tests/app/plans/VeskPlansFixture.h"

namespace {

class VeskWorkoutListCellRules : public VeskPlansFixture {};

struct SetsCase {
    const char* label;
    // One number for each set: repetitions, or seconds when timed, so {30} reads as 00:30.
    std::vector<int64_t> reps;
    bool timed;
    bool rtl;
    const char* expected;
};

class VeskWorkoutListCellSets : public VeskWorkoutListCellRules, public ::testing::WithParamInterface<SetsCase> {};

TEST_P(VeskWorkoutListCellSets, ReadsAsTheSetsRule) {
    const SetsCase& c = GetParam();
    EXPECT_EQ(VeskWorkoutListCell::setsText(*entry(1, c.reps), c.timed, c.rtl), c.expected);
}

// Equal sets read as count and value, so {10, 10, 10, 10} gives 4 × 10; differing ones, such as
// {10, 8, 6}, give the count alone. A single set of 0 repetitions has no value to show and reads 1
// set. Right to left swaps the two numbers in the text itself. The count takes the singular for 0
// as well, unlike countText.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskWorkoutListCellSets,
    ::testing::Values(SetsCase{"FourTimesTen", {10, 10, 10, 10}, false, false, "4 × 10"},
                      SetsCase{"FourTimesTenRightToLeft", {10, 10, 10, 10}, false, true, "10 × 4"},
                      SetsCase{"MixedRepetitions", {10, 8, 6}, false, false, "3 sets"},
                      SetsCase{"OneTimedSet", {30}, true, false, "1 × 00:30"},
                      SetsCase{"OneTimedSetRightToLeft", {30}, true, true, "00:30 × 1"},
                      SetsCase{"MixedTimes", {30, 45}, true, false, "2 sets"},
                      SetsCase{"NoRepetitionsYet", {0}, false, false, "1 set"},
                      SetsCase{"NoSets", {}, false, false, "0 set"}),
    [](const auto& info) { return std::string(info.param.label); });

struct BadgeCase {
    const char* label;
    int64_t workoutId;
    // Empty for a built-in plan, which then shows its own name; the test leaves setTitle out in
    // that case.
    const char* title;
    const char* shownTitle;
    const char* badge;
};

class VeskWorkoutListCellBadge : public VeskWorkoutListCellRules, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(VeskWorkoutListCellBadge, TitleCapitalisedAndBadgeFromIt) {
    const BadgeCase& c = GetParam();
    VeskWorkoutModel plan(c.workoutId);
    if (*c.title) plan.setTitle(c.title);
    EXPECT_EQ(VeskWorkoutListCell::titleText(plan), c.shownTitle);
    EXPECT_EQ(VeskWorkoutListCell::badgeText(plan), c.badge);
}

// The badge takes the initials of the first two words, so push day gives PD and Full Body Workout
// gives FB without its third word. One word gives its first two letters, as legs gives LE. The 5×5
// plan has a badge of its own, where the rule would give 5S.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskWorkoutListCellBadge,
    ::testing::Values(BadgeCase{"FiveByFiveA", 112, "", "5×5 Strength · A", "5×5"},
                      BadgeCase{"FullBody", 101, "", "Full Body Workout", "FB"},
                      BadgeCase{"PushDay", 1700000000000, "push day", "Push Day", "PD"},
                      BadgeCase{"TwoLetters", 1700000000001, "ab", "Ab", "AB"},
                      BadgeCase{"OneWordOfFour", 1700000000002, "legs", "Legs", "LE"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(VeskWorkoutListCellRules, CountTexts) {
    EXPECT_EQ(VeskWorkoutListCell::countText(0), "0 exercises");
    EXPECT_EQ(VeskWorkoutListCell::countText(1), "1 exercise");
    EXPECT_EQ(VeskWorkoutListCell::countText(3), "3 exercises");
    // The count goes on past three, though the card lists three rows for such a plan.
    EXPECT_EQ(VeskWorkoutListCell::countText(4), "4 exercises");
}

TEST_F(VeskWorkoutListCellRules, ShowActionsAreReadOnceFromThePlanAndKept) {
    auto plan = std::make_shared<VeskWorkoutModel>(1700000000000);
    plan->setExercises({entry(1, {10})});
    VeskWorkoutListModel row(plan);
    // This first call is what fixes the list, so the change to the plan has to come after it.
    ASSERT_EQ(row.showActions().size(), 1u);
    plan->setExercises({entry(1, {10}), entry(2, {8})});
    EXPECT_EQ(row.showActions().size(), 1u) << "kept from the first read";
    // An empty list counts as set: if the row took it for unread, the next call would read the
    // plan again and return two.
    row.setShowActions({});
    EXPECT_TRUE(row.showActions().empty());
}

// ---- The card

class VeskWorkoutListCardTest : public VeskPlansFixture {
protected:
    // Builds the cell on the first call and fills the same one after that, so a second call in a
    // test checks reuse. Each call wraps the plan in a new list model, as the old one would keep
    // its first exercises.
    std::shared_ptr<VeskWorkoutListCell> show(const std::shared_ptr<VeskWorkoutModel>& plan) {
        if (!cell) {
            cell = VeskBaseTableViewCell::create<VeskWorkoutListCell>();
            window()->rootView()->addSubview(cell);
        }
        cell->configWithLesson(std::make_shared<VeskWorkoutListModel>(plan));
        // The width of 375 is required and the height is left to the constraints. The cell then
        // needs a frame of that height and a layout pass before positions can be read.
        platform::Size size = cell->contentView()->systemLayoutSizeFittingSize(
            {375, 0}, platform::LayoutPriority::Required, platform::LayoutPriority::FittingSizeLevel);
        cell->setFrame({0, 100, 375, size.height});
        cell->layoutIfNeeded();
        return cell;
    }
    // An exercise id of the catalogue: the first of the full-body plan's file.
    static int64_t knownActionId() {
        // Read from the plan file, so the tests name no id of the packaged catalogue. 0 stands for
        // an empty result.
        auto ids = VeskDataManager::workoutFileActionIds(101, 1);
        return ids.empty() ? 0 : ids.front();
    }

    std::shared_ptr<VeskWorkoutListCell> cell;
};

TEST_F(VeskWorkoutListCardTest, FourExercisesListThreeWithTheHintAndAMissingEntryStillTakesARow) {
    const int64_t known = knownActionId();
    ASSERT_NE(known, 0);
    auto plan = std::make_shared<VeskWorkoutModel>(1700000000000);
    plan->setTitle("push day");
    plan->color = 0;
    // The sets differ from row to row, so a row filled from the wrong exercise shows in its text.
    // Id 999999 comes first to prove that a missing entry keeps its place and does not shift the
    // others up.
    plan->setExercises({entry(999999, {12, 12}), entry(known, {10, 10, 10, 10}), entry(known, {10, 8, 6}),
                        entry(known, {5})});
    auto card = show(plan);
    EXPECT_EQ(card->titleLabel()->text(), "Push Day");
    EXPECT_EQ(card->countLabel()->text(), "4 exercises");
    ASSERT_EQ(card->rows().size(), 3u);
    EXPECT_EQ(card->rows()[0].nameLabel->text(), "") << "not in the catalogue";
    EXPECT_EQ(card->rows()[0].setsLabel->text(), "2 × 12");
    EXPECT_NE(card->rows()[1].nameLabel->text(), "");
    EXPECT_EQ(card->rows()[1].setsLabel->text(), "4 × 10");
    EXPECT_EQ(card->rows()[2].setsLabel->text(), "3 sets");
    EXPECT_FALSE(card->allButton()->isHidden());
    EXPECT_FALSE(card->allButton()->isUserInteractionEnabled());
    // A custom plan: no picture, a 40-point badge on its colour.
    EXPECT_TRUE(card->iconImageView()->isHidden());
    EXPECT_FALSE(card->iconNameLabel()->isHidden());
    EXPECT_EQ(card->iconNameLabel()->frame().size, (platform::Size{40, 40}));
    EXPECT_EQ(card->iconNameLabel()->backgroundColor(), colorWithHexString("#354AD8"));
    EXPECT_NEAR(card->titleLabel()->frame().minY(), 22, 0.5);
    // Spacing is measured from the last row: 10 points to the hint and 16 from the hint to the
    // card's edge.
    const double rowsBottom = frameOf(*card->rows()[2].nameLabel).maxY();
    EXPECT_NEAR(frameOf(*card->allButton()).minY(), rowsBottom + 10, 0.5);
    EXPECT_NEAR(frameOf(*card->bgView()).maxY() - frameOf(*card->allButton()).maxY(), 16, 0.5);
    keepPNG("plans-card-custom");

    // Reused for a plan of three: the rows are replaced and the hint goes.
    plan = std::make_shared<VeskWorkoutModel>(1700000000001);
    plan->setTitle("legs");
    plan->setExercises({entry(known, {8}), entry(known, {8}), entry(known, {8})});
    card = show(plan);
    EXPECT_EQ(card->rows().size(), 3u);
    // Three rows of two labels each make six. Labels left over from the first plan would bring it
    // to twelve.
    EXPECT_EQ(card->containerView()->subviews().size(), 6u);
    EXPECT_TRUE(card->allButton()->isHidden());
    // Without the hint the 16 points count from the last row, so the hidden button must take no
    // height.
    EXPECT_NEAR(frameOf(*card->bgView()).maxY() - frameOf(*card->rows()[2].nameLabel).maxY(), 16, 0.5);
}

TEST_F(VeskWorkoutListCardTest, BuiltInPlansShowTheirPictureOrTheFiveByFiveBadgeAtSixtyPoints) {
    auto fullBody = std::make_shared<VeskWorkoutModel>(101);
    auto card = show(fullBody);
    EXPECT_FALSE(card->iconImageView()->isHidden());
    EXPECT_TRUE(card->iconNameLabel()->isHidden());
    EXPECT_EQ(card->iconImageView()->frame().size, (platform::Size{60, 60}));
    EXPECT_NEAR(card->titleLabel()->frame().minY(), 20, 0.5);
    EXPECT_EQ(card->countLabel()->text(), "0 exercises");
    EXPECT_TRUE(card->rows().empty());
    EXPECT_TRUE(card->allButton()->isHidden());

    auto fiveByFive = std::make_shared<VeskWorkoutModel>(112);
    // The colour is an index: 2 gives #FFA100 here, as 0 gives #354AD8 for the custom plan.
    fiveByFive->color = 2;
    card = show(fiveByFive);
    EXPECT_TRUE(card->iconImageView()->isHidden());
    EXPECT_FALSE(card->iconNameLabel()->isHidden());
    EXPECT_EQ(card->iconNameLabel()->attributedText().string(), "5×5");
    EXPECT_EQ(card->iconNameLabel()->backgroundColor(), colorWithHexString("#FFA100"));
    EXPECT_EQ(card->iconNameLabel()->frame().size, (platform::Size{60, 60}));
    EXPECT_EQ(card->titleLabel()->text(), "5×5 Strength · A");
}

TEST_F(VeskWorkoutListCardTest, RightToLeftPutsTheSetsOnTheLeftRightAligned) {
    setAppLanguage("ar");
    // Applied before show creates the cell, so the cell is built and laid out in the new
    // direction.
    RBInternationalHandler::applyViewDirection();
    const int64_t known = knownActionId();
    auto plan = std::make_shared<VeskWorkoutModel>(1700000000000);
    plan->setTitle("push day");
    plan->setExercises({entry(known, {10, 10, 10, 10})});
    auto card = show(plan);
    ASSERT_EQ(card->rows().size(), 1u);
    EXPECT_EQ(card->rows()[0].setsLabel->text(), "10 × 4");
    EXPECT_EQ(card->rows()[0].setsLabel->textAlignment(), platform::TextAlignment::Right);
    EXPECT_EQ(card->titleLabel()->textAlignment(), platform::TextAlignment::Right) << "a Latin title too";
    // The sets move to the left of the names while the badge stays left of the title, so the card
    // is not a plain mirror image.
    EXPECT_LT(frameOf(*card->rows()[0].setsLabel).minX(), frameOf(*card->rows()[0].nameLabel).minX());
    EXPECT_LT(frameOf(*card->iconNameLabel()).minX(), frameOf(*card->titleLabel()).minX()) << "badge on the left";
    keepPNG("plans-card-ar");
}

}  // namespace
