#include "app/data/VeskExerciseRecordModel.h"

#include "app/data/VeskDataManager.h"

const platform::FieldTable<VeskExerciseRecordModel>& VeskExerciseRecordModel::fields() {
    using M = VeskExerciseRecordModel;
    static const auto table =
        platform::FieldTable<M>{
            {"pk", &M::pk},
            {"exerciseId", &M::exerciseId},
            {"workoutTimeStamp", &M::workoutTimeStamp},
            {"orderIndex", &M::orderIndex},
            {"updateTime", &M::updateTime},
            {"isDeleted", &M::isDeleted},
            {"inSuperset", &M::inSuperset},
            {"isSupersetHead", &M::isSupersetHead},
            {"memoContenrStr", &M::memoContenrStr},
        }
            .append(VeskSpareFields::fieldEntries<M>(kSpareRange))
            .jsonKey("orderIndex", "index")
            .jsonKey("memoContenrStr", "memo");
    return table;
}

const platform::ModelTable<VeskExerciseRecordModel>& VeskExerciseRecordModel::dbTable() {
    static const auto table =
        fields().modelTable("exercise_record", "pk").index("workoutTimeStamp").index("exerciseId");
    return table;
}

bool VeskExerciseRecordModel::saveToDB() { return VeskDataManager::sharedInstance().globalHelper().save(*this); }

bool VeskExerciseRecordModel::deleteToDB() { return VeskDataManager::sharedInstance().globalHelper().remove(*this); }
