// The exercises tab headless on the manual clock over the app's package: searching, the filter's chips and
// clear button, reloads after changes elsewhere, the resume card's room, and where its taps lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Exercise/Custom/VeskExerciseCreateController.h"
#include "app/Exercise/VeskExerciseFilterViewController.h"
#include "app/Exercise/VeskExerciseListViewController.h"
#include "app/Exercise/View/VeskEquipmentSearchInputView.h"
#include "app/Exercise/View/VeskExerciseListView.h"
#include "app/Exercise/View/VeskExercisesView.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTrainNavigationView.h"
#include "app/Train/Pause/VeskPauseCardHosting.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/Exercise/VeskExerciseScreensFixture.h"

namespace {

using Screen = VeskExerciseListViewController;

// Puts the exercises tab into a navigation controller and reads its state through the screen's own
// accessors. Time moves only when a test settles for a given number of seconds, so animations and
// delayed work can be caught halfway.
class VeskExercisesTab : public VeskExerciseScreensFixture {
protected:
    // The screen becomes the only controller in the stack, which is why later tests can compare
    // topController() with it to prove that nothing was opened. State that the screen should find
    // at its start has to be stored before this call.
    std::shared_ptr<Screen> show() {
        auto screen = platform::ViewController::make<Screen>();
        navigation_->setViewControllers({screen}, false);
        settle(0.5);
        return screen;
    }
    static std::vector<std::string> names(const std::vector<VeskExerciseListModelPtr>& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows) out.push_back(row->name());
        return out;
    }
    // Looks in the rows left after filter and search, so a false result can mean filtered out as
    // well as absent from the catalogue.
    static bool lists(Screen& screen, const std::string& name) {
        auto shown = names(screen.actions());
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
    // Two things are stored, the record of the workout and the plan copy it runs on, both under
    // kPlanId. The resume test clears only the record afterwards, which leaves the copy behind on
    // its own.
    static void keepUnfinishedWorkout() {
        VeskWorkoutRecordModel record;
        record.timeStamp = kPlanId;
        record.title = "Push day";
        record.templateId = kPlanId;
        VeskDataManager::updateWorkoutRecordOnGoing(record);
        VeskDataManager::updateWorkoutOnGoing(*storedPlan());
    }
};

TEST_F(VeskExercisesTab, TheSearchBarTakesTheHeadersPlaceAndClosingItDropsOnlyTheSearch) {
    auto screen = show();
    // The body-part filter is set before the search so that closing the search can be shown to
    // leave it in place.
    screen->setSelection(parts({4}), std::nullopt);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("exercises.search")));
    EXPECT_TRUE(screen->navigationView()->isHidden());
    EXPECT_FALSE(screen->searchInputView()->isHidden());
    EXPECT_TRUE(screen->searchInputView()->inputTF()->isFirstResponder());
    settle(0.05);
    // The presentation state holds what is drawn in mid-animation, while the view's frame would
    // give the layout value. Position is the layer's centre, so half the height is taken off to
    // get the top edge.
    const auto drawn = screen->exercisesView()->layer().presentationState();
    const double early = drawn.position.y - drawn.bounds.height() / 2;
    settle(0.2);
    // This is where the list's top rests under the header, 7 points below it. At 0.05 s the drawn
    // top must lie strictly between this and the bottom of the search bar, which proves that the
    // list slides and does not jump.
    const double below = screen->navigationView()->frame().maxY() + 7;
    EXPECT_GT(early, below + 0.5) << "moving after 0.05 s";
    EXPECT_LT(early, screen->searchInputView()->frame().maxY() - 0.5) << "not there before 0.2 s";
    EXPECT_NEAR(screen->exercisesView()->frame().minY(), screen->searchInputView()->frame().maxY(), 0.01);

    driver().typeText("press");
    settle(0.5);
    ASSERT_EQ(screen->keywords(), std::optional<std::string>("press"));
    // Counted with both the filter and the search applied; once the search is dropped, the filter
    // alone must let more rows through.
    const auto searched = screen->actions().size();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("searchBar.close")));
    settle(0.5);
    EXPECT_FALSE(screen->navigationView()->isHidden());
    EXPECT_TRUE(screen->searchInputView()->isHidden());
    EXPECT_EQ(screen->keywords().value_or(""), "");
    ASSERT_TRUE(screen->selectedPartModels());
    EXPECT_EQ(screen->selectedPartModels()->size(), 1u) << "the filter stays";
    EXPECT_GT(screen->actions().size(), searched);
    EXPECT_NEAR(screen->exercisesView()->frame().minY(), screen->navigationView()->frame().maxY() + 7, 0.01);
}

TEST_F(VeskExercisesTab, ChipsCloseOneByOneAndClearKeepsTheSearch) {
    auto screen = show();
    screen->setSelection(parts({4, 7}), equipments({-1, 24}));
    screen->reloadView();
    // The chips come with body parts first and equipment after them, each in the order chosen: 4,
    // 7, -1, 24.
    const auto chips = screen->filterChips();
    ASSERT_EQ(chips.size(), 4u);
    EXPECT_EQ(chips[0].bodyPartId, std::optional<std::string>("4"));
    EXPECT_EQ(chips[2].equipmentId, std::optional<std::string>("-1"));

    screen->closeFilterWith(chips[0]);
    ASSERT_EQ(screen->selectedPartModels()->size(), 1u);
    EXPECT_EQ((*screen->selectedPartModels())[0].part, 7);
    EXPECT_EQ(screen->selectedEquipments()->size(), 2u);
    // The chips are the copy taken before the first close, so index 3 still means equipment 24
    // although the screen now has one chip fewer. What stays is part 7 and equipment -1.
    screen->closeFilterWith(chips[3]);
    ASSERT_EQ(screen->selectedEquipments()->size(), 1u);
    EXPECT_EQ((*screen->selectedEquipments())[0]->equipment->itemid, -1);
    // A chip that carries neither a body part nor an equipment id matches nothing, so both
    // remaining chips stay.
    screen->closeFilterWith(VeskExerciseFilterSelectedModel{"odd", std::nullopt, std::nullopt});
    EXPECT_EQ(screen->filterChips().size(), 2u);

    // The search is opened without animation and typed into after the filter was set, so that
    // clearing the chips can be told apart from clearing everything.
    screen->changeInputViewStatusWithIsShow(true, false);
    driver().typeText("curl");
    settle(0.5);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("exercisesView.clear")));
    settle();
    EXPECT_TRUE(screen->filterChips().empty());
    EXPECT_EQ(screen->keywords(), std::optional<std::string>("curl"));
}

TEST_F(VeskExercisesTab, AChangeElsewhereReloadsTheCatalogueWithTheFilterAndSearchKept) {
    VeskCustomExerciseModel custom;
    custom.ID = 1600000000;
    custom.exerciseName = "Zercher Hold";
    custom.bodyPart = "7";
    custom.equipment = "-1";
    // Saved before the screen is made, so the first load already holds it. Its name matches the
    // typed keyword and its body part matches the filter, so only the deleted mark decides whether
    // it is listed.
    ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(custom));
    auto screen = show();
    screen->setSelection(parts({7}), std::nullopt);
    screen->changeInputViewStatusWithIsShow(true, false);
    driver().typeText("zercher");
    settle(0.5);
    ASSERT_TRUE(lists(*screen, "Zercher Hold"));

    // Saved without posting anything, so the screen still lists the row from the catalogue it
    // loaded earlier.
    custom.isDeleted = true;
    ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(custom));
    EXPECT_TRUE(lists(*screen, "Zercher Hold")) << "the catalogue is kept until a change is told";
    // The mark is true on entry and flips in each round to false, true, false, so the row is
    // expected to be listed, gone and listed again. Each name must cause a reload on its own, with
    // keyword and chip untouched.
    for (const char* name : {"kCustomExerciseChanged", "SyncDone", "RecentExerciseChange"}) {
        custom.isDeleted = !custom.isDeleted;
        ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(custom));
        platform::NotificationCenter::defaultCenter().post(name);
        settle();
        EXPECT_EQ(lists(*screen, "Zercher Hold"), !custom.isDeleted) << name;
        EXPECT_EQ(screen->keywords(), std::optional<std::string>("zercher"));
        EXPECT_EQ(screen->filterChips().size(), 1u);
    }
}

TEST_F(VeskExercisesTab, TheResumeCardGetsRoomAndTheAddButtonRidesAboveIt) {
    // The card's lower edge and the add button are both measured from this line, the top of the
    // tab bar above the bottom safe area.
    const double tabBarTop = VeskScreen::height() - VeskScreen::tabbarHeight() - VeskScreen::bottomSafeHeight();
    auto screen = show();
    EXPECT_TRUE(screen->pauseCardView()->isHidden());
    EXPECT_NEAR(screen->addButton()->frame().maxY(), tabBarTop - 20, 0.01);
    EXPECT_NEAR(screen->exercisesView()->listView()->listView()->contentInset().bottom, 84, 0.01);

    keepUnfinishedWorkout();
    // The stored workout alone changes nothing on screen; this notification makes the tab look for
    // it.
    platform::NotificationCenter::defaultCenter().post("kWorkoutAwayStatusChanged");
    settle(0.05);
    EXPECT_FALSE(screen->pauseCardView()->isHidden());
    EXPECT_NEAR(screen->exercisesView()->listView()->listView()->contentInset().bottom, 84, 0.01)
        << "the room follows 0.1 s later";
    // Together with the 0.05 s before, this passes the 0.1 s delay and lets the move finish before
    // frames are read.
    settle(0.2);
    const double card = screen->pauseCardView()->frame().height();
    ASSERT_GT(card, 0);
    EXPECT_NEAR(screen->pauseCardView()->frame().maxY(), tabBarTop, 0.01);
    // The button keeps its gap of 20 and rises by the card's height, the same amount the list's
    // bottom inset grows by, so the last row can still scroll clear of the card.
    EXPECT_NEAR(screen->addButton()->frame().maxY(), tabBarTop - 20 - card, 0.01);
    EXPECT_NEAR(screen->exercisesView()->listView()->listView()->contentInset().bottom, 84 + card, 0.01);
    EXPECT_NEAR(screen->addButton()->frame().width(), 56, 0.01);
}

TEST_F(VeskExercisesTab, TheResumeCardOpensTheKeptWorkoutAndALateTapOpensNothing) {
    keepUnfinishedWorkout();
    auto screen = show();
    // The record goes while the card is still showing, as when a tap arrives after the workout has
    // ended elsewhere. The plan copy stays stored.
    VeskDataManager::clearWorkoutRecordOnGoing();
    screen->continueOnGoingWorkout();
    settle(1);
    EXPECT_EQ(topController(), screen) << "the workout is gone: nothing opens";
    EXPECT_TRUE(screen->pauseCardView()->isHidden());
    // Calls the shared helper directly with the same screen, so the check does not depend on the
    // tab's own handling.
    VeskPauseCardHosting::continueOnGoingWorkout(*screen);
    settle(1);
    EXPECT_EQ(topController(), screen) << "no tab opens the logger on the kept copy alone";

    // Storing both parts again shows that the same call does open the logger once the record is
    // back.
    keepUnfinishedWorkout();
    screen->continueOnGoingWorkout();
    settle(1);
    auto logger = std::dynamic_pointer_cast<VeskWorkoutLoggerViewController>(topController());
    ASSERT_TRUE(logger);
    EXPECT_TRUE(logger->isContinue());
    EXPECT_EQ(logger->lessonCopy()->workoutId, kPlanId);
}

TEST_F(VeskExercisesTab, ARowOpensItsDetailFromTheLibraryAndTheButtonTheCreationSheet) {
    auto screen = show();
    // Showing the tab logs its event once; a second entry would mean it was counted twice.
    EXPECT_EQ(paramsOf("exercise_home_show").size(), 1u);
    const auto rows = screen->actions();
    ASSERT_FALSE(rows.empty());
    screen->showExplainWithModel(rows[0]);
    settle(1);
    auto detail = std::dynamic_pointer_cast<VeskActionDetailViewController>(presented());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->pageSoureType(), 4u);
    EXPECT_EQ(detail->action()->ID, rows[0]->action()->ID);
    // The detail has to be closed first, because the add button lies on the screen beneath it and
    // presented() should next return the creation sheet.
    detail->bgClicked();
    settle(1);

    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("exercises.add")));
    settle(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<VeskExerciseCreateController>(presented()));
    EXPECT_EQ(paramsOf("exercise_new_click"), std::vector<std::string>{""});
}

TEST_F(VeskExercisesTab, TheFilterSheetStartsFromTheTabsChoiceAndItsSaveFiltersTheList) {
    auto screen = show();
    // The full count, taken before any search or filter, is the measure for the last check.
    const auto all = screen->actions().size();
    screen->changeInputViewStatusWithIsShow(true, false);
    driver().typeText("row");
    settle(0.5);
    screen->setSelection(parts({3}), std::nullopt);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("exercisesView.filter")));
    settle(1);
    auto sheet = std::dynamic_pointer_cast<VeskExerciseFilterViewController>(presented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->type, 0u);
    EXPECT_EQ(sheet->searchKeywords, "row");
    // The sheet counts with the keyword and the body part it was handed, so its total has to agree
    // with the rows the tab lists at that moment.
    EXPECT_EQ(sheet->totalCount(), screen->actions().size());
    // After these two calls the tab holds no chosen body parts, yet its list stays shorter than
    // the full one because the keyword still applies.
    sheet->filterButtonAction();
    sheet->saveAction();
    settle(1);
    EXPECT_FALSE(screen->selectedPartModels());
    EXPECT_LT(screen->actions().size(), all) << "the search stays";
}

}  // namespace
