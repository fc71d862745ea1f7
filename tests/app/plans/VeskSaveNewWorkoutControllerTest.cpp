// The save-as-new card headless: the plan built from a finished workout (sets, supersets under fresh ids, an
// empty workout), the default name's number, the name rules, the duplicate notice, the save after the card
// has gone with the new plan first, a save the store refuses, and the three screens that open the card.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <set>

#include "app/Daily/VeskHistoryViewController.h"
#include "app/Daily/VeskRecordDetailController.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "app/data/VeskWorkoutParseModel.h"
#include "app/plans/VeskSaveNewWorkoutController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Json.h"
#include "platform/ui/KeyboardHost.h"
#include "tests/app/plans/VeskWorkoutEditFixture.h"

namespace {

// Counts two signals of a save: edited_ for the posted notification and saved_ for the card's
// callback. Tests compare both to tell a completed save from a refused one.
class VeskSaveNewWorkout : public VeskWorkoutEditFixture {
protected:
    void SetUp() override {
        VeskWorkoutEditFixture::SetUp();
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            "kWorkoutEdited", [this](const platform::Notification&) { ++edited_; });
    }
    void TearDown() override {
        // The observer captures this, so it must be removed before the fixture is destroyed; a
        // later post would otherwise call into a dead object.
        platform::NotificationCenter::defaultCenter().removeObserver(token_);
        VeskWorkoutEditFixture::TearDown();
    }
    // A finished workout titled "Push", one exercise record per letter of the layout ('.' alone, a letter a
    // superset whose first letter is its head), each with sets of (pounds, default, reps) from `sets`, and a
    // deleted exercise record at the end.
    static VeskWorkoutRecordModel recordWith(const std::string& layout,
                                             const std::vector<std::tuple<double, double, int64_t>>& sets = {
                                                 {100, 95, 8}, {110, 0, 6}}) {
        VeskWorkoutRecordModel workout;
        workout.title = "Push";
        workout.templateId = kPlanId;
        workout.startTime = 1'700'000'000'000;
        workout.timeStamp = workout.startTime + 3'600'000;
        // EXPECT is used throughout because ASSERT returns without a value and does not compile in
        // a function that returns one.
        EXPECT_TRUE(VeskDataManager::saveNewWorkoutRecord(workout));
        std::set<char> seen;
        // Runs one step past the layout to add the deleted record. For "aa" it stores e0 and e1 as
        // one superset with e0 as its head, then e2, alone and deleted.
        for (size_t i = 0; i <= layout.size(); ++i) {
            VeskExerciseRecordModel record;
            record.pk = "e" + std::to_string(i);
            // The seven ids repeat from the eighth record on, so a longer layout holds the same
            // exercise more than once.
            record.exerciseId = kIds[i % 7];
            record.workoutTimeStamp = workout.timeStamp;
            record.orderIndex = int64_t(i);
            record.isDeleted = i == layout.size();
            if (i < layout.size() && layout[i] != '.') {
                record.inSuperset = true;
                // insert reports true just for the first sight of a letter, which makes that
                // record the head and the later ones members.
                record.isSupersetHead = seen.insert(layout[i]).second;
            }
            EXPECT_TRUE(record.saveToDB());
            for (size_t n = 0; n < sets.size(); ++n) {
                VeskExerciseSetRecordModel set;
                set.pk = record.pk + "-" + std::to_string(n);
                // The tuple's order is weight, default weight, repetitions. Swapping the first two
                // would still compile, as both are doubles.
                std::tie(set.weight, set.originWeight, set.reps) = sets[n];
                // Every source set carries an effort value, so a test can show that the new plan
                // drops it.
                set.rpe = "8";
                set.exercisePk = record.pk;
                set.workoutTimeStamp = workout.timeStamp;
                EXPECT_TRUE(set.saveToDB());
            }
        }
        return workout;
    }
    std::shared_ptr<VeskSaveNewWorkoutController> present(const VeskWorkoutRecordModel& record) {
        // The card is presented over whatever is on top of the stack, and the second of settling
        // lets it appear before a test touches it.
        auto sheet = VeskSaveNewWorkoutController::presentOver(*navigation_->topViewController(), record,
                                                               [this] { ++saved_; });
        settle(1);
        return sheet;
    }
    static void storeCustom(int64_t id, const std::string& title) {
        VeskWorkoutModel plan(id);
        plan.setTitle(title);
        // A very low orderTime marks this plan as old: newWorkoutModel sets orderTime to the new
        // plan's id, a number in the trillions in these tests.
        plan.orderTime = 10;
        ASSERT_TRUE(plan.saveToDB());
    }

    int edited_ = 0, saved_ = 0;
    platform::NotificationToken token_;
};

// The layout "aaa.bb" gives a superset at positions 0 to 2, a single exercise at 3 and another
// superset at 4 and 5.
TEST_F(VeskSaveNewWorkout, ThePlanTakesTheSetsAndRegroupsTheSupersetsUnderNewIds) {
    auto record = recordWith("aaa.bb");
    // The id is passed in, so the id and both times can be compared with a fixed number.
    auto plan = VeskSaveNewWorkoutController::newWorkoutModel(record, "Mine", 1'800'000'000'000);
    EXPECT_EQ(plan->workoutId, 1'800'000'000'000);
    EXPECT_EQ(plan->orderTime, plan->workoutId);
    EXPECT_EQ(plan->updateTime, plan->workoutId);
    EXPECT_TRUE(plan->editedByUser);
    EXPECT_EQ(plan->showTitle(), "Mine");
    // The colour is an index into getColors; the test fixes its upper bound and not its value.
    EXPECT_LT(plan->color, int64_t(VeskDataManager::getColors().size()));
    const auto& list = plan->exercises();
    ASSERT_EQ(list.size(), 6u) << "the deleted exercise record stays out";
    // Only the lengths of the two texts are compared; which exercises belong together is checked
    // through the superset ids below.
    EXPECT_EQ(layoutOf(*plan).size(), std::string("a0/3 a1/3 a2/3 . b0/2 b1/2").size());
    const auto& first = list[0]->supersetId();
    const auto& second = list[4]->supersetId();
    // Both ids are optional and are dereferenced next, so the test stops here if either is absent.
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(list[2]->supersetId(), first);
    EXPECT_EQ(list[5]->supersetId(), second);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->orderIndex, int64_t(i));
        ASSERT_EQ(list[i]->roundList.size(), 2u);
        // The second set is the one recorded without a default weight: the 0 has to arrive as 0
        // and not be filled with the 110 lifted.
        const auto& set = *list[i]->roundList[1];
        EXPECT_DOUBLE_EQ(set.weight(), 110);
        EXPECT_DOUBLE_EQ(set.originWeight, 0);
        EXPECT_EQ(set.reps, 6);
        EXPECT_FALSE(set.rpe) << "no effort";
        EXPECT_FALSE(set.isFinished);
        // Sets carry the plan's and the exercise's ids themselves, so they must name the new plan
        // and not the finished workout.
        EXPECT_EQ(set.workoutId, plan->workoutId);
        EXPECT_EQ(set.actionId, list[i]->actionId);
    }
    EXPECT_DOUBLE_EQ(list[0]->roundList[0]->originWeight, 95);
    // Positions inside a superset start at 0 with its head, so the third of three has index 2 and
    // a count of 3.
    EXPECT_EQ(list[0]->supersetInsideIndex(), 0);
    EXPECT_EQ(list[2]->supersetInsideIndex(), 2);
    EXPECT_EQ(list[2]->supersetActionCount(), 3);
    // The plan keeps its exercises twice, as objects and as JSON text. Reading the text back must
    // give the same six, since the text is what can be parsed again later.
    auto data = platform::Json::arrayFromText(plan->data);
    ASSERT_TRUE(data && data->size() == 1u);
    EXPECT_EQ(VeskWorkoutParseModel::exercisesWithDataText(plan->data).size(), 6u);
}

// The record is stored without exercise rows. The resulting text must equal what the serializer
// writes for an empty list, so that an empty plan still has the usual outer array.
TEST_F(VeskSaveNewWorkout, AWorkoutWithoutExercisesGivesAnEmptyPlanWithItsOneDataEntry) {
    VeskWorkoutRecordModel workout;
    workout.title = "Empty";
    workout.timeStamp = 1'700'000'000'000;
    ASSERT_TRUE(VeskDataManager::saveNewWorkoutRecord(workout));
    auto plan = VeskSaveNewWorkoutController::newWorkoutModel(workout, "Empty 1", 1'800'000'000'000);
    EXPECT_TRUE(plan->exercises().empty());
    auto data = platform::Json::arrayFromText(plan->data);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size(), 1u);
    EXPECT_EQ(plan->data, VeskWorkoutParseModel::dataTextWithExercises({}, 0));
}

TEST_F(VeskSaveNewWorkout, TheDefaultNameTakesTheFirstFreeNumber) {
    auto record = recordWith(".");
    EXPECT_EQ(VeskSaveNewWorkoutController::getWorkoutDefaultName(record), "Push 1");
    storeCustom(1'700'000'000'101, "Push 1");
    storeCustom(1'700'000'000'102, "Push 2");
    // Lower case on purpose: "Push 1" and "Push 2" are taken, but "push 3" does not count as "Push
    // 3", so 3 is the first free number.
    storeCustom(1'700'000'000'103, "push 3");
    EXPECT_EQ(VeskSaveNewWorkoutController::getWorkoutDefaultName(record), "Push 3");
}

TEST_F(VeskSaveNewWorkout, ConfirmSavesAfterTheCardHasGoneWithTheNewPlanFirst) {
    storeCustom(1'700'000'000'101, "Older");
    auto sheet = present(recordWith("aa"));
    ASSERT_TRUE(sheet->isPresented());
    EXPECT_EQ(sheet->inputTF()->text(), "Push 1");
    ASSERT_TRUE(driver().tap(sheet->sureBtn()));
    // Covers the dismissal and the save that follows it; checking right after the tap would be too
    // early.
    settle(1);
    EXPECT_FALSE(sheet->isPresented());
    EXPECT_EQ(saved_, 1);
    EXPECT_EQ(edited_, 1);
    auto custom = VeskDataManager::getCustomWorkouts();
    // The size is asserted first because the lines below index both entries.
    ASSERT_EQ(custom.size(), 2u);
    EXPECT_EQ(custom[0].showTitle(), "Push 1");
    EXPECT_EQ(custom[0].exercises().size(), 2u);
    EXPECT_EQ(custom[1].showTitle(), "Older");
}

// One typed name and its outcome. `text` is what the field holds afterwards, and `saves` is looked
// at only where `enabled` is true.
struct NameCase {
    const char* name;
    std::string typed;  // replaces the default name
    std::string text;
    bool enabled;
    bool saves;
};

class VeskSaveNewWorkoutNames : public VeskSaveNewWorkout, public ::testing::WithParamInterface<NameCase> {};

TEST_P(VeskSaveNewWorkoutNames, FollowTheNameRules) {
    const auto& c = GetParam();
    // The stored title that the duplicate case runs into.
    storeCustom(1'700'000'000'101, "Leg day");
    auto sheet = present(recordWith("."));
    auto& field = *sheet->inputTF();
    ASSERT_TRUE(field.becomeFirstResponder());
    // The field is cleared from code, so the editing event is sent by hand to make the card check
    // the name again.
    field.setText("");
    field.sendActionsForControlEvents(platform::kControlEventEditingChanged, nullptr);
    EXPECT_FALSE(sheet->sureBtn()->isEnabled()) << "an empty name cannot be confirmed";
    // "@101": the shown title of built-in plan 101.
    auto resolve = [](const std::string& t) { return t == "@101" ? VeskWorkoutModel(101).showTitle() : t; };
    driver().typeText(resolve(c.typed));
    settle(0.1);
    EXPECT_EQ(field.text(), resolve(c.text)) << c.name;
    EXPECT_EQ(sheet->sureBtn()->isEnabled(), c.enabled) << c.name;
    // With the button disabled there is nothing to confirm, so the outcome checks are left out.
    if (!c.enabled) return;
    sheet->sureAction();
    settle(1);
    // The three results move together: a save closes the card and shows no notice, while a
    // duplicate keeps the card open, shows the notice and does not call back.
    EXPECT_EQ(saved_, c.saves ? 1 : 0) << c.name;
    EXPECT_EQ(sheet->isPresented(), !c.saves) << c.name;
    EXPECT_EQ(bool(driver().byText(localizedText("workout_name_already_exists"))), !c.saves) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VeskSaveNewWorkoutNames,
    ::testing::Values(NameCase{"AFortyCharacterPasteKeepsThirty", std::string(40, 'x'), std::string(30, 'x'), true, true},
                      NameCase{"AnEmojiIsRefusedWhole", "Arms\xF0\x9F\x92\xAA", "", false, false},
                      NameCase{"ADuplicateShowsTheNoticeAndKeepsTheCard", "Leg day", "Leg day", true, false},
                      NameCase{"ABuiltInPlansTitleIsAccepted", "@101", "@101", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskSaveNewWorkout, ARefusedSaveShowsNothingAndPostsNothing) {
    auto sheet = present(recordWith("."));
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(VeskDataManager::sharedInstance().globalHelper().path().c_str(), &handle), SQLITE_OK);
    // Makes SQLite abort each insert into the workout table. The trigger is part of the database
    // file's schema, so it also holds for the app's own connection after this handle is closed. It
    // is created once the record is stored and the card is up, so that it meets the confirmed
    // save.
    ASSERT_EQ(sqlite3_exec(handle, "CREATE TRIGGER refuse BEFORE INSERT ON workout BEGIN SELECT RAISE(ABORT, 'no'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
    sheet->sureAction();
    settle(1);
    // The card closes even though the save fails, because saving starts after the card has gone;
    // the counters and the empty list are what show the refusal.
    EXPECT_FALSE(sheet->isPresented());
    EXPECT_EQ(saved_, 0);
    EXPECT_EQ(edited_, 0);
    EXPECT_TRUE(VeskDataManager::getCustomWorkouts().empty());
}

TEST_F(VeskSaveNewWorkout, TheCardRidesCentredAboveTheKeyboard) {
    auto sheet = present(recordWith("."));
    const auto& card = *sheet->contentView();
    // A lambda, because the card moves: each call measures where it is at that moment.
    auto frame = [&] { return card.convertRectToView(card.bounds(), nullptr); };
    EXPECT_NEAR(frame().midY(), sheet->view()->bounds().height() / 2, 0.5);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("saveNew.pencil")));
    settle(1);
    ASSERT_TRUE(sheet->inputTF()->isFirstResponder());
    const double keyboard = platform::KeyboardHost::shared().keyboardFrame().height();
    // The card is centred in the space the keyboard leaves. With a view 600 high, a keyboard of
    // 250 and a card of 150, its top lies at (600 - 250 - 150) / 2 = 100, with 100 free below it
    // as well.
    EXPECT_NEAR(frame().minY(), (sheet->view()->bounds().height() - keyboard - frame().height()) / 2, 0.5);
    sheet->inputTF()->resignFirstResponder();
    settle(1);
    // Once the keyboard has gone the card must return to the middle of the whole view.
    EXPECT_NEAR(frame().midY(), sheet->view()->bounds().height() / 2, 0.5);
}

TEST_F(VeskSaveNewWorkout, TheRecordDetailsSaveAsOpensTheCardForItsRecord) {
    auto record = recordWith("..");
    // The detail builds its rows on the global queue: inline, so that no read outlives the test's store.
    platform::DispatchQueue::setInlineForTesting(true);
    auto detail = platform::ViewController::make<VeskRecordDetailController>();
    detail->setRecord(record);
    detail->setFrom(std::string("history"));
    navigation_->pushViewController(detail, false);
    settle(1);
    detail->saveAction();
    settle(1);
    // The cast gives null if nothing or another screen is presented, which the ASSERT below
    // reports.
    auto sheet = std::dynamic_pointer_cast<VeskSaveNewWorkoutController>(presented());
    // Switched back before the first ASSERT: a failure there leaves the test at once, and inline
    // mode would stay on for the tests after it.
    platform::DispatchQueue::setInlineForTesting(false);
    ASSERT_TRUE(sheet);
    // The timeStamp identifies the record, so this shows that the card got the one the detail was
    // displaying.
    EXPECT_EQ(sheet->workoutRecord.timeStamp, record.timeStamp);
    sheet->sureAction();
    settle(1);
    auto custom = VeskDataManager::getCustomWorkouts();
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_EQ(custom[0].showTitle(), "Push 1");
    EXPECT_EQ(custom[0].exercises().size(), 2u);
}

}  // namespace
