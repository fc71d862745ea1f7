#include "tests/app/plans/VeskPlansFixture.h"

#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "platform/foundation/Random.h"
#include "platform/services/Analytics.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ConsentInformation.h"
#include "platform/services/TrackingManager.h"

namespace {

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
    if (window()) platform::setRootViewController(window(), nullptr);
    stack_.reset();
    drain();
    resetConsent();
    AppShellFixture::TearDown();
}

void VeskPlansFixture::storeDefaultPlans(const std::vector<int64_t>& missing) {
    VeskDataManager::updateUserGender(1);
    VeskDataManager::setUserSelectGoal(0);
    VeskDataManager::setUserLiftWeigth(66.1386786555);
    VeskDataManager::setUserLiftReps(5);
    VeskDataManager::generateWorkout();
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    for (int64_t id : missing) {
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
    VeskDataManager::updateWorkoutOnGoing(VeskWorkoutModel(1700000000000));
}

void VeskPlansFixture::clearUnfinishedWorkout() {
    VeskDataManager::clearWorkoutOnGoing();
    VeskDataManager::clearWorkoutRecordOnGoing();
}

platform::Rect VeskPlansFixture::frameOf(const platform::View& view) {
    return view.convertRectToView(view.bounds(), nullptr);
}

size_t VeskPlansFixture::events(const char* name) { return platform::Analytics::recordedEvents(name).size(); }
