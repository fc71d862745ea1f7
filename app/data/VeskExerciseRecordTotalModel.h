#pragma once
// What one exercise record sums up, kept so that the screens over years of training need not read every set:
// a row of table "exercise_record_total" per not-deleted exercise record, keyed by its `pk`.
//
// Derived data: never part of the backup or of any JSON form, rebuilt from the sets when missing
// (VeskDataManager::rebuildRecordTotals). Triggers on "set_record" and "exercise_record" remove a record's row
// in the very statement that changes what it reads of its sets or of itself, so a row is either in step with
// the sets or absent;
// the writers of records put it back in the same transaction (VeskDataManager::keepRecordTotalsOfWorkouts).
// Figures come in both weight units (SI kilograms, BS pounds) and were worked out with the set type and the
// pace stored beside them: a row whose set type (or, for a timed exercise, pace) is no longer current is
// read as absent.
#include <cstdint>
#include <string>

#include "platform/foundation/ModelTable.h"

struct VeskExerciseRecordTotalModel {
    std::string pk;
    int64_t exerciseId = 0;
    int64_t workoutTimeStamp = 0;
    int64_t orderIndex = 0;
    // The exercise record's row id: records of one workout with the same orderIndex are summed in its order.
    int64_t recordRowid = 0;
    // The set type and the seconds per repetition the figures were worked out with.
    int64_t setType = 0;
    double secondsPerRep = 0;
    // Its not-deleted sets.
    int64_t setCount = 0;
    // VeskDataManager::getTotalWeightWithExerciseRecord in each unit.
    double volumeSI = 0;
    double volumeBS = 0;
    // The 1RM of getBestRMSetRecordInExerciseRecord in each unit and that set's pk; 0 and "" without one.
    double bestRMSI = 0;
    double bestRMBS = 0;
    std::string bestRMSetSI;
    std::string bestRMSetBS;
    // getMaxWeightSetRecordInExerciseRecord: its pk and stored weight (pounds), and
    // getMaxWeightInExerciseRecord in each unit; "" and 0 without one.
    std::string maxWeightSet;
    double maxWeight = 0;
    double maxWeightSI = 0;
    double maxWeightBS = 0;

    static const platform::ModelTable<VeskExerciseRecordTotalModel>& dbTable();
};
