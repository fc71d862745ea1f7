/*
 * Fills the store with finished workouts for the history tests and prepares the surroundings they
 * run in. storeRecord saves the workout first, then each exercise, then that exercise's sets, and
 * links them by keys built from the workout's time stamp. The fixture adds its settings on top of
 * the logger fixture's and reads back tracked events by name.
 */
#include "tests/app/Daily/VeskStoredRecords.h"

#include <gtest/gtest.h>

#include <string>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "platform/foundation/DispatchQueue.h"

namespace storedrecords {

VeskWorkoutRecordModel storeRecord(const std::vector<ExerciseSpec>& exercises, int64_t templateId, int64_t start,
                                   bool deleted) {
    VeskWorkoutRecordModel workout;
    workout.templateId = templateId;
    workout.startTime = start;
    workout.timeStamp = start + 3'600'000;
    workout.duration = 3'540'000;
    workout.title = "Leg day";
    workout.isDeleted = deleted;
    EXPECT_TRUE(VeskDataManager::saveNewWorkoutRecord(workout));
    for (size_t i = 0; i < exercises.size(); ++i) {
        const auto& spec = exercises[i];
        VeskExerciseRecordModel record;
        // Keys nest: a workout with time stamp 1750003600000 has the first exercise
        // "e1750003600000-0", whose second set is "e1750003600000-0-s1" with time stamp
        // 1750003600001.
        record.pk = "e" + std::to_string(workout.timeStamp) + "-" + std::to_string(i);
        record.exerciseId = spec.actionId;
        record.workoutTimeStamp = workout.timeStamp;
        record.orderIndex = static_cast<int64_t>(i);
        record.inSuperset = spec.inSuperset;
        record.isSupersetHead = spec.head;
        record.isDeleted = deleted || spec.deleted;
        if (spec.memo) record.memoContenrStr = spec.memo;
        EXPECT_TRUE(record.saveToDB());
        for (size_t n = 0; n < spec.sets.size(); ++n) {
            const auto& s = spec.sets[n];
            VeskExerciseSetRecordModel set;
            set.pk = record.pk + "-s" + std::to_string(n);
            set.timeStamp = workout.timeStamp + static_cast<int64_t>(n);
            set.weight = s.pounds;
            set.originWeight = s.originPounds;
            set.reps = s.reps;
            if (s.rpe) set.rpe = s.rpe;
            // Deletion passes downwards: a deleted workout marks its exercises, and a deleted
            // exercise marks its sets, while a set deleted alone leaves its exercise as it is.
            set.isDeleted = record.isDeleted || s.deleted;
            set.exercisePk = record.pk;
            set.workoutTimeStamp = workout.timeStamp;
            EXPECT_TRUE(set.saveToDB());
        }
    }
    return workout;
}

}  // namespace storedrecords

void VeskStoredRecordsFixture::SetUp() {
    VeskLoggerFixture::SetUp();
    VeskDataManager::setUserSelectGoal(0);
    VeskDataManager::setUserWeightUnit(1);
    platform::DispatchQueue::setInlineForTesting(true);
}

// Undoes SetUp in reverse, so the queue stops running inline before the base fixture is taken
// down.
void VeskStoredRecordsFixture::TearDown() {
    platform::DispatchQueue::setInlineForTesting(false);
    VeskLoggerFixture::TearDown();
}

std::vector<std::string> VeskStoredRecordsFixture::eventsNamed(const std::string& name) const {
    std::vector<std::string> found;
    for (const auto& [event, parameter] : tracker_->events)
        if (event == name) found.push_back(parameter);
    return found;
}
