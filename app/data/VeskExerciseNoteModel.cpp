#include "app/data/VeskExerciseNoteModel.h"

#include <typeinfo>

#include "app/data/VeskDataManager.h"

const platform::FieldTable<VeskExerciseNoteModel>& VeskExerciseNoteModel::fields() {
    using M = VeskExerciseNoteModel;
    static const auto table = platform::FieldTable<M>{
        {"exerciseId", &M::exerciseId},
        {"note", &M::note},
        {"updateTime", &M::updateTime},
    }.append(VeskSpareFields::fieldEntries<M>(kSpareRange));
    return table;
}

const platform::ModelTable<VeskExerciseNoteModel>& VeskExerciseNoteModel::dbTable() {
    static const auto table = fields().modelTable("exercise_note", "exerciseId");
    return table;
}

bool VeskExerciseNoteModel::isEqualToOther(const VeskExerciseNoteModel& other) const {
    if (platform::same(*this, other)) return true;
    return note && exerciseId == other.exerciseId && note == other.note && updateTime == other.updateTime;
}

bool VeskExerciseNoteModel::isEqual(const platform::Object& other) const {
    if (typeid(other) != typeid(VeskExerciseNoteModel)) return platform::same(*this, other);
    return isEqualToOther(static_cast<const VeskExerciseNoteModel&>(other));
}

VeskExerciseNoteModel VeskExerciseNoteModel::noteOfExercise(int64_t exerciseId) {
    auto row = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskExerciseNoteModel>(
        platform::DatabaseWhere(platform::Dict{{"exerciseId", exerciseId}}), "updateTime DESC");
    if (row) return std::move(*row);
    VeskExerciseNoteModel empty;
    empty.exerciseId = exerciseId;
    return empty;
}
