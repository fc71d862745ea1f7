/*
 * Turns a finished workout into database rows inside one transaction, from the workout row down to
 * exercises and sets, then corrects supersets, totals and plan order. The record's timeStamp is
 * the key that ties exercise and set rows to their workout. A failed insert, save or totals update
 * returns false from the lambda, and the whole write fails with it.
 */
#include "app/Train/Logger/VeskWorkoutFinishWriter.h"

#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Uuid.h"

// A weight that is not a default one is stored exactly as logged.
double VeskWorkoutFinishWriter::recordedWeight(const VeskActionSetModel& set, int64_t weightUnit) {
    return set.isDefaultWeight() ? VeskDefaultWeight::rounded(set.weight(), weightUnit) : set.weight();
}

bool VeskWorkoutFinishWriter::write(const Workout& finished) {
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    return db.transaction([&] {
        VeskWorkoutRecordModel record = finished.record;
        if (!db.insert(record)) return false;
        const int64_t key = record.timeStamp;

        std::vector<std::vector<VeskExerciseRecordModel>> groups;
        std::optional<std::string> currentSupersetId;
        const VeskWorkoutModel::Exercises none;
        // Without a workout the loop has nothing to visit and the record is stored with no
        // exercises.
        const auto& exercises = finished.workout ? finished.workout->exercises() : none;
        for (const auto& exercise : exercises) {
            // Skipping comes before the superset check, so when a superset's first member was not
            // done, its next done member becomes the head.
            if (!exercise || exercise->isAllSetUnFinished()) continue;
            VeskExerciseRecordModel e;
            e.pk = platform::Uuid::random().lowercaseString();
            e.exerciseId = exercise->actionId;
            e.workoutTimeStamp = key;
            e.orderIndex = exercise->orderIndex;
            e.updateTime = key;
            e.memoContenrStr = exercise->memoContentStr;
            e.inSuperset = exercise->inSuperset;
            bool opensGroup = false;
            if (exercise->inSuperset && (!currentSupersetId || exercise->supersetId() != currentSupersetId)) {
                currentSupersetId = exercise->supersetId();
                opensGroup = true;
            }
            if (exercise->inSuperset) e.isSupersetHead = opensGroup;
            if (!db.insert(e)) return false;
            // With A and B done in one superset and D alone in the next, this builds {A, B} and
            // {D}; the loop after the exercises then clears D's superset marks.
            if (exercise->inSuperset) {
                if (opensGroup || groups.empty())
                    groups.push_back({e});
                else
                    groups.back().push_back(e);
            }
            for (const auto& set : exercise->roundList) {
                if (!set || !set->isFinished) continue;
                VeskExerciseSetRecordModel s;
                s.pk = platform::Uuid::random().lowercaseString();
                s.timeStamp = platform::Clock::nowMs();
                s.reps = set->reps;
                s.weight = recordedWeight(*set, finished.weightUnit);
                s.originWeight = set->originWeight;
                s.rpe = set->rpe;
                s.exercisePk = e.pk;
                s.workoutTimeStamp = key;
                s.updateTime = key;
                if (!db.insert(s)) return false;
                VeskDataManager::refreshRecentActionSetData(s.weight, s.reps, exercise->actionId);
            }
        }
        // A group's size is known only after the last exercise, so a lone member is saved a second
        // time under the pk it already has.
        for (auto& group : groups) {
            if (group.size() != 1) continue;
            group.front().inSuperset = false;
            group.front().isSupersetHead = false;
            if (!db.save(group.front())) return false;
        }
        if (!VeskDataManager::keepRecordTotalsOfWorkouts({key})) return false;

        if (!finished.isTemp) {
            if (finished.plan) {
                for (const auto& exercise : finished.plan->exercises()) {
                    if (!exercise) continue;
                    // The plan is stored ready for its next use, with no set ticked and no rpe
                    // left over.
                    for (const auto& set : exercise->roundList) {
                        if (!set) continue;
                        set->isFinished = false;
                        set->rpe.reset();
                    }
                }
                finished.plan->orderTime = platform::Clock::nowMs();
                if (!finished.plan->saveToDB()) return false;
            }
            // When the plan is gone, the custom plans are the ones sorted.
            if (finished.plan && finished.plan->isInside())
                VeskDataManager::sortInsideWorkouts();
            else
                VeskDataManager::sortCustomWorkouts();
        }
        return true;
    });
}
