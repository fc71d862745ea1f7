// The logger's exercise menu and what it does to the running workout: the items by state, replacing,
// removing, reducing sets, memos, leaving a superset, adding exercises, dragging cards into a new order, and
// every change surviving a kill.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Exercise/VeskExerciseChooseController.h"
#include "app/Tool/VeskCommonAlerViewViewController.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskMenuViewController.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskSupersetImages.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardHeaderView.h"
#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"
#include "app/Train/PlateCalculator/VeskPlateCalCulatorController.h"
#include "app/Train/Rest/VeskExerciseRestTimeSettingController.h"
#include "app/Train/Superset/VeskSupersetCreateViewController.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRestTimeModel.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using Logger = VeskWorkoutLoggerViewController;
using Types = std::vector<int64_t>;

// The first is a barbell exercise (its keypad has the plate key).
constexpr int64_t kIds[] = {10122, 10015, 10112, 10031, 10016, 10113, 10032};

// Only the id is filled in, so whatever the logger puts into a replaced or added exercise in these
// tests comes from the id and its own defaults, not from other fields of the chosen model.
std::shared_ptr<VeskActionDetailModel> chosen(int64_t id) {
    auto c = std::make_shared<VeskActionDetailModel>();
    c->ID = id;
    return c;
}

// The exercises' supersets as one letter each ('.' none), in list order.
std::string layoutOf(const Logger& logger) {
    // Reads only the first character of each superset id, so it suits plans whose supersets are
    // lettered by the layout string. Two supersets whose ids begin alike would read as one, and an
    // exercise marked as inside a superset must have a non-empty id, as front() on an empty string
    // is undefined.
    std::string out;
    for (const auto& e : logger.lessonCopy()->exercises())
        out += e->inSuperset ? e->supersetId()->front() : '.';
    return out;
}

// The exercises' ids in list order.
std::vector<int64_t> idsOf(const VeskWorkoutModel& plan) {
    std::vector<int64_t> out;
    for (const auto& e : plan.exercises()) out.push_back(e->actionId);
    return out;
}

// Adds to the logger fixture the steps these tests share: opening a card's menu, choosing from it
// by item type, and reading back tracked events. The parameterised suites below derive from it, so
// a change to a helper reaches nearly the whole file.
class VeskLoggerExercises : public VeskLoggerFixture {
protected:
    // Opens the menu of a card through its more button.
    void openMenu(Logger& logger, int64_t section) {
        // A failed ASSERT in here ends only this helper. The calling test goes on to its next
        // line, so the first failure reported is the one to read.
        auto cell = logger.cellAtSection(section);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver().tap(cell->cardView()->headerView()->moreButton()));
        settle();
        ASSERT_TRUE(logger.menuVC());
        ASSERT_TRUE(logger.menuVC()->isPresented());
    }
    static Types typesOf(const std::vector<VeskMenuModel>& items) {
        // Keeps the menu's order, so comparing the result with a list checks the positions of the
        // items as well as their presence.
        Types out;
        for (const auto& m : items) out.push_back(m.type);
        return out;
    }
    // Chooses an item of the open menu the way a tap does, and lets the menu go.
    void choose(Logger& logger, int64_t type) {
        // Looks the item up by type, because its row moves with the exercise's state: an item that
        // is left out shifts those below it.
        const auto& items = logger.menuVC()->menus();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].type != type) continue;
            logger.menuVC()->didSelectRowAtIndexPath(*logger.menuVC()->menuView(), {0, int64_t(i)});
            // Leaves the loop right after the selection. Choosing can change the menu's items, as
            // reducing to one set does, so the list must not be walked any further. The settling
            // gives a sheet or alert opened by the item time to become the presented one, which
            // callers read next.
            settle(1);
            return;
        }
        // A non-fatal failure: the test carries on with nothing chosen, and later expectations
        // usually fail as a consequence of this one.
        ADD_FAILURE() << "no item of type " << type;
    }
    // Returns the payloads of every tracked event with this name, oldest first. Comparing the
    // whole vector with a one-element list therefore checks at once that the event came exactly
    // once and what it carried.
    std::vector<std::string> eventsNamed(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& [n, p] : tracker_->events)
            if (n == name) out.push_back(p);
        return out;
    }
};

// ---- The menu's items ----

struct ItemsCase {
    // Becomes the test's suffix through the name generator, so it must be unique in the suite and
    // hold only letters and digits.
    const char* name;
    std::string layout;
    int sets;
    int64_t section;
    bool memo;
    // The expected item types from top to bottom; a different order fails just as a missing item
    // does.
    Types types;
};

class VeskLoggerMenuItems : public VeskLoggerExercises, public ::testing::WithParamInterface<ItemsCase> {};

TEST_P(VeskLoggerMenuItems, FollowTheExercisesState) {
    const auto& c = GetParam();
    auto plan = planWith(c.layout, c.sets);
    // Set before the logger opens, so the state is already there when the card and its menu are
    // built.
    plan->exercises()[size_t(c.section)]->isAddedMemo = c.memo;
    auto logger = open(plan);
    openMenu(*logger, c.section);
    EXPECT_EQ(typesOf(logger->menuVC()->menus()), c.types) << c.name;
}

// Reading the rows against each other gives the rules. A memo turns 14 into 15, and a single set
// drops 3. An exercise outside a superset gets 16 as long as there is another exercise, even if
// all the others are in a superset. One inside gets 18, and 17 as well only while some exercise is
// outside every superset: "aa." has one, "aabb" has none. A lone exercise gets none of the three.
INSTANTIATE_TEST_SUITE_P(
    States, VeskLoggerMenuItems,
    ::testing::Values(ItemsCase{"NoMemoManySets", "...", 2, 0, false, {14, 0, 1, 2, 3, 19, 16}},
                      ItemsCase{"MemoOneSet", "...", 1, 1, true, {15, 0, 1, 2, 19, 16}},
                      ItemsCase{"InSupersetWithOthersOutside", "aa.", 2, 1, false, {14, 0, 1, 2, 3, 19, 17, 18}},
                      ItemsCase{"InSupersetAllInside", "aabb", 2, 2, false, {14, 0, 1, 2, 3, 19, 18}},
                      ItemsCase{"OutsideWhenAllOthersAreInside", "aa.", 2, 2, false, {14, 0, 1, 2, 3, 19, 16}},
                      ItemsCase{"OneExerciseOnly", ".", 2, 0, false, {14, 0, 1, 2, 3}}),
    [](const auto& info) { return info.param.name; });

struct RestCase {
    const char* name;
    bool rowOn;
    bool globalOn;
    // Null stands for the localized "off" text, which is looked up in the test body, under the
    // language then in force, and not when the table is built.
    const char* subtitle;
};

class VeskLoggerMenuRest : public VeskLoggerExercises, public ::testing::WithParamInterface<RestCase> {};

TEST_P(VeskLoggerMenuRest, TheRestItemShowsTheExercisesRest) {
    const auto& c = GetParam();
    VeskDataManager::setGlobalRestTimeEnable(c.globalOn);
    // The global seconds are set to 75 in every case, even with the global timer off. So "90s"
    // proves that the exercise's own row wins, and "off" proves that the seconds alone don't
    // switch the rest on.
    VeskDataManager::setGlobalRestSeconds(75);
    if (c.rowOn) {
        VeskExerciseRestTimeModel row;
        // The row is keyed by exercise id, and the plan takes its exercises from kIds in order, so
        // this is the exercise of section 0, whose menu is opened below.
        row.exerciseId = kIds[0];
        row.restTime = 90;
        row.isEnable = true;
        ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(row));
    }
    auto logger = open(planWith(".."));
    openMenu(*logger, 0);
    const auto& items = logger->menuVC()->menus();
    // The subtitle is read by position, so the type at that position is asserted first; otherwise
    // a reordered menu would compare some other item's subtitle.
    ASSERT_EQ(items[2].type, VeskMenuModel::kRestTimer);
    EXPECT_EQ(items[2].subTitle, c.subtitle ? std::string(c.subtitle) : localizedText("off")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskLoggerMenuRest,
                         ::testing::Values(RestCase{"OwnRow", true, false, "90s"},
                                           RestCase{"Global", false, true, "75s"},
                                           RestCase{"NoneAndGlobalOff", false, false, nullptr}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VeskLoggerExercises, TheMenuPointsAtTheCardsMoreButton) {
    auto logger = open(planWith("..."));
    openMenu(*logger, 1);
    platform::Rect row = logger->listView()->rectForRowAtIndexPath({1, 0});
    // This is a height in the logger's own view, while the frames below are converted to window
    // coordinates with nullptr. The two can be compared because the logger's view fills the window
    // from the top.
    double y = logger->listView()->convertRectToView(row, logger->view().get()).minY();
    // The anchor (screen width − 41, y + 27, 36, 36): the arrow centred on it, the list below.
    const auto& arrow = logger->menuVC()->indicatorImageView();
    platform::Rect arrowFrame = arrow->convertRectToView(arrow->bounds(), nullptr);
    // The anchor starts at width − 41 and is 36 wide, so its centre is at width − 41 + 18 = width
    // − 23. On a screen 390 wide that is 367. Its lower edge is y + 27 + 36, so for a row at y =
    // 200 the arrow may begin at 263 or lower.
    EXPECT_NEAR(arrowFrame.midX(), VeskScreen::width() - 23, 0.5);
    EXPECT_GE(arrowFrame.minY(), y + 27 + 36);
    auto more = logger->cellAtSection(1)->cardView()->headerView()->moreButton();
    platform::Rect button = more->convertRectToView(more->bounds(), nullptr);
    // The anchor is worked out from the screen's width and not from the button's frame, so the two
    // centres only have to lie close together; 12 points still keep the arrow within reach of the
    // button.
    EXPECT_NEAR(arrowFrame.midX(), button.midX(), 12);
}

// ---- The rest timer and the exercise's detail ----

TEST_F(VeskLoggerExercises, TheRestItemOpensTheExercisesRestSheet) {
    auto logger = open(planWith("..."));
    openMenu(*logger, 1);
    choose(*logger, VeskMenuModel::kRestTimer);
    auto sheet = std::dynamic_pointer_cast<VeskExerciseRestTimeSettingController>(presented());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(platform::same(sheet->exercise(), logger->lessonCopy()->exercises()[1]));
    EXPECT_EQ(eventsNamed("resttime_show"), std::vector<std::string>{std::to_string(kIds[1])});
}

struct RepsCase {
    const char* name;
    std::vector<int64_t> reps;
    bool focused;
    int64_t row;
    int64_t shown;
};

// Needs neither a logger nor the store: actionRepsForExplain is static and works from the exercise
// and the row it is given.
class VeskLoggerExplainReps : public ::testing::TestWithParam<RepsCase> {};

// The first set's reps are the answer unless the exercise has the focus and the row points at an
// existing set. With 10, 8, 6 and row 1, the focused exercise gives 8 and the unfocused one 10.
// Row 3 lies past the last index 2 and falls back to 10, and an exercise without sets gives 0
// instead of reading a first set.
TEST_P(VeskLoggerExplainReps, TakeTheFirstSetsOrTheTappedOnes) {
    VeskActionModel e;
    for (int64_t r : GetParam().reps) {
        auto set = std::make_shared<VeskActionSetModel>();
        set->reps = r;
        e.roundList.push_back(set);
    }
    e.isFocus = GetParam().focused;
    EXPECT_EQ(Logger::actionRepsForExplain(e, GetParam().row), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskLoggerExplainReps,
                         ::testing::Values(RepsCase{"EqualSets", {8, 8, 8}, true, 2, 8},
                                           RepsCase{"TheFocusedRowOfDifferingSets", {10, 8, 6}, true, 1, 8},
                                           RepsCase{"DifferingSetsWithoutTheFocus", {10, 8, 6}, false, 1, 10},
                                           RepsCase{"ARowPastTheSets", {10, 8, 6}, true, 3, 10},
                                           RepsCase{"NoSets", {}, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskLoggerExercises, TheCardsPictureOpensTheExercisesDetailAsTheLogger) {
    auto logger = open(planWith("..", 3));
    auto cell = logger->cellAtSection(1);
    ASSERT_TRUE(cell);
    // The records page reads on the global queue: inline, so that no read outlives the test's store.
    platform::DispatchQueue::setInlineForTesting(true);
    const auto& header = *cell->cardView()->headerView();
    // A card shows either its picture or a button with an abbreviation, so the visible one is
    // tapped; a tap on a hidden view would not arrive.
    ASSERT_TRUE(driver().tap(header.iconImageButton()->isHidden() ? header.abbreviatedBtn() : header.iconImageButton()));
    settle(1);
    auto sheet = std::dynamic_pointer_cast<VeskActionDetailViewController>(presented());
    // Switched back before the sheet is asserted, because a failed ASSERT returns at once and
    // would leave the global queue inline for the tests after this one.
    platform::DispatchQueue::setInlineForTesting(false);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->pageSoureType(), 1u);
    ASSERT_TRUE(sheet->action());
    EXPECT_EQ(sheet->action()->ID, kIds[1]);
    EXPECT_EQ(sheet->actionReps(), 8);
    EXPECT_EQ(eventsNamed("instruction_show"), std::vector<std::string>{std::to_string(kIds[1]) + "|log"});
}

// ---- Reducing sets ----

TEST_F(VeskLoggerExercises, ReduceSetsKeepsTheMenuOpenUntilOneSetIsLeft) {
    auto logger = open(planWith("..", 3));
    openMenu(*logger, 0);
    // Measured with three sets, while the reduce item is still in the list. Going from 3 to 2 sets
    // leaves the items as they are, so the height must stay equal; only the step to 1 set removes
    // a row and makes the menu shorter.
    double before = logger->menuVC()->menuView()->frame().height();
    choose(*logger, VeskMenuModel::kReduceSets);
    // Held by reference through both reductions. That works because reducing sets changes the
    // exercise and leaves the list of exercises alone.
    const auto& e = logger->lessonCopy()->exercises()[0];
    EXPECT_EQ(e->roundList.size(), 2u);
    EXPECT_TRUE(logger->menuVC()->isPresented());
    EXPECT_EQ(logger->menuVC()->menuView()->frame().height(), before);
    choose(*logger, VeskMenuModel::kReduceSets);
    EXPECT_EQ(e->roundList.size(), 1u);
    EXPECT_TRUE(logger->menuVC()->isPresented());
    const auto types = typesOf(logger->menuVC()->menus());
    EXPECT_EQ(std::count(types.begin(), types.end(), VeskMenuModel::kReduceSets), 0);
    EXPECT_LT(logger->menuVC()->menuView()->frame().height(), before);
    // The card shows its one set; a request at one set does nothing.
    EXPECT_DOUBLE_EQ(logger->heightForRow(0), VeskTrainLoggerTableCell::heightForCellWithExercise(*e, false));
    // The open menu no longer offers this item, so choose() would find nothing. The handler is
    // called directly, with the exercise still being the one the menu was opened for.
    logger->didSelectWithMenu(VeskMenuModel(VeskMenuModel::kReduceSets));
    EXPECT_EQ(e->roundList.size(), 1u);
    // Three equal events for two removed sets: the request at one set is tracked too, although it
    // changes nothing.
    EXPECT_EQ(eventsNamed("reduceset_click"),
              std::vector<std::string>(3, "log|" + VeskDataManager::getDataCollectWorkoutId(kPlanId) + "_0_" + std::to_string(kIds[0])));
}

// ---- Replacing ----

TEST_F(VeskLoggerExercises, ReplacingTwiceKeepsThePlansExerciseAndItsPosition) {
    auto logger = open(planWith("aa."));
    // replaceActionWith and removeAction take no index. They act on the exercise whose menu was
    // shown last, so showMenuAtIndex has to come before each of them, and again after the list has
    // shifted.
    logger->showMenuAtIndex(1);
    settle();
    logger->replaceActionWith(chosen(20001));
    settle();
    auto first = logger->lessonCopy()->exercises()[1];
    EXPECT_EQ(first->actionId, 20001);
    // The replacement remembers what it stands for: the plan's exercise and the index that
    // exercise had, here kIds[1] at 1. It also takes over the place in the superset, so the layout
    // and the inside index are unchanged.
    EXPECT_EQ(first->replacedActionId, kIds[1]);
    EXPECT_EQ(first->replaceOriginalIndex, 1);
    EXPECT_EQ(layoutOf(*logger), "aa.");
    EXPECT_EQ(first->supersetInsideIndex(), 1);
    // The exercise before it goes; the replaced one moves up and is replaced again.
    logger->showMenuAtIndex(0);
    // Calling removeAction directly goes past the confirmation alert, which the removal suite
    // below covers. The second exercise is now at index 0.
    logger->removeAction();
    logger->showMenuAtIndex(0);
    logger->replaceActionWith(chosen(20002));
    settle();
    auto second = logger->lessonCopy()->exercises()[0];
    EXPECT_EQ(second->actionId, 20002);
    EXPECT_EQ(second->orderIndex, 0);
    // After two replacements this is still the plan's kIds[1] and not 20001, the one just
    // replaced. The original index likewise stays 1 although the exercise now stands at 0, so
    // current position and plan position must be kept apart.
    EXPECT_EQ(second->replacedActionId, kIds[1]);
    EXPECT_EQ(second->replaceOriginalIndex, 1);
    EXPECT_TRUE(second->isOpening);
    // A replacement starts over with a single set, and that set carries the new exercise's id as
    // well; sets still naming the old id would belong to the wrong exercise.
    ASSERT_EQ(second->roundList.size(), 1u);
    EXPECT_EQ(second->roundList[0]->actionId, 20002);
    EXPECT_EQ(logger->cellAtSection(0)->exercise(), second);
}

// ---- Removing ----

struct RemoveCase {
    const char* name;
    std::string layout;
    int64_t section;
    std::string after;
    // First the position inside the superset counted from 0, then the number of members. An
    // exercise outside has {0, 0}, so an inside index of 0 alone doesn't tell a first member from
    // an outsider; the count does.
    std::vector<std::pair<int64_t, int64_t>> insideAndCount;  // per exercise left
};

class VeskLoggerRemove : public VeskLoggerExercises, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(VeskLoggerRemove, TheSupersetIsRepairedAndTheListRenumbered) {
    const auto& c = GetParam();
    auto logger = open(planWith(c.layout));
    openMenu(*logger, c.section);
    // Choosing the item only asks. The exercise is still in the list until "yes" is tapped in the
    // alert.
    choose(*logger, VeskMenuModel::kRemoveExercise);
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(presented());
    ASSERT_TRUE(alert) << c.name;
    EXPECT_EQ(alert->alertTitle(), localizedText("remove_this_exercise_confirm"));
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(localizedText("yes"))));
    settle(1);
    EXPECT_EQ(layoutOf(*logger), c.after) << c.name;
    const auto& left = logger->lessonCopy()->exercises();
    ASSERT_EQ(left.size(), c.insideAndCount.size());
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i]->orderIndex, int64_t(i)) << c.name;
        EXPECT_EQ(left[i]->supersetInsideIndex(), c.insideAndCount[i].first) << c.name << " " << i;
        EXPECT_EQ(left[i]->supersetActionCount(), c.insideAndCount[i].second) << c.name << " " << i;
    }
    EXPECT_EQ(logger->listView()->numberOfSections(), int64_t(left.size()));
    // The first exercise gone: the new first is open.
    if (c.section == 0 && !left.empty()) {
        // After the first card is removed, its successor takes over as the open one, so the
        // workout doesn't continue on a folded list.
        EXPECT_TRUE(left[0]->isOpening) << c.name;
    }
    EXPECT_EQ(eventsNamed("remove_click").size(), 1u);
}

// A superset needs two members. Taking one from "aa." leaves a single member, so the superset is
// dissolved and both numbers go to 0. Taking the middle one from ".aaa" leaves two, which are
// renumbered 0 and 1 with a count of 2. Removing an exercise outside leaves the superset's numbers
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskLoggerRemove,
    ::testing::Values(RemoveCase{"OneOfTwo", "aa.", 0, "..", {{0, 0}, {0, 0}}},
                      RemoveCase{"OneOfThree", ".aaa", 2, ".aa", {{0, 0}, {0, 2}, {1, 2}}},
                      RemoveCase{"Lone", "aa.", 2, "aa", {{0, 2}, {1, 2}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(VeskLoggerExercises, RemovingTheLastExerciseHidesTheBottomBarAndTheFinish) {
    auto plan = planWith(".");
    // A finished set makes the finish button show at the start. The check after opening pins that
    // down, so finding the button hidden at the end really is the effect of the removal.
    plan->exercises()[0]->roundList[0]->isFinished = true;
    auto logger = open(plan);
    EXPECT_FALSE(logger->navigationView()->finishButton()->isHidden());
    logger->showMenuAtIndex(0);
    logger->removeAction();
    settle();
    EXPECT_TRUE(logger->lessonCopy()->exercises().empty());
    EXPECT_TRUE(logger->bottomActionView()->isHidden());
    EXPECT_TRUE(logger->shadowView()->isHidden());
    EXPECT_TRUE(logger->navigationView()->finishButton()->isHidden());
    EXPECT_EQ(logger->listView()->numberOfSections(), 0);
}

// ---- Leaving a superset ----

struct LeaveCase {
    const char* name;
    std::string layout;
    int64_t section;
    std::vector<int64_t> order;  // indexes into kIds
    std::string after;
};

class VeskLoggerLeave : public VeskLoggerExercises, public ::testing::WithParamInterface<LeaveCase> {};

// The exercise that leaves moves behind the last remaining member, so that the superset stays one
// unbroken run. From "aaa." the first one leaves: the order becomes 1, 2, 0, 3 and the layout
// "aa..". When only one member would remain, as in ".aa", the superset is dissolved and nobody has
// to move.
TEST_P(VeskLoggerLeave, TheExerciseGoesBehindTheLastMemberOrStays) {
    const auto& c = GetParam();
    auto logger = open(planWith(c.layout));
    openMenu(*logger, c.section);
    choose(*logger, VeskMenuModel::kRemoveFromSuperset);
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(presented());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), platform::formatRuntime(localizedText("remove_from_superset_ask_gpt"),
                                                    {localizedText("superset_gpt")}));
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(localizedText("yes"))));
    settle(1);
    std::vector<int64_t> expected;
    for (int64_t i : c.order) expected.push_back(kIds[i]);
    EXPECT_EQ(idsOf(*logger->lessonCopy()), expected) << c.name;
    EXPECT_EQ(layoutOf(*logger), c.after) << c.name;
    // The section is used as an index into kIds, which gives the right exercise because it is its
    // position before the move.
    EXPECT_EQ(eventsNamed("removesuper_click"), std::vector<std::string>{"log|" + std::to_string(kIds[c.section])});
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskLoggerLeave,
                         ::testing::Values(LeaveCase{"OfThree", "aaa.", 0, {1, 2, 0, 3}, "aa.."},
                                           LeaveCase{"OfTwo", ".aa", 1, {0, 1, 2}, "..."}),
                         [](const auto& info) { return info.param.name; });

// ---- Memo ----

TEST_F(VeskLoggerExercises, AMemoIsAddedAndAWrittenOneIsDeletedAfterAsking) {
    auto logger = open(planWith(".."));
    openMenu(*logger, 0);
    choose(*logger, VeskMenuModel::kAddMemo);
    const auto& e = logger->lessonCopy()->exercises()[0];
    EXPECT_TRUE(e->isAddedMemo);
    EXPECT_EQ(eventsNamed("addmemo_click"), std::vector<std::string>{std::to_string(kIds[0])});
    // Ends any editing before the text is put straight into the model and the menu is opened a
    // second time.
    logger->view()->endEditing(true);
    settle();
    // A memo with text is the case that asks before deleting. The flag must therefore still be set
    // while the question is up, and only the confirmation clears both the flag and the text.
    e->memoContentStr = "Slow down";
    openMenu(*logger, 0);
    choose(*logger, VeskMenuModel::kDeleteMemo);
    auto ask = std::dynamic_pointer_cast<VeskCommonAlerViewViewController>(presented());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->contentStr(), localizedText("delete_this_memo_ask"));
    EXPECT_TRUE(e->isAddedMemo);
    ask->sureAction();
    settle(1);
    EXPECT_FALSE(e->isAddedMemo);
    EXPECT_EQ(e->memoContentStr, "");
}

// ---- Adding ----

TEST_F(VeskLoggerExercises, AddedExercisesComeLastOpenWithOneEmptySet) {
    // The observer captures this local by reference, so it has to be removed by its token before
    // the test ends; a later notice would otherwise write to a variable that is gone.
    int recentNotices = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "RecentExerciseChange", [&](const platform::Notification&) { ++recentNotices; });
    auto logger = open(planWith("...."));
    logger->addExercises({chosen(20001), chosen(20002), chosen(20003)});
    EXPECT_EQ(recentNotices, 0);  // on the next turn
    settle();
    EXPECT_EQ(recentNotices, 1);
    const auto& exercises = logger->lessonCopy()->exercises();
    ASSERT_EQ(exercises.size(), 7u);
    for (int64_t i = 4; i < 7; ++i) {
        const auto& e = exercises[size_t(i)];
        // The three new exercises take the indexes 4 to 6 in the order they were chosen: i = 4
        // gives 20001 and i = 6 gives 20003. Their original index is the place they were added at,
        // since the plan had none for them.
        EXPECT_EQ(e->actionId, 20001 + i - 4);
        EXPECT_EQ(e->orderIndex, i);
        EXPECT_EQ(e->originalIndex, i);
        EXPECT_TRUE(e->isOpening);
        ASSERT_EQ(e->roundList.size(), 1u);
        EXPECT_EQ(e->roundList[0]->weight(), 0);
        EXPECT_EQ(e->roundList[0]->reps, 0);
    }
    EXPECT_EQ(logger->listView()->numberOfSections(), 7);
    // Nothing chosen: nothing added.
    logger->addExercises({});
    settle();
    EXPECT_EQ(logger->lessonCopy()->exercises().size(), 7u);
    // Adding nothing leaves the workout alone but is tracked all the same, with nothing after the
    // bar.
    EXPECT_EQ(eventsNamed("addexercise_click"), (std::vector<std::string>{"log|20001_20002_20003", "log|"}));
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(VeskLoggerExercises, TheAddFooterAndTheReplaceItemOpenTheChooserAndTakeItsAnswer) {
    // The chooser filters on the global queue: inline, so that no pass outlives the test's store.
    struct Inline {
        // A guard object, so the queue is switched back even when an ASSERT leaves the test early.
        // It is declared before the logger and so destroyed after it, which keeps the queue inline
        // while the logger and the chooser go away.
        Inline() { platform::DispatchQueue::setInlineForTesting(true); }
        ~Inline() { platform::DispatchQueue::setInlineForTesting(false); }
    } inlineGlobal;
    auto logger = open(planWith("..."));
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("addExercises")));
    settle(1);
    auto chooser = std::dynamic_pointer_cast<VeskExerciseChooseController>(presented());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->type, VeskExerciseChooseController::kTypeAdd);
    EXPECT_EQ(eventsNamed("addexercise_show"), std::vector<std::string>{"log"});
    // Captures the chooser variable by reference, so after it is reassigned further down the same
    // lambda searches the second chooser. It yields a null row when the id is not among those
    // shown, hence the assertions on its result.
    auto rowOf = [&](int64_t id) {
        for (const auto& row : chooser->shownActions())
            if (row->action()->ID == id) return row;
        return VeskExerciseListModelPtr();
    };
    // Selected in this order and added in this order, as the ids in the event show too. kIds[0] is
    // already in the workout.
    for (int64_t id : {int64_t(10030), kIds[0]}) {
        auto row = rowOf(id);
        ASSERT_TRUE(row) << id;
        row->setIsSelected(true);
        chooser->selectWithModel(row);
    }
    chooser->addExercises();
    settle(1);
    EXPECT_EQ(idsOf(*logger->lessonCopy()), (std::vector<int64_t>{kIds[0], kIds[1], kIds[2], 10030, kIds[0]}))
        << "an exercise may come twice";
    EXPECT_EQ(eventsNamed("addexercise_click"), std::vector<std::string>{"log|10030_" + std::to_string(kIds[0])});

    logger->showMenuAtIndex(1);
    settle();
    ASSERT_TRUE(logger->menuVC());
    choose(*logger, VeskMenuModel::kReplace);
    chooser = std::dynamic_pointer_cast<VeskExerciseChooseController>(presented());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->type, VeskExerciseChooseController::kTypeReplace);
    EXPECT_EQ(chooser->replaceActionId, kIds[1]);
    ASSERT_TRUE(rowOf(kIds[1]));
    EXPECT_TRUE(rowOf(kIds[1])->isBeReplacing());
    // 10112 is kIds[2], which already stands one place below, so replacing allows a repeated
    // exercise just as adding does.
    chooser->replaceExercise(rowOf(10112));
    settle(1);
    const auto& replaced = logger->lessonCopy()->exercises()[1];
    EXPECT_EQ(replaced->actionId, 10112);
    EXPECT_EQ(replaced->replacedActionId, kIds[1]);
    EXPECT_FALSE(presented());
}

// ---- Supersets from the menu ----

struct SupersetMenuCase {
    const char* name;
    std::string layout;
    int64_t section;
    int64_t item;
    // Rows of the sheet are not positions in the workout. In the "Create" case, opened from the
    // third exercise, row 1 picks the workout's first exercise.
    std::vector<int64_t> sheetRows;  // the sheet's rows to pick, in order
    std::vector<int64_t> order;      // indexes into kIds after
    std::string after;
    std::vector<int64_t> inside;  // inside index per exercise after (0 outside)
};

class VeskLoggerSupersetMenu : public VeskLoggerExercises, public ::testing::WithParamInterface<SupersetMenuCase> {};

TEST_P(VeskLoggerSupersetMenu, TheSheetsAnswerReordersTheWorkout) {
    const auto& c = GetParam();
    auto logger = open(planWith(c.layout));
    // A copy of the pointer and not a reference into the list, because the list is reordered
    // before the entrance is used again to compare superset ids.
    const auto entrance = logger->lessonCopy()->exercises()[size_t(c.section)];
    openMenu(*logger, c.section);
    choose(*logger, c.item);
    auto sheet = std::dynamic_pointer_cast<VeskSupersetCreateViewController>(presented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->editType(), c.item == VeskMenuModel::kCreateSuperset ? 0 : 1);
    EXPECT_EQ(sheet->fromSource(), std::optional<uint64_t>(0));
    EXPECT_TRUE(platform::same(sheet->entranceAction(), entrance));
    for (int64_t row : c.sheetRows) sheet->didSelectSection(row);
    settle();
    ASSERT_TRUE(driver().tap(sheet->selectView()->createButton()));
    settle(1);
    EXPECT_FALSE(presented());
    std::vector<int64_t> ids;
    for (int64_t i : c.order) ids.push_back(kIds[i]);
    EXPECT_EQ(idsOf(*logger->lessonCopy()), ids);
    const auto& list = logger->lessonCopy()->exercises();
    std::string layout;
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->orderIndex, int64_t(i));
        EXPECT_EQ(list[i]->supersetInsideIndex(), c.inside[i]) << i;
        // The id of a newly created superset isn't known beforehand, so membership is judged
        // against the entrance's id: 's' for the same superset, 'o' for another one, '.' for
        // outside.
        layout += list[i]->inSuperset ? (list[i]->supersetId() == entrance->supersetId() ? 's' : 'o') : '.';
        // The list shows the new order.
        auto cell = logger->cellAtSection(int64_t(i));
        ASSERT_TRUE(cell);
        EXPECT_TRUE(platform::same(cell->exercise(), list[i])) << i;
    }
    EXPECT_EQ(layout, c.after);
    // Written through.
    auto kept = VeskDataManager::getWorkoutOnGoing();
    ASSERT_TRUE(kept);
    EXPECT_EQ(idsOf(*kept), ids);
    // Besides the order, the stored copy must carry the same superset id as the running workout,
    // or the two would differ after a restart.
    EXPECT_EQ(kept->exercises()[0]->supersetId(), list[0]->supersetId());
    EXPECT_EQ(eventsNamed(c.item == VeskMenuModel::kCreateSuperset ? "createsuper_click" : "addsuper_click").size(),
              1u);
}

INSTANTIATE_TEST_SUITE_P(
    Items, VeskLoggerSupersetMenu,
    ::testing::Values(
        // Create from the third, picking the first: B, C, A, D.
        SupersetMenuCase{"Create", "....", 2, VeskMenuModel::kCreateSuperset, {1}, {1, 2, 0, 3}, ".ss.", {0, 0, 1, 0}},
        // Add the last to the first two's superset from its second member.
        SupersetMenuCase{
            "Add", "aa...", 1, VeskMenuModel::kAddToSuperset, {4}, {0, 1, 4, 2, 3}, "sss..", {0, 1, 2, 0, 0}}),
    [](const auto& info) { return info.param.name; });

// ---- Dragging ----

struct DragCase {
    const char* name;
    std::string layout;
    // Equal values mean a drag that is dropped where it began: no entries are exchanged, but the
    // drop is still worked through.
    int64_t from, to;
    std::vector<int64_t> order;  // indexes into kIds
    std::string after;
    std::vector<int64_t> inside;  // inside index per exercise after
};

class VeskLoggerDrag : public VeskLoggerExercises, public ::testing::WithParamInterface<DragCase> {};

TEST_P(VeskLoggerDrag, TheDropDecidesOrderAndMembership) {
    const auto& c = GetParam();
    auto plan = planWith(c.layout);
    auto logger = open(plan);
    // Two cards open before the drag.
    const auto before = logger->lessonCopy()->exercises();
    before.back()->isOpening = true;
    std::vector<std::shared_ptr<VeskTrainLoggerTableCell>> cells;
    // Holding the old cells also keeps them alive, so a new cell can't turn up at a freed address
    // and be mistaken for an old one in the search at the end.
    for (int64_t i = 0; i < int64_t(before.size()); ++i) cells.push_back(logger->cellAtSection(i));
    auto* rows = logger->dataSourceArray();
    ASSERT_TRUE(rows);
    // Stands in for the table's announcement of a drag. It has to come before the exchanges, since
    // it folds all cards, to a height of 84, and the drop later restores the open states noted
    // here.
    logger->tableViewWillMoveCellAtIndexPath({c.from, 0});
    EXPECT_TRUE(logger->isDraging());
    for (const auto& e : before) EXPECT_FALSE(e->isOpening);
    EXPECT_DOUBLE_EQ(logger->heightForRow(0), 84);
    // The table exchanges the entry with its neighbours on the way.
    for (int64_t at = c.from; at != c.to; at += c.to > c.from ? 1 : -1)
        rows->exchange({at, 0}, {at + (c.to > c.from ? 1 : -1), 0});
    logger->tableViewEndMoveCellAtIndexPath({c.to, 0});
    settle();
    EXPECT_FALSE(logger->isDraging());
    EXPECT_FALSE(logger->movedIndexPath());
    std::vector<int64_t> expected;
    for (int64_t i : c.order) expected.push_back(kIds[i]);
    EXPECT_EQ(idsOf(*logger->lessonCopy()), expected) << c.name;
    EXPECT_EQ(layoutOf(*logger), c.after) << c.name;
    const auto& after = logger->lessonCopy()->exercises();
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->orderIndex, int64_t(i));
        EXPECT_EQ(after[i]->supersetInsideIndex(), c.inside[i]) << c.name << " " << i;
        // Counts the letter in the expected layout. That equals the number of members because all
        // members of a superset share one letter; '.' is handled apart and must give 0.
        int64_t count = std::count(c.after.begin(), c.after.end(), c.after[i]);
        EXPECT_EQ(after[i]->supersetActionCount(), c.after[i] == '.' ? 0 : count) << c.name << " " << i;
        // Open states as before, every card made anew.
        EXPECT_EQ(after[i]->isOpening, after[i] == before.front() || after[i] == before.back()) << c.name << " " << i;
        auto cell = logger->cellAtSection(int64_t(i));
        EXPECT_EQ(std::find(cells.begin(), cells.end(), cell), cells.end()) << c.name << " " << i;
    }
}

// An outsider joins when it lands between two members. From ".aa." the first dropped at 1 gives 1,
// 0, 2, 3, so it stands between them and joins; the last dropped at 1 stands above both and stays
// out. A member joins or leaves likewise: ".aaa" from 1 to 3 ends on a member's row and stays in,
// while ".aa." from 1 to 3 goes past an outsider, and the superset falls apart. "a.a." shows that
// even a drop in place pulls scattered members together behind the first.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VeskLoggerDrag,
    ::testing::Values(DragCase{"InPlace", ".aa.", 1, 1, {0, 1, 2, 3}, ".aa.", {0, 0, 1, 0}},
                      DragCase{"WithinTheSuperset", ".aaa", 1, 3, {0, 2, 3, 1}, ".aaa", {0, 0, 1, 2}},
                      DragCase{"FirstOfTwoPastTheSecond", ".aa.", 1, 3, {0, 2, 3, 1}, "....", {0, 0, 0, 0}},
                      DragCase{"DownOntoTheFirstJoins", ".aa.", 0, 1, {1, 0, 2, 3}, "aaa.", {0, 1, 2, 0}},
                      DragCase{"UpOntoTheFirstStaysAbove", ".aa.", 3, 1, {0, 3, 1, 2}, "..aa", {0, 0, 0, 1}},
                      DragCase{"DownOntoTheLastStaysBelow", ".aa.", 0, 2, {1, 2, 0, 3}, "aa..", {0, 1, 0, 0}},
                      DragCase{"UpOntoTheLastJoins", ".aa.", 3, 2, {0, 1, 3, 2}, ".aaa", {0, 0, 1, 2}},
                      DragCase{"SplitMembersGatherAtTheFirst", "a.a.", 3, 3, {0, 2, 1, 3}, "aa..", {0, 1, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(VeskLoggerExercises, ALongPressFoldsEveryCardAndTheDropSettlesTheList) {
    auto logger = open(planWith(".aa.", 3));
    auto& list = *logger->listView();
    // Taken while the card is still unfolded, in window coordinates, to compare with its place
    // after the press has folded the list.
    platform::Rect first = list.convertRectToView(list.rectForRowAtIndexPath({0, 0}), nullptr);
    // 40 points below the card's top, which is also inside the folded card with its height of 84,
    // so the finger is still on it after folding.
    platform::Point at{first.midX(), first.minY() + 40};
    driver().input().pointerDown(at);
    advance(0.6);
    ASSERT_TRUE(list.isMoving());
    EXPECT_TRUE(logger->isDraging());
    // Folded, the pressed card stays under the finger.
    platform::Rect folded = list.convertRectToView(list.rectForRowAtIndexPath({0, 0}), nullptr);
    EXPECT_NEAR(folded.minY(), first.minY(), 1);
    EXPECT_DOUBLE_EQ(folded.height(), 84);
    for (int64_t tag : {platform::DragReorderTableView::kBackgroundImageTag, platform::DragReorderTableView::kStripImageTag})
        EXPECT_TRUE(std::dynamic_pointer_cast<platform::ImageView>(list.movingPicture()->viewWithTag(tag))->image());
    EXPECT_DOUBLE_EQ(list.movingPicture()->layer().shadowOpacity(), 0.5);
    // Moves in twelve steps of about 7.8 points, one per frame, since the list follows the moving
    // finger and has to see the positions in between. The 94 points in all are more than a folded
    // card's 84, enough to carry it one place down.
    for (int i = 1; i <= 12; ++i) {
        advance(1.0 / 60);
        driver().input().pointerMoved({at.x, at.y + 94.0 * i / 12});
    }
    settle(0.1);
    keepPNG("logger-drag-en");
    driver().input().pointerUp({at.x, at.y + 94});
    settle(1);
    EXPECT_FALSE(logger->isDraging());
    // Dropped onto the superset's first member going down: it joins after it.
    EXPECT_EQ(idsOf(*logger->lessonCopy()), (std::vector<int64_t>{kIds[1], kIds[0], kIds[2], kIds[3]}));
    EXPECT_EQ(layoutOf(*logger), "aaa.");
    EXPECT_EQ(list.tableHeaderView(), nullptr);
    EXPECT_DOUBLE_EQ(logger->footerView()->frame().height(), 65);
    // The dragged card was open before the press and is now at index 1, so its open state has
    // travelled with it and did not stay with the first place.
    EXPECT_TRUE(logger->lessonCopy()->exercises()[1]->isOpening);
    // Walks the table's subviews instead of asking for cells by section, so a cell left hidden by
    // the drag would be found even if it no longer belonged to a row.
    for (const auto& v : list.subviews())
        if (auto cell = std::dynamic_pointer_cast<VeskTrainLoggerTableCell>(v)) {
            EXPECT_FALSE(cell->isHidden());
        }
}

// ---- The plate calculator ----

TEST_F(VeskLoggerExercises, ThePlateKeyOpensTheCalculatorAndItsTargetGoesIntoTheSet) {
    auto logger = open(planWith("..", 3));
    auto r = row(*logger, 0, 1);
    // The keypad with the plate key belongs to the field that is being edited, so the weight field
    // needs the focus before the key can be looked up and tapped.
    ASSERT_TRUE(r->weightTF()->becomeFirstResponder());
    settle();
    auto plate = std::dynamic_pointer_cast<platform::Button>(
        r->inputBoard()->viewWithTag(VeskInputKeyboardView::kKeyTagBase + 15));  // the plate key's place
    ASSERT_TRUE(plate);
    ASSERT_FALSE(plate->isHidden()) << "a barbell exercise shows the plate key";
    // The keypad stands in the keyboard's own window.
    if (auto keypadWindow = r->inputBoard()->window()) keypadWindow->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(plate));
    settle(1);
    auto sheet = std::dynamic_pointer_cast<VeskPlateCalCulatorController>(presented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->weight(), "100");
    EXPECT_EQ(sheet->targetWeight().value(), "100");
    keepPNG("logger-plate-calculator-en");
    sheet->targetWeightView()->tf()->setText("135");
    // The event is sent by hand after setText, so that the sheet hears of the new text the way it
    // does when someone types.
    sheet->targetWeightView()->tf()->sendActionsForControlEvents(platform::kControlEventEditingChanged);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("plateCalculator.done")));
    settle(1);
    EXPECT_FALSE(presented());
    EXPECT_EQ(r->weightTF()->text(), "135");
    const auto& sets = logger->lessonCopy()->exercises()[0]->roundList;
    // Only the second set, whose field opened the calculator, takes the 135. The third keeps its
    // 100, so the target isn't passed on to the sets that follow.
    EXPECT_DOUBLE_EQ(sets[1]->weight(), 135);
    EXPECT_DOUBLE_EQ(sets[2]->weight(), 100);
}

// ---- A kill after an operation ----

struct KillCase {
    const char* name;
    // Runs in the forked child on a logger opened there, so nothing it changes in memory is seen
    // by the parent.
    std::function<void(Logger&)> change;
    std::vector<int64_t> ids;  // the stored workout's exercises after it
    std::string layout;
};

class VeskLoggerExercisesKill : public VeskLoggerExercises, public ::testing::WithParamInterface<KillCase> {};

TEST_P(VeskLoggerExercisesKill, TheChangedWorkoutIsKept) {
    const auto& c = GetParam();
    // In the "fast" style the child is a plain fork that starts with the state built so far,
    // including the plan and the fixture. It must be set before EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "fast");
    auto plan = planWith("aa..", 3);
    // SIGKILL can't be caught, so neither destructors nor exit handlers run in the child: only
    // what the change had written out by the end of drain() is left. The parent never opens the
    // logger itself, so the workout it finds afterwards was stored by the child.
    EXPECT_EXIT(
        {
            auto logger = open(plan);
            c.change(*logger);
            drain();
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The parent still has the preferences as they were before the fork. Reading them anew from
    // the path lets it see what the child wrote.
    platform::UserDefaults::resetStandardForTesting(platform::Sandbox::current()->preferencesPath());
    auto kept = VeskDataManager::getWorkoutOnGoing();
    ASSERT_TRUE(kept) << c.name;
    EXPECT_EQ(idsOf(*kept), c.ids) << c.name;
    std::string layout;
    for (const auto& e : kept->exercises()) layout += e->inSuperset ? e->supersetId()->front() : '.';
    EXPECT_EQ(layout, c.layout) << c.name;
    if (std::string(c.name) == "Reduce") {
        // The plan had three sets per exercise. The ids and the layout don't change in this case,
        // so the stored number of sets is the only proof that the reduction was kept.
        EXPECT_EQ(kept->exercises()[2]->roundList.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, VeskLoggerExercisesKill,
    ::testing::Values(
        KillCase{"Remove",
                 [](Logger& l) {
                     // Removing one of two members also dissolves the superset, so the stored
                     // layout must be "..." and not "a..".
                     l.showMenuAtIndex(0);
                     l.removeAction();
                 },
                 {10015, 10112, 10031},
                 "..."},
        KillCase{"Reduce",
                 [](Logger& l) {
                     l.showMenuAtIndex(2);
                     l.didSelectWithMenu(VeskMenuModel(VeskMenuModel::kReduceSets));
                 },
                 {10122, 10015, 10112, 10031},
                 "aa.."},
        KillCase{"Add", [](Logger& l) { l.addExercises({chosen(20001)}); }, {10122, 10015, 10112, 10031, 20001},
                 "aa..."},
        KillCase{"Replace",
                 [](Logger& l) {
                     l.showMenuAtIndex(3);
                     l.replaceActionWith(chosen(20001));
                 },
                 {10122, 10015, 10112, 20001},
                 "aa.."},
        KillCase{"LeaveSuperset",
                 [](Logger& l) { l.supersetRemoveAction(l.lessonCopy()->exercises()[0]); },
                 {10122, 10015, 10112, 10031},
                 "...."},
        KillCase{"Drag",
                 [](Logger& l) {
                     auto* rows = l.dataSourceArray();
                     // The same order as in a real drag: announce, exchange, drop. The last
                     // exercise comes to 2, below the superset's last member, and stays outside,
                     // so the order changes but the layout does not.
                     l.tableViewWillMoveCellAtIndexPath({3, 0});
                     rows->exchange({3, 0}, {2, 0});
                     l.tableViewEndMoveCellAtIndexPath({2, 0});
                 },
                 {10122, 10015, 10031, 10112},
                 "aa.."}),
    [](const auto& info) { return info.param.name; });

// ---- Pictures ----

struct PictureCase {
    const char* language;
    int64_t section;  // of "aa." : 0 in a superset, 2 outside
};

class VeskLoggerMenuPictures : public VeskLoggerExercises, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(VeskLoggerMenuPictures, TheMenuOverACard) {
    const auto& c = GetParam();
    // Set before the logger is opened, so that its texts and layout are made in this language from
    // the start.
    setAppLanguage(c.language);
    auto logger = open(planWith("aa."));
    openMenu(*logger, c.section);
    settle(0.5);
    // Section and language both go into the name, so the four cases write four separate pictures.
    keepPNG(std::string("logger-menu-") + (c.section == 0 ? "superset-" : "lone-") + c.language);
}

INSTANTIATE_TEST_SUITE_P(Pictures, VeskLoggerMenuPictures,
                         ::testing::Values(PictureCase{"en", 0}, PictureCase{"en", 2}, PictureCase{"ar", 0},
                                           PictureCase{"ar", 2}),
                         [](const auto& info) {
                             return std::string(info.param.language) + (info.param.section == 0 ? "Superset" : "Lone");
                         });

}  // namespace
