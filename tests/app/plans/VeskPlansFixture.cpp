#include "tests/app/plans/VeskPlansFixture.h"

#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/foundation/Random.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/TrackingManager.h"

namespace {

// Runs before and after a test because this state is static: an answer or random source set in one
// test would otherwise reach the next.
void resetConsent() {
    platform::ConsentInformation::resetForTesting();
    platform::ConsentForm::resetForTesting();
    platform::TrackingManager::resetForTesting();
    platform::Random::setSourceForTesting(nullptr);
}

}  // namespace

void VeskPlansFixture::SetUp() {
    AppShellFixture::SetUp();
    resetConsent();
    setAppLanguage("en");
}

void VeskPlansFixture::TearDown() {
    // The window lets go of its root before stack_ is released, and drain then runs the work still
    // queued while the base fixture's store exists.
    if (window()) platform::setRootViewController(window(), nullptr);
    stack_.reset();
    drain();
    resetConsent();
    AppShellFixture::TearDown();
}

void VeskPlansFixture::storeDefaultPlans(const std::vector<int64_t>& missing) {
    // Gender, goal and lift are stored before generateWorkout, so that the plans are generated for
    // this profile.
    VeskDataManager::updateUserGender(1);
    VeskDataManager::setUserSelectGoal(0);
    // 30 kg in pounds: 30 × 2.20462262185.
    VeskDataManager::setUserLiftWeigth(66.1386786555);
    VeskDataManager::setUserLiftReps(5);
    VeskDataManager::generateWorkout();
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    for (int64_t id : missing) {
        // An id without a row is passed over, so `missing` may name plans that were not generated.
        if (auto row = db.searchSingle<VeskWorkoutModel>(platform::Dict{{"workoutId", id}})) db.remove(*row);
    }
}

void VeskPlansFixture::storeCustomPlan(int64_t workoutId, const std::string& title, int64_t orderIndex) {
    VeskWorkoutModel plan(workoutId);
    plan.setTitle(title);
    plan.orderIndex = orderIndex;
    plan.color = 3;
    ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(plan));
}

void VeskPlansFixture::keepUnfinishedWorkout() {
    VeskWorkoutRecordModel record;
    record.timeStamp = 1700000000000;
    record.title = "Push day";
    record.templateId = 1700000000000;
    VeskDataManager::updateWorkoutRecordOnGoing(record);
    // The plan's id equals the record's templateId, which makes the two kept entries belong
    // together.
    VeskDataManager::updateWorkoutOnGoing(VeskWorkoutModel(1700000000000));
}

void VeskPlansFixture::clearUnfinishedWorkout() {
    VeskDataManager::clearWorkoutOnGoing();
    VeskDataManager::clearWorkoutRecordOnGoing();
}

std::shared_ptr<VeskActionModel> VeskPlansFixture::entry(int64_t actionId, const std::vector<int64_t>& reps) {
    auto action = std::make_shared<VeskActionModel>();
    action->actionId = actionId;
    for (int64_t r : reps) {
        auto set = std::make_shared<VeskActionSetModel>();
        set->reps = r;
        action->roundList.push_back(set);
    }
    return action;
}

void VeskPlansFixture::addFinishedWorkout(int64_t templateId, int64_t startMs, const std::vector<int64_t>& actionIds,
                                          double pounds) {
    VeskWorkoutRecordModel workout;
    workout.templateId = templateId;
    workout.startTime = startMs;
    // The workout ends one hour after startMs, and this end time is the key its exercises and sets
    // refer to. Two workouts with the same startMs would therefore share their keys.
    workout.timeStamp = startMs + 3'600'000;
    workout.duration = 3'600'000;
    ASSERT_TRUE(VeskDataManager::saveNewWorkoutRecord(workout));
    int64_t index = 0;
    for (int64_t actionId : actionIds) {
        VeskExerciseRecordModel record;
        record.pk = "e" + std::to_string(workout.timeStamp) + "-" + std::to_string(index);
        record.exerciseId = actionId;
        record.workoutTimeStamp = workout.timeStamp;
        record.orderIndex = index++;
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the rows
        // stored so far.
        ASSERT_TRUE(record.saveToDB());
        for (int64_t n = 0; n < 3; ++n) {
            VeskExerciseSetRecordModel set;
            set.pk = record.pk + "-s" + std::to_string(n);
            // With pounds at 100 the three sets are 100 × 8, 102.5 × 9 and 105 × 10, and the
            // middle one alone gets an originWeight, 102.8.
            set.reps = 8 + n;
            set.weight = pounds + static_cast<double>(n) * 2.5;
            // A set kept at the plan's starting weight shows it rounded to a whole unit.
            if (n % 2 == 1) set.originWeight = set.weight + 0.3;
            set.exercisePk = record.pk;
            set.workoutTimeStamp = workout.timeStamp;
            ASSERT_TRUE(set.saveToDB());
        }
    }
}

platform::Rect VeskPlansFixture::frameOf(const platform::View& view) {
    return view.convertRectToView(view.bounds(), nullptr);
}

size_t VeskPlansFixture::events(const char* name) { return platform::Analytics::recordedEvents(name).size(); }
