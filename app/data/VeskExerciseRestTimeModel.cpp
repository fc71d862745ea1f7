#include "app/data/VeskExerciseRestTimeModel.h"

#include <typeinfo>

#include "app/data/VeskDataManager.h"

const platform::FieldTable<VeskExerciseRestTimeModel>& VeskExerciseRestTimeModel::fields() {
    using M = VeskExerciseRestTimeModel;
    static const auto table = platform::FieldTable<M>{
        {"exerciseId", &M::exerciseId},
        {"restTime", &M::restTime},
        {"isEnable", &M::isEnable},
        {"updateTime", &M::updateTime},
    }.append(VeskSpareFields::fieldEntries<M>(kSpareRange));
    return table;
}

const platform::ModelTable<VeskExerciseRestTimeModel>& VeskExerciseRestTimeModel::dbTable() {
    static const auto table = fields().modelTable("exercise_rest_time", "exerciseId");
    return table;
}

bool VeskExerciseRestTimeModel::isEqualToOther(const VeskExerciseRestTimeModel& other) const {
    if (platform::same(*this, other)) return true;
    return exerciseId == other.exerciseId && restTime == other.restTime && isEnable == other.isEnable;
}

bool VeskExerciseRestTimeModel::isEqual(const platform::Object& other) const {
    if (typeid(other) != typeid(VeskExerciseRestTimeModel)) return platform::same(*this, other);
    return isEqualToOther(static_cast<const VeskExerciseRestTimeModel&>(other));
}

size_t VeskExerciseRestTimeModel::hash() const {
    return static_cast<size_t>(exerciseId ^ restTime ^ static_cast<int64_t>(isEnable));
}

VeskExerciseRestTimeModel::Rest VeskExerciseRestTimeModel::restOfExercise(int64_t exerciseId) {
    auto row = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskExerciseRestTimeModel>(
        platform::Dict{{"exerciseId", exerciseId}});
    if (row && row->isEnable) return {true, row->restTime};
    if (VeskDataManager::isGlobalRestTimeEnable()) return {true, VeskDataManager::getGlobalRestSeconds()};
    return {};
}
