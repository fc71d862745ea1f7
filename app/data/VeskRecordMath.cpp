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
    // The rows of setsOfRecords(records, those columns), read by position.
    std::vector<std::string> pks;
    pks.reserve(records.size());
    for (const auto& record : records) pks.push_back(record.pk);
    SetsByRecord sets;
    forChunks(pks, [&](platform::Value list) {
        db().select<SetRecord>(
            "SELECT rowid, pk, exercisePk, weight, originWeight, reps FROM set_record WHERE isDeleted = 0 and exercisePk in ?",
            {std::move(list)}, [&](const platform::Database::Row& row) {
                SetRecord set;
                set.pk = std::string(row.text(1));
                set.exercisePk = std::string(row.text(2));
                set.weight = row.real(3);
                set.originWeight = row.real(4);
                set.reps = row.integer(5);
                sets[set.exercisePk].push_back(std::move(set));
            });
    });
    return sets;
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

VeskDataManager::ExerciseRecords newestWorkoutFirst(VeskDataManager::ExerciseRecords records,
                                                    const std::unordered_map<int64_t, int64_t>& starts) {
    std::vector<int64_t> startOf;
    startOf.reserve(records.size());
    for (const auto& record : records) {
        auto found = starts.find(record.workoutTimeStamp);
        startOf.push_back(found == starts.end() ? int64_t{0} : found->second);
    }
    VeskDataManager::ExerciseRecords sorted;
    sorted.reserve(records.size());
    for (size_t i : newestWorkoutFirstOrder(startOf)) sorted.push_back(std::move(records[i]));
    return sorted;
}

std::vector<size_t> newestWorkoutFirstOrder(const std::vector<int64_t>& starts) {
    std::vector<size_t> order(starts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return starts[a] > starts[b]; });
    return order;
}

const VeskDataManager::SetRecords& setsOf(const SetsByRecord& sets, const ExerciseRecord& record) {
    static const VeskDataManager::SetRecords none;
    auto found = sets.find(record.pk);
    return found == sets.end() ? none : found->second;
}

const std::string& WeightTexts::of(double weight) {
    uint64_t bits;
    std::memcpy(&bits, &weight, sizeof bits);
    auto found = byWeight_.find(bits);
    if (found != byWeight_.end()) return *found->second;
    char text[400];
    std::snprintf(text, sizeof text, "%f", weight);
    const std::string* kept = &*texts_.emplace(text).first;
    byWeight_.emplace(bits, kept);
    return *kept;
}

std::vector<const SetRecord*> kindsOf(const VeskDataManager::SetRecords& sets, WeightTexts& texts) {
    // A record holds a handful of sets, so the kinds so far are searched one by one.
    std::vector<const SetRecord*> kinds;
    std::vector<const std::string*> kindTexts;
    for (const auto& set : sets) {
        const std::string* text = &texts.of(set.weight);
        bool seen = false;
        for (size_t i = 0; i < kinds.size() && !seen; ++i) seen = kindTexts[i] == text && kinds[i]->reps == set.reps;
        if (seen) continue;
        kinds.push_back(&set);
        kindTexts.push_back(text);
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
        sum += repetitions(set, record.exerciseId) * roundedToTenth(shownWeight(set));
    }
    return sum;
}

double RecordMath::roundedToTenth(double shown) {
    uint64_t bits;
    std::memcpy(&bits, &shown, sizeof bits);
    auto found = tenths_.find(bits);
    if (found != tenths_.end()) return found->second;
    const double rounded = static_cast<double>(platform::numbers::roundedThroughText(shown, 1));
    tenths_.emplace(bits, rounded);
    return rounded;
}

double RecordMath::volume(const VeskDataManager::ExerciseRecords& records) {
    auto sets = setsOfRecords(records);
    double sum = 0;
    for (const auto& record : records) sum += volume(record, setsOf(sets, record));
    return sum;
}

}  // namespace vesk_records
