#pragma once
// The arithmetic of the record queries and of the totals kept for them, shared by VeskDataManager+RecordQueries
// and VeskDataManager+RecordTotals so that both give the same figures, bit for bit.
//
// The user's weight unit, the goal's pace and the set type of each exercise are read once per query, not once
// per set.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/data/VeskDataAccess.h"
#include "app/data/VeskDataManager.h"

namespace vesk_records {

using ExerciseRecord = VeskExerciseRecordModel;
using SetRecord = VeskExerciseSetRecordModel;
using WorkoutRecord = VeskWorkoutRecordModel;

using vesk_data::db;

// Values for an "in ?" list, padded with its first value to a size of 16, 32, 64 … so that the store keeps
// few distinct statements.
constexpr size_t kListChunk = 512;
platform::Value paddedList(std::vector<platform::Value> values);

// Calls fn with the values of each chunk of the keys, as one list value for an "in ?".
template <class Key, class Fn>
void forChunks(const std::vector<Key>& keys, Fn&& fn) {
    for (size_t from = 0; from < keys.size(); from += kListChunk) {
        std::vector<platform::Value> chunk;
        for (size_t i = from; i < std::min(keys.size(), from + kListChunk); ++i) chunk.emplace_back(keys[i]);
        fn(paddedList(std::move(chunk)));
    }
}

// Hands fn each row of T that the clause selects with its one "in ?" bound to the keys, with only the given
// columns read.
template <class T, class Key, class Fn>
void eachIn(platform::SqlText clause, const std::vector<Key>& keys, const std::vector<std::string>& columns, Fn&& fn) {
    forChunks(keys, [&](platform::Value list) {
        db().eachObject<T>(columns, platform::DatabaseWhere(clause, {std::move(list)}), {}, fn);
    });
}

// Every row of T that the clause selects with its one "in ?" bound to the keys, read in chunks.
template <class T, class Key>
std::vector<T> searchIn(platform::SqlText clause, const std::vector<Key>& keys) {
    std::vector<T> rows;
    eachIn<T>(clause, keys, {}, [&](T&& row) { rows.push_back(std::move(row)); });
    return rows;
}

// Exercise pk → its not-deleted sets in store order, for many exercise records at once; only what the
// weights, repetitions and volumes need is read (and the sets' keys).
using SetsByRecord = std::unordered_map<std::string, VeskDataManager::SetRecords>;
SetsByRecord setsOfRecords(const VeskDataManager::ExerciseRecords& records);
// The same with the given columns read (all of them for none).
SetsByRecord setsOfRecords(const VeskDataManager::ExerciseRecords& records, const std::vector<std::string>& columns);
// The records newest workout first by the start (ms) of each one's workout, a workout missing from starts
// counting as started at 0; records of one start keep their order.
VeskDataManager::ExerciseRecords newestWorkoutFirst(VeskDataManager::ExerciseRecords records,
                                                    const std::unordered_map<int64_t, int64_t>& starts);
// The same order as positions in the records, for records whose workouts' starts (ms, 0 for none) are known.
std::vector<size_t> newestWorkoutFirstOrder(const std::vector<int64_t>& starts);
const VeskDataManager::SetRecords& setsOf(const SetsByRecord& sets, const ExerciseRecord& record);

// The "%f" texts of weights, each made once per query: the same weight always gives the same text, and
// weights of one text give the same object (so a text's address stands for it).
class WeightTexts {
public:
    const std::string& of(double weight);

private:
    std::unordered_map<uint64_t, const std::string*> byWeight_;
    std::unordered_set<std::string> texts_;
};

// The sets without repeats of the same weight (as "%f" shows it) and repetitions, the first of each kind
// kept (pointing into sets), in the sets' order.
std::vector<const SetRecord*> kindsOf(const VeskDataManager::SetRecords& sets, WeightTexts& texts);

// The weights and repetitions of one query, in one weight unit and at one pace.
class RecordMath {
public:
    // The user's unit and the current goal's pace.
    RecordMath();
    RecordMath(int64_t weightUnit, double secondsPerRep) : weightUnit_(weightUnit), secondsPerRep_(secondsPerRep) {}

    int64_t weightUnit() const { return weightUnit_; }
    double secondsPerRep() const { return secondsPerRep_; }

    int64_t setType(int64_t actionId);
    bool isWeighted(int64_t actionId);
    // The shown weight: in the unit, a default weight rounded to a whole unit.
    double shownWeight(const SetRecord& set) const;
    // Repetitions; a timed set's seconds at the pace.
    double repetitions(const SetRecord& set, int64_t actionId);
    double oneRepMax(const SetRecord& set, int64_t actionId);
    double volume(const ExerciseRecord& record, const VeskDataManager::SetRecords& sets);
    double volume(const VeskDataManager::ExerciseRecords& records);

private:
    // A shown weight rounded to a tenth as its text reads, made once per weight.
    double roundedToTenth(double shown);

    int64_t weightUnit_;
    double secondsPerRep_;
    std::unordered_map<int64_t, int64_t> setTypes_;
    std::unordered_map<uint64_t, double> tenths_;
};

// Of the set kinds, the one with the greatest value above 0, the first of equals; with the value.
template <class Value>
std::optional<std::pair<const SetRecord*, double>> bestKindOf(const std::vector<const SetRecord*>& kinds, Value&& value) {
    const SetRecord* best = nullptr;
    double bestValue = 0;
    for (const SetRecord* set : kinds) {
        const double v = value(*set);
        if (v > bestValue) {
            bestValue = v;
            best = set;
        }
    }
    if (!best) return std::nullopt;
    return std::pair{best, bestValue};
}

// The record rule: walking the records (and, by kinds, their set kinds) in order, a greater value, or 0 while
// the best is 0, takes over.
template <class Record>
class BestOf {
public:
    void offer(const Record& record, double value) {
        if (value > best_ || (value == 0 && best_ == 0)) {
            best_ = value;
            chosen_ = &record;
        }
    }
    const Record* chosen() const { return chosen_; }

private:
    const Record* chosen_ = nullptr;
    double best_ = 0;
};

}  // namespace vesk_records
