#include "app/data/VeskExerciseRecordModel.h"

#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordTotalModel.h"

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
    // A change of an exercise record drops its kept totals, in the same statement; an update only of what the
    // totals do not read (update time, memo, spare fields) leaves them, where the update trigger of older
    // builds dropped them on any update. An exercise's records are looked up with their deleted flag and
    // come in workout order from the index alone.
    using Totals = VeskExerciseRecordTotalModel;
    static const auto table =
        fields()
            .modelTable("exercise_record", "pk")
            .index("workoutTimeStamp")
            .index("exerciseId", "isDeleted", "workoutTimeStamp")
            .index("isDeleted", "workoutTimeStamp")
            .trigger(Totals::dbTable().schema(),
                     "CREATE TRIGGER IF NOT EXISTS exercise_record_insert_totals BEFORE INSERT ON exercise_record "
                     "BEGIN DELETE FROM exercise_record_total WHERE pk = new.pk; END")
            .trigger(Totals::dbTable().schema(), "DROP TRIGGER IF EXISTS exercise_record_update_totals")
            .trigger(Totals::dbTable().schema(),
                     "CREATE TRIGGER IF NOT EXISTS exercise_record_change_totals AFTER UPDATE OF pk, exerciseId, "
                     "workoutTimeStamp, orderIndex, isDeleted ON exercise_record "
                     "BEGIN DELETE FROM exercise_record_total WHERE pk IN (old.pk, new.pk); END")
            .trigger(Totals::dbTable().schema(),
                     "CREATE TRIGGER IF NOT EXISTS exercise_record_delete_totals AFTER DELETE ON exercise_record "
                     "BEGIN DELETE FROM exercise_record_total WHERE pk = old.pk; END");
    return table;
}

bool VeskExerciseRecordModel::saveToDB() { return VeskDataManager::sharedInstance().globalHelper().save(*this); }

bool VeskExerciseRecordModel::deleteToDB() { return VeskDataManager::sharedInstance().globalHelper().remove(*this); }
