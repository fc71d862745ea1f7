// A finished workout's detail: the data step as a table over records stored in the test (set texts in the
// user's unit, bodyweight sets, the pace of timed sets, the one best set, supersets, the volume and where it
// is stored, right-to-left texts), and the screen headless on the manual clock with the global queue inline
// (the wait layer, then the rows and buttons; again, continue and the question; the delete question; the
// events; the history's hand-off).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/ActionDetail/View/VeskInstructionTabView.h"
#include "app/Daily/VeskHistoryViewController.h"
#include "app/Daily/VeskRecordDetailController.h"
#include "app/Daily/Views/VeskHistoryCell.h"
#include "app/Daily/Views/VeskReportHistoryItemView.h"
#include "app/Train/Finish/VeskWorkoutFinishCell.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ProgressHud.h"
#include "tests/app/Daily/VeskStoredRecords.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using Detail = VeskRecordDetailController;
using Rows = VeskRecordDetailController::RecordRows;

using namespace storedrecords;

class VeskRecordDetailTest : public VeskStoredRecordsFixture {
protected:
    // Uses at() at both levels, so a missing row throws and fails the test instead of reading past
    // the end. The reference is good as long as the rows are.
    static const VeskHistoryItemModel& set(const Rows& rows, size_t exercise, size_t index) {
        return *rows.finishedActions.at(exercise)->items.at(index);
    }
};

// ---- The data step

struct RowsCase {
    const char* name;
    // 1 is kilograms and 0 is pounds.
    int64_t unit;
    const char* language;
    std::vector<ExerciseSpec> exercises;
    // Each case brings its own checks, because the cases look at different fields of the rows.
    std::function<void(const Rows&)> check;
};

class VeskRecordDetailRows : public VeskRecordDetailTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(VeskRecordDetailRows, AreBuiltFromTheStoredRecord) {
    // The language and the unit are set before the rows are built, because the texts are put
    // together in them at that point.
    setAppLanguage(GetParam().language);
    VeskDataManager::setUserWeightUnit(GetParam().unit);
    auto record = storeRecord(GetParam().exercises);
    GetParam().check(Detail::rowsOfRecord(record));
}

// The same access as the fixture's set(), but free, since the lambdas of the table below stand
// outside the fixture.
const VeskHistoryItemModel& at(const Rows& rows, size_t exercise, size_t index) {
    return *rows.finishedActions.at(exercise)->items.at(index);
}

// Stored weights are in pounds, so 20 * kPounds is a set of 20 kg. The expected estimates follow
// weight × (1 + repetitions / 30): 20 kg for 10 repetitions gives 26.7.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskRecordDetailRows,
    ::testing::Values(
        RowsCase{"WeightThatRoundsToZeroReadsBodyweight", 1, "en", {{kSquat, {{0.04 * kPounds, 8}, {20 * kPounds, 5}}}},
                 [](const Rows& rows) {
                     // 0.04 kg is 0.0 at one decimal, and the text is chosen by that rounded
                     // value.
                     EXPECT_EQ(at(rows, 0, 0).weightStr, "Bodyweight");
                     // The estimate takes the weight before rounding: 0.04 × (1 + 8 / 30) is about
                     // 0.051, shown as 0.1.
                     EXPECT_EQ(at(rows, 0, 0).rmValueStr, "1RM = 0.1 kg") << "still an estimate";
                     EXPECT_DOUBLE_EQ(rows.totalWeight, 100) << "only the 20 kg set counts";
                     // What counts is the type of the exercise and not the text of a set, so a
                     // squat with a set that reads Bodyweight is still a weight exercise.
                     EXPECT_FALSE(rows.isPureBodyweightAction);
                 }},
        RowsCase{"KilogramsOfAPoundWeightAndTheDefaultWeightWhole", 1, "en",
                 {{kSquat, {{45, 10, 0, "8"}, {45, 10, 45}}}},
                 [](const Rows& rows) {
                     // 45 lb is 20.41 kg, shown with one decimal. The second set has the same 45
                     // lb but also names it as its default weight, and then the kilograms are a
                     // whole number.
                     EXPECT_EQ(at(rows, 0, 0).weightStr, "20.4 kg");
                     EXPECT_EQ(at(rows, 0, 0).repsStr, "10");
                     EXPECT_EQ(at(rows, 0, 0).rpeValue, "8");
                     EXPECT_EQ(at(rows, 0, 0).rmValueStr, "1RM = 27.2 kg");
                     EXPECT_EQ(at(rows, 0, 1).weightStr, "20 kg") << "the set holds its default weight";
                     EXPECT_EQ(at(rows, 0, 1).rmValueStr, "1RM = 26.7 kg");
                     EXPECT_EQ(at(rows, 0, 0).exercisePk, "e1750003600000-0-s0");
                     // The volume is added up from the weights as shown: 20.4 × 10 and 20 × 10.
                     // The unrounded 20.41 kg would give a different sum.
                     EXPECT_DOUBLE_EQ(rows.totalWeight, 204 + 200);
                 }},
        RowsCase{"TimedWeightedSecondsCountAtTheGoalsPace", 1, "en", {{kFarmersWalk, {{20 * kPounds, 60}}}},
                 [](const Rows& rows) {
                     EXPECT_EQ(at(rows, 0, 0).type, 1u);
                     // The 60 seconds are turned into 16 repetitions by the pace of the goal: 20 ×
                     // (1 + 16 / 30) is 30.7, and the volume is 20 × 16.
                     EXPECT_EQ(at(rows, 0, 0).rmValueStr, "1RM = 30.7 kg") << "16 repetitions";
                     EXPECT_DOUBLE_EQ(rows.totalWeight, 320);
                     EXPECT_FALSE(at(rows, 0, 0).timeStr.value_or("").empty());
                     EXPECT_TRUE(at(rows, 0, 0).isBestRM);
                 }},
        RowsCase{"OfEqualEstimatesOnlyTheFirstIsBest", 0, "en",
                 {{kSquat, {{90, 8}, {100, 8}}}, {kSquat, {{100, 8}}}, {kBandCurl, {{300, 12}}}, {kPlank, {{300, 60}}}},
                 [](const Rows& rows) {
                     // 100 × (1 + 8 / 30) is 126.7, and the set of the next exercise ties with it.
                     EXPECT_EQ(at(rows, 0, 1).rmValueStr, "1RM = 126.7 lbs");
                     EXPECT_EQ(at(rows, 1, 0).rmValueStr, "1RM = 126.7 lbs");
                     // The marks are counted over the whole record, because the best set is one
                     // per workout and not one per exercise.
                     int marked = 0;
                     for (const auto& row : rows.finishedActions)
                         for (const auto& item : row->items) marked += item->isBestRM;
                     EXPECT_EQ(marked, 1);
                     // On a tie the earlier set keeps the mark, so a later one has to be higher to
                     // take it.
                     EXPECT_TRUE(at(rows, 0, 1).isBestRM);
                     // 300 for 12 repetitions would beat both squats by the formula, but a type
                     // without weight takes no part in the comparison.
                     EXPECT_FALSE(at(rows, 2, 0).isBestRM) << "repetitions only, however heavy";
                     EXPECT_FALSE(at(rows, 3, 0).isBestRM) << "time only";
                     EXPECT_DOUBLE_EQ(rows.totalWeight, 720 + 800 + 800) << "no volume of unweighted types";
                 }},
        RowsCase{"BodyweightTypesOnlyAndAnExerciseWithoutSets", 1, "en", {{kBandCurl, {{0, 12}}}, {kPlank, {}}},
                 [](const Rows& rows) {
                     // An exercise without sets still gets its row, with its name and id, so the
                     // indexes of rows and exercises stay in step.
                     ASSERT_EQ(rows.finishedActions.size(), 2u);
                     EXPECT_TRUE(rows.finishedActions[1]->items.empty());
                     EXPECT_EQ(rows.finishedActions[1]->actionId, kPlank);
                     EXPECT_FALSE(rows.finishedActions[1]->name.value_or("").empty());
                     EXPECT_TRUE(rows.isPureBodyweightAction);
                     EXPECT_DOUBLE_EQ(rows.totalWeight, 0);
                     EXPECT_EQ(at(rows, 0, 0).type, 2u);
                 }},
        RowsCase{"NoExerciseRecords", 1, "en", {},
                 [](const Rows& rows) {
                     EXPECT_TRUE(rows.finishedActions.empty());
                     EXPECT_DOUBLE_EQ(rows.totalWeight, 0);
                     // No weight exercise was found, so an empty record counts as pure bodyweight
                     // too.
                     EXPECT_TRUE(rows.isPureBodyweightAction);
                 }},
        RowsCase{"AnExerciseMissingFromTheCatalogueIsAWeightExercise", 1, "en", {{kMissing, {{20 * kPounds, 5}}}},
                 [](const Rows& rows) {
                     // The name is present but empty, so the row has text to show even when the
                     // catalogue has no entry.
                     EXPECT_EQ(rows.finishedActions.at(0)->name, "");
                     // Type 0 is a weight exercise, and it is what an unknown id falls back to;
                     // its sets therefore have estimates and volume and can be the best.
                     EXPECT_EQ(at(rows, 0, 0).type, 0u);
                     EXPECT_FALSE(rows.isPureBodyweightAction);
                     EXPECT_TRUE(at(rows, 0, 0).isBestRM);
                 }},
        RowsCase{"SupersetsOfOneArePlainAndAMemberBeforeAnyHeadJoinsNone", 1, "en",
                 {{kSquat, {{20 * kPounds, 5}}, true, false, "first"},
                  {kSquat, {{20 * kPounds, 5}}, true, true},
                  {kSquat, {{20 * kPounds, 5}}},
                  {kSquat, {{20 * kPounds, 5}}, true, true},
                  {kSquat, {{20 * kPounds, 5}}, true, false},
                  {kSquat, {{20 * kPounds, 5}}, true, false}},
                 [](const Rows& rows) {
                     // The two flags of a spec are member and head. Row 0 is a member before any
                     // head, row 1 is a head followed by a plain exercise, and rows 3 to 5 are a
                     // head with two members.
                     const auto& r = rows.finishedActions;
                     ASSERT_EQ(r.size(), 6u);
                     EXPECT_EQ(r[0]->memoContentStr, "first");
                     EXPECT_TRUE(r[0]->inSuperset);
                     // The foot is the last row of a group, and this row has no group to close.
                     EXPECT_FALSE(r[0]->isSupersetFoot) << "in no group";
                     EXPECT_FALSE(r[1]->inSuperset) << "a group of one shows as plain";
                     EXPECT_FALSE(r[1]->isSupersetHead);
                     EXPECT_TRUE(r[3]->inSuperset && r[3]->isSupersetHead && !r[3]->isSupersetFoot);
                     // The middle member is neither head nor foot; the foot goes to row 5, where
                     // the record ends.
                     EXPECT_TRUE(r[4]->inSuperset && !r[4]->isSupersetHead && !r[4]->isSupersetFoot);
                     EXPECT_TRUE(r[5]->inSuperset && r[5]->isSupersetFoot);
                 }},
        RowsCase{"ArabicPutsTheUnitFirst", 1, "ar", {{kSquat, {{20 * kPounds, 10}}}},
                 [](const Rows& rows) {
                     // The parts are put in reverse order in the string itself: unit before number
                     // here, and in the estimate unit, number, equals sign, label.
                     EXPECT_EQ(at(rows, 0, 0).weightStr, "kg 20");
                     EXPECT_EQ(at(rows, 0, 0).rmValueStr, "kg 26.7 = 1RM") << "the English label";
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskRecordDetailTest, AGoalWithoutAPaceCountsTimedSetsAsNoRepetitions) {
    // A goal outside the table has no seconds per repetition.
    VeskDataManager::setUserSelectGoal(9);
    // Guards the premise of the test: the pace is 0, and dividing the 60 seconds by it must not
    // happen.
    ASSERT_EQ(VeskDataManager::getCurrentGlobalSetDurationPerRep(), 0);
    auto rows = Detail::rowsOfRecord(storeRecord({{kFarmersWalk, {{20 * kPounds, 60}}}}));
    // With no repetitions the formula leaves the weight alone: 20 × (1 + 0 / 30).
    EXPECT_EQ(set(rows, 0, 0).rmValueStr, "1RM = 20 kg");
    EXPECT_DOUBLE_EQ(rows.totalWeight, 0);
}

class VeskRecordDetailVolume : public VeskRecordDetailTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(VeskRecordDetailVolume, IsStoredInTheColumnOfTheUsersUnitAndLeavesTheOther) {
    const bool kilograms = GetParam() == 1;
    VeskDataManager::setUserWeightUnit(GetParam());
    auto record = storeRecord({{kSquat, {{100, 10}}}});
    // Both columns start from 7, so that the one dealData must leave alone can be recognised
    // afterwards.
    record.totalSIWeight = record.totalBSWeight = 7;
    ASSERT_TRUE(record.saveToDB());
    auto copy = record;
    auto rows = Detail::dealData(copy);
    // 100 lb is 45.36 kg, rounded to 45.4 before it is multiplied by the 10 repetitions. In pounds
    // it stays 100 × 10.
    EXPECT_DOUBLE_EQ(rows.totalWeight, kilograms ? 454 : 1000);
    // Read back by the time stamp, so the checks are of the stored row and not of the object
    // passed to dealData.
    auto stored = VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(record.timeStamp);
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->totalSIWeight, kilograms ? 454 : 7);
    EXPECT_DOUBLE_EQ(stored->totalBSWeight, kilograms ? 7 : 1000);
}

INSTANTIATE_TEST_SUITE_P(Units, VeskRecordDetailVolume, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param == 1 ? "Kilograms" : "Pounds"; });

// ---- The screen

class Recorded : public VeskRecordDetailController {
public:
    // The names the screen asked about; empty as long as it asked no question.
    std::vector<std::string> questions;
    std::vector<int64_t> explained;
    // The callback of the save sheet, kept so that a test can call it as if the sheet had saved.
    std::function<void()> saved;

protected:
    // No alert is shown. A test gives the confirming answer by calling sure() itself.
    void presentWorkoutOnAlert(const std::string& name) override { questions.push_back(name); }
    void showActionExplainWithActionId(int64_t actionId) override { explained.push_back(actionId); }
    // The record is ignored and no sheet is presented; what the screen does after saving hangs on
    // the callback alone.
    void presentSaveNewWorkout(const VeskWorkoutRecordModel&, std::function<void()> onSaved) override {
        saved = std::move(onSaved);
    }
};

class VeskRecordDetailScreen : public VeskRecordDetailTest {
protected:
    void SetUp() override {
        VeskRecordDetailTest::SetUp();
        // Three exercises with four sets in all, a number the deletion test relies on. The second
        // and third form a superset, and 110 for 8 is the best set.
        record_ = storeRecord({{kSquat, {{100, 8}, {110, 8}}, false, false, "Slow on the way down"},
                               {kBandCurl, {{0, 12}}, true, true},
                               {kPlank, {{0, 60}}, true, false}});
    }
    // The screen pushed over the home screen; loaded, not yet drained.
    std::shared_ptr<Recorded> push(const std::string& from = "history") {
        auto screen = platform::ViewController::make<Recorded>();
        // The record and the opener are set before the push, because the screen starts its work
        // when its view loads.
        screen->setRecord(record_);
        screen->setFrom(from);
        navigation_->pushViewController(screen, false);
        window()->layoutIfNeeded();
        return screen;
    }
    // Leaves the screen ready, with its rows built and the wait layer gone.
    std::shared_ptr<Recorded> open(const std::string& from = "history") {
        auto screen = push(from);
        settle(1);
        return screen;
    }
    void tapAgain() {
        // An ASSERT in a helper ends the helper and not the test, so after a missed tap the
        // caller's own checks still run.
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("recordDetail.again")));
        settle(1);
    }

    // push() reads this when it is called, so a test that wants another record stores it here
    // first.
    VeskWorkoutRecordModel record_;
};

TEST_F(VeskRecordDetailScreen, ShowsTheWaitLayerThenTheSummaryTheCardsAndBothButtons) {
    // push() and not open(), since settling would take the wait layer away before it can be seen.
    auto screen = push();
    EXPECT_TRUE(platform::ProgressHud::HUDForView(screen->view()));
    EXPECT_TRUE(screen->contentView()->isHidden());
    EXPECT_TRUE(screen->againBtn()->isHidden());
    EXPECT_TRUE(screen->saveBtn()->isHidden());
    settle(1);
    ASSERT_TRUE(screen->isReady());
    EXPECT_FALSE(platform::ProgressHud::HUDForView(screen->view()));
    EXPECT_FALSE(screen->contentView()->isHidden());
    EXPECT_FALSE(screen->againBtn()->isHidden());
    EXPECT_FALSE(screen->saveBtn()->isHidden());
    EXPECT_EQ(screen->againBtn()->titleForState(platform::kControlStateNormal), "RESTART");
    EXPECT_EQ(screen->navigationView()->titleLabel()->text(), "Details");

    EXPECT_EQ(screen->contentView()->tableHeaderView(), screen->resultView());
    EXPECT_EQ(screen->resultView()->workoutName(), record_.showName());
    // The volume is the third item; a workout of bodyweight exercises has two.
    EXPECT_EQ(screen->resultView()->items().size(), 3u) << "the volume shows";
    // Every exercise is a section of its own, which is why the gaps between the cards are footers.
    EXPECT_EQ(screen->contentView()->numberOfSections(), 3);
    auto card = std::dynamic_pointer_cast<VeskWorkoutFinishCell>(screen->contentView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(card);
    // The same object and not an equal one: the card works on the screen's own row.
    EXPECT_EQ(card->model(), screen->finishedActions()[0]);
    // 110 for 8 gives an estimate of 139.3, against 126.7 for the set before it.
    EXPECT_TRUE(screen->finishedActions()[0]->items[1]->isBestRM);
    // The superset's two cards touch; a plain card and the superset's foot keep 10 under them.
    auto& list = *screen->contentView();
    EXPECT_EQ(screen->heightForFooterInSection(list, 0), 10);
    EXPECT_EQ(screen->heightForFooterInSection(list, 1), platform::TableView::kSmallestHeight);
    EXPECT_EQ(screen->heightForFooterInSection(list, 2), 10);
    EXPECT_EQ(eventsNamed("daily_detail_show"), std::vector<std::string>{"history"});

    // The name opens the exercise's detail; the fold re-measures the card.
    card->nameClicked();
    EXPECT_EQ(screen->explained, std::vector<int64_t>{kSquat});
    keepPNG("record-detail");
}

TEST_F(VeskRecordDetailScreen, AWorkoutOfBodyweightExercisesHidesTheVolume) {
    // The new record takes the place of the one from SetUp, which stays in the store.
    record_ = storeRecord({{kBandCurl, {{0, 12}}}}, 102, 1760000000000);
    auto screen = open();
    EXPECT_TRUE(screen->isPureBodyweightAction());
    EXPECT_EQ(screen->resultView()->items().size(), 2u);
}

TEST_F(VeskRecordDetailScreen, ARecordWithoutExercisesShowsTheSummaryOverAnEmptyList) {
    record_ = storeRecord({}, 102, 1760000000000);
    auto screen = open();
    EXPECT_EQ(screen->contentView()->numberOfSections(), 0);
    // Without rows the screen still becomes ready, and both buttons show as for a full record.
    EXPECT_FALSE(screen->againBtn()->isHidden());
    EXPECT_FALSE(screen->saveBtn()->isHidden());
}

struct StartCase {
    const char* from;
    // The opener's name as the workout_start event reports it: history becomes hs, while daily
    // stays as it is.
    const char* source;
};
class VeskRecordDetailAgain : public VeskRecordDetailScreen, public ::testing::WithParamInterface<StartCase> {};

TEST_P(VeskRecordDetailAgain, OpensTheLoggerOnTheRecordsExercisesAndNamesItsSource) {
    auto screen = open(GetParam().from);
    tapAgain();
    auto logger = std::dynamic_pointer_cast<VeskWorkoutLoggerViewController>(topController());
    ASSERT_TRUE(logger);
    EXPECT_TRUE(logger->isTemp());
    // The logger is given the screen's own workout object; its editable copy is checked separately
    // below.
    EXPECT_EQ(logger->lesson(), screen->workout());
    // The copy carries the record's time stamp as its workout id, which is how an unfinished
    // workout can later be matched to this record.
    EXPECT_EQ(logger->lessonCopy()->workoutId, record_.timeStamp);
    EXPECT_EQ(logger->lessonCopy()->exercises().size(), 3u);
    EXPECT_EQ(eventsNamed("daily_again_click").size(), 1u);
    EXPECT_EQ(eventsNamed("workout_start"),
              std::vector<std::string>{VeskDataManager::getDataCollectWorkoutId(101) + "|" + GetParam().source + "|" +
                                       VeskDataManager::getDataCollectUserProfile() + "|1"});
}

INSTANTIATE_TEST_SUITE_P(Openers, VeskRecordDetailAgain,
                         ::testing::Values(StartCase{"history", "hs"}, StartCase{"daily", "daily"}),
                         [](const auto& info) { return std::string(info.param.from); });

TEST_F(VeskRecordDetailScreen, AnUnfinishedWorkoutOfThisRecordIsContinuedWithoutAQuestion) {
    VeskWorkoutRecordModel onGoing;
    onGoing.timeStamp = platform::Clock::nowMs() - 30000;
    onGoing.startTime = platform::Clock::nowMs() - 60000;
    // This link makes the unfinished workout one of this very record. With another id the button
    // would read RESTART and a tap would ask first.
    onGoing.templateId = record_.timeStamp;
    VeskDataManager::updateWorkoutRecordOnGoing(onGoing);
    auto copy = VeskDataManager::createNewWorkoutModelWithWorkoutRecord(record_);
    // One finished set marks the kept copy, so it can be told from a fresh one made from the
    // record, which would have none.
    copy->exercises()[0]->roundList[0]->isFinished = true;
    VeskDataManager::updateWorkoutOnGoing(*copy);

    // The unfinished workout has to be stored before the screen opens, because the button's title
    // depends on it.
    auto screen = open();
    EXPECT_EQ(screen->againBtn()->titleForState(platform::kControlStateNormal), "CONTINUE");
    tapAgain();
    EXPECT_TRUE(screen->questions.empty());
    auto logger = std::dynamic_pointer_cast<VeskWorkoutLoggerViewController>(topController());
    ASSERT_TRUE(logger);
    EXPECT_EQ(logger->lessonCopy()->workoutId, record_.timeStamp);
    EXPECT_EQ(logger->lessonCopy()->finishedSetCount(), 1) << "the working copy";
    // The kept record is taken up again with its old start time and is not started anew.
    EXPECT_EQ(logger->historyModel()->startTime, onGoing.startTime) << "the kept record goes on";
}

TEST_F(VeskRecordDetailScreen, AnotherPlansUnfinishedWorkoutIsAskedAboutAndGivenUpOnConfirmation) {
    VeskWorkoutRecordModel onGoing;
    onGoing.timeStamp = 1700000000000;
    onGoing.title = "Push day";
    // Differs from the time stamp of the shown record, so the unfinished workout counts as another
    // plan's.
    onGoing.templateId = 1700000000000;
    VeskDataManager::updateWorkoutRecordOnGoing(onGoing);
    VeskDataManager::updateWorkoutOnGoing(VeskWorkoutModel(1700000000000));
    auto screen = open();
    EXPECT_EQ(screen->againBtn()->titleForState(platform::kControlStateNormal), "RESTART");
    // Taken as a base, so that the check below counts the notices sent by giving up the workout
    // and no earlier ones.
    const int awayBefore = awayNotices();
    tapAgain();
    // The question carries the title of the unfinished workout and not that of the record on
    // screen.
    EXPECT_EQ(screen->questions, std::vector<std::string>{"Push day"});
    EXPECT_EQ(topController(), screen) << "nothing replaced before the answer";
    EXPECT_TRUE(VeskDataManager::isHaveOnGoingWorkout());

    // The confirming answer: the unfinished workout is dropped first, and then the logger opens on
    // the record's exercises as after a plain restart.
    screen->sure();
    settle(1);
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    EXPECT_EQ(awayNotices(), awayBefore + 1);
    auto logger = std::dynamic_pointer_cast<VeskWorkoutLoggerViewController>(topController());
    ASSERT_TRUE(logger);
    EXPECT_TRUE(logger->isTemp());
    EXPECT_EQ(logger->lesson(), screen->workout());
}

struct DeleteCase {
    const char* answer;
    bool deleted;
};
class VeskRecordDetailDelete : public VeskRecordDetailScreen, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(VeskRecordDetailDelete, AsksFirst) {
    auto screen = open();
    // Counts kRecordChanged: a deletion posts it once, and the answer No posts nothing.
    int notices = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "kRecordChanged", [&](const platform::Notification&) { ++notices; });
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("recordDetail.more")));
    // The menu and then the question come in with an animation, and a tap before it is over could
    // miss them.
    settle(0.5);
    ASSERT_TRUE(screen->menuVC() && screen->menuVC()->isPresented());
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("Delete")));
    settle(0.5);
    ASSERT_TRUE(driver().find(platform::ViewQuery::withText("Delete this workout?")));
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(GetParam().answer)));
    settle(1);
    platform::NotificationCenter::defaultCenter().removeObserver(token);

    auto stored = VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(record_.timeStamp);
    // The row is found even after a deletion, because deleting sets isDeleted and keeps the row.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->isDeleted, GetParam().deleted);
    // The exercise records are flagged in the same way, and this query then leaves them out.
    EXPECT_EQ(VeskDataManager::getExerciseRecordsInWorkoutRecord(record_).empty(), GetParam().deleted);
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    // Counts the flagged sets of this workout directly in the table: 2 + 1 + 1 of the stored
    // record, or none after No.
    EXPECT_EQ(db.count<VeskExerciseSetRecordModel>(
                  platform::Dict{{"workoutTimeStamp", record_.timeStamp}, {"isDeleted", 1}}),
              GetParam().deleted ? 4 : 0);
    EXPECT_EQ(notices, GetParam().deleted ? 1 : 0);
    EXPECT_EQ(topController() == screen, !GetParam().deleted) << "a deletion pops the screen";
}

INSTANTIATE_TEST_SUITE_P(Answers, VeskRecordDetailDelete,
                         ::testing::Values(DeleteCase{"Yes", true}, DeleteCase{"No", false}),
                         [](const auto& info) { return std::string(info.param.answer); });

TEST_F(VeskRecordDetailScreen, SaveAsSendsItsEventAndTheSheetsSaveShowsTheToast) {
    auto screen = open();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("recordDetail.save")));
    // The event belongs to the tap and is sent before anything has been saved.
    EXPECT_EQ(eventsNamed("daily_saveas_click").size(), 1u);
    ASSERT_TRUE(screen->saved);
    screen->saved();
    // Half a second is enough for the toast to appear and short enough to find it still there.
    settle(0.5);
    EXPECT_TRUE(driver().find(platform::ViewQuery::withText("Saved as a new workout")));
}

TEST_F(VeskRecordDetailScreen, AnExercisesNameOpensItsDetailSheetOnTheRecords) {
    // The real controller and not Recorded, whose override would note the id and present no sheet.
    auto screen = platform::ViewController::make<VeskRecordDetailController>();
    screen->setRecord(record_);
    navigation_->pushViewController(screen, false);
    settle(1);
    auto card = std::dynamic_pointer_cast<VeskWorkoutFinishCell>(screen->contentView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(card);
    // The records page reads on the global queue: inline, so that no read outlives the test's store.
    platform::DispatchQueue::setInlineForTesting(true);
    card->nameClicked();
    settle(1);
    auto sheet = std::dynamic_pointer_cast<VeskActionDetailViewController>(presented());
    // Switched back before the next ASSERT, which could end the test early and leave the queue
    // inline for the tests that follow.
    platform::DispatchQueue::setInlineForTesting(false);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->pageSoureType(), 5u);
    ASSERT_TRUE(sheet->action());
    EXPECT_EQ(sheet->action()->ID, kSquat);
    // The sheet opens on its records tab, and the event below names the exercise and the source
    // hs.
    EXPECT_TRUE(sheet->tabView()->recordBtn()->isSelected());
    EXPECT_EQ(eventsNamed("records_show"), std::vector<std::string>{std::to_string(kSquat) + "|hs"});
}

TEST_F(VeskRecordDetailScreen, AHistoryRowOpensItsRecordsDetail) {
    auto history = platform::ViewController::make<VeskHistoryViewController>();
    navigation_->pushViewController(history, false);
    settle(1);
    // The record from SetUp is the one in the store, so the row found by this identifier belongs
    // to it.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("history.row")));
    settle(1);
    auto detail = std::dynamic_pointer_cast<VeskRecordDetailController>(topController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->record().timeStamp, record_.timeStamp);
    // The history screen sets the opener itself when it hands the record over; no test helper has
    // done it here.
    EXPECT_EQ(detail->from(), "history");
    EXPECT_TRUE(detail->isReady());
}

}  // namespace
