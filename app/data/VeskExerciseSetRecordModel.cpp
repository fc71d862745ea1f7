#include "app/data/VeskExerciseSetRecordModel.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskExerciseRecordTotalModel.h"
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
    // The sets of exercise records are counted by exercisePk and isDeleted alone. A change of a set drops the
    // kept totals of its exercise record (before and after the change), in the same statement; an update
    // only of what the totals do not read (update time, effort, spare fields) leaves them. The update
    // trigger of older builds dropped them on any update.
    using Totals = VeskExerciseRecordTotalModel;
    static const auto table =
        fields()
            .modelTable("set_record", "pk")
            .index("exercisePk", "isDeleted")
            .index("workoutTimeStamp")
            .trigger(Totals::dbTable().schema(),
                     "CREATE TRIGGER IF NOT EXISTS set_record_insert_totals BEFORE INSERT ON set_record BEGIN "
                     "DELETE FROM exercise_record_total WHERE pk = new.exercisePk "
                     "OR pk IN (SELECT exercisePk FROM set_record WHERE pk = new.pk); END")
            .trigger(Totals::dbTable().schema(), "DROP TRIGGER IF EXISTS set_record_update_totals")
            .trigger(Totals::dbTable().schema(),
                     "CREATE TRIGGER IF NOT EXISTS set_record_change_totals AFTER UPDATE OF pk, exercisePk, isDeleted, "
                     "weight, originWeight, reps ON set_record BEGIN "
                     "DELETE FROM exercise_record_total WHERE pk IN (old.exercisePk, new.exercisePk); END")
            .trigger(Totals::dbTable().schema(),
                     "CREATE TRIGGER IF NOT EXISTS set_record_delete_totals AFTER DELETE ON set_record BEGIN "
                     "DELETE FROM exercise_record_total WHERE pk = old.exercisePk; END");
    return table;
}

bool VeskExerciseSetRecordModel::isDefaultWeight() const {
    if (originWeight == 0) return false;
    // The texts compared are the same for the same two numbers, and a history holds few distinct weights: the
    // answers are kept per pair (per thread, a bounded number).
    struct PairHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& p) const { return std::hash<uint64_t>()(p.first * 31 ^ p.second); }
    };
    thread_local std::unordered_map<std::pair<uint64_t, uint64_t>, bool, PairHash> answers;
    std::pair<uint64_t, uint64_t> key;
    std::memcpy(&key.first, &weight, sizeof weight);
    std::memcpy(&key.second, &originWeight, sizeof originWeight);
    if (auto found = answers.find(key); found != answers.end()) return found->second;
    using platform::numbers::fixed;
    std::string stored = fixed(weight, 5);
    const bool answer = stored == fixed(VeskDefaultWeight::kilogramRounding(originWeight), 5) ||
                        stored == fixed(VeskDefaultWeight::poundRounding(originWeight), 5);
    if (answers.size() > 4096) answers.clear();
    answers.emplace(key, answer);
    return answer;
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
