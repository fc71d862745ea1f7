// The plan editor's cards and exercise menu headless on the manual clock: the items by entry, the rest
// subtitle, reduce sets with the menu open, remove and replace with supersets kept whole, adding through
// the chooser, the menu following its card, the detail sheet and the plate calculator.
#include <gtest/gtest.h>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Exercise/VeskExerciseChooseController.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskMenuViewController.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardHeaderView.h"
#include "app/Train/PlateCalculator/VeskPlateCalCulatorController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "platform/ui/TableView.h"
#include "tests/app/plans/VeskWorkoutEditFixture.h"

namespace {

using Types = std::vector<int64_t>;

// Keeps the menu's order, so comparing the result with a list of types catches a missing, an extra
// and a misplaced item alike.
Types typesOf(const std::vector<VeskMenuModel>& items) {
    Types out;
    for (const auto& m : items) out.push_back(m.type);
    return out;
}

class VeskWorkoutEditCards : public VeskWorkoutEditFixture {};

// ---- The menu's items ----

struct ItemsCase {
    const char* name;
    // One character per entry: '.' is a plain entry, and neighbouring equal letters form one
    // superset. "aa." is a superset of two followed by a plain entry.
    std::string layout;
    // Applies to every exercise of the plan, not just to the one whose menu opens.
    int sets;
    int64_t section;
    // The full expected menu from top to bottom, as raw type values.
    Types types;
};

class VeskWorkoutEditMenuItems : public VeskWorkoutEditFixture, public ::testing::WithParamInterface<ItemsCase> {};

TEST_P(VeskWorkoutEditMenuItems, FollowTheEntry) {
    const auto& c = GetParam();
    auto editor = edit(planWith(c.layout, c.sets));
    openMenu(*editor, c.section);
    EXPECT_EQ(typesOf(editor->menuVC()->menus()), c.types) << c.name;
}

// Type 3 is there only while the exercise has more than one set. A plain entry gets 16 if the plan
// holds another entry. A superset member gets 18 instead, with 17 before it while a plain entry is
// left to take in: "aa." gives 17 and 18, "aa" only 18. With a single entry in the plan, 19 is
// gone as well.
INSTANTIATE_TEST_SUITE_P(
    Entries, VeskWorkoutEditMenuItems,
    ::testing::Values(ItemsCase{"OneSet", "..", 1, 0, {0, 1, 2, 19, 16}},
                      ItemsCase{"TwoSets", "..", 2, 1, {0, 1, 2, 3, 19, 16}},
                      ItemsCase{"ASupersetMemberWithAPlainEntryLeft", "aa.", 2, 1, {0, 1, 2, 3, 19, 17, 18}},
                      ItemsCase{"ASupersetMemberWithNoneLeft", "aa", 2, 0, {0, 1, 2, 3, 19, 18}},
                      ItemsCase{"APlainEntryBesideASuperset", "aa.", 2, 2, {0, 1, 2, 3, 19, 16}},
                      ItemsCase{"TheOnlyEntry", ".", 2, 0, {0, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RestCase {
    const char* name;
    // Without a row, rowOn and rowSeconds are ignored and nothing is saved for the exercise.
    bool hasRow;
    bool rowOn;
    int64_t rowSeconds;
    bool globalOn;
    const char* subtitle;  // none: "off"
};

class VeskWorkoutEditMenuRest : public VeskWorkoutEditFixture, public ::testing::WithParamInterface<RestCase> {};

TEST_P(VeskWorkoutEditMenuRest, TheRestItemShowsTheExercisesSetting) {
    const auto& c = GetParam();
    // Both global values and the row are written before the editor exists, so the menu is built
    // from them. The global seconds are 75 in every case and no row uses 75, so "75s" can only
    // have come from the global setting.
    VeskDataManager::setGlobalRestTimeEnable(c.globalOn);
    VeskDataManager::setGlobalRestSeconds(75);
    if (c.hasRow) {
        VeskExerciseRestTimeModel row;
        // The first entry of a plan has the exercise kIds[0], so the row belongs to the card whose
        // menu opens below.
        row.exerciseId = kIds[0];
        row.restTime = c.rowSeconds;
        row.isEnable = c.rowOn;
        ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(row));
    }
    auto editor = edit(planWith(".."));
    openMenu(*editor, 0);
    const auto& items = editor->menuVC()->menus();
    // The subtitle is read by position, so the test stops here if another item has moved into that
    // place.
    ASSERT_EQ(items[1].type, VeskMenuModel::kRestTimer);
    EXPECT_EQ(items[1].subTitle, c.subtitle ? std::string(c.subtitle) : localizedText("off")) << c.name;
}

// An enabled row with seconds of its own wins even when the global timer is off: 90 gives "90s".
// An enabled row with 0 seconds falls back to the global 75. A disabled row is passed over with
// its 120, and the global timer decides: on, it gives "75s". With neither a row nor the global
// timer the subtitle is "off".
INSTANTIATE_TEST_SUITE_P(Settings, VeskWorkoutEditMenuRest,
                         ::testing::Values(RestCase{"NoRowGlobalOff", false, false, 0, false, nullptr},
                                           RestCase{"OwnNinety", true, true, 90, false, "90s"},
                                           RestCase{"OwnZeroTakesTheGlobalSeconds", true, true, 0, true, "75s"},
                                           RestCase{"OwnOffWithTheGlobalOn", true, false, 120, true, "75s"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Reduce, remove, replace, add ----

TEST_F(VeskWorkoutEditCards, ReduceSetsRemovesTheLastSetLaterAndTheItemGoesAtOneSet) {
    auto editor = edit(planWith("..", 2));
    // The second card starts closed: reducing opens it first.
    openMenu(*editor, 1);
    const auto& menus = editor->menuVC()->menus();
    // The row is looked up by type because its position depends on the items before it. If the
    // item is missing, the index ends at the size and the assertion below stops the test.
    size_t at = 0;
    while (at < menus.size() && menus[at].type != VeskMenuModel::kReduceSets) ++at;
    ASSERT_LT(at, menus.size());
    // Selected directly and not through choose(), which settles for a second and would run past
    // the 0.3 s delay that this test measures.
    editor->menuVC()->didSelectRowAtIndexPath(*editor->menuVC()->menuView(), {0, int64_t(at)});
    drain();
    const auto& e = editor->workoutCopy()->exercises()[1];
    EXPECT_TRUE(e->isOpening);
    // 0.2 s is short of the delay and the set is still there; the next 0.15 s bring the total to
    // 0.35 s, just past it.
    advance(0.2);
    EXPECT_EQ(e->roundList.size(), 2u) << "the set goes 0.3 s later";
    advance(0.15);
    EXPECT_EQ(e->roundList.size(), 1u);
    EXPECT_TRUE(editor->menuVC()->isPresented()) << "the menu stays";
    // The open menu is rebuilt in place: with one set left, type 3 drops out and the other items
    // keep their order.
    EXPECT_EQ(typesOf(editor->menuVC()->menus()), (Types{0, 1, 2, 19, 16}));
    // The payload carries the section, here 1, and the exercise's id. The exact list also proves
    // that one choice records one event.
    EXPECT_EQ(eventsNamed("reduceset_click"), (std::vector<std::string>{"Edit|0_1_" + std::to_string(kIds[1])}));
    settle(1);
    EXPECT_TRUE(saveShown(*editor));
}

struct RemoveCase {
    const char* name;
    std::string layout;
    int64_t section;
    // Written in the notation of layoutOf: a member shows its letter, inside index and superset
    // size, a plain entry a dot.
    std::string after;
};

class VeskWorkoutEditRemove : public VeskWorkoutEditFixture, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(VeskWorkoutEditRemove, TheSupersetsStayWholeAndTheOrderIsRenumbered) {
    const auto& c = GetParam();
    auto editor = edit(planWith(c.layout));
    openMenu(*editor, c.section);
    // The choice only brings up the question; the exercise goes after "yes".
    choose(*editor, VeskMenuModel::kRemoveExercise);
    answerAlert(localizedText("remove_this_exercise_confirm"), localizedText("yes"));
    EXPECT_EQ(layoutOf(*editor->workoutCopy()), c.after) << c.name;
    const auto& left = editor->workoutCopy()->exercises();
    // The order indexes must run from 0 without a gap after a removal, whichever entry went.
    for (size_t i = 0; i < left.size(); ++i) EXPECT_EQ(left[i]->orderIndex, int64_t(i)) << c.name;
    // The table has one section per exercise, so a mismatch means it was not brought in line with
    // the plan.
    EXPECT_EQ(editor->listView()->numberOfSections(), int64_t(left.size()));
}

// A superset needs two members. Taking one from "aa." leaves a single member, which turns plain:
// ". .". Taking the head of "aaa." moves the others up to a0/2 and a1/2. Removing the plain entry
// in front of "aa" leaves the superset's numbers alone.
INSTANTIATE_TEST_SUITE_P(Cases, VeskWorkoutEditRemove,
                         ::testing::Values(RemoveCase{"TheSecondOfTwoMembers", "aa.", 1, ". ."},
                                           RemoveCase{"TheHeadOfThree", "aaa.", 0, "a0/2 a1/2 ."},
                                           RemoveCase{"APlainEntry", ".aa", 0, "a0/2 a1/2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskWorkoutEditCards, NoAlwaysKeepsTheExercise) {
    auto editor = edit(planWith(".."));
    openMenu(*editor, 0);
    choose(*editor, VeskMenuModel::kRemoveExercise);
    answerAlert(localizedText("remove_this_exercise_confirm"), localizedText("no"));
    EXPECT_EQ(editor->workoutCopy()->exercises().size(), 2u);
}

struct ReplaceCase {
    const char* name;
    std::string layout;
    int64_t section;
};

class VeskWorkoutEditReplace : public VeskWorkoutEditFixture, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(VeskWorkoutEditReplace, TheNewExerciseTakesThePlaceWithOneEmptySet) {
    const auto& c = GetParam();
    auto editor = edit(planWith(c.layout));
    // Taken before the replacement and compared after it: the new exercise has to inherit the old
    // one's superset, inside index and count. For "aaa" that is "a0/3 a1/3 a2/3" both times.
    const std::string before = layoutOf(*editor->workoutCopy());
    openMenu(*editor, c.section);
    choose(*editor, VeskMenuModel::kReplace);
    ASSERT_EQ(editor->requests.size(), 1u);
    EXPECT_EQ(editor->requests[0].type, 2);
    EXPECT_EQ(editor->requests[0].replaceActionId, kIds[c.section]);
    EXPECT_EQ(eventsNamed("replace_click"),
              (std::vector<std::string>{"Eidt|0_" + std::to_string(c.section) + "_" + std::to_string(kIds[c.section])}));
    // kIds[6] lies beyond the ids these short plans use, so finding it in the section proves that
    // the exercise was exchanged.
    editor->answer({chosen(kIds[6])});
    settle(1);
    EXPECT_EQ(layoutOf(*editor->workoutCopy()), before) << c.name;
    const auto& e = editor->workoutCopy()->exercises()[size_t(c.section)];
    EXPECT_EQ(e->actionId, kIds[6]);
    EXPECT_EQ(e->orderIndex, c.section);
    EXPECT_TRUE(e->isOpening);
    ASSERT_EQ(e->roundList.size(), 1u);
    EXPECT_EQ(e->roundList[0]->reps, 0);
    // Shared pointers compare by identity: the list must hold the very entry that stands in the
    // plan, not an equal one.
    EXPECT_EQ(editor->addReplaceActions(), (std::vector<std::shared_ptr<VeskActionModel>>{e}));
    EXPECT_EQ(editor->cellAtSection(c.section)->exercise(), e) << "the replaced entry's cell is gone";
    EXPECT_TRUE(saveShown(*editor));
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskWorkoutEditReplace,
                         ::testing::Values(ReplaceCase{"ASupersetMember", "aaa", 1}, ReplaceCase{"APlainEntry", "..", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskWorkoutEditCards, AddingThreeAppendsThreeOpenCardsAndScrollsToTheLast) {
    auto editor = edit(planWith("..."));
    editor->footerView()->addAction();
    ASSERT_EQ(editor->requests.size(), 1u);
    // Type 1 asks for additions; the answer may then hold several exercises, which are appended in
    // the order given.
    EXPECT_EQ(editor->requests[0].type, 1);
    editor->answer({chosen(kIds[4]), chosen(kIds[5]), chosen(kIds[6])});
    drain();
    const auto& list = editor->workoutCopy()->exercises();
    ASSERT_EQ(list.size(), 6u);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->orderIndex, int64_t(i));
    // The plan took kIds[0] to kIds[2] and the answer starts at kIds[4], so place 3 holds kIds[4]
    // and place 5 holds kIds[6]; kIds[3] is not used.
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_EQ(list[i]->actionId, kIds[i + 1]);
        EXPECT_TRUE(list[i]->isOpening);
        ASSERT_EQ(list[i]->roundList.size(), 1u);
        EXPECT_EQ(list[i]->roundList[0]->reps, 0);
    }
    // Three exercises added together make one event, with their ids joined in the order of the
    // answer.
    EXPECT_EQ(eventsNamed("addexercise_click"),
              (std::vector<std::string>{"Edit|" + std::to_string(kIds[4]) + "_" + std::to_string(kIds[5]) + "_" +
                                        std::to_string(kIds[6])}));
    EXPECT_EQ(editor->addReplaceActions().size(), 3u);
    // Read before settle(), so that the later comparison shows the delayed scroll and not the
    // growth of the list.
    const double before = editor->listView()->contentOffset().y;
    settle(1);
    EXPECT_GT(editor->listView()->contentOffset().y, before) << "0.1 s later the list moves to the last card";
    auto& table = *editor->listView();
    // The last card goes to the top of the list unless the content ends sooner. The largest
    // possible offset is content height plus bottom inset minus the visible height, and the
    // smaller of the two is where the scroll stops.
    const double top = table.rectForRowAtIndexPath({5, 0}).minY();
    const double end = table.contentSize().height + table.contentInset().bottom - table.bounds().height();
    EXPECT_NEAR(table.contentOffset().y, std::min(top, end), 1);
}

TEST_F(VeskWorkoutEditCards, TheAppsChooserAddsAndReplacesForTheEditor) {
    auto editor = edit(planWith(".."));
    // Hands requests on to the app's own chooser; requests and answer stay unused in this test.
    editor->realChooser = true;
    // Uses EXPECT because a fatal assertion cannot leave a lambda that returns a value. A wrong or
    // missing controller gives null, which the callers assert on.
    auto chooserOnTop = [&] {
        auto c = std::dynamic_pointer_cast<VeskExerciseChooseController>(presented());
        EXPECT_TRUE(c);
        if (c) {
            EXPECT_EQ(c->from, 1u);
        }
        return c;
    };
    editor->footerView()->addAction();
    settle(1);
    auto adding = chooserOnTop();
    ASSERT_TRUE(adding);
    EXPECT_EQ(adding->type, VeskExerciseChooseController::kTypeAdd);
    adding->addExerciseBlock({chosen(kIds[4])});
    // The block delivers the choice; closing the chooser is a separate step, needed before the
    // menu can be opened on the new card.
    adding->bgClicked();
    settle(1);
    ASSERT_EQ(editor->workoutCopy()->exercises().size(), 3u);
    EXPECT_EQ(editor->workoutCopy()->exercises()[2]->actionId, kIds[4]);

    openMenu(*editor, 2);
    choose(*editor, VeskMenuModel::kReplace);
    settle(1);
    auto replacing = chooserOnTop();
    ASSERT_TRUE(replacing);
    EXPECT_EQ(replacing->type, VeskExerciseChooseController::kTypeReplace);
    EXPECT_EQ(replacing->replaceActionId, kIds[4]);
    // Checked without settling: the replacement takes effect within the call.
    replacing->replaceExerciseBlock(chosen(kIds[5]));
    EXPECT_EQ(editor->workoutCopy()->exercises()[2]->actionId, kIds[5]);
}

// ---- The list ----

TEST_F(VeskWorkoutEditCards, InnerSupersetMembersSitOnEachOther) {
    auto editor = edit(planWith("aa.bb"));
    for (int64_t s = 0; s < 5; ++s) {
        // The gap closes only below a member that has another member of its superset underneath:
        // sections 0 and 3 of "aa.bb". The last members, 1 and 4, and the plain entry 2 keep the
        // gap of 10.
        const bool inner = s == 0 || s == 3;
        EXPECT_EQ(editor->heightForFooter(s), inner ? platform::TableView::kSmallestHeight : 10) << s;
    }
}

TEST_F(VeskWorkoutEditCards, TheMenuFollowsItsCardAndHoldsStillAboveTheList) {
    auto editor = edit(planWith("......"));
    // The header action runs on the cards after the first before the menu is up, so their heights
    // have settled by the time the arrow is first measured.
    for (int64_t s = 1; s < 6; ++s) {
        editor->cellAtSection(s)->cardView()->headerView()->showAction();
        settle();
    }
    openMenu(*editor, 2);
    const auto& arrow = *editor->menuVC()->indicatorImageView();
    // Measured outside the list's own coordinates, so that scrolling shows up as movement.
    auto arrowY = [&] { return arrow.convertRectToView(arrow.bounds(), nullptr).minY(); };
    const double first = arrowY();
    editor->listView()->setContentOffset({0, 40});
    settle();
    EXPECT_NEAR(arrowY(), first - 40, 0.5);
    // Scrolled until the card's top + 27 is above the list: the menu stays where it was.
    const double rowTop = editor->listView()->rectForRowAtIndexPath({2, 0}).minY();
    // Here the card's top + 27 lies 20 above the list's edge, and 40 above it at the next offset.
    // The arrow must be in the same place both times, although the card moved on by 20.
    editor->listView()->setContentOffset({0, rowTop + 27 + 20});
    settle();
    const double held = arrowY();
    editor->listView()->setContentOffset({0, rowTop + 27 + 40});
    settle();
    EXPECT_NEAR(arrowY(), held, 0.5);
}

TEST_F(VeskWorkoutEditCards, TheDetailSheetAndThePlateCalculator) {
    auto editor = edit(planWith(".."));
    // The path is section, then row: section 1 is the second exercise, hence kIds[1] below.
    editor->showExplainAtIndexPath({1, 0});
    settle(1);
    auto sheet = std::dynamic_pointer_cast<VeskActionDetailViewController>(presented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->pageSoureType(), 6u);
    EXPECT_EQ(sheet->action()->ID, kIds[1]);
    // The sheet has to be gone first, or presented() would still find it when the calculator is
    // checked.
    sheet->dismissViewControllerAnimated(false);
    settle(1);

    // Section 0, row 1 is the second set of the first exercise, and the closure given 135 writes
    // its weight back to exactly that set.
    editor->showPlateCalculatorBoardWithWeight("100", {0, 1});
    EXPECT_FALSE(presented()) << "presented on the next turn";
    settle(1);
    auto plates = std::dynamic_pointer_cast<VeskPlateCalCulatorController>(presented());
    ASSERT_TRUE(plates);
    EXPECT_EQ(plates->weight(), "100");
    plates->doneClosure("135");
    settle(1);
    EXPECT_NEAR(editor->workoutCopy()->exercises()[0]->roundList[1]->weight(), 135, 0.01);
}

}  // namespace
