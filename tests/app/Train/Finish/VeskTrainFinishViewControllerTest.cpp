// The finish page headless on the manual clock with the global queue inline: the summary of a logged
// workout (weights in the user's unit, a plan's starting weight rounded, weight-and-time repetitions at the
// goal's pace, the one best set, supersets, the stored volume), a profile without a pace, the header's count
// line, the rating moments, and the way out; PNGs of the loading and ready page for a kilogram and a pound
// user in English and Arabic.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskDate.h"
#include "app/Train/Finish/VeskTrainFinishViewController.h"
#include "app/rating/VeskSettingStarRateViewController.h"
#include "app/Train/Finish/VeskWorkoutFinishCell.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using Page = VeskTrainFinishViewController;

// Exercises of each set type in the packaged catalogue.
constexpr int64_t kSquat = 10064;        // weight and repetitions
constexpr int64_t kFarmersWalk = 10103;  // weight and time
constexpr int64_t kBandCurl = 10085;     // repetitions only
constexpr int64_t kPlank = 10113;        // time only
// Sets hold pounds whatever the user's unit, so a fixture writes 10 kg as 10 * kPounds and expects
// "10 kg" back.
constexpr double kPounds = VeskDefaultWeight::kPoundsPerKilogram;

// The page with the hand-offs that connect elsewhere recorded.
class RecordedPage : public VeskTrainFinishViewController {
public:
    // Both overrides count the call and skip the base class, so passing a rating moment or tapping
    // the finish button puts nothing over the page, and the tests can go on using it.
    int ratings = 0;
    int updateDialogs = 0;

protected:
    void showScoreVC() override { ++ratings; }
    void presentWorkoutUpdateAlert() override { ++updateDialogs; }
};

// One set as a test writes it. With originPounds equal to pounds the summary takes the weight as
// the plan's starting weight and rounds it; with 90 against 100 the weight counts as typed and
// keeps a decimal.
struct SetSpec {
    double pounds = 0;
    double originPounds = 0;
    int64_t reps = 0;
    bool finished = true;
    const char* rpe = nullptr;
};

std::shared_ptr<VeskActionModel> exercise(int64_t actionId, std::vector<SetSpec> sets, const char* superset = nullptr,
                                          const char* memo = nullptr) {
    auto e = std::make_shared<VeskActionModel>();
    e->actionId = actionId;
    for (const auto& spec : sets) {
        auto set = std::make_shared<VeskActionSetModel>();
        set->setWeight(spec.pounds);
        set->originWeight = spec.originPounds;
        set->reps = spec.reps;
        set->isFinished = spec.finished;
        if (spec.rpe) set->rpe = spec.rpe;
        e->roundList.push_back(set);
    }
    if (superset) e->setSupersetId(std::string(superset));
    if (memo) e->memoContentStr = memo;
    return e;
}

// Builds a workout whose order and superset numbering follow from the positions in the list.
// Members of one superset have to stand next to each other, because only a run of equal ids is
// numbered together. The default id matches the templateId in storedRecord, which makes the record
// one of this plan.
std::shared_ptr<VeskWorkoutModel> workoutOf(VeskWorkoutModel::Exercises exercises, int64_t workoutId = 1700000000000) {
    auto w = std::make_shared<VeskWorkoutModel>(workoutId);
    w->setTitle("Leg day");
    for (size_t i = 0; i < exercises.size(); ++i) exercises[i]->orderIndex = static_cast<int64_t>(i);
    // The superset positions, as the plan editor numbers them.
    for (size_t i = 0; i < exercises.size();) {
        // i is the first exercise of a run and j ends just past the last one with the same id. The
        // check on i's own id stops the scan for an exercise outside a superset; without it two
        // absent ids would compare equal and be grouped. For the ids none, S1, S1, S1 the run
        // spans 1 to 4, giving inside indexes 0, 1, 2 and a count of 3.
        size_t j = i;
        while (j < exercises.size() && exercises[i]->supersetId() && exercises[j]->supersetId() == exercises[i]->supersetId()) ++j;
        for (size_t k = i; k < j; ++k) {
            exercises[k]->setSupersetInsideIndex(static_cast<int64_t>(k - i));
            exercises[k]->setSupersetActionCount(static_cast<int64_t>(j - i));
        }
        // An exercise outside a superset leaves j at i, and the step of one keeps the loop from
        // standing still.
        i = j > i ? j : i + 1;
    }
    w->setExercisesAndData(std::move(exercises));
    return w;
}

// The fixture workout: squat with the plan's starting weight of 100 lb, then twice 100 lb typed (best is
// the earlier), an unfinished set; a farmer's walk of 40 s with 10 kg; band curls never done; a superset of
// three of which only the plank was done.
std::shared_ptr<VeskWorkoutModel> fixtureWorkout() {
    return workoutOf({exercise(kSquat, {{100, 100, 8, true, "8"}, {100, 90, 8}, {100, 90, 8, true, "7.5"}, {100, 100, 8, false}},
                               nullptr, "Keep the back straight and the knees over the toes on every single repetition."),
                      exercise(kFarmersWalk, {{10 * kPounds, 0, 40}}),
                      exercise(kBandCurl, {{0, 0, 12, false}}),
                      exercise(kBandCurl, {{0, 0, 12, false}}, "S1"),
                      exercise(kPlank, {{0, 0, 60}}, "S1"),
                      exercise(kSquat, {{100, 100, 8, false}}, "S1")});
}

// Saves the row under its timeStamp, since dealData writes the volume into the stored row and the
// tests read it back by the same key. A failed save is reported but does not stop the test.
VeskWorkoutRecordModel storedRecord(int64_t timeStamp, int64_t startTime, int64_t duration) {
    VeskWorkoutRecordModel record;
    record.timeStamp = timeStamp;
    record.startTime = startTime;
    record.duration = duration;
    record.templateId = 1700000000000;
    record.title = "Leg day";
    EXPECT_TRUE(record.saveToDB());
    return record;
}

class VeskTrainFinishTest : public VeskLoggerFixture {
protected:
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        // Goal 0 has a pace of 3.75 s a repetition and unit 1 is kilograms. A test that needs
        // another goal or unit sets it before the summary is built.
        VeskDataManager::setUserSelectGoal(0);
        VeskDataManager::setUserWeightUnit(1);
        // Work sent to the global queue now runs within the call, so no test waits for another
        // thread. The switch is static and outlasts the fixture object, hence the reset in
        // TearDown.
        platform::DispatchQueue::setInlineForTesting(true);
        now_ = platform::Clock::nowMs();
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            Page::kRecordChanged, [this](const platform::Notification&) { ++recordChanged_; });
        historyToken_ = platform::NotificationCenter::defaultCenter().addObserver(
            Page::kGoToHistory, [this](const platform::Notification&) { ++goToHistory_; });
    }
    void TearDown() override {
        // Both observers capture this, so they have to go before the fixture is destroyed; a later
        // post would otherwise reach a dead object.
        platform::NotificationCenter::defaultCenter().removeObserver(token_);
        platform::NotificationCenter::defaultCenter().removeObserver(historyToken_);
        platform::DispatchQueue::setInlineForTesting(false);
        VeskLoggerFixture::TearDown();
    }

    // The page pushed over the home screen with a record stored under the key; settled once the summary is in.
    std::shared_ptr<RecordedPage> push(const std::shared_ptr<VeskWorkoutModel>& workout, bool settleIn = true) {
        record_ = storedRecord(now_, now_ - 3'600'000, 3'540'000);
        auto page = platform::ViewController::make<RecordedPage>();
        // The record and both workouts are in place before the push, because pushing loads the
        // view.
        page->setWorkoutRecord(record_);
        page->setWorkout(workout);
        page->setOriginalWorkout(workout);
        navigation_->pushViewController(page, false);
        // One second also runs past the half-second rating delay, so tests that watch that moment
        // pass false and step the clock themselves.
        if (settleIn) settle(1);
        return page;
    }
    static std::optional<VeskWorkoutRecordModel> row(int64_t key) {
        return VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(key);
    }

    int64_t now_ = 0;
    VeskWorkoutRecordModel record_;
    int recordChanged_ = 0, goToHistory_ = 0;
    platform::NotificationToken token_, historyToken_;
};

// ---- The summary

TEST_F(VeskTrainFinishTest, SumsTheLoggedWorkoutInTheUsersUnitAndMarksTheOneBestSet) {
    const auto record = storedRecord(now_, now_ - 1000, 1000);
    const auto s = Page::dealData(record, *fixtureWorkout(), 0);

    ASSERT_EQ(s.finishedActions.size(), 3u) << "the band curls were never done";
    const auto& squat = *s.finishedActions[0];
    ASSERT_EQ(squat.items.size(), 3u) << "finished sets only";
    EXPECT_EQ(squat.items[0]->weightStr, "45 kg") << "a plan's starting weight is rounded to a whole unit";
    EXPECT_EQ(squat.items[1]->weightStr, "45.4 kg") << "a typed weight keeps its decimal";
    // The maximum is worked out from the shown weight and fits weight * (1 + repetitions / 30): 45
    // * 38 / 30 = 57, and 45.4 * 38 / 30 = 57.507, shown as 57.5. From the unrounded 45.36 kg both
    // sets would come to 57.5.
    EXPECT_EQ(squat.items[0]->rmValueStr, "1RM = 57 kg");
    EXPECT_EQ(squat.items[1]->rmValueStr, "1RM = 57.5 kg");
    EXPECT_EQ(squat.items[0]->rpeValue, "8");
    EXPECT_EQ(squat.memoContentStr->substr(0, 8), "Keep the");
    EXPECT_TRUE(squat.items[1]->isBestRM) << "of two equal maxima the earlier one";
    int marks = 0;
    for (const auto& exercise : s.finishedActions)
        for (const auto& set : exercise->items) marks += set->isBestRM;
    EXPECT_EQ(marks, 1) << "one best set in the whole workout";

    const auto& walk = *s.finishedActions[1];
    EXPECT_EQ(walk.items[0]->weightStr, "10 kg");
    // The fraction of a repetition is kept: 10 * (1 + 10.667 / 30) = 13.56, while 10 whole
    // repetitions would give 13.3 and 11 would give 13.7.
    EXPECT_EQ(walk.items[0]->rmValueStr, "1RM = 13.6 kg") << "40 s at 3.75 s a repetition: 10.67 repetitions";
    EXPECT_EQ(walk.items[0]->timeStr, VeskDate::minStringWithSecond(40));

    const auto& plank = *s.finishedActions[2];
    // Superset standing is judged among the finished exercises. The plank's two neighbours in S1
    // were not done, so neither flag may survive, although the model still numbers it second of
    // three.
    EXPECT_FALSE(plank.inSuperset) << "the superset's only done exercise is a card of its own";
    EXPECT_FALSE(plank.isSupersetHead);
    EXPECT_FALSE(plank.items[0]->isBestRM);

    // The volume takes the shown weights too: 360 + 726.4 + 106.67 = 1193.07. The plank has no
    // weight and adds nothing. With the unrounded 45.36 kg throughout, the sum would be about 2 kg
    // higher, far beyond the tolerance.
    const double volume = 45 * 8 + 45.4 * 8 * 2 + 10 * (40 / 3.75);
    EXPECT_NEAR(s.totalWeight, volume, 1e-9);
    EXPECT_FALSE(s.isPureBodyWeightActions);
    const auto stored = row(record.timeStamp);
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->totalSIWeight, volume, 1e-9) << "the volume in the kilogram user's total";
    EXPECT_EQ(stored->totalBSWeight, 0);
    EXPECT_EQ(stored->duration, 1000) << "the record's other fields kept";
}

TEST_F(VeskTrainFinishTest, APoundUsersVolumeGoesToThePoundTotal) {
    VeskDataManager::setUserWeightUnit(0);
    const auto record = storedRecord(now_, now_ - 1000, 1000);
    const auto s = Page::dealData(record, *workoutOf({exercise(kSquat, {{100, 100, 5}})}), 0);
    EXPECT_EQ(s.finishedActions[0]->items[0]->weightStr, "100 lbs");
    EXPECT_EQ(row(record.timeStamp)->totalBSWeight, 500);
    EXPECT_EQ(row(record.timeStamp)->totalSIWeight, 0);
}

TEST_F(VeskTrainFinishTest, OnlyRepetitionOrTimeExercisesHaveNoBestSetAndNoVolume) {
    const auto s = Page::dealData(storedRecord(now_, now_, 0),
                                  *workoutOf({exercise(kBandCurl, {{0, 0, 12}}), exercise(kPlank, {{0, 0, 30}})}), 0);
    EXPECT_TRUE(s.isPureBodyWeightActions);
    EXPECT_EQ(s.totalWeight, 0);
    for (const auto& e : s.finishedActions) EXPECT_FALSE(e->items[0]->isBestRM);
}

TEST_F(VeskTrainFinishTest, SupersetsOfTwoOrMoreDoneExercisesKeepTheirHeadAndFoot) {
    const auto s = Page::dealData(storedRecord(now_, now_, 0),
                                  *workoutOf({exercise(kSquat, {{100, 0, 5}}, "S1"), exercise(kPlank, {{0, 0, 30}}, "S1"),
                                              exercise(kBandCurl, {{0, 0, 8}}, "S1"), exercise(kSquat, {{100, 0, 5}}, "S2"),
                                              exercise(kPlank, {{0, 0, 30}}, "S2")}),
                                  0);
    struct Flags {
        bool in, head, foot;
    };
    // In order the rows are the head, middle and foot of S1, then the head and foot of S2. S2
    // follows S1 directly, so the groups have to split on the change of id.
    const Flags expected[] = {{true, true, false}, {true, false, false}, {true, false, true}, {true, true, false},
                              {true, false, true}};
    ASSERT_EQ(s.finishedActions.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.finishedActions[i]->inSuperset, expected[i].in);
        EXPECT_EQ(s.finishedActions[i]->isSupersetHead, expected[i].head);
        EXPECT_EQ(s.finishedActions[i]->isSupersetFoot, expected[i].foot);
    }
}

TEST_F(VeskTrainFinishTest, AGoalWithoutAPaceCountsWeightAndTimeSetsAsNoRepetitions) {
    VeskDataManager::setUserSelectGoal(9);
    ASSERT_EQ(VeskDataManager::getCurrentGlobalSetDurationPerRep(), 0);
    const auto record = storedRecord(now_, now_, 0);
    const auto s = Page::dealData(record, *workoutOf({exercise(kFarmersWalk, {{10 * kPounds, 0, 40}})}), 0);
    const auto& set = *s.finishedActions[0]->items[0];
    EXPECT_FALSE(set.rmValueStr) << "no maximum without repetitions";
    EXPECT_FALSE(set.isBestRM);
    EXPECT_EQ(s.totalWeight, 0);
    // A plain 40 / 0 in floating point is infinity, which would be carried into the record's
    // total; the set has to count as 0 repetitions instead.
    EXPECT_TRUE(std::isfinite(row(record.timeStamp)->totalSIWeight));
    EXPECT_EQ(row(record.timeStamp)->totalSIWeight, 0);
}

// ---- The header's count line

struct CountCase {
    int64_t count;
    const char* english;
};

class VeskTrainFinishCount : public VeskTrainFinishTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(VeskTrainFinishCount, EnglishCountsWithAnOrdinal) {
    EXPECT_EQ(Page::headerDesWithCount(GetParam().count), GetParam().english);
}

// The suffix cannot follow the last digit alone: 1, 2, 3 and 21 take ST, ND, RD and ST, but 11,
// 12, 13, 111 and 112 take TH, so the last two digits decide.
INSTANTIATE_TEST_SUITE_P(Ordinals, VeskTrainFinishCount,
                         ::testing::Values(CountCase{1, "1ST WORKOUT COMPLETED"}, CountCase{2, "2ND WORKOUT COMPLETED"},
                                           CountCase{3, "3RD WORKOUT COMPLETED"}, CountCase{11, "11TH WORKOUT COMPLETED"},
                                           CountCase{12, "12TH WORKOUT COMPLETED"}, CountCase{13, "13TH WORKOUT COMPLETED"},
                                           CountCase{21, "21ST WORKOUT COMPLETED"}, CountCase{111, "111TH WORKOUT COMPLETED"},
                                           CountCase{112, "112TH WORKOUT COMPLETED"}));

TEST_F(VeskTrainFinishTest, OtherLanguagesKeepThePlainNumber) {
    setAppLanguage("de");
    EXPECT_EQ(Page::headerDesWithCount(21), "21. Training abgeschlossen");
}

// ---- Rating moments

struct RatingCase {
    // The workout being finished is counted too, so 3 means two older rows plus the one push
    // stores. rateAgain is the stored flag before the page opens.
    int64_t records;
    bool rateAgain;
    bool shows;
};

class VeskTrainFinishRating : public VeskTrainFinishTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(VeskTrainFinishRating, AsksAtTheFirstThirdFifthAndTenthWorkout) {
    const auto c = GetParam();
    // The loop stops short of c.records and leaves the last record to push; for 1 it stores
    // nothing. Each older row lies a whole day further back, because rows with one timeStamp would
    // share a key.
    for (int64_t i = 1; i < c.records; ++i) {
        VeskWorkoutRecordModel old;
        old.timeStamp = now_ - 86'400'000 * i;
        old.isDeleted = i % 2 == 0;  // deleted records count too
        ASSERT_TRUE(old.saveToDB());
    }
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setBool(Page::kRateAgain, c.rateAgain);
    // The launch count starts at 4, so that the reset to 0 expected after a first workout can be
    // told from an untouched value.
    defaults.setInteger(Page::kLaunchCount, 4);
    auto page = push(workoutOf({exercise(kSquat, {{100, 0, 5}})}), false);
    // A tenth of a second is enough for the summary and still short of the delay; the further half
    // second then crosses it.
    settle(0.1);
    ASSERT_TRUE(page->isReady());
    EXPECT_EQ(page->ratings, 0) << "half a second after the summary shows";
    advance(0.5);
    EXPECT_EQ(page->ratings, c.shows ? 1 : 0);
    if (c.records == 1) {
        EXPECT_TRUE(defaults.boolForKey(Page::kRateAgain)) << "the first workout starts the rating afresh";
        EXPECT_EQ(defaults.integerForKey(Page::kLaunchCount), 0);
    }
}

// The page as it ships at a rating moment (its plan-update dialog recorded).
class ScoringPage : public VeskTrainFinishViewController {
protected:
    // The rating hand-off is left as it is, unlike in RecordedPage, so this page really presents.
    void presentWorkoutUpdateAlert() override {}
};

TEST_F(VeskTrainFinishTest, TheFirstWorkoutShowsTheRateUsPageOverThePageWithoutAnimation) {
    record_ = storedRecord(now_, now_ - 3'600'000, 3'540'000);
    auto page = platform::ViewController::make<ScoringPage>();
    page->setWorkoutRecord(record_);
    auto workout = workoutOf({exercise(kSquat, {{100, 0, 5}})});
    page->setWorkout(workout);
    page->setOriginalWorkout(workout);
    navigation_->pushViewController(page, false);
    // 0.3 s falls inside the half-second wait and the next 0.5 s passes its end, so the rating
    // page must be absent first and present after.
    settle(0.3);
    EXPECT_EQ(navigation_->presentedViewController(), nullptr);
    advance(0.5);
    auto rateUs = std::dynamic_pointer_cast<VeskSettingStarRateViewController>(navigation_->presentedViewController());
    ASSERT_NE(rateUs, nullptr);
    EXPECT_EQ(rateUs->modalPresentationStyle(), platform::ModalPresentationStyle::OverFullScreen);
    EXPECT_FALSE(rateUs->isBeingPresented());
}

// Counts of 2, 4 and 11 stay silent even with the flag set, and 3 stays silent without it. A count
// of 1 shows the page although the flag was off, because the first workout turns it on.
INSTANTIATE_TEST_SUITE_P(Counts, VeskTrainFinishRating,
                         ::testing::Values(RatingCase{1, false, true}, RatingCase{2, true, false}, RatingCase{3, true, true},
                                           RatingCase{4, true, false}, RatingCase{5, true, true}, RatingCase{10, true, true},
                                           RatingCase{11, true, false}, RatingCase{3, false, false}));

// ---- The page

TEST_F(VeskTrainFinishTest, ShowsTheSummaryOnceBuiltAndLeavesForTheHistory) {
    auto page = push(fixtureWorkout(), false);
    EXPECT_TRUE(page->isViewLoaded());
    EXPECT_FALSE(page->backGestureShouldRespond());
    settle(0);
    ASSERT_TRUE(page->isReady());
    EXPECT_TRUE(page->emitterLayer()->animationForKey(Page::kConfettiAnimationKey));
    // This passes the rating moment of a first workout, which RecordedPage merely counts, so
    // nothing covers the page for the checks below.
    settle(1);
    EXPECT_EQ(recordChanged_, 1);
    EXPECT_TRUE(page->finishButton()->isEnabled());
    EXPECT_FALSE(page->listView()->isHidden());
    EXPECT_FALSE(page->spinner()->isAnimating());
    EXPECT_EQ(page->listView()->numberOfSections(), 3);
    EXPECT_EQ(page->headerView()->des(), "1ST WORKOUT COMPLETED");
    EXPECT_EQ(page->resultView()->items().size(), 3u);
    EXPECT_EQ(page->resultView()->workoutName(), "Leg day");
    ASSERT_TRUE(page->backgroundView());
    EXPECT_TRUE(page->backgroundView()->superview());
    advance(Page::kConfettiDuration);
    EXPECT_FALSE(page->backgroundView()->superview()) << "the confetti goes after four seconds";
    page->showCongratulation();
    EXPECT_FALSE(page->backgroundView()->superview()) << "once per page";

    page->finishButton()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    EXPECT_EQ(goToHistory_, 0) << "on the next turn";
    settle();
    EXPECT_EQ(goToHistory_, 1);
    EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "back to the root";
    EXPECT_EQ(recordChanged_, 1);
    ASSERT_FALSE(tracker_->events.empty());
    EXPECT_EQ(tracker_->events.back().first, "fin_click_finish");
}

TEST_F(VeskTrainFinishTest, AWorkoutThatLeftItsPlanAsksAboutThePlanFirst) {
    auto page = push(fixtureWorkout(), false);
    // Plan and workout are the same object here, so the flag alone decides. It is set after the
    // push and still honoured when the button is tapped.
    page->setIsWorkoutChanged(true);
    settle(1);
    ASSERT_TRUE(driver().tap(page->finishButton()));
    settle();
    EXPECT_EQ(page->updateDialogs, 1);
    EXPECT_EQ(goToHistory_, 0) << "the dialog's keep or update leaves";
    EXPECT_EQ(navigation_->topViewController(), page);
}

TEST_F(VeskTrainFinishTest, ABuiltInPlanNamesItselfWhenThePageShows) {
    auto plan = workoutOf({exercise(kSquat, {{100, 0, 5}})}, 101);
    // The stored record belongs to template 1700000000000, so plan 101 has no records and the
    // event's parameter ends in 0.
    push(plan);
    bool found = false;
    for (const auto& [name, parameter] : tracker_->events) {
        if (name != "fin_show") continue;
        found = true;
        EXPECT_EQ(parameter, VeskDataManager::getDataCollectWorkoutId(101) + "|0") << "no record of plan 101 stored";
    }
    EXPECT_TRUE(found);
}

// ---- Pictures

struct ShotCase {
    const char* name;
    const char* language;
    int64_t unit;
};

class VeskTrainFinishShots : public VeskTrainFinishTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(VeskTrainFinishShots, LoadingAndReadyPage) {
    setAppLanguage(GetParam().language);
    VeskDataManager::setUserWeightUnit(GetParam().unit);
    auto page = push(fixtureWorkout(), false);
    window()->layoutIfNeeded();
    // With the queue inline the summary may already be in by now, so either state is accepted.
    EXPECT_TRUE(page->spinner()->isAnimating() || page->isReady());
    keepPNG(std::string("finish-loading-") + GetParam().name);
    settle(1);
    ASSERT_TRUE(page->isReady());
    advance(Page::kConfettiDuration);
    window()->layoutIfNeeded();
    keepPNG(std::string("finish-ready-") + GetParam().name);
    // The cards stay within the screen's width.
    for (int64_t s = 0; s < page->listView()->numberOfSections(); ++s) {
        // A card is row 0 of its own section. One scrolled out of view may have no cell, and is
        // then skipped instead of failing the test.
        auto cell = page->listView()->cellForRowAtIndexPath({s, 0});
        if (!cell) continue;
        EXPECT_LE(cell->frame().maxX(), window()->bounds().width() + 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Users, VeskTrainFinishShots,
                         ::testing::Values(ShotCase{"kg-en", "en", 1}, ShotCase{"lb-en", "en", 0},
                                           ShotCase{"kg-ar", "ar", 1}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "kg-en" becomes "kg_en".
                             std::string name = info.param.name;
                             for (auto& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
