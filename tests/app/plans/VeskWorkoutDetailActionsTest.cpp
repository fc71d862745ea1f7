// A plan's own actions from its page, through the taps a user makes: the more menu per kind of plan, delete,
// reset and rename with their questions, regenerate and update behind the progress page, the equipment and
// benchmark-lift changes with the answer of how the plans follow, and the five-by-five explanation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Guide/View/VeskGuideRMConfigView.h"
#include "app/Setting/VeskProfilePages.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskEquipmentSelectController.h"
#include "app/plans/VeskRegenerateProcessController.h"
#include "app/plans/VeskTrainChangeAlertController.h"
#include "app/plans/VeskTrainExplainViewController.h"
#include "app/plans/VeskWorkoutNameInputController.h"
#include "platform/ui/AlertController.h"
#include "tests/app/plans/VeskPlanActionsFixture.h"

namespace {

using DM = VeskDataManager;
using Page = VeskWorkoutDetailViewController;

// The tests work through taps and then read the result from three places: the stored plan, the
// notices counted by name, and the page on screen. Menu, question and edited plan are set up here
// because several tests begin with the same steps.
class VeskWorkoutDetailActions : public VeskPlanActionsFixture {
protected:
    // Leaves the menu open, so a test that is about to tap an item calls this just for the tap and
    // drops the result. When no menu came up the list is empty, and a comparison with the expected
    // types fails.
    std::vector<int64_t> menuTypes(Page& page) {
        tap("detail.more");
        std::vector<int64_t> types;
        if (!page.menuVC()) return types;
        for (const auto& item : page.menuVC()->menus()) types.push_back(item.type);
        return types;
    }
    // The asserts end this helper but not the test that called it, so a missing alert shows up
    // here first and then in the caller's own checks. The alert is recognised by its localized
    // title before the button with the given text is tapped.
    void answer(const std::string& titleKey, const char* buttonKey) {
        auto alert = std::dynamic_pointer_cast<platform::AlertController>(presented());
        ASSERT_TRUE(alert) << titleKey;
        EXPECT_EQ(alert->alertTitle(), localizedText(titleKey));
        ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(localizedText(buttonKey))));
        settle();
    }
    // A built-in plan changed by hand: one exercise fewer, edited, regenerated once.
    static size_t editPlan(int64_t workoutId) {
        auto plan = stored(workoutId);
        // Counted before the last exercise is dropped, so callers can expect count - 1 on the
        // edited plan and count again after a reset.
        const size_t count = plan->exercises().size();
        auto entries = plan->exercises();
        entries.pop_back();
        plan->setExercisesAndData(entries);
        plan->editedByUser = true;
        // A value other than 0, so that the reset test can see the field go back to 0.
        plan->regeneratedTime = 5;
        EXPECT_TRUE(plan->saveToDB());
        return count;
    }
};

TEST_F(VeskWorkoutDetailActions, TheMenuOffersResetForABuiltInPlanAndRenameThenDeleteForACustomOne) {
    // The more button is hidden on a built-in plan that was reset, so the plan is edited first to
    // have a menu to open.
    editPlan(101);
    auto builtIn = openPlan(101);
    EXPECT_EQ(menuTypes(*builtIn), (std::vector<int64_t>{VeskMenuModel::kResetToDefault}));
    EXPECT_TRUE(builtIn->menuVC()->isPresented());
    // Anchored at the more button's place.
    const auto menu = frameOf(*builtIn->menuVC()->menuView());
    EXPECT_NEAR(menu.maxX(), VeskScreen::width() - 8, 0.5);
    EXPECT_GT(menu.minY(), VeskScreen::statusBarHeight() + 44);
    keepPNG("plans-detail-menu-built-in");
    tap("menu.background");
    EXPECT_FALSE(presented());

    storeCustomPlan(1700000000000, "push day");
    auto custom = openPlan(1700000000000);
    EXPECT_EQ(menuTypes(*custom), (std::vector<int64_t>{VeskMenuModel::kRename, VeskMenuModel::kDelete}));
    // Opening and closing menus must not announce a change, since the notice makes pages read
    // their plan again.
    EXPECT_EQ(notices["kWorkoutEdited"], 0);
}

TEST_F(VeskWorkoutDetailActions, DeleteAsksThenMarksThePlanDeletedPostsAndPops) {
    storeCustomPlan(1700000000000, "push day");
    auto page = openPlan(1700000000000);
    menuTypes(*page);
    // The number in the identifier picks the item: 6 leads to the delete question, 7 to the reset
    // question and 8 to the rename sheet.
    tap("menu.item.6");
    answer("delete_this_workout", "no");
    EXPECT_FALSE(stored(1700000000000)->isDeleted);
    EXPECT_EQ(top(), page);

    // The menu is opened afresh for the second round, which shows that a declined question leaves
    // the page able to ask again.
    menuTypes(*page);
    tap("menu.item.6");
    answer("delete_this_workout", "yes");
    // The plan can still be read from the store after the deletion; it is marked by its flag and
    // not removed.
    EXPECT_TRUE(stored(1700000000000)->isDeleted);
    EXPECT_EQ(notices["kWorkoutEdited"], 1);
    EXPECT_EQ(top(), rootPage_);
}

TEST_F(VeskWorkoutDetailActions, ResetRebuildsTheExercisesFromTheFileAndTheMoreButtonGoes) {
    const size_t original = editPlan(101);
    auto page = openPlan(101);
    EXPECT_EQ(page->showActions.size(), original - 1);
    menuTypes(*page);
    tap("menu.item.7");
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(presented());
    ASSERT_TRUE(alert);
    // The message is read before answer(), which taps the alert away.
    EXPECT_EQ(alert->message(), localizedText("reset_this_workout_des"));
    answer("reset_this_workout", "yes");
    auto plan = stored(101);
    EXPECT_FALSE(plan->editedByUser);
    EXPECT_EQ(plan->regeneratedTime, 0);
    EXPECT_EQ(plan->exercises().size(), original);
    EXPECT_EQ(notices["kWorkoutEdited"], 1);
    // The page was opened with one exercise fewer, so the full count here can only come from a new
    // read after the notice.
    EXPECT_EQ(page->showActions.size(), original) << "the page read the plan again";
    EXPECT_TRUE(page->navigationView()->moreButton()->isHidden());
    EXPECT_EQ(top(), page);
}

TEST_F(VeskWorkoutDetailActions, RenameStoresTheNewNameAndCancelKeepsTheOld) {
    storeCustomPlan(1700000000000, "push day");
    auto page = openPlan(1700000000000);
    menuTypes(*page);
    tap("menu.item.8");
    auto sheet = std::dynamic_pointer_cast<VeskWorkoutNameInputController>(presented());
    ASSERT_TRUE(sheet);
    // The sheet starts with the current name, which is why the text typed later is added to it and
    // does not replace it.
    EXPECT_EQ(sheet->inputTF()->text(), "push day");
    tap("nameInput.cancel");
    EXPECT_EQ(stored(1700000000000)->showTitle(), "push day");

    menuTypes(*page);
    tap("menu.item.8");
    ASSERT_TRUE(std::dynamic_pointer_cast<VeskWorkoutNameInputController>(presented()));
    // Typed after the prefilled "push day", this gives "push day two" in the store, while the
    // page's title shows the same name in capitals.
    driver().typeText(" two");
    settle(0.1);
    tap("nameInput.save");
    settle(1);
    EXPECT_EQ(stored(1700000000000)->showTitle(), "push day two");
    EXPECT_EQ(notices["kWorkoutEdited"], 1);
    EXPECT_EQ(page->titleView()->titleLabel()->text(), "PUSH DAY TWO");
}

// Work and progress page run on their own clocks. One settle() is enough for the plan to be stored
// and the notice to be posted, while the ring goes on; the test looks at both moments, because the
// end of the page must not post a second time.
TEST_F(VeskWorkoutDetailActions, RegenerateStoresNewExercisesAndPostsWhenTheWorkIsDoneBeforeTheProgressPageEnds) {
    const auto before = stored(101);
    auto page = openPlan(101);
    tap("detail.regenerate");
    EXPECT_EQ(sent("workout_regenerate_click"), DM::getDataCollectWorkoutId(101));
    auto progress = std::dynamic_pointer_cast<VeskRegenerateProcessController>(presented());
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->modalPresentationStyle(), platform::ModalPresentationStyle::FullScreen);
    settle();
    const auto after = stored(101);
    EXPECT_GT(after->regeneratedTime, 0);
    EXPECT_FALSE(after->editedByUser);
    EXPECT_EQ(notices["kWorkoutEdited"], 1) << "after the work";
    EXPECT_TRUE(progress->isPresented()) << "the ring is still running";
    EXPECT_FALSE(page->navigationView()->moreButton()->isHidden()) << "a regenerated plan offers its reset";
    keepPNG("plans-detail-regenerating");
    // The loop is bounded, so a progress page that never closes fails the next check and does not
    // hang the test.
    for (int i = 0; i < 30 && progress->isPresented(); ++i) settle();
    EXPECT_FALSE(progress->isPresented());
    EXPECT_EQ(notices["kWorkoutEdited"], 1) << "the page's end posts nothing";
    for (int64_t id : builtInIds()) {
        // Plan 101 was regenerated and 112 is left out of the check; the other built-in plans must
        // still have the time 0 they were stored with.
        if (id != 101 && id != 112) {
            EXPECT_EQ(stored(id)->regeneratedTime, 0) << "only this plan: " << id;
        }
    }
    (void)before;
}

TEST_F(VeskWorkoutDetailActions, UpdateRegeneratesAnOutdatedPlanAndPostsAfterTheWorkAndAgainAtTheEnd) {
    // A plan is outdated when its regenerated time lies before this stamp. Plan 101 starts at 0,
    // and 0 < 1000, so the page offers the update; afterwards its time is at least 1000 and the
    // offer is gone.
    DM::setUserUpdateSettingTime(1000);
    auto page = openPlan(101);
    ASSERT_TRUE(page->isNeedUpdate);
    tap("detail.section.update");
    auto progress = std::dynamic_pointer_cast<VeskRegenerateProcessController>(presented());
    ASSERT_TRUE(progress);
    settle();
    EXPECT_GE(stored(101)->regeneratedTime, 1000);
    EXPECT_EQ(notices["kWorkoutEdited"], 1);
    EXPECT_FALSE(page->isNeedUpdate);
    for (int i = 0; i < 30 && progress->isPresented(); ++i) settle();
    // Here the end of the progress page posts as well, so the count goes from 1 to 2, unlike after
    // a plain regenerate, where it stays at 1.
    EXPECT_EQ(notices["kWorkoutEdited"], 2);
}

// ---- The equipment and benchmark changes

struct ChangeCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* opener;  // the profile header's half
    // The answer to tap in the question: 0 for this plan, 1 for the whole set of plans, 2 for the
    // profile alone.
    int64_t option;
    const char* event;
    // The event reports the option counted from one: option 0 is sent as "1", option 2 as "3".
    const char* parameter;
    bool allRegenerated;  // every built-in plan but the five-by-five ones, else only this one for option 0
};

// Inherits the menu and alert helpers and adds the case, so the same fixture serves plain and
// parameterised tests.
class VeskWorkoutDetailChange : public VeskWorkoutDetailActions, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(VeskWorkoutDetailChange, TheAnswerOfHowThePlansFollowReachesThePage) {
    const auto& c = GetParam();
    // Starts the benchmark at 0, so the 1 expected at the end of a lift case proves that the
    // choice was stored, and the 0 of an equipment case that it was left alone.
    DM::setUserSelectBenchmark(0);
    auto page = openPlan(101);
    const std::string equipmentBefore = page->headerView()->leftContentLabel()->text();
    tap(c.opener);
    // The two halves of the header open different screens, but both paths meet again at the same
    // question about the plans.
    const bool byEquipment = std::string(c.opener) == "detail.profile.equipment";
    if (byEquipment) {
        auto screen = std::dynamic_pointer_cast<VeskEquipmentSelectController>(top());
        ASSERT_TRUE(screen);
        // The pushed screen needs time to fill its list before the first row can be found and
        // tapped.
        settle();
        ASSERT_TRUE(driver().tap(screen->listVC(0)->contentView()->cellForRowAtIndexPath({0, 0})));
        settle();
        tap("equipmentSelect.next");
    } else {
        ASSERT_TRUE(std::dynamic_pointer_cast<VeskRMSettingViewController>(top()));
        tap("guide.rm.benchmark");
        tap("guide.rm.next");
    }
    ASSERT_TRUE(std::dynamic_pointer_cast<VeskTrainChangeAlertController>(presented()));
    tap("planChange.option." + std::to_string(c.option));
    tap("planChange.save");
    settle(1);
    EXPECT_EQ(sent(c.event), c.parameter);
    EXPECT_EQ(top(), page);
    // Read after the save, which writes it. The checks below compare each plan's regenerated time
    // with this value, so reading it earlier would compare against the old stamp.
    const int64_t stamp = DM::getUserUpdateSettingTime();
    EXPECT_GT(stamp, 0);
    if (c.option == 2) {
        // Refilled at once, before any re-read.
        if (byEquipment) {
            EXPECT_NE(page->headerView()->leftContentLabel()->text(), equipmentBefore);
        }
        EXPECT_FALSE(presented());
    } else {
        // Both answers that regenerate plans go through the progress page; the profile-only answer
        // has no work to wait for and presents nothing.
        EXPECT_TRUE(std::dynamic_pointer_cast<VeskRegenerateProcessController>(presented()));
    }
    for (int i = 0; i < 30 && presented(); ++i) settle();
    EXPECT_EQ(DM::getUserSelectBenchmark(), byEquipment ? 0 : 1);
    for (int64_t id : builtInIds()) {
        // The conditional covers the whole "and" on its right. With option 1, plans below 112 are
        // expected to be new; with option 0, just 101; with option 2 the second branch is false
        // for each plan, so none is.
        const bool expected = c.allRegenerated ? id < 112 : id == 101 && c.option == 0;
        const auto plan = stored(id);
        EXPECT_EQ(plan->regeneratedTime >= stamp, expected) << c.name << " plan " << id;
        // A plan made before the stamp offers its update.
        if (!expected && id < 112) {
            EXPECT_LT(plan->regeneratedTime, stamp) << id;
        }
    }
    // With options 0 and 1 plan 101 was regenerated at or after the stamp. With option 2 it is
    // older than the stamp, so the open page must offer the update.
    EXPECT_EQ(page->isNeedUpdate, c.option == 2);
    // A lower bound, because the cases share this check and need not post equally often.
    EXPECT_GE(notices["kWorkoutEdited"], 1);
}

// Equipment is tried with the three answers and the lift with the first and the last. The
// generator turns the case's name into the test's name, so a failure reads as the answer that was
// given.
INSTANTIATE_TEST_SUITE_P(
    Answers, VeskWorkoutDetailChange,
    ::testing::Values(
        ChangeCase{"EquipmentThisPlan", "detail.profile.equipment", 0, "workout_equipment_save", "1", false},
        ChangeCase{"EquipmentAllPlans", "detail.profile.equipment", 1, "workout_equipment_save", "2", true},
        ChangeCase{"EquipmentProfileOnly", "detail.profile.equipment", 2, "workout_equipment_save", "3", false},
        ChangeCase{"LiftThisPlan", "detail.profile.rm", 0, "workout_rm_save", "1", false},
        ChangeCase{"LiftProfileOnly", "detail.profile.rm", 2, "workout_rm_save", "3", false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(VeskWorkoutDetailActions, EditOpensTheEditorAndHelpOpensTheFiveByFiveExplanation) {
    auto page = openPlan(101);
    tap("detail.edit");
    EXPECT_EQ(top()->className(), "VeskWorkoutEditViewController");

    auto fiveByFive = openPlan(112);
    tap("detail.ask");
    auto explain = std::dynamic_pointer_cast<VeskTrainExplainViewController>(presented());
    ASSERT_TRUE(explain);
    EXPECT_EQ(explain->modalPresentationStyle(), platform::ModalPresentationStyle::FullScreen);
    // The event is sent with an empty parameter, so this compares the recorded value with an empty
    // text.
    EXPECT_EQ(sent("strong_about_show"), "");
    tap("explain5x5.back");
    EXPECT_FALSE(presented());
    (void)page;
    (void)fiveByFive;
}

}  // namespace
