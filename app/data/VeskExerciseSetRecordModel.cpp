#include "app/data/VeskExerciseSetRecordModel.h"

#include <functional>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Numbers.h"

const platform::FieldTable<VeskExerciseSetRecordModel>& VeskExerciseSetRecordModel::fields() {
    using M = VeskExerciseSetRecordModel;
    static const auto table =
        platform::FieldTable<M>{
            {"pk", &M::pk},
            {"timeStamp", &M::timeStamp},
            {"reps", &M::reps},
            {"weight", &M::weight},
            {"originWeight", &M::originWeight},
            {"exercisePk", &M::exercisePk},
            {"workoutTimeStamp", &M::workoutTimeStamp},
            {"updateTime", &M::updateTime},
            {"isDeleted", &M::isDeleted},
            {"rpe", &M::rpe},
            {"insertToDb", &M::insertToDb},
        }
            .append(VeskSpareFields::fieldEntries<M>(kSpareRange));
    return table;
}

const platform::ModelTable<VeskExerciseSetRecordModel>& VeskExerciseSetRecordModel::dbTable() {
    // The sets of exercise records are counted by exercisePk and isDeleted alone.
    static const auto table =
        fields().modelTable("set_record", "pk").index("exercisePk", "isDeleted").index("workoutTimeStamp");
    return table;
}

bool VeskExerciseSetRecordModel::isDefaultWeight() const {
    if (originWeight == 0) return false;
    using platform::numbers::fixed;
    std::string stored = fixed(weight, 5);
    return stored == fixed(VeskDefaultWeight::kilogramRounding(originWeight), 5) ||
           stored == fixed(VeskDefaultWeight::poundRounding(originWeight), 5);
}

bool VeskExerciseSetRecordModel::isEqual(const platform::Object& other) const {
    auto o = dynamic_cast<const VeskExerciseSetRecordModel*>(&other);
    if (!o) return platform::same(*this, other);
    return weight == o->weight && originWeight == o->originWeight && reps == o->reps;
}

size_t VeskExerciseSetRecordModel::hash() const {
    return static_cast<size_t>(reps) ^ static_cast<size_t>(platform::numbers::cutToInteger(weight)) ^
           static_cast<size_t>(platform::numbers::cutToInteger(originWeight));
}

bool VeskExerciseSetRecordModel::saveToDB() { return VeskDataManager::sharedInstance().globalHelper().save(*this); }

bool VeskExerciseSetRecordModel::deleteToDB() { return VeskDataManager::sharedInstance().globalHelper().remove(*this); }
