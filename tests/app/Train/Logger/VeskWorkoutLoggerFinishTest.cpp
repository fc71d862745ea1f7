// Finishing a workout, headless on the manual clock with the global queue inline: everything stored in one
// transaction under a key of its own or nothing at all, the unfinished workout cleared only after the commit
// and the finish page pushed with the stored record; a failed write, two workouts with one end time, a kill
// settled at the next start, supersets and the rounding of starting weights; and the confirmation sheet.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskLocalizedText.h"
#include "app/Train/Finish/VeskTrainFinishSureAlertController.h"
#include "app/Train/Finish/VeskTrainFinishViewController.h"
#include "app/Train/Finish/VeskWorkoutUpdateModel.h"
#include "app/Train/Logger/VeskWorkoutFinishWriter.h"
#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdCustomManager.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVInterstitalAdManager.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/AppDelegate.h"
#include "app/data/VeskFinishMarker.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "app/data/VeskRecentActionSetDataModel.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "platform/ui/ProgressHud.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"


namespace {

using Writer = VeskWorkoutFinishWriter;

// Each test finishes a workout through a real logger and then reads the tables, the stored
// unfinished workout and the top controller. The observer set up here also records when the plans
// are told of a finish, so the tests can check the order of events and not just the end state.
class VeskLoggerFinish : public VeskLoggerFixture {
protected:
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        // Work sent to the global queue runs in place, so settling the manual clock is enough to
        // see a finish through and no thread races with the checks.
        platform::DispatchQueue::setInlineForTesting(true);
        edited_ = platform::NotificationCenter::defaultCenter().addObserver(
            VeskWorkoutUpdateModel::kWorkoutEdited, [this](const platform::Notification&) {
                ++edits_;
                // Samples the stored workout at the moment of the post. A finish that posts first
                // and clears afterwards would add 1 here, which a check after settling could not
                // reveal.
                editsBeforeClear_ += hasStoredWorkout() ? 1 : 0;
            });
    }
    // The observer captures this and must go before the fixture does. The random source and the
    // inline queue are process-wide: a constant source left behind by an ASSERT that returned
    // early would give the next test colliding keys.
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserver(edited_);
        platform::Uuid::setRandomSourceForTesting({});
        platform::DispatchQueue::setInlineForTesting(false);
        VeskLoggerFixture::TearDown();
    }
    static auto& db() { return VeskDataManager::sharedInstance().globalHelper(); }
    template <class T>
    static int64_t rows() {
        // Counts the whole table without a filter, so the expected numbers are absolute and hold
        // only if the test starts with empty tables.
        return db().count<T>();
    }
    // Every set of the first exercises done.
    static void perform(VeskWorkoutLoggerViewController& logger, size_t exercises) {
        // Works on the logger's own copy of the plan. The flags are set behind the cards' backs,
        // so the logger has to be told to save; a test that needs the stored workout settles
        // before it looks.
        const auto& list = logger.lessonCopy()->exercises();
        for (size_t i = 0; i < exercises && i < list.size(); ++i)
            for (const auto& set : list[i]->roundList) set->isFinished = true;
        logger.setNeedsSaveOnGoing();
    }
    // Null when the top controller is of another class, so it doubles as the check that the page
    // was pushed.
    std::shared_ptr<VeskTrainFinishViewController> finishPage() const {
        return std::dynamic_pointer_cast<VeskTrainFinishViewController>(topController());
    }
    static bool marker() {
        return platform::UserDefaults::standardUserDefaults().hasKey(VeskFinishMarker::kUserWorkoutFinishingKey);
    }

    int edits_ = 0, editsBeforeClear_ = 0;
    platform::NotificationToken edited_;
};

// The first exercise has three sets and the second two, hence two exercise records and five set
// records. The plan's orderTime and the count of away notices are taken before the finish, because
// both are checked by how they have grown.
TEST_F(VeskLoggerFinish, StoresTheWholeWorkoutThenClearsItAndOpensTheFinishPage) {
    auto plan = storedPlan();
    const int64_t planOrderTime = plan->orderTime;
    auto logger = open(plan);
    perform(*logger, 2);  // the squats are never done
    const int before = awayNotices();
    // Puts time between opening and finishing on a clock that is moved by hand, so the strict
    // comparison of orderTime below does not rest on a tie.
    advance(5);
    logger->goFinishVC();
    settle(1);

    auto records = VeskDataManager::getWorkoutRecords();
    ASSERT_EQ(records.size(), 1u);
    const auto& record = records[0];
    EXPECT_EQ(record.templateId, plan->workoutId);
    EXPECT_GE(record.duration, 0);
    EXPECT_EQ(rows<VeskExerciseRecordModel>(), 2) << "no record for an exercise without a done set";
    EXPECT_EQ(rows<VeskExerciseSetRecordModel>(), 5);
    EXPECT_FALSE(VeskDataManager::getRecentActionSetDataWithActionId(10030).empty());
    auto stored = db().searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", plan->workoutId}});
    ASSERT_TRUE(stored);
    EXPECT_GT(stored->orderTime, planOrderTime) << "the plan's use time";

    EXPECT_FALSE(hasStoredWorkout()) << "nothing left to resume";
    EXPECT_FALSE(marker());
    EXPECT_GT(awayNotices(), before);
    EXPECT_EQ(edits_, 1);
    EXPECT_EQ(editsBeforeClear_, 0) << "the plans hear of it after the clearing";
    auto page = finishPage();
    ASSERT_TRUE(page) << "the finish page follows the commit";
    // timeStamp is the key of a workout record, so equal values show that the page got the record
    // as stored, with the key it was given in the end.
    EXPECT_EQ(page->workoutRecord().timeStamp, record.timeStamp);

    // The same logger is asked again while it lies under the finish page. It has to remember that
    // its workout is already stored; otherwise a second record would appear under the next free
    // key.
    logger->goFinishVC();
    settle();
    EXPECT_EQ(VeskDataManager::getWorkoutRecords().size(), 1u) << "a second finish stores nothing twice";
}

// A temporary workout is recorded and cleared like any other, but its plan keeps its orderTime and
// no edit is posted. The counterpart is the first test, where both change.
TEST_F(VeskLoggerFinish, ARepeatedWorkoutLeavesThePlanAlone) {
    auto plan = storedPlan();
    const int64_t planOrderTime = plan->orderTime;
    // Built by hand rather than with open(), so that the temporary flag is set before the logger
    // is pushed and its view appears.
    auto logger = platform::ViewController::make<VeskWorkoutLoggerViewController>();
    logger->setLesson(plan);
    logger->setIsTemp(true);
    navigation_->pushViewController(logger, false);
    settle(1);
    perform(*logger, 3);
    logger->goFinishVC();
    settle(1);
    EXPECT_EQ(VeskDataManager::getWorkoutRecords().size(), 1u);
    EXPECT_EQ(db().searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", plan->workoutId}})->orderTime, planOrderTime);
    EXPECT_EQ(edits_, 0);
    EXPECT_FALSE(hasStoredWorkout());
    EXPECT_TRUE(finishPage());
}

TEST_F(VeskLoggerFinish, AFailedWriteStoresNothingAndKeepsTheWorkout) {
    auto logger = open(storedPlan());
    perform(*logger, 2);
    settle();
    // Without this check the later expectation that the workout is kept could not tell a kept
    // workout from one that was put back.
    ASSERT_TRUE(hasStoredWorkout());
    // Every key the same: the second set record cannot be inserted, after the record and the first set were.
    platform::Uuid::setRandomSourceForTesting([](uint8_t* out, size_t n) { std::memset(out, 7, n); });
    logger->goFinishVC();
    settle(1);
    // The rows inserted before the failing one must be gone too. A write without a transaction
    // would leave one workout record and one set behind.
    EXPECT_EQ(rows<VeskWorkoutRecordModel>(), 0);
    EXPECT_EQ(rows<VeskExerciseRecordModel>(), 0);
    EXPECT_EQ(rows<VeskExerciseSetRecordModel>(), 0);
    EXPECT_EQ(rows<VeskRecentActionSetDataModel>(), 0);
    EXPECT_TRUE(hasStoredWorkout()) << "the workout can still be resumed";
    EXPECT_FALSE(marker());
    EXPECT_EQ(edits_, 0);
    EXPECT_EQ(topController(), logger) << "the logger stays";
    // Several HUDs may be up on the view at once, so one with the warning among them is enough.
    bool warned = false;
    for (const auto& hud : platform::ProgressHud::allHUDsForView(logger->view()))
        warned = warned || hud->label()->text() == localizedText("workout_save_failed");
    EXPECT_TRUE(warned);

    // With random keys back, the same logger must succeed. This fails if a guard against finishing
    // twice stays set after a failed write.
    platform::Uuid::setRandomSourceForTesting({});
    logger->goFinishVC();
    settle(1);
    EXPECT_EQ(rows<VeskWorkoutRecordModel>(), 1) << "the finish can be tried again";
}

// The second workout asks for a key that is taken and moves on by one millisecond. Exercise and
// set rows point to their workout by workoutTimeStamp, so with a shared key the two workouts' rows
// would mix.
TEST_F(VeskLoggerFinish, WorkoutsWithTheSameUserSetEndKeepApart) {
    // Integer division drops the milliseconds: 1,700,000,123,456 becomes 1,700,000,123,000.
    const int64_t end = (platform::Clock::nowMs() / 1000) * 1000;
    auto plan = storedPlan();
    for (int i = 0; i < 2; ++i) {
        auto logger = open(plan);
        perform(*logger, 1);
        logger->setTimes(end - 3'600'000, end, 1, 1);
        logger->goFinishVC();
        settle(1);
        // Takes both the finish page and the logger off the stack, so the second round opens its
        // logger from the root again.
        navigation_->popToRootViewControllerAnimated(false);
        settle();
    }
    auto records = VeskDataManager::getWorkoutRecords();
    ASSERT_EQ(records.size(), 2u);
    // Records come newest first, so the workout stored first, which kept the exact end, is at
    // index 1.
    EXPECT_EQ(records[1].timeStamp, end) << "a user-set end is the key";
    EXPECT_EQ(records[0].timeStamp, end + 1);
    // Each key owns one exercise and its three sets. The duration stays at one hour for both: the
    // shifted key must not turn the second into 3,600,001.
    for (const auto& r : records) {
        EXPECT_EQ(db().count<VeskExerciseRecordModel>(platform::Dict{{"workoutTimeStamp", r.timeStamp}}), 1);
        EXPECT_EQ(db().count<VeskExerciseSetRecordModel>(platform::Dict{{"workoutTimeStamp", r.timeStamp}}), 3);
        EXPECT_EQ(r.duration, 3'600'000);
    }
}

TEST_F(VeskLoggerFinish, AnEndBeforeTheStartStoresNoNegativeDuration) {
    auto logger = open(storedPlan());
    perform(*logger, 1);
    const int64_t now = platform::Clock::nowMs();
    logger->setTimes(now, now - 60'000, 1, 1);
    // Makes sure the case is really met: the end lies 60,000 ms before the start, so the logger
    // itself reports negative seconds and the zero below comes from the finish.
    ASSERT_LT(logger->seconds(), 0);
    logger->goFinishVC();
    settle(1);
    ASSERT_EQ(VeskDataManager::getWorkoutRecords().size(), 1u);
    EXPECT_EQ(VeskDataManager::getWorkoutRecords()[0].duration, 0);
}

// ---- A kill during the finish, settled at the next start

struct CommitKillCase {
    // Becomes part of the test's name, so it may hold letters and digits but no spaces.
    const char* name;
    // Killed inside the transaction (else after the commit, before the clearing).
    bool beforeCommit;
};

class VeskFinishKill : public VeskLoggerFinish, public ::testing::WithParamInterface<CommitKillCase> {};

// The child process runs the finish and dies; the parent then plays the next start on the files
// the child left. Whichever side of the commit the kill falls on, exactly one of the two survives:
// the records or the workout to resume.
TEST_P(VeskFinishKill, LeavesTheRecordsOrTheWorkoutNeverBoth) {
    const auto& c = GetParam();
    // The fast style forks right here, so the child carries on with this fixture's plan and
    // sandbox. The threadsafe style would run the test binary anew, and the parent would look at
    // files the child never touched.
    GTEST_FLAG_SET(death_test_style, "fast");
    auto plan = storedPlan();
    // SIGKILL lets no destructor or exit handler run, so what the parent finds is what had been
    // written by that moment. The second raise also ends the child if the first was not reached.
    EXPECT_EXIT(
        {
            auto logger = open(plan);
            perform(*logger, 2);
            settle();
            // The first key the writes draw is taken after the record row, inside the transaction.
            if (c.beforeCommit) platform::Uuid::setRandomSourceForTesting([](uint8_t*, size_t) { std::raise(SIGKILL); });
            logger->goFinishVC();
            std::raise(SIGKILL);  // the commit is in; its clearing waits for the next turn
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The parent's defaults in memory date from before the fork. They are read again from the
    // file, as a newly started app would do.
    platform::UserDefaults::resetStandardForTesting(platform::Sandbox::current()->preferencesPath());
    // The step of the app's start that settles an interrupted finish; the checks below depend on
    // it having run.
    AppDelegate().resetWorkoutOnGoingInfo();
    EXPECT_FALSE(marker());
    if (c.beforeCommit) {
        EXPECT_EQ(rows<VeskWorkoutRecordModel>(), 0);
        EXPECT_EQ(rows<VeskExerciseSetRecordModel>(), 0);
        ASSERT_TRUE(VeskDataManager::isHaveOnGoingWorkout()) << "the workout can be resumed";
        // Three sets of the first exercise and two of the second: the done flags survive along
        // with the workout.
        EXPECT_EQ(VeskDataManager::getWorkoutOnGoing()->finishedSetCount(), 5);
    } else {
        // The child died before its clearing, so the unfinished workout was still stored. The
        // start has to drop it, or the user could finish the same workout twice.
        EXPECT_EQ(rows<VeskWorkoutRecordModel>(), 1);
        EXPECT_EQ(rows<VeskExerciseSetRecordModel>(), 5);
        EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout()) << "nothing is offered to resume";
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, VeskFinishKill,
                         ::testing::Values(CommitKillCase{"BeforeTheCommit", true}, CommitKillCase{"AfterTheCommit", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What the writer stores

struct SupersetCase {
    const char* name;
    std::vector<const char*> supersets;  // per exercise; nullptr outside supersets
    std::vector<bool> done;
    // Shorter than the lists above when an exercise has no done set, since such an exercise gets
    // no record.
    std::vector<bool> inSuperset, head;  // per stored exercise record
};

class VeskFinishSupersets : public VeskLoggerFinish, public ::testing::WithParamInterface<SupersetCase> {};

// A member whose partners were not done is stored as a plain exercise. In Interrupted the third
// exercise still belongs to S1, which the first one opened, so it is in the superset but not its
// head.
TEST_P(VeskFinishSupersets, OpenAGroupAtEachNewSupersetAndDissolveLoneMembers) {
    const auto& c = GetParam();
    auto workout = std::make_shared<VeskWorkoutModel>(kPlanId);
    VeskWorkoutModel::Exercises list;
    for (size_t i = 0; i < c.supersets.size(); ++i) {
        auto e = std::make_shared<VeskActionModel>();
        e->actionId = 10030;
        // The stored records are read back sorted by this index, which lines them up with the
        // case's expectations.
        e->orderIndex = static_cast<int64_t>(i);
        if (c.supersets[i]) {
            e->setSupersetId(std::string(c.supersets[i]));
            // Every member gets the same inside index and count, yet the expected heads differ, so
            // the writer must find the head from the ids and their order.
            e->setSupersetInsideIndex(0);
            e->setSupersetActionCount(2);
        }
        auto set = std::make_shared<VeskActionSetModel>();
        set->reps = 5;
        set->isFinished = c.done[i];
        e->roundList.push_back(set);
        list.push_back(e);
    }
    workout->setExercisesAndData(list);
    Writer::Workout finished;
    // No logger picks a key here, so the record gets a fixed one.
    finished.record.timeStamp = 1'700'000'000'000;
    finished.workout = workout;
    // A temporary workout leaves the plan alone, so none needs to be stored for this test.
    finished.isTemp = true;
    ASSERT_TRUE(Writer::write(finished));
    auto stored = db().search<VeskExerciseRecordModel>({}, "orderIndex");
    // Must stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(stored.size(), c.inSuperset.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i].inSuperset, c.inSuperset[i]);
        EXPECT_EQ(stored[i].isSupersetHead, c.head[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, VeskFinishSupersets,
    ::testing::Values(SupersetCase{"OnlyOneMemberDone", {"S1", "S1"}, {true, false}, {false}, {false}},
                      SupersetCase{"TwoInARow", {"S1", "S1", "S2", "S2"}, {true, true, true, true},
                                   {true, true, true, true}, {true, false, true, false}},
                      SupersetCase{"Interrupted", {"S1", nullptr, "S1"}, {true, true, true}, {true, false, true},
                                   {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WeightCase {
    const char* name;
    int64_t unit;
    // All three are in pounds, whatever the user's unit.
    double pounds, origin, stored;
};

class VeskFinishWeights : public ::testing::TestWithParam<WeightCase> {};

// A weight still equal to its origin is rounded in the user's unit: 100 lb is 45.36 kg, rounds to
// 45 kg and is stored as 99.208 lb. For a pound user 100.4 gives 100 and 100.5 gives 101. A weight
// that differs from its origin, 100.4 against 90, was typed and is kept as it is.
TEST_P(VeskFinishWeights, AStartingWeightIsRecordedAsAWholeUnit) {
    const auto& c = GetParam();
    VeskActionSetModel set;
    set.setWeight(c.pounds);
    set.originWeight = c.origin;
    EXPECT_NEAR(Writer::recordedWeight(set, c.unit), c.stored, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Units, VeskFinishWeights,
                         ::testing::Values(WeightCase{"KilogramUser", 1, 100, 100, 99.20801798325},
                                           WeightCase{"PoundUserDown", 0, 100.4, 100.4, 100},
                                           WeightCase{"PoundUserUp", 0, 100.5, 100.5, 101},
                                           WeightCase{"Typed", 1, 100.4, 90, 100.4}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The confirmation

struct LoggerFinishCountCase {
    const char* name;
    std::vector<int> sets;
    // Counted from the first set on, across the exercises.
    int done;
    const char* doneNumber;
    const char* doneKey;
    const char* undoneNumber;
    const char* undoneKey;
};

class VeskFinishConfirmation : public VeskLoggerFinish, public ::testing::WithParamInterface<LoggerFinishCountCase> {};

// Many has 4 + 3 + 0 sets with two done, so five are left, and the empty exercise adds nothing.
// The case One checks that each side takes the singular text on its own count.
TEST_P(VeskFinishConfirmation, CountsTheDoneFlagsOnly) {
    const auto& c = GetParam();
    auto workout = std::make_shared<VeskWorkoutModel>(kPlanId);
    VeskWorkoutModel::Exercises list;
    int left = c.done;
    for (int n : c.sets) {
        auto e = std::make_shared<VeskActionModel>();
        e->actionId = 10030;
        for (int i = 0; i < n; ++i) {
            auto set = std::make_shared<VeskActionSetModel>();  // empty values count as well
            // The counter runs on over all exercises: from 2 it gives true, true and then false,
            // and stays false once it is below zero.
            set->isFinished = left-- > 0;
            e->roundList.push_back(set);
        }
        list.push_back(e);
    }
    workout->setExercisesAndData(list);
    auto sheet = platform::ViewController::make<VeskTrainFinishSureAlertController>();
    sheet->configWithWorkout(workout);
    // The sheet is not presented; loading its view is enough to read the labels.
    sheet->loadViewIfNeeded();
    EXPECT_EQ(sheet->leftNumLabel()->text(), c.doneNumber);
    EXPECT_EQ(sheet->leftSetLabel()->text(), localizedText(c.doneKey));
    EXPECT_EQ(sheet->rightNumLabel()->text(), c.undoneNumber);
    EXPECT_EQ(sheet->rightSetLabel()->text(), localizedText(c.undoneKey));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, VeskFinishConfirmation,
    ::testing::Values(LoggerFinishCountCase{"Many", {4, 3, 0}, 2, "2", "completed_sets", "5", "incompleted_sets"},
                      LoggerFinishCountCase{"One", {2}, 1, "1", "completed_set", "1", "incompleted_set"}),
    [](const auto& info) { return std::string(info.param.name); });

// finish() asks first when some sets are open, whereas goFinishVC() goes straight to storing. The
// write must wait for the end of the dismissal, since the finish page is pushed on the stack
// beneath the sheet.
TEST_F(VeskLoggerFinish, TheConfirmationFinishesOnlyOnceItSlidAway) {
    auto logger = open(storedPlan());
    perform(*logger, 1);
    logger->finish();
    settle(1);
    auto sheet = std::dynamic_pointer_cast<VeskTrainFinishSureAlertController>(presented());
    ASSERT_TRUE(sheet) << "some sets are done, some not";
    bool shown = false;
    for (const auto& [name, parameter] : tracker_->events)
        if (name == "confirm_show") shown = parameter == "0";
    EXPECT_TRUE(shown) << "a custom plan's code is 0";
    const auto text = VeskTrainFinishSureAlertController::tipText(false);
    // The tip uses the label's words in lower case within a sentence, so the key's text is lowered
    // before the search.
    EXPECT_NE(text.string().find(platform::text::lowercase(localizedText("completed_sets"))), std::string::npos);
    keepPNG("finish-confirmation-en");

    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("finishSure.finish")));
    // Long enough for the tap to be handled, too short for the sheet to be gone.
    advance(0.1);
    EXPECT_EQ(rows<VeskWorkoutRecordModel>(), 0) << "the sheet is still sliding away";
    settle(1);
    EXPECT_FALSE(std::dynamic_pointer_cast<VeskTrainFinishSureAlertController>(presented())) << "gone";
    EXPECT_EQ(rows<VeskWorkoutRecordModel>(), 1);
    EXPECT_TRUE(finishPage());
}

// Cancelling leaves the logger on top and the workout stored, so training can go on. The language
// is set before the logger opens, so that the whole picture is in Arabic.
TEST_F(VeskLoggerFinish, CancellingTheConfirmationChangesNothing) {
    setAppLanguage("ar");
    auto logger = open(storedPlan());
    perform(*logger, 1);
    logger->finish();
    settle(1);
    ASSERT_TRUE(presented());
    keepPNG("finish-confirmation-ar");
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("finishSure.cancel")));
    settle(1);
    EXPECT_FALSE(presented());
    EXPECT_EQ(rows<VeskWorkoutRecordModel>(), 0);
    EXPECT_EQ(topController(), logger);
    EXPECT_TRUE(hasStoredWorkout());
}

}  // namespace

// ---- The end-of-workout interstitial ----

class FinishTestInterstitial : public WVBaseInterstital {
public:
    std::string className() const override { return "FinishTestInterstitial"; }
    // Loads at once, without a network. It is marked ready before the delegate hears of it, so a
    // delegate that asks isReady() in the callback gets yes.
    void requestAdWithInterstitialLoaderInfo(const platform::Dict&) override {
        ready_ = true;
        last() = platform::weakFrom(this);
        if (auto d = delegate()) d->interstitialLoaderDidLoadAd(*this, nullptr);
    }
    bool isReady() override { return ready_; }
    // Puts nothing on the screen and just gives the chosen answer; the test itself then sends the
    // delegate calls of a shown ad.
    bool showInterstitialFromRootViewController(const platform::ViewControllerPtr&) override { return showAnswer(); }
    // The ad code creates the adapter by its class name, so the test has no other way to reach it.
    // The reference is weak, so it does not keep the adapter alive past its owner.
    static std::weak_ptr<FinishTestInterstitial>& last() {
        static std::weak_ptr<FinishTestInterstitial> adapter;
        return adapter;
    }
    static bool& showAnswer() {
        static bool answer = true;
        return answer;
    }

private:
    bool ready_ = false;
};

// Refused answers no when asked to show. FailsAfterYes answers yes and then reports an error,
// without having appeared. Closes appears and disappears normally.
enum class AdEnd { Refused, FailsAfterYes, Closes };

struct AdEndCase {
    const char* name;
    AdEnd end;
};

class VeskFinishInterstitial : public VeskLoggerFinish, public ::testing::WithParamInterface<AdEndCase> {
protected:
    // All of this must be in place before a logger opens, because the ad is preloaded when the
    // logger appears. The name a-i-h links the order list to the class dictionary, which gives the
    // class name that the registry turns into an adapter.
    void SetUp() override {
        VeskLoggerFinish::SetUp();
        WVAdCommManager::resetForTesting();
        WVAdCustomManager::resetForTesting();
        WVAdCommManager::setDebugMode(true);
        WVAdCommManager::setDebugAdsOrderList(std::vector<std::string>{"a-i-h"}, WVAdTypeInterstitial);
        WVAdCommManager::shareAdManger().setAppAdClassDic(
            platform::Dict{{"interstitial", platform::Dict{{"a-i-h", "FinishTestInterstitial"}}}});
        platform::ClassRegistry::shared().add<FinishTestInterstitial>("FinishTestInterstitial");
        FinishTestInterstitial::showAnswer() = GetParam().end != AdEnd::Refused;
    }
    void TearDown() override {
        platform::ClassRegistry::shared().remove("FinishTestInterstitial");
        WVAdCustomManager::resetForTesting();
        WVAdCommManager::resetForTesting();
        VeskLoggerFinish::TearDown();
    }
};

// The workout must be stored once and the finish page opened in each of the three endings. After a
// yes the finish is held back until the delegate reports an end, so an error must release it just
// as a closed ad does.
TEST_P(VeskFinishInterstitial, TheFinishGoesOnOnceTheAdIsOverOrNeverCame) {
    auto logger = open(storedPlan());
    auto& ads = WVAdCustomManager::shareAdManger();
    ASSERT_TRUE(ads.endMopub() && ads.endMopub()->interstitialReady()) << "preloaded when the logger appeared";
    perform(*logger, 3);
    logger->goFinishVC();
    settle(1);
    if (GetParam().end == AdEnd::Refused) {
        // Stays at 1 after a refusal and goes to 2 once an ad has agreed to show.
        EXPECT_EQ(ads.finishAdShowed(), 1u) << "a later tab switch tries again";
    } else {
        EXPECT_EQ(ads.finishAdShowed(), 2u);
        EXPECT_TRUE(VeskDataManager::getWorkoutRecords().empty()) << "waits for the ad";
        // Holds the adapter for the length of the callbacks, as its owner may let go of it while
        // handling one.
        auto adapter = FinishTestInterstitial::last().lock();
        ASSERT_TRUE(adapter && adapter->delegate());
        if (GetParam().end == AdEnd::FailsAfterYes) {
            adapter->delegate()->interstitialLoaderDidFailToLoadAdWithError(*adapter, platform::Error("Test", 1, "gone"));
        } else {
            adapter->delegate()->interstitialLoaderDidAppear(*adapter);
            adapter->delegate()->interstitialLoaderWillDisappear(*adapter);
            adapter->delegate()->interstitialLoaderDidDisappear(*adapter);
        }
        settle(1);
    }
    EXPECT_EQ(VeskDataManager::getWorkoutRecords().size(), 1u);
    EXPECT_TRUE(finishPage());
}

INSTANTIATE_TEST_SUITE_P(Ends, VeskFinishInterstitial,
                         ::testing::Values(AdEndCase{"Refused", AdEnd::Refused},
                                           AdEndCase{"FailsAfterYes", AdEnd::FailsAfterYes},
                                           AdEndCase{"Closes", AdEnd::Closes}),
                         [](const auto& info) { return std::string(info.param.name); });

// With both switches on, the finish goes through without waiting for an ad, and finishAdShowed
// ends at 1, the same state as after a refused ad.
TEST_F(VeskLoggerFinish, WithTheDebugSwitchesNoInterstitialIsShownAndALaterChanceIsDue) {
    auto& d = platform::UserDefaults::standardUserDefaults();
    d.setBool("debug", true);
    d.setBool("dontShowFinishAD", true);
    auto logger = open(storedPlan());
    perform(*logger, 3);
    logger->goFinishVC();
    settle(1);
    EXPECT_EQ(WVAdCustomManager::shareAdManger().finishAdShowed(), 1u);
    EXPECT_EQ(VeskDataManager::getWorkoutRecords().size(), 1u);
}
