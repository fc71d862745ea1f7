// The custom tab headless on the manual clock: the empty panel and the list, the default names, the new
// plan's colour from a scripted random source, the button and inset with and without the resume card, the
// narrow screen's panel and the events of an appearance and a tap.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskCustomWorkoutListController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "tests/app/plans/VeskPlansFixture.h"

namespace {

// Stands in for the real tab in three places: opening a plan or the editor is just recorded, so no
// other screen appears, and the resume card gets a known height that the layout checks can add and
// subtract.
class CustomTab : public VeskCustomWorkoutListController {
public:
    std::vector<std::shared_ptr<VeskWorkoutModel>> opened, edited;

protected:
    void openWorkoutDetail(const std::shared_ptr<VeskWorkoutModel>& lesson) override { opened.push_back(lesson); }
    void openWorkoutEditor(const std::shared_ptr<VeskWorkoutModel>& workout) override { edited.push_back(workout); }
    platform::ViewPtr makePauseCardView() override { return std::make_shared<FixedHeightCard>(); }
};

class VeskCustomTab : public VeskPlansFixture {
protected:
    // The short advance and the layout pass give the views their final frames before a test
    // measures them.
    std::shared_ptr<CustomTab> showTab() {
        auto tab = host<CustomTab>();
        advance(0.1);
        window()->layoutIfNeeded();
        return tab;
    }
    // True needs all three conditions, so a false result alone does not prove that the empty panel
    // is showing. The first test therefore checks each view separately as well.
    static bool listShows(const CustomTab& tab) {
        return !tab.listView()->isHidden() && !tab.addButton()->isHidden() && tab.emptyView()->isHidden();
    }
};

TEST_F(VeskCustomTab, TheEmptyPanelAndTheListTakeTurnsOnEachEdit) {
    auto tab = showTab();
    EXPECT_FALSE(listShows(*tab));
    EXPECT_FALSE(tab->emptyView()->isHidden());
    EXPECT_TRUE(tab->listView()->isHidden() && tab->addButton()->isHidden());
    EXPECT_EQ(tab->navigationView()->titleLabel()->text(), "CUSTOM");
    EXPECT_TRUE(driver().byText("Create your first custom workout"));
    EXPECT_TRUE(driver().byText("START"));
    const platform::Rect panel = frameOf(*tab->emptyView());
    // The panel's top is expected at 98, and its bottom at 812 - 49 - 34 - 25 = 704, which is 25
    // above the tab bar's top edge at 729.
    EXPECT_NEAR(panel.minY(), 44 + 44 + 10, 0.5);
    EXPECT_NEAR(panel.minX(), 15, 0.5);
    EXPECT_NEAR(panel.maxY(), 812 - 49 - 34 - 25, 0.5);
    EXPECT_EQ(tab->emptyView()->imageView()->frame().size, (platform::Size{150, 150}));
    keepPNG("plans-custom-empty-en");

    storeCustomPlan(1700000000000, "push day");
    // Storing a plan does not refresh the tab by itself; the notice makes it read the plans again,
    // and drain() runs what the notice queued before the views are checked.
    platform::NotificationCenter::defaultCenter().post("kWorkoutEdited");
    drain();
    window()->layoutIfNeeded();
    EXPECT_TRUE(listShows(*tab));
    EXPECT_EQ(tab->listView()->numberOfSections(), 1);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("custom.card.0")));
    ASSERT_EQ(tab->opened.size(), 1u);
    EXPECT_EQ(tab->opened[0]->showTitle(), "push day");
    keepPNG("plans-custom-list-en");

    VeskDataManager::deleteCustomWorkoutWithWorkoutId(1700000000000);
    // A different notice from the one above, which must also make the tab read the plans again:
    // the deleted plan is gone and the list gives way to the panel.
    platform::NotificationCenter::defaultCenter().post("kHealthUnitUpdateNotification");
    drain();
    EXPECT_FALSE(listShows(*tab));
}

TEST_F(VeskCustomTab, OnlyAHiddenCustomExerciseReadsThePlansAgain) {
    auto tab = showTab();
    storeCustomPlan(1700000000000, "push day");
    auto& center = platform::NotificationCenter::defaultCenter();
    // The same notice is posted twice, first without an object and then with an exercise model.
    // The first must leave workouts() empty although a plan is already stored, which shows that
    // the object decides whether the plans are read.
    center.post("kCustomExerciseChanged");
    drain();
    EXPECT_TRUE(tab->workouts().empty());
    center.post("kCustomExerciseChanged", std::make_shared<VeskCustomExerciseModel>());
    drain();
    EXPECT_EQ(tab->workouts().size(), 1u);
}

TEST_F(VeskCustomTab, DefaultNamesTakeTheFirstFreeNumberComparedExactly) {
    EXPECT_EQ(VeskCustomWorkoutListController::newWorkoutName(), "New Workout 1");
    storeCustomPlan(1700000000001, "New Workout 1");
    storeCustomPlan(1700000000003, "New Workout 3");
    // Numbers 1 and 3 are taken, so 2 is the first free one; counting the plans or going on from
    // the highest number would give 3 or 4.
    EXPECT_EQ(VeskCustomWorkoutListController::newWorkoutName(), "New Workout 2") << "the gap is filled";
    storeCustomPlan(1700000000002, "NEW WORKOUT 2");
    EXPECT_EQ(VeskCustomWorkoutListController::newWorkoutName(), "New Workout 2") << "another case blocks nothing";
    storeCustomPlan(1700000000004, "New Workout 2");
    // Now 1, 2 and 3 are all taken in the exact spelling, so the search goes on to 4. Deleting the
    // plan that took 2 frees that number again, although the upper-case plan is still stored.
    EXPECT_EQ(VeskCustomWorkoutListController::newWorkoutName(), "New Workout 4");
    VeskDataManager::deleteCustomWorkoutWithWorkoutId(1700000000004);
    EXPECT_EQ(VeskCustomWorkoutListController::newWorkoutName(), "New Workout 2");
}

TEST_F(VeskCustomTab, StartSendsTheEventAndHandsTheEditorAnUnsavedPlanOfARandomColour) {
    auto tab = showTab();
    EXPECT_EQ(events("custom_show"), 1u);
    // The script holds two draws for two new plans, so each add may ask the source just once; a
    // third draw would read past the end of the vector.
    std::vector<uint32_t> script{9, 0xFFFFFFFFu};
    size_t next = 0;
    platform::Random::setSourceForTesting([&] { return script[next++]; });
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("custom.empty.start")));
    ASSERT_EQ(tab->edited.size(), 1u);
    EXPECT_EQ(events("custom_add"), 1u);
    const auto& plan = *tab->edited[0];
    EXPECT_EQ(plan.title(), "New Workout 1");
    EXPECT_EQ(plan.data, "");
    EXPECT_TRUE(plan.exercises().empty());
    // The colour is the draw modulo 7: 9 gives 2.
    EXPECT_EQ(plan.color, 9 % 7);
    // A workoutId of 0 goes with a plan that has not been stored yet.
    EXPECT_EQ(plan.workoutId, 0);
    EXPECT_TRUE(VeskDataManager::getCustomWorkouts().empty()) << "nothing is stored before the editor saves";

    // Calls the add action directly, since the floating button is hidden while there are no plans.
    tab->addAction();
    ASSERT_EQ(tab->edited.size(), 2u);
    // The largest 32-bit draw gives 4294967295 % 7 = 3. The remainder is taken while the value is
    // unsigned; read as a signed number it would be -1 and give a negative colour.
    EXPECT_EQ(tab->edited[1]->color, static_cast<int64_t>(0xFFFFFFFFu % 7));
    EXPECT_EQ(events("custom_add"), 2u);
}

TEST_F(VeskCustomTab, TheButtonFloatsTwentyPointsAboveTheResumeCardOrTheTabBar) {
    storeCustomPlan(1700000000000, "push day");
    auto tab = showTab();
    // The tab bar's top edge lies at 729, so the button's bottom is expected at 709 and its right
    // edge at 360.
    const double tabBarTop = 812 - 49 - 34;
    platform::Rect button = frameOf(*tab->addButton());
    EXPECT_NEAR(button.maxY(), tabBarTop - 20, 0.5);
    EXPECT_NEAR(button.maxX(), 375 - 15, 0.5);
    EXPECT_EQ(button.size, (platform::Size{130, 44}));
    // The inset of 64 equals the button's height of 44 plus its gap of 20, so the last card can
    // scroll clear of the button.
    EXPECT_EQ(tab->listView()->contentInset().bottom, 64);

    keepUnfinishedWorkout();
    platform::NotificationCenter::defaultCenter().post("kWorkoutAwayStatusChanged");
    // Checked before the clock moves: the card must appear while the notice is being delivered.
    // The button's new frame is read only after time and layout have run.
    EXPECT_FALSE(tab->pauseCardView()->isHidden());
    advance(0.1);
    window()->layoutIfNeeded();
    button = frameOf(*tab->addButton());
    // The card's height moves the button up and enlarges the list's inset by the same amount, so
    // the two must change together.
    EXPECT_NEAR(button.maxY(), tabBarTop - FixedHeightCard::kHeight - 20, 0.5);
    EXPECT_EQ(tab->listView()->contentInset().bottom, 64 + FixedHeightCard::kHeight);
    keepPNG("plans-custom-card-en");

    clearUnfinishedWorkout();
    platform::NotificationCenter::defaultCenter().post("kWorkoutAwayStatusChanged");
    advance(0.1);
    window()->layoutIfNeeded();
    // With the card gone, both values must return to their starting point; a height added on each
    // notice and not taken off again would show here.
    EXPECT_NEAR(frameOf(*tab->addButton()).maxY(), tabBarTop - 20, 0.5);
    EXPECT_EQ(tab->listView()->contentInset().bottom, 64);
}

class VeskCustomTabNarrow : public VeskCustomTab {
protected:
    VeskCustomTabNarrow() { useProfile("phone-320x568"); }
};

TEST_F(VeskCustomTabNarrow, ThePanelTakesTheSmallerPictureAndGaps) {
    auto tab = showTab();
    const auto& panel = *tab->emptyView();
    EXPECT_EQ(panel.imageView()->frame().size, (platform::Size{120, 120}));
    // The gaps are differences between neighbouring frames, so they hold wherever the panel itself
    // stands.
    EXPECT_NEAR(panel.titleLabel()->frame().minY() - panel.imageView()->frame().maxY(), 10, 0.5);
    EXPECT_NEAR(panel.contentLabel()->frame().minY() - panel.titleLabel()->frame().maxY(), 8, 0.5);
    EXPECT_NEAR(panel.startBtn()->frame().minY() - panel.contentLabel()->frame().maxY(), 15, 0.5);
    EXPECT_NEAR(panel.startBtn()->frame().height(), 50, 0.5);
    keepPNG("plans-custom-empty-narrow");
}

}  // namespace
