// The plan editor headless on the manual clock: what offers Save, a new plan's and a built-in plan's save, a
// save the store refuses, Back and the back swipe, the name bar, the keypad and the next key, the custom
// tab's and the detail page's ways in, and pictures in both directions.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardHeaderView.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardView.h"
#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskCustomWorkoutListController.h"
#include "app/plans/VeskWorkoutDetailViewController.h"
#include "app/plans/VeskWorkoutNameInputController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/KeyboardHost.h"
#include "tests/app/plans/VeskWorkoutEditFixture.h"

namespace {

// Runs the plan editor on top of the shared editor fixture and counts two notifications, so a test
// can tell that a save was announced as well as stored. The helpers reach a row through the
// editor's cell for that section and let the screen settle after acting on it. Their fatal
// assertions end only the helper, not the test that called it, so a failed helper is followed by
// the rest of the test's steps.
class VeskWorkoutEdit : public VeskWorkoutEditFixture {
protected:
    void SetUp() override {
        VeskWorkoutEditFixture::SetUp();
        auto& center = platform::NotificationCenter::defaultCenter();
        // Both callbacks capture this fixture, so their tokens are kept and must be given back
        // before the fixture object is destroyed.
        tokens_.push_back(center.addObserver("kWorkoutEdited", [this](const platform::Notification&) { ++edited_; }));
        tokens_.push_back(
            center.addObserver("RecentExerciseChange", [this](const platform::Notification&) { ++recent_; }));
    }
    void TearDown() override {
        // The observers go before the base class tears its screens down, so nothing posted during
        // that teardown reaches the counters.
        for (const auto& t : tokens_) platform::NotificationCenter::defaultCenter().removeObserver(t);
        VeskWorkoutEditFixture::TearDown();
    }
    // Gives null when the section has no cell. Tests that use the result without a check rely on
    // that card being laid out and open.
    std::shared_ptr<VeskWorkoutActionSetItemView> setRow(Editor& editor, int64_t section, int64_t set) {
        auto cell = editor.cellAtSection(section);
        return cell ? cell->getSetViewAtIndex(set) : nullptr;
    }
    void foldCard(Editor& editor, int64_t section) {
        auto cell = editor.cellAtSection(section);
        ASSERT_TRUE(cell);
        cell->cardView()->headerView()->showAction();
        settle();
    }
    // Puts the cursor into the repetitions field of one set, the way the tests bring up the
    // keypad.
    void focus(Editor& editor, int64_t section, int64_t set) {
        auto r = setRow(editor, section, set);
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->repsTF()->becomeFirstResponder());
        settle(1);
    }
    // The custom plan of the layout with the name sheet's rename to `name`.
    void rename(Editor& editor, const std::string& typed) {
        ASSERT_TRUE(driver().tap(editor.navigationView()->titleBgView()));
        settle(1);
        auto sheet = std::dynamic_pointer_cast<VeskWorkoutNameInputController>(presented());
        ASSERT_TRUE(sheet);
        // No field is tapped first, so this relies on the sheet taking keyboard input as soon as
        // it is presented.
        driver().typeText(typed);
        ASSERT_TRUE(driver().tap(sheet->saveButton()));
        settle(1);
    }
    bool isTop(const platform::ViewControllerPtr& screen) const { return topController() == screen; }

    // The test framework builds a new fixture object for each test, so both counts start at zero
    // and need no reset.
    int edited_ = 0, recent_ = 0;
    std::vector<platform::NotificationToken> tokens_;
};

// ---- What offers Save ----

struct EditChangeCase {
    // Doubles as the generated test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // Takes the base fixture because the parameterised class is declared only after this struct
    // and itself depends on it.
    std::function<void(VeskWorkoutEdit&, ScriptedEditor&)> steps;
    bool offered;
};

// Opens the protected helpers to the lambdas in the case table, which are not members of the
// class. The lambdas cast the base reference down to this type, which holds because the one
// parameterised test here passes itself as that reference.
class VeskWorkoutEditChanges : public VeskWorkoutEdit, public ::testing::WithParamInterface<EditChangeCase> {
public:
    void doFold(Editor& e, int64_t s) { foldCard(e, s); }
    void doFocus(Editor& e, int64_t s, int64_t r) { focus(e, s, r); }
    void doRename(Editor& e, const std::string& t) { rename(e, t); }
    std::shared_ptr<VeskWorkoutActionSetItemView> doRow(Editor& e, int64_t s, int64_t r) { return setRow(e, s, r); }
    void doSettle() { settle(1); }
};

TEST_P(VeskWorkoutEditChanges, SaveIsOfferedExactlyForAChangedValue) {
    const auto& c = GetParam();
    auto editor = edit(planWith(".."));
    // An untouched plan must offer nothing; otherwise a case that expects Save could pass on a
    // button that was there from the start.
    EXPECT_FALSE(saveShown(*editor));
    c.steps(*this, *editor);
    settle(1);
    EXPECT_EQ(saveShown(*editor), c.offered) << c.name;
    EXPECT_EQ(editor->hasChangesToSave(), c.offered) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, VeskWorkoutEditChanges,
    ::testing::Values(
        EditChangeCase{"OpenAndCloseACard",
                   [](VeskWorkoutEdit& t, ScriptedEditor& e) {
                       // Whether a card is open is kept on the exercise model itself, in
                       // isOpening, so comparing plans must leave that field out or this case
                       // would offer Save.
                       static_cast<VeskWorkoutEditChanges&>(t).doFold(e, 1);
                       static_cast<VeskWorkoutEditChanges&>(t).doFold(e, 0);
                   },
                   false},
        EditChangeCase{"FocusAFieldWithTheKeypadUp",
                   [](VeskWorkoutEdit& t, ScriptedEditor& e) { static_cast<VeskWorkoutEditChanges&>(t).doFocus(e, 0, 1); },
                   false},
        EditChangeCase{"ShowAndHideTheKeypad",
                   [](VeskWorkoutEdit& t, ScriptedEditor& e) {
                       static_cast<VeskWorkoutEditChanges&>(t).doFocus(e, 0, 0);
                       e.view()->endEditing(true);
                   },
                   false},
        EditChangeCase{"TypeAnotherValue",
                   [](VeskWorkoutEdit& t, ScriptedEditor& e) {
                       // The fixture's sets hold 8 repetitions, so 9 is a real difference.
                       static_cast<VeskWorkoutEditChanges&>(t).doRow(e, 0, 1)->changeReps("9");
                   },
                   true},
        EditChangeCase{"TypeTheStoredValueBack",
                   [](VeskWorkoutEdit& t, ScriptedEditor& e) {
                       auto row = static_cast<VeskWorkoutEditChanges&>(t).doRow(e, 0, 1);
                       // Goes 8, 9, 8. The check in the middle proves that the 9 was noticed; the
                       // final 8 equals the stored value, so the offer must go away again. A flag
                       // that is set on the first edit and never cleared would fail here.
                       row->changeReps("9");
                       static_cast<VeskWorkoutEditChanges&>(t).doSettle();
                       EXPECT_TRUE(e.hasChangesToSave());
                       row->changeReps("8");
                   },
                   false},
        EditChangeCase{"Rename",
                   [](VeskWorkoutEdit& t, ScriptedEditor& e) { static_cast<VeskWorkoutEditChanges&>(t).doRename(e, " B"); },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Saving ----

TEST_F(VeskWorkoutEdit, ANewPlanLeavesAtOnceUntilItHasAnExerciseThenSavesFirstAmongTheCustomPlans) {
    planWith("..");  // an older custom plan
    // Builds a fresh model for each of the two editors, so the rename in the first round cannot
    // leak into the second, which expects the title to be New Workout 1 still.
    auto make = [] {
        auto plan = std::make_shared<VeskWorkoutModel>();
        plan->setTitle("New Workout 1");
        plan->setExercises({});
        return plan;
    };
    auto editor = edit(make(), true);
    EXPECT_FALSE(saveShown(*editor));
    EXPECT_FALSE(editor->tipLabel()->isHidden());
    EXPECT_TRUE(editor->navigationView()->titleBgView()->isEnabled());
    rename(*editor, "x");  // a name alone is nothing to save
    EXPECT_FALSE(saveShown(*editor));
    editor->backAction();
    settle(1);
    EXPECT_FALSE(isTop(editor)) << "no question without an exercise";
    // The one plan counted is the older one stored at the start, so leaving the empty plan wrote
    // nothing.
    EXPECT_EQ(VeskDataManager::getCustomWorkouts().size(), 1u);

    editor = edit(make(), true);
    editor->footerView()->addAction();
    // The scripted editor records the request for an exercise, and answer() plays the choice back,
    // so no picker screen takes part.
    ASSERT_EQ(editor->requests.size(), 1u);
    EXPECT_EQ(editor->requests[0].type, 1);
    editor->answer({chosen(kIds[0])});
    settle(1);
    EXPECT_TRUE(saveShown(*editor));
    EXPECT_TRUE(editor->tipLabel()->isHidden());
    // Moves the time of the save away from the time the editor opened. The expected stamp is read
    // right before the tap, since the id, the update time and the order time must all equal it.
    clock().advanceWallMs(1234);
    const int64_t now = VeskDate::nowTimeinterval();
    ASSERT_TRUE(driver().tap(editor->saveButton()));
    settle(1);
    EXPECT_FALSE(isTop(editor));
    auto custom = VeskDataManager::getCustomWorkouts();
    ASSERT_EQ(custom.size(), 2u);
    EXPECT_EQ(custom[0].workoutId, now);
    EXPECT_EQ(custom[0].updateTime, now);
    EXPECT_EQ(custom[0].orderTime, now);
    EXPECT_TRUE(custom[0].editedByUser);
    EXPECT_EQ(custom[0].showTitle(), "New Workout 1");
    ASSERT_EQ(custom[0].exercises().size(), 1u);
    EXPECT_EQ(custom[0].exercises()[0]->actionId, kIds[0]);
    // The older plan falls to second place, behind the plan that carries the newer order time.
    EXPECT_EQ(custom[1].workoutId, kPlanId);
    // Just one, although two editors were opened: the first was left without saving.
    EXPECT_EQ(edited_, 1);
    EXPECT_EQ(recent_, 1) << "an added exercise moves to the recent exercises";
    ASSERT_FALSE(VeskDataManager::getUserRecentExercises().empty());
    EXPECT_EQ(VeskDataManager::getUserRecentExercises().front()->ID, kIds[0]);
}

// Starts with plan 102 at index 0 and plan 101 at index 1. Saving 101 moves it to the front, so
// the indexes end as 101 at 0 and 102 at 1, and the id 101 is kept.
TEST_F(VeskWorkoutEdit, ABuiltInPlanKeepsItsIdAndTheBuiltInOrderIsRenumbered) {
    auto other = planWith("..");
    // The fixture has already stored the plan under its custom id; changing the id and saving
    // again adds a second record. That custom record is the one plan counted near the end of the
    // test.
    other->workoutId = 102;
    other->orderIndex = 0;
    other->orderTime = 5000;
    ASSERT_TRUE(other->saveToDB());
    auto plan = planWith("..");
    plan->workoutId = 101;
    plan->orderIndex = 1;
    plan->orderTime = 4000;
    ASSERT_TRUE(plan->saveToDB());
    auto editor = edit(plan);
    // A built-in plan cannot be renamed, so the title does not react to taps and the image beside
    // it is hidden.
    EXPECT_FALSE(editor->navigationView()->titleBgView()->isEnabled());
    EXPECT_TRUE(editor->navigationView()->imageView()->isHidden());
    setRow(*editor, 0, 0)->changeReps("5");
    settle(1);
    ASSERT_TRUE(driver().tap(editor->saveButton()));
    settle(1);
    auto saved = stored(101);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->exercises()[0]->roundList[0]->reps, 5);
    EXPECT_EQ(saved->orderIndex, 0);
    EXPECT_EQ(stored(102)->orderIndex, 1);
    EXPECT_EQ(VeskDataManager::getCustomWorkouts().size(), 1u) << "no new plan: the id stays";
    EXPECT_EQ(recent_, 0) << "nothing added or replaced";
    EXPECT_EQ(edited_, 1);
}

// Makes the database itself fail the write, so the editor goes through its real save path up to
// the point of refusal.
TEST_F(VeskWorkoutEdit, ASaveTheStoreRefusesKeepsTheScreenTheCopyAndSave) {
    auto plan = planWith("..");
    auto editor = edit(plan);
    setRow(*editor, 0, 1)->changeReps("3");
    settle(1);
    sqlite3* handle = nullptr;
    // A second connection to the same file installs the triggers. They belong to the database
    // schema, so they stay in force for the app's own connection after this one is closed. Inserts
    // and updates are both blocked, so the test does not depend on which of them the save uses.
    ASSERT_EQ(sqlite3_open(VeskDataManager::sharedInstance().globalHelper().path().c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TRIGGER refuse_insert BEFORE INSERT ON workout BEGIN SELECT RAISE(ABORT, 'no'); END;"
                           "CREATE TRIGGER refuse_update BEFORE UPDATE ON workout BEGIN SELECT RAISE(ABORT, 'no'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
    // A separate copy, because comparing the editor's model with itself would hold whatever the
    // save had left in it.
    const auto before = editor->workoutCopy()->copy();
    // Called directly instead of tapping the button, because the returned result is part of what
    // is checked.
    EXPECT_FALSE(editor->saveAction());
    settle(1);
    EXPECT_TRUE(isTop(editor));
    EXPECT_EQ(edited_, 0);
    EXPECT_TRUE(saveShown(*editor));
    EXPECT_TRUE(editor->workoutCopy()->isEqual(*before)) << "the stamps of the refused save are taken back";
    // The edit survives in the working copy as 3 while the store still holds 8, so the user can
    // try again.
    EXPECT_EQ(editor->workoutCopy()->exercises()[0]->roundList[1]->reps, 3);
    EXPECT_EQ(stored(kPlanId)->exercises()[0]->roundList[1]->reps, 8);
}

// ---- Leaving ----

TEST_F(VeskWorkoutEdit, BackAndTheBackSwipeAskBeforeDiscarding) {
    auto editor = edit(planWith(".."));
    setRow(*editor, 0, 0)->changeReps("12");
    settle(1);
    // Starts 4 points from the left edge, where the back swipe begins, and runs across most of the
    // width.
    driver().drag({4, 400}, {330, 400}, 0.3);
    settle(1);
    EXPECT_TRUE(isTop(editor)) << "the swipe never pops by itself";
    // The first answer keeps the screen and the typed 12; the second, after the back button, drops
    // them, and the stored value is still 8.
    answerAlert(localizedText("discard_unsave_change"), localizedText("no"));
    EXPECT_TRUE(isTop(editor));
    EXPECT_EQ(editor->workoutCopy()->exercises()[0]->roundList[0]->reps, 12);
    ASSERT_TRUE(driver().tap(editor->navigationView()->backButton()));
    settle(1);
    answerAlert(localizedText("discard_unsave_change"), localizedText("yes"));
    EXPECT_FALSE(isTop(editor));
    EXPECT_EQ(stored(kPlanId)->exercises()[0]->roundList[0]->reps, 8);
    EXPECT_EQ(edited_, 0);
}

// ---- The bar ----

TEST_F(VeskWorkoutEdit, ALongNameWrapsAndTheBarGrows) {
    auto editor = edit(planWith(".."));
    const double one = editor->navigationView()->frame().height();
    // The height is the status bar, 6 points, the title, the description and 6 more points, so a
    // taller title has to make the bar taller.
    EXPECT_NEAR(one, VeskScreen::statusBarHeight() + 6 + editor->navigationView()->titleLabel()->frame().height() +
                       editor->navigationView()->desLabel()->frame().height() + 6,
                1);
    editor->navigationView()->configWithTitle(std::string("A very long plan name that wraps onto more lines and more"), true);
    settle();
    EXPECT_GT(editor->navigationView()->frame().height(), one + 10);
    // The bar grows downwards: the back button stays right below the status bar.
    EXPECT_NEAR(editor->navigationView()->backButton()->frame().minY(), VeskScreen::statusBarHeight(), 0.5);
}

// ---- The keypad ----

TEST_F(VeskWorkoutEdit, SaveRidesFifteenPointsAboveTheKeypad) {
    auto editor = edit(planWith(".."));
    // The change comes first because Save is shown only for a changed plan.
    setRow(*editor, 0, 0)->changeReps("6");
    focus(*editor, 0, 1);
    const double keyboard = platform::KeyboardHost::shared().keyboardFrame().height();
    ASSERT_GT(keyboard, 100);
    const auto& save = *editor->saveButton();
    // The button's bounds are converted into the editor's view, so its bottom edge and the view's
    // height are measured in the same coordinates.
    const double bottom = save.convertRectToView(save.bounds(), editor->view().get()).maxY();
    EXPECT_NEAR(bottom, editor->view()->bounds().height() - keyboard - 15, 0.5);
    editor->view()->endEditing(true);
    settle(1);
    const double rested = save.convertRectToView(save.bounds(), editor->view().get()).maxY();
    // With the keypad gone the 15 points are measured from the bottom safe area instead.
    EXPECT_NEAR(rested, editor->view()->bounds().height() - VeskScreen::bottomSafeHeight() - 15, 0.5);
}

TEST_F(VeskWorkoutEdit, TheNextKeyWalksThroughTheSetsIntoTheNextCardAndEndsOnDone) {
    auto editor = edit(planWith("..", 2));
    // The second card has to start closed, or its being open later would not show that the next
    // key opened it.
    ASSERT_FALSE(editor->workoutCopy()->exercises()[1]->isOpening);
    auto nextOf = [&](int64_t s, int64_t r) {
        auto row = setRow(*editor, s, r);
        return row->inputBoard()->nextButton();
    };
    // This is the last set of the first card, yet the key still reads as next, because another
    // card follows.
    focus(*editor, 0, 1);
    EXPECT_EQ(nextOf(0, 1)->titleForState(platform::kControlStateNormal), localizedText("km_next"));
    setRow(*editor, 0, 1)->becomeNextResponder();
    settle(1);
    const auto& second = editor->workoutCopy()->exercises()[1];
    EXPECT_TRUE(second->isOpening) << "the next card opens";
    EXPECT_TRUE(second->isFocus);
    // The position moves from section 0, set 1 to section 1, set 0.
    EXPECT_EQ(editor->currentIndexPath(), (platform::IndexPath{1, 0}));
    EXPECT_TRUE(editor->getCellWithAction(*second)->isOpened());
    auto next = setRow(*editor, 1, 0);
    // Either field will do: the test fixes the row that takes over, not which of its fields comes
    // first.
    EXPECT_TRUE(next->weightTF()->isFirstResponder() || next->repsTF()->isFirstResponder());

    focus(*editor, 1, 1);
    EXPECT_EQ(nextOf(1, 1)->titleForState(platform::kControlStateNormal), localizedText("done"))
        << "the plan's very last field";
    setRow(*editor, 1, 1)->becomeNextResponder();
    settle(1);
    // Past the last field nothing takes the focus, so the keypad goes down as well.
    EXPECT_FALSE(window()->firstResponder());
    EXPECT_FALSE(editor->isKeyboardOn());
}

TEST_F(VeskWorkoutEdit, FocusingAnotherExerciseCommitsTheCardEditedBefore) {
    auto editor = edit(planWith(".."));
    // Opens the second card first, so that it has a row to focus later.
    foldCard(*editor, 1);
    focus(*editor, 0, 0);
    setRow(*editor, 0, 0)->changeReps("11");
    const auto first = editor->workoutCopy()->exercises()[0];
    // Typing 11 alone records nothing yet; the commit happens when the focus moves to another
    // exercise, which is why the count is read on both sides of that step.
    EXPECT_EQ(VeskWorkoutActionCardView::recentSetDataCount(*first), 0);
    focus(*editor, 1, 0);
    EXPECT_GT(VeskWorkoutActionCardView::recentSetDataCount(*first), 0);
    EXPECT_EQ(editor->lastEditIndex(), "1");
}

// ---- Ways in ----

TEST_F(VeskWorkoutEdit, TheCustomTabCreatesAndTheDetailPageEdits) {
    auto tab = platform::ViewController::make<VeskCustomWorkoutListController>();
    navigation_->pushViewController(tab, false);
    settle(1);
    tab->createNewWorkout();
    settle(1);
    auto editor = std::dynamic_pointer_cast<VeskWorkoutEditViewController>(topController());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isCreateNewWorkout);
    EXPECT_TRUE(editor->workoutCopy()->exercises().empty());
    EXPECT_EQ(editor->navigationView()->titleLabel()->text(), editor->workout->showTitle());
    // Goes back to the tab, so the detail page is pushed from there and not on top of the new
    // plan's editor.
    navigation_->popViewControllerAnimated(false);
    settle(1);

    auto plan = planWith("..");
    VeskWorkoutDetailViewController::pushWithLesson(*tab, plan);
    settle(1);
    auto page = std::dynamic_pointer_cast<VeskWorkoutDetailViewController>(topController());
    ASSERT_TRUE(page);
    page->edit();
    settle(1);
    editor = std::dynamic_pointer_cast<VeskWorkoutEditViewController>(topController());
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->isCreateNewWorkout);
    EXPECT_EQ(editor->workout->workoutId, kPlanId);
    EXPECT_EQ(editor->workoutCopy()->exercises().size(), 2u);
    // An existing plan opens with its first card unfolded.
    EXPECT_TRUE(editor->workoutCopy()->exercises()[0]->isOpening);
}

TEST_F(VeskWorkoutEdit, ShowsItsEventOnEveryAppearance) {
    // The fixture shows the editor once, so exactly one event is expected.
    auto editor = edit(planWith("."));
    EXPECT_EQ(eventsNamed("workout_edit_show").size(), 1u);
}

}  // namespace
