#include "app/data/VeskExerciseRecordTotalModel.h"

const platform::ModelTable<VeskExerciseRecordTotalModel>& VeskExerciseRecordTotalModel::dbTable() {
    using M = VeskExerciseRecordTotalModel;
    static const auto table = platform::ModelTable<M>("exercise_record_total", "pk")
                                  .column("pk", &M::pk)
                                  .column("exerciseId", &M::exerciseId)
                                  .column("workoutTimeStamp", &M::workoutTimeStamp)
                                  .column("orderIndex", &M::orderIndex)
                                  .column("recordRowid", &M::recordRowid)
                                  .column("setType", &M::setType)
                                  .column("secondsPerRep", &M::secondsPerRep)
                                  .column("setCount", &M::setCount)
                                  .column("volumeSI", &M::volumeSI)
                                  .column("volumeBS", &M::volumeBS)
                                  .column("bestRMSI", &M::bestRMSI)
                                  .column("bestRMBS", &M::bestRMBS)
                                  .column("bestRMSetSI", &M::bestRMSetSI)
                                  .column("bestRMSetBS", &M::bestRMSetBS)
                                  .column("maxWeightSet", &M::maxWeightSet)
                                  .column("maxWeight", &M::maxWeight)
                                  .column("maxWeightSI", &M::maxWeightSI)
                                  .column("maxWeightBS", &M::maxWeightBS)
                                  // Sets per exercise of a range of workouts, from the index alone.
                                  .index("workoutTimeStamp", "exerciseId", "setCount");
    return table;
}
