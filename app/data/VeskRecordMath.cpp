#include "app/data/VeskRecordMath.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Numbers.h"

namespace vesk_records {

platform::Value paddedList(std::vector<platform::Value> values) {
    size_t size = 16;
    while (size < values.size()) size *= 2;
    if (!values.empty()) values.resize(size, values.front());
    return platform::Value(platform::Array(std::move(values)));
}

SetsByRecord setsOfRecords(const VeskDataManager::ExerciseRecords& records) {
    static const std::vector<std::string> columns{"pk", "exercisePk", "weight", "originWeight", "reps"};
    return setsOfRecords(records, columns);
}

SetsByRecord setsOfRecords(const VeskDataManager::ExerciseRecords& records, const std::vector<std::string>& columns) {
    std::vector<std::string> pks;
    pks.reserve(records.size());
    for (const auto& record : records) pks.push_back(record.pk);
    SetsByRecord sets;
    eachIn<SetRecord>("isDeleted = 0 and exercisePk in ?", pks, columns,
                      [&](SetRecord&& set) { sets[set.exercisePk].push_back(std::move(set)); });
    return sets;
}

SetsByRecord setsOfExercise(int64_t actionId, const std::vector<std::string>& columns) {
    SetsByRecord sets;
    db().eachObject<SetRecord>(
        columns,
        {"isDeleted = 0 and exercisePk in (select pk from exercise_record where isDeleted = 0 and exerciseId = ?)",
         {actionId}},
        {}, [&](SetRecord&& set) { sets[set.exercisePk].push_back(std::move(set)); });
    return sets;
}

VeskDataManager::ExerciseRecords newestWorkoutFirst(VeskDataManager::ExerciseRecords records,
                                                    const std::unordered_map<int64_t, int64_t>& starts) {
    std::vector<std::pair<int64_t, size_t>> order;
    order.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        auto found = starts.find(records[i].workoutTimeStamp);
        order.emplace_back(found == starts.end() ? int64_t{0} : found->second, i);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    VeskDataManager::ExerciseRecords sorted;
    sorted.reserve(records.size());
    for (const auto& [start, i] : order) sorted.push_back(std::move(records[i]));
    return sorted;
}

const VeskDataManager::SetRecords& setsOf(const SetsByRecord& sets, const ExerciseRecord& record) {
    static const VeskDataManager::SetRecords none;
    auto found = sets.find(record.pk);
    return found == sets.end() ? none : found->second;
}

const std::string& WeightTexts::of(double weight) {
    uint64_t bits;
    std::memcpy(&bits, &weight, sizeof bits);
    auto found = texts_.find(bits);
    if (found != texts_.end()) return found->second;
    char text[400];
    std::snprintf(text, sizeof text, "%f", weight);
    return texts_.emplace(bits, text).first->second;
}

std::vector<const SetRecord*> kindsOf(const VeskDataManager::SetRecords& sets, WeightTexts& texts) {
    std::vector<const SetRecord*> kinds;
    std::unordered_set<std::string> seen;
    for (const auto& set : sets) {
        if (seen.insert(texts.of(set.weight) + "-" + std::to_string(set.reps)).second) kinds.push_back(&set);
    }
    return kinds;
}

RecordMath::RecordMath()
    : RecordMath(VeskDataManager::getUserWeightUnit(), VeskDataManager::getCurrentGlobalSetDurationPerRep()) {}

int64_t RecordMath::setType(int64_t actionId) {
    auto found = setTypes_.find(actionId);
    if (found != setTypes_.end()) return found->second;
    const int64_t type = VeskActionSetType::withActionId(actionId);
    setTypes_.emplace(actionId, type);
    return type;
}

bool RecordMath::isWeighted(int64_t actionId) {
    const int64_t type = setType(actionId);
    return type == VeskActionSetType::kWeightAndReps || type == VeskActionSetType::kWeightAndTime;
}

double RecordMath::shownWeight(const SetRecord& set) const {
    const double shown = VeskDefaultWeight::inUnit(set.weight, weightUnit_);
    return set.isDefaultWeight() ? platform::numbers::roundHalfAwayFromZero(shown) : shown;
}

double RecordMath::repetitions(const SetRecord& set, int64_t actionId) {
    if (setType(actionId) != VeskActionSetType::kWeightAndTime) return static_cast<double>(set.reps);
    return secondsPerRep_ > 0 ? static_cast<double>(set.reps) / secondsPerRep_ : 0;
}

double RecordMath::oneRepMax(const SetRecord& set, int64_t actionId) {
    if (!isWeighted(actionId)) return 0;
    return VeskDataManager::getRMWithLiftWeight(shownWeight(set), repetitions(set, actionId));
}

double RecordMath::volume(const ExerciseRecord& record, const VeskDataManager::SetRecords& sets) {
    if (!isWeighted(record.exerciseId)) return 0;
    double sum = 0;
    for (const auto& set : sets) {
        const double shown = static_cast<double>(platform::numbers::roundedThroughText(shownWeight(set), 1));
        sum += repetitions(set, record.exerciseId) * shown;
    }
    return sum;
}

double RecordMath::volume(const VeskDataManager::ExerciseRecords& records) {
    auto sets = setsOfRecords(records);
    double sum = 0;
    for (const auto& record : records) sum += volume(record, setsOf(sets, record));
    return sum;
}

}  // namespace vesk_records
