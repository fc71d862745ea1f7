// What the history, the record pages, the report and the finish page ask about past workouts.
//
// The arithmetic of one query (the user's weight unit, the goal's pace, the set type of each exercise) is
// read once per query, not once per set.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "app/Tool/VeskDate.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"

namespace {

using ExerciseRecord = VeskExerciseRecordModel;
using SetRecord = VeskExerciseSetRecordModel;
using WorkoutRecord = VeskWorkoutRecordModel;

constexpr const char* kDayFormat = "yyyy-MM-dd";

platform::Database& db() { return VeskDataManager::sharedInstance().globalHelper(); }

int64_t toMs(double seconds) { return platform::numbers::cutToInteger(seconds * 1000); }

// Values for an "in ?" list, padded with its first value to a size of 16, 32, 64 … so that the store keeps
// few distinct statements.
constexpr size_t kListChunk = 512;

platform::Value paddedList(std::vector<platform::Value> values) {
    size_t size = 16;
    while (size < values.size()) size *= 2;
    if (!values.empty()) values.resize(size, values.front());
    return platform::Value(platform::Array(std::move(values)));
}

// Calls fn with the clause's where for each chunk of the keys, its one "in ?" bound to the chunk.
template <class Key, class Fn>
void forChunks(platform::SqlText clause, const std::vector<Key>& keys, Fn&& fn) {
    for (size_t from = 0; from < keys.size(); from += kListChunk) {
        std::vector<platform::Value> chunk;
        for (size_t i = from; i < std::min(keys.size(), from + kListChunk); ++i) chunk.emplace_back(keys[i]);
        fn(platform::DatabaseWhere(clause, {paddedList(std::move(chunk))}));
    }
}

// Every row of T that the clause selects with its one "in ?" bound to the keys, read in chunks.
template <class T, class Key>
std::vector<T> searchIn(platform::SqlText clause, const std::vector<Key>& keys) {
    std::vector<T> rows;
    forChunks(clause, keys, [&](const platform::DatabaseWhere& where) {
        auto found = db().search<T>(where);
        if (rows.empty()) {
            rows = std::move(found);
        } else {
            rows.insert(rows.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
        }
    });
    return rows;
}

// Hands fn each row of T that the clause selects with its one "in ?" bound to the keys, with only the given
// columns read.
template <class T, class Key, class Fn>
void eachIn(platform::SqlText clause, const std::vector<Key>& keys, const std::vector<std::string>& columns, Fn&& fn) {
    forChunks(clause, keys, [&](const platform::DatabaseWhere& where) { db().eachObject<T>(columns, where, {}, fn); });
}

// Exercise pk → its not-deleted sets in store order, for many exercise records at once.
using SetsByRecord = std::unordered_map<std::string, VeskDataManager::SetRecords>;

// Only what the weights, repetitions and volumes of the sets need is read.
SetsByRecord setsOfRecords(const VeskDataManager::ExerciseRecords& records) {
    static const std::vector<std::string> columns{"exercisePk", "weight", "originWeight", "reps"};
    std::vector<std::string> pks;
    pks.reserve(records.size());
    for (const auto& record : records) pks.push_back(record.pk);
    SetsByRecord sets;
    eachIn<SetRecord>("isDeleted = 0 and exercisePk in ?", pks, columns,
                      [&](SetRecord&& set) { sets[set.exercisePk].push_back(std::move(set)); });
    return sets;
}

const VeskDataManager::SetRecords& setsOf(const SetsByRecord& sets, const ExerciseRecord& record) {
    static const VeskDataManager::SetRecords none;
    auto found = sets.find(record.pk);
    return found == sets.end() ? none : found->second;
}

// The "%f" texts of weights, each made once per query: the same weight always gives the same text.
class WeightTexts {
public:
    const std::string& of(double weight) {
        uint64_t bits;
        std::memcpy(&bits, &weight, sizeof bits);
        auto found = texts_.find(bits);
        if (found != texts_.end()) return found->second;
        char text[400];
        std::snprintf(text, sizeof text, "%f", weight);
        return texts_.emplace(bits, text).first->second;
    }

private:
    std::unordered_map<uint64_t, std::string> texts_;
};

// The sets without repeats of the same weight (as "%f" shows it) and repetitions, the first of each kind
// kept (pointing into sets).
std::vector<const SetRecord*> kindsOf(const VeskDataManager::SetRecords& sets, WeightTexts& texts) {
    std::vector<const SetRecord*> kinds;
    std::unordered_set<std::string> seen;
    for (const auto& set : sets) {
        if (seen.insert(texts.of(set.weight) + "-" + std::to_string(set.reps)).second) kinds.push_back(&set);
    }
    return kinds;
}

std::vector<const SetRecord*> kindsOf(const VeskDataManager::SetRecords& sets) {
    WeightTexts texts;
    return kindsOf(sets, texts);
}

// The weights and repetitions of one query.
class RecordMath {
public:
    RecordMath()
        : weightUnit_(VeskDataManager::getUserWeightUnit()),
          secondsPerRep_(VeskDataManager::getCurrentGlobalSetDurationPerRep()) {}

    int64_t setType(int64_t actionId) {
        auto found = setTypes_.find(actionId);
        if (found != setTypes_.end()) return found->second;
        const int64_t type = VeskActionSetType::withActionId(actionId);
        setTypes_.emplace(actionId, type);
        return type;
    }

    bool isWeighted(int64_t actionId) {
        const int64_t type = setType(actionId);
        return type == VeskActionSetType::kWeightAndReps || type == VeskActionSetType::kWeightAndTime;
    }

    // The shown weight: in the user's unit, a default weight rounded to a whole unit.
    double shownWeight(const SetRecord& set) const {
        const double shown = VeskDefaultWeight::inUnit(set.weight, weightUnit_);
        return set.isDefaultWeight() ? platform::numbers::roundHalfAwayFromZero(shown) : shown;
    }

    // Repetitions; a timed set's seconds at the goal's pace.
    double repetitions(const SetRecord& set, int64_t actionId) {
        if (setType(actionId) != VeskActionSetType::kWeightAndTime) return static_cast<double>(set.reps);
        return secondsPerRep_ > 0 ? static_cast<double>(set.reps) / secondsPerRep_ : 0;
    }

    double oneRepMax(const SetRecord& set, int64_t actionId) {
        if (!isWeighted(actionId)) return 0;
        return VeskDataManager::getRMWithLiftWeight(shownWeight(set), repetitions(set, actionId));
    }

    double volume(const ExerciseRecord& record, const VeskDataManager::SetRecords& sets) {
        if (!isWeighted(record.exerciseId)) return 0;
        double sum = 0;
        for (const auto& set : sets) {
            const double shown = static_cast<double>(platform::numbers::roundedThroughText(shownWeight(set), 1));
            sum += repetitions(set, record.exerciseId) * shown;
        }
        return sum;
    }

    double volume(const VeskDataManager::ExerciseRecords& records) {
        auto sets = setsOfRecords(records);
        double sum = 0;
        for (const auto& record : records) sum += volume(record, setsOf(sets, record));
        return sum;
    }

private:
    int64_t weightUnit_;
    double secondsPerRep_;
    std::unordered_map<int64_t, int64_t> setTypes_;
};

// A value of a set of an exercise record.
using SetValue = std::function<double(const ExerciseRecord&, const SetRecord&)>;

// The set kind with the greatest value above 0, the first of equals.
std::optional<SetRecord> bestKind(const ExerciseRecord& record, const VeskDataManager::SetRecords& sets,
                                  const SetValue& value) {
    const SetRecord* best = nullptr;
    double bestValue = 0;
    for (const SetRecord* set : kindsOf(sets)) {
        const double v = value(record, *set);
        if (v > bestValue) {
            bestValue = v;
            best = set;
        }
    }
    return best ? std::optional(*best) : std::nullopt;
}

// The record rule: walking the records (and, by kinds, their set kinds) in order, a greater value, or 0 while
// the best is 0, takes over.
class BestRecord {
public:
    void offer(const ExerciseRecord& record, double value) {
        if (value > best_ || (value == 0 && best_ == 0)) {
            best_ = value;
            chosen_ = &record;
        }
    }
    std::optional<ExerciseRecord> chosen() const { return chosen_ ? std::optional(*chosen_) : std::nullopt; }

private:
    const ExerciseRecord* chosen_ = nullptr;
    double best_ = 0;
};

std::optional<ExerciseRecord> bestRecordByKinds(const VeskDataManager::ExerciseRecords& records, const SetValue& value) {
    auto sets = setsOfRecords(records);
    WeightTexts texts;
    BestRecord best;
    for (const auto& record : records) {
        for (const SetRecord* set : kindsOf(setsOf(sets, record), texts)) best.offer(record, value(record, *set));
    }
    return best.chosen();
}

std::optional<ExerciseRecord> bestRecordByVolume(const VeskDataManager::ExerciseRecords& records) {
    RecordMath math;
    auto sets = setsOfRecords(records);
    BestRecord best;
    for (const auto& record : records) best.offer(record, math.volume(record, setsOf(sets, record)));
    return best.chosen();
}

SetValue oneRepMaxOf(RecordMath& math) {
    return [&math](const ExerciseRecord& record, const SetRecord& set) { return math.oneRepMax(set, record.exerciseId); };
}

double weightOf(const ExerciseRecord&, const SetRecord& set) { return set.weight; }

// The start (ms) of each workout record that the exercise records belong to, deleted or not.
std::unordered_map<int64_t, int64_t> workoutStarts(const VeskDataManager::ExerciseRecords& records) {
    std::set<int64_t> keys;
    for (const auto& record : records) keys.insert(record.workoutTimeStamp);
    static const std::vector<std::string> columns{"timeStamp", "startTime"};
    std::unordered_map<int64_t, int64_t> starts;
    eachIn<WorkoutRecord>("timeStamp in ?", std::vector<int64_t>(keys.begin(), keys.end()), columns,
                          [&](WorkoutRecord&& workout) { starts[workout.timeStamp] = workout.startTime; });
    return starts;
}

// The records in the order of their keys by before, equal keys in the order they came; each key is taken once.
template <class Record, class KeyOf, class Before = std::less<>>
std::vector<Record> stableSortedBy(std::vector<Record> records, KeyOf&& keyOf, Before before = {}) {
    using Key = decltype(keyOf(records.front()));
    std::vector<std::pair<Key, size_t>> order;
    order.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) order.emplace_back(keyOf(records[i]), i);
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) { return before(a.first, b.first); });
    std::vector<Record> sorted;
    sorted.reserve(records.size());
    for (const auto& [key, i] : order) sorted.push_back(std::move(records[i]));
    return sorted;
}

// A day text of a start (ms), made with one formatter per query.
class DayTexts {
public:
    DayTexts() : formatter_(kDayFormat, platform::Locale::posix()) { formatter_.setCalendar(VeskDate::gregorian()); }
    std::string of(int64_t startMs) const {
        return formatter_.stringFromDate(VeskDate::dateWithMSTimestamp(startMs));
    }

private:
    platform::DateFormatter formatter_;
};

// The bounds (ms) of the local day a "yyyy-MM-dd" text names.
std::optional<std::pair<int64_t, int64_t>> dayBounds(const std::string& day) {
    // Days are keys in Latin digits; a text in the app language's own digits is read too.
    auto date = VeskDate::keyDateWithString(day, kDayFormat);
    if (!date) date = VeskDate::dateWithString(day, kDayFormat);
    if (!date) return std::nullopt;
    return std::pair{toMs(VeskDate::dateAtStartOfDay(*date).secondsSince1970),
                     toMs(VeskDate::dateAtEndOfDay(*date).secondsSince1970)};
}

// The not-deleted workouts started from start to end (ms).
platform::DatabaseWhere startedBetween(int64_t start, int64_t end) {
    return {"startTime between ? and ? and isDeleted = 0", {start, end}};
}

VeskDataManager::WorkoutRecords startedBetweenMs(int64_t start, int64_t end, bool newestFirst) {
    return db().search<WorkoutRecord>(startedBetween(start, end),
                                      newestFirst ? platform::SqlText("timeStamp desc") : platform::SqlText());
}

int64_t wholeSeconds(const VeskDataManager::WorkoutRecords& records) {
    int64_t sum = 0;
    for (const auto& record : records) sum += record.duration / 1000;
    return sum;
}

}  // namespace

// ---- Records of one exercise

namespace {

// The not-deleted records of one exercise, newest workout first, read with only the given columns (all when
// none are given).
VeskDataManager::ExerciseRecords recordsOfExercise(int64_t actionId, const std::vector<std::string>& columns) {
    auto records = db().searchColumns<ExerciseRecord>(columns, {"isDeleted = 0 and exerciseId = ?", {actionId}});
    const auto starts = workoutStarts(records);
    // Newest workout first; a workout that is gone counts as started at 0.
    return stableSortedBy(
        std::move(records),
        [&](const ExerciseRecord& record) {
            auto found = starts.find(record.workoutTimeStamp);
            return found == starts.end() ? int64_t{0} : found->second;
        },
        std::greater<>());
}

// What ranking the records of one exercise reads of them: they are looked up, weighed and sorted by these.
const std::vector<std::string>& rankedColumns() {
    static const std::vector<std::string> columns{"pk", "exerciseId", "workoutTimeStamp"};
    return columns;
}

std::optional<ExerciseRecord> wholeRecord(const std::optional<ExerciseRecord>& ranked) {
    if (!ranked) return std::nullopt;
    return db().searchSingle<ExerciseRecord>({"pk = ?", {ranked->pk}});
}

}  // namespace

VeskDataManager::ExerciseRecords VeskDataManager::getExerciseRecordsWithActionId(int64_t actionId) {
    return recordsOfExercise(actionId, {});
}

VeskDataManager::SetRecords VeskDataManager::getSetRecordsInExerciseRecord(const VeskExerciseRecordModel& record) {
    return db().search<SetRecord>({"isDeleted = 0 and exercisePk = ?", {record.pk}});
}

VeskDataManager::SetRecords VeskDataManager::getSetRecordKindsInExerciseRecord(const VeskExerciseRecordModel& record) {
    const SetRecords sets = getSetRecordsInExerciseRecord(record);
    SetRecords kinds;
    for (const SetRecord* set : kindsOf(sets)) kinds.push_back(*set);
    return kinds;
}

int64_t VeskDataManager::getCountOfSetRecord(const VeskExerciseSetRecordModel& set) {
    return db().count<SetRecord>(
        {"isDeleted = 0 and exercisePk = ? and reps = ? and weight = ?", {set.exercisePk, set.reps, set.weight}});
}

double VeskDataManager::getRMWithSetRecord(const VeskExerciseSetRecordModel& set, int64_t actionId) {
    return RecordMath().oneRepMax(set, actionId);
}

std::optional<VeskExerciseSetRecordModel> VeskDataManager::getBestRMSetRecordInExerciseRecord(
    const VeskExerciseRecordModel& record) {
    RecordMath math;
    return bestKind(record, getSetRecordsInExerciseRecord(record), oneRepMaxOf(math));
}

std::optional<VeskExerciseRecordModel> VeskDataManager::getBestRMExerciseRecordInExerciseRecords(
    const ExerciseRecords& records) {
    RecordMath math;
    return bestRecordByKinds(records, oneRepMaxOf(math));
}

std::optional<VeskExerciseRecordModel> VeskDataManager::getBestRMExerciseRecordWithActionId(int64_t actionId) {
    return wholeRecord(getBestRMExerciseRecordInExerciseRecords(recordsOfExercise(actionId, rankedColumns())));
}

std::optional<VeskExerciseSetRecordModel> VeskDataManager::getBestRMSetRecordWithActionId(int64_t actionId) {
    RecordMath math;
    auto record = bestRecordByKinds(recordsOfExercise(actionId, rankedColumns()), oneRepMaxOf(math));
    return record ? bestKind(*record, getSetRecordsInExerciseRecord(*record), oneRepMaxOf(math)) : std::nullopt;
}

std::optional<VeskExerciseSetRecordModel> VeskDataManager::getMaxWeightSetRecordInExerciseRecord(
    const VeskExerciseRecordModel& record) {
    return bestKind(record, getSetRecordsInExerciseRecord(record), weightOf);
}

std::optional<VeskExerciseRecordModel> VeskDataManager::getMaxWeightExerciseRecordInExerciseRecords(
    const ExerciseRecords& records) {
    return bestRecordByKinds(records, weightOf);
}

std::optional<VeskExerciseRecordModel> VeskDataManager::getMaxWeightExerciseRecordWithActionId(int64_t actionId) {
    return wholeRecord(getMaxWeightExerciseRecordInExerciseRecords(recordsOfExercise(actionId, rankedColumns())));
}

std::optional<VeskExerciseSetRecordModel> VeskDataManager::getMaxWeightSetRecordWithActionId(int64_t actionId) {
    auto record = getMaxWeightExerciseRecordInExerciseRecords(recordsOfExercise(actionId, rankedColumns()));
    return record ? getMaxWeightSetRecordInExerciseRecord(*record) : std::nullopt;
}

double VeskDataManager::getMaxWeightInExerciseRecord(const VeskExerciseRecordModel& record) {
    auto set = getMaxWeightSetRecordInExerciseRecord(record);
    return set ? RecordMath().shownWeight(*set) : 0;
}

double VeskDataManager::getTotalWeightWithExerciseRecord(const VeskExerciseRecordModel& record) {
    return RecordMath().volume(record, getSetRecordsInExerciseRecord(record));
}

std::optional<VeskExerciseRecordModel> VeskDataManager::getMaxTotalWeightExerciseRecordWithActionId(int64_t actionId) {
    return wholeRecord(bestRecordByVolume(recordsOfExercise(actionId, rankedColumns())));
}

std::vector<std::string> VeskDataManager::dateTimesOfExerciseRecordWithActionId(int64_t actionId) {
    static const std::vector<std::string> columns{"workoutTimeStamp"};
    auto records = db().searchColumns<ExerciseRecord>(columns, {"isDeleted = 0 and exerciseId = ?", {actionId}});
    const DayTexts texts;
    std::set<std::string> days;
    for (const auto& [key, start] : workoutStarts(records)) days.insert(texts.of(start));
    return {days.begin(), days.end()};
}

VeskDataManager::ExerciseRecords VeskDataManager::getExerciseRecordsWithDateString(const std::string& day,
                                                                                   int64_t actionId) {
    platform::Array workouts;
    for (const auto& workout : getWorkoutRecordsWithDateString(day)) workouts.push_back(workout.timeStamp);
    if (workouts.empty()) return {};
    return db().search<ExerciseRecord>(
        {"isDeleted = 0 and exerciseId = ? and workoutTimeStamp in ?", {actionId, platform::Value(workouts)}},
        "workoutTimeStamp desc");
}

std::optional<VeskExerciseRecordModel> VeskDataManager::getBestRMExerciseRecordInOneDayWithDateString(
    const std::string& day, int64_t actionId) {
    return getBestRMExerciseRecordInExerciseRecords(getExerciseRecordsWithDateString(day, actionId));
}

std::optional<VeskExerciseSetRecordModel> VeskDataManager::getBestRMSetRecordInOneDayWithDateString(
    const std::string& day, int64_t actionId) {
    auto record = getBestRMExerciseRecordInOneDayWithDateString(day, actionId);
    return record ? getBestRMSetRecordInExerciseRecord(*record) : std::nullopt;
}

std::optional<VeskExerciseRecordModel> VeskDataManager::getMaxWeightExerciseRecordInOneDayWithDateString(
    const std::string& day, int64_t actionId) {
    return getMaxWeightExerciseRecordInExerciseRecords(getExerciseRecordsWithDateString(day, actionId));
}

double VeskDataManager::getMaxWeightInOneDayWithDateString(const std::string& day, int64_t actionId) {
    auto record = getMaxWeightExerciseRecordInOneDayWithDateString(day, actionId);
    return record ? getMaxWeightInExerciseRecord(*record) : 0;
}

double VeskDataManager::getMaxTotalWeightExerciseRecordInOneDayWithDateString(const std::string& day,
                                                                             int64_t actionId) {
    return RecordMath().volume(getExerciseRecordsWithDateString(day, actionId));
}

// ---- Workout records

std::optional<VeskWorkoutRecordModel> VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(int64_t timeStamp) {
    return db().searchSingle<WorkoutRecord>({"timeStamp = ?", {timeStamp}});
}

int64_t VeskDataManager::getWorkoutIdWithWorkoutTimeStamp(int64_t timeStamp) {
    auto record = getWorkoutRecordWithWorkoutTimeStamp(timeStamp);
    return record ? record->templateId : 0;
}

VeskDataManager::WorkoutRecords VeskDataManager::getWorkoutRecords() {
    return db().search<WorkoutRecord>("isDeleted = 0", "timeStamp desc");
}

int64_t VeskDataManager::getWorkoutRecordsCount() { return db().count<WorkoutRecord>("isDeleted = 0"); }

int64_t VeskDataManager::getWorkoutRecordsTotalDuration() { return wholeSeconds(getWorkoutRecords()); }

double VeskDataManager::getWorkoutRecordsTotalWeight() {
    double sum = 0;
    for (double volume : getTotalWeightWithWorkoutRecords(getWorkoutRecords())) sum += volume;
    return sum;
}

VeskDataManager::WorkoutRecords VeskDataManager::getWorkoutRecordsWithDateString(const std::string& day) {
    auto bounds = dayBounds(day);
    if (!bounds) return {};
    return startedBetweenMs(bounds->first, bounds->second, true);
}

VeskDataManager::WorkoutRecords VeskDataManager::getTodayWorkoutRecords() {
    return getWorkoutRecordsWithDateString(VeskDate::keyStringWithFormat(platform::Clock::now(), kDayFormat));
}

int64_t VeskDataManager::getTodayWorkoutDuration() { return wholeSeconds(getTodayWorkoutRecords()); }

VeskDataManager::WorkoutRecords VeskDataManager::getThisWeekWorkoutRecords() {
    VeskDate::setFirstWeekDayNum(getFirstDayOfWeek());
    const platform::Date now = platform::Clock::now();
    return startedBetweenMs(toMs(VeskDate::startDateOfWeek(now).secondsSince1970),
                            toMs(VeskDate::endDateOfWeek(now).secondsSince1970), true);
}

int64_t VeskDataManager::getThisWeekWorkoutDuration() { return wholeSeconds(getThisWeekWorkoutRecords()); }

VeskDataManager::WorkoutRecords VeskDataManager::getWorkoutRecordsBetweenStartTime(double startTime, double endTime) {
    return startedBetweenMs(toMs(startTime), toMs(endTime), false);
}

VeskDataManager::ExerciseRecords VeskDataManager::getExerciseRecordsInWorkoutRecord(const VeskWorkoutRecordModel& workout) {
    return db().search<ExerciseRecord>({"workoutTimeStamp = ? and isDeleted = 0", {workout.timeStamp}},
                                       "orderIndex asc");
}

VeskDataManager::ExerciseRecords VeskDataManager::getExerciseRecordsBetweenStartTime(double startTime, double endTime) {
    // One read for all the workouts' exercises, then in the workouts' order and each one's logged order.
    std::vector<int64_t> workouts;
    std::unordered_map<int64_t, size_t> position;
    for (const auto& workout : getWorkoutRecordsBetweenStartTime(startTime, endTime)) {
        position.emplace(workout.timeStamp, workouts.size());
        workouts.push_back(workout.timeStamp);
    }
    return stableSortedBy(searchIn<ExerciseRecord>("workoutTimeStamp in ? and isDeleted = 0", workouts),
                          [&](const ExerciseRecord& record) {
                              return std::pair(position[record.workoutTimeStamp], record.orderIndex);
                          });
}

double VeskDataManager::getTotalWeightWithWorkoutRecord(const VeskWorkoutRecordModel& workout) {
    return RecordMath().volume(getExerciseRecordsInWorkoutRecord(workout));
}

std::vector<double> VeskDataManager::getTotalWeightWithWorkoutRecords(const WorkoutRecords& workouts) {
    // One read of the workouts' exercise records and one of their sets; each workout's volumes are summed
    // in its exercises' logged order, as for one workout.
    std::unordered_map<int64_t, double> volumes;
    for (const auto& workout : workouts) volumes.emplace(workout.timeStamp, 0.0);
    std::vector<int64_t> keys;
    keys.reserve(volumes.size());
    for (const auto& [key, volume] : volumes) keys.push_back(key);
    static const std::vector<std::string> columns{"pk", "exerciseId", "workoutTimeStamp", "orderIndex"};
    ExerciseRecords records;
    eachIn<ExerciseRecord>("workoutTimeStamp in ? and isDeleted = 0", keys, columns,
                           [&](ExerciseRecord&& record) { records.push_back(std::move(record)); });
    records = stableSortedBy(std::move(records), [](const ExerciseRecord& record) {
        return std::pair(record.workoutTimeStamp, record.orderIndex);
    });
    RecordMath math;
    const auto sets = setsOfRecords(records);
    for (const auto& record : records) volumes[record.workoutTimeStamp] += math.volume(record, setsOf(sets, record));
    std::vector<double> out;
    out.reserve(workouts.size());
    for (const auto& workout : workouts) out.push_back(volumes[workout.timeStamp]);
    return out;
}

double VeskDataManager::getBodyPartExerciseRecordPercentWithBodyPart(int64_t bodyPart, double startTime,
                                                                    double endTime) {
    const auto shares = getBodyPartExerciseRecordPercentsBetweenStartTime(startTime, endTime);
    auto found = shares.find(bodyPart);
    return found == shares.end() ? 0 : found->second;
}

std::map<int64_t, double> VeskDataManager::getBodyPartExerciseRecordPercentsBetweenStartTime(double startTime,
                                                                                           double endTime) {
    constexpr int64_t kFullBody = 8;
    constexpr int64_t kOlympic = 10;
    // The sets done of each exercise: every record of an exercise counts its sets for each of its parts.
    // The exercise records of getExerciseRecordsBetweenStartTime, in any order, with only what counts read.
    static const std::vector<std::string> workoutColumns{"timeStamp"};
    static const std::vector<std::string> recordColumns{"pk", "exerciseId"};
    std::vector<int64_t> workouts;
    db().eachObject<WorkoutRecord>(workoutColumns, startedBetween(toMs(startTime), toMs(endTime)), {},
                                   [&](WorkoutRecord&& workout) { workouts.push_back(workout.timeStamp); });
    std::unordered_map<std::string, int64_t> exerciseOf;
    std::vector<std::string> pks;
    eachIn<ExerciseRecord>("workoutTimeStamp in ? and isDeleted = 0", workouts, recordColumns, [&](ExerciseRecord&& record) {
        if (exerciseOf.emplace(record.pk, record.exerciseId).second) pks.push_back(std::move(record.pk));
    });
    // The sets done of each exercise, from one read of the sets' keys.
    static const std::vector<std::string> setColumns{"exercisePk"};
    std::map<int64_t, int64_t> setsOf;
    eachIn<SetRecord>("isDeleted = 0 and exercisePk in ?", pks, setColumns,
                      [&](SetRecord&& set) { ++setsOf[exerciseOf[set.exercisePk]]; });
    int64_t total = 0;
    std::map<int64_t, int64_t> counts;
    for (const auto& [exerciseId, sets] : setsOf) {
        auto entry = sharedInstance().getEnActionDetailModelWithID(std::to_string(exerciseId));
        if (!entry || !entry->customfields || entry->customfields->work_part.empty()) continue;
        for (const auto& value : entry->customfields->work_part) {
            const int64_t part = value.integerValue();
            if (part != kFullBody && part != kOlympic) total += sets;
            counts[part] += sets;
        }
    }
    std::map<int64_t, double> shares;
    if (total == 0) return shares;
    for (const auto& [part, count] : counts) shares[part] = static_cast<double>(count) / static_cast<double>(total);
    return shares;
}

bool VeskDataManager::deleteWorkoutRecord(VeskWorkoutRecordModel& workout) {
    const int64_t now = platform::Clock::nowMs();
    return db().transaction([&] {
        for (auto& record : getExerciseRecordsInWorkoutRecord(workout)) {
            for (auto& set : getSetRecordsInExerciseRecord(record)) {
                set.isDeleted = true;
                set.updateTime = now;
                if (!db().save(set)) return false;
            }
            record.isDeleted = true;
            record.updateTime = now;
            if (!db().save(record)) return false;
        }
        workout.isDeleted = true;
        workout.updateTime = now;
        return db().save(workout);
    });
}
