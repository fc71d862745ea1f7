// What the history, the record pages, the report and the finish page ask about past workouts. The arithmetic
// is in VeskRecordMath.h; the questions over many records read the kept totals (+RecordTotals.cpp).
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
#include "app/data/VeskExerciseRecordTotalModel.h"
#include "app/data/VeskRecordMath.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"

using namespace vesk_records;

namespace {

// Used both to print days in DayTexts and to read them back in dayBounds, so a day text made here
// finds its own workouts again. The two uses have to stay on one format.
constexpr const char* kDayFormat = "yyyy-MM-dd";

// The date helpers give seconds as doubles, while startTime is compared in whole milliseconds, so
// the bounds of the queries below pass through here.
int64_t toMs(double seconds) { return platform::numbers::cutToInteger(seconds * 1000); }

// The result points into sets, so the vector has to outlive it. Anything returned to a caller must
// be copied first.
std::vector<const SetRecord*> kindsOf(const VeskDataManager::SetRecords& sets) {
    WeightTexts texts;
    return vesk_records::kindsOf(sets, texts);
}

// A value of a set of an exercise record.
using SetValue = std::function<double(const ExerciseRecord&, const SetRecord&)>;

// The set kind with the greatest value above 0, the first of equals.
std::optional<SetRecord> bestKind(const ExerciseRecord& record, const VeskDataManager::SetRecords& sets,
                                  const SetValue& value) {
    // The record is handed on with each set because a one-rep max estimate needs the exerciseId,
    // which is taken from the record.
    auto best = bestKindOf(kindsOf(sets), [&](const SetRecord& set) { return value(record, set); });
    // Copies the set out, since callers pass a temporary vector that is gone once the call ends.
    return best ? std::optional(*best->first) : std::nullopt;
}

template <class Record>
std::optional<Record> chosenOf(const BestOf<Record>& best) {
    return best.chosen() ? std::optional(*best.chosen()) : std::nullopt;
}

// Works from the sets themselves, not from the kept totals, so it fits any list of records, such
// as those of one day. The sets of all records are fetched by one call up front, and each record
// then offers the value of each of its set kinds. A record without sets offers nothing, and if
// nothing is chosen the result is empty.
std::optional<ExerciseRecord> bestRecordByKinds(const VeskDataManager::ExerciseRecords& records, const SetValue& value) {
    auto sets = setsOfRecords(records);
    WeightTexts texts;
    BestOf<ExerciseRecord> best;
    for (const auto& record : records) {
        for (const SetRecord* set : vesk_records::kindsOf(setsOf(sets, record), texts)) {
            best.offer(record, value(record, *set));
        }
    }
    return chosenOf(best);
}

// The returned function holds math by reference, so the RecordMath must live at least as long as
// the function does. Callers declare it as a local before asking for the function.
SetValue oneRepMaxOf(RecordMath& math) {
    return [&math](const ExerciseRecord& record, const SetRecord& set) { return math.oneRepMax(set, record.exerciseId); };
}

// The weight as stored, which is what records are compared by. It is turned into the shown weight
// only afterwards, in getMaxWeightInExerciseRecord.
double weightOf(const ExerciseRecord&, const SetRecord& set) { return set.weight; }

// The record rule over an exercise's totals, each record offering its best set kind's value (weights and
// estimates are never below 0, so a record's best kind stands for all of its kinds): a record with sets
// offers it, one without sets nothing. For volume every record offers its volume.
enum class Measure { OneRepMax, Weight, Volume };

// The result points at an element of totals, or is null if nothing was chosen. Callers must keep
// the vector in a variable while they use it.
const VeskDataManager::ExerciseRecordTotals* bestTotals(const VeskDataManager::ExerciseRecordsTotals& totals,
                                                       Measure measure) {
    BestOf<VeskDataManager::ExerciseRecordTotals> best;
    for (const auto& record : totals) {
        switch (measure) {
            case Measure::OneRepMax:
                if (record.setCount > 0) best.offer(record, record.bestRM);
                break;
            case Measure::Weight:
                if (record.setCount > 0) best.offer(record, record.maxWeightPounds);
                break;
            case Measure::Volume:
                best.offer(record, record.volume);
                break;
        }
    }
    return best.chosen();
}

// The start (ms) of each workout record that the exercise records belong to, deleted or not.
std::unordered_map<int64_t, int64_t> workoutStarts(const VeskDataManager::ExerciseRecords& records) {
    // Several exercise records can belong to one workout, so the set asks for each workout's key
    // once.
    std::set<int64_t> keys;
    for (const auto& record : records) keys.insert(record.workoutTimeStamp);
    // Only these two columns are read, so the other fields of the WorkoutRecord given to the
    // callback must not be relied on.
    static const std::vector<std::string> columns{"timeStamp", "startTime"};
    std::unordered_map<int64_t, int64_t> starts;
    eachIn<WorkoutRecord>("timeStamp in ?", std::vector<int64_t>(keys.begin(), keys.end()), columns,
                          [&](WorkoutRecord&& workout) { starts[workout.timeStamp] = workout.startTime; });
    // A workout whose row no longer exists has no entry here, so callers have to cope with a
    // missing key.
    return starts;
}

// The records in the order of their keys by before, equal keys in the order they came; each key is taken once.
template <class Record, class KeyOf, class Before = std::less<>>
std::vector<Record> stableSortedBy(std::vector<Record> records, KeyOf&& keyOf, Before before = {}) {
    using Key = decltype(keyOf(records.front()));
    // Sorts pairs of key and old index instead of the records, so a costly key is worked out once
    // per record and whole records are moved only at the end. Keys 2, 1, 2 give the pairs (2,0),
    // (1,1), (2,2), which sort to (1,1), (2,0), (2,2), so the records come out in the order 1, 0,
    // 2.
    std::vector<std::pair<Key, size_t>> order;
    order.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) order.emplace_back(keyOf(records[i]), i);
    // Only the keys are compared. That equal keys keep their order comes from stable_sort, so a
    // plain sort would not do here.
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) { return before(a.first, b.first); });
    std::vector<Record> sorted;
    sorted.reserve(records.size());
    // Each index occurs once in order, so no record is moved from twice.
    for (const auto& [key, i] : order) sorted.push_back(std::move(records[i]));
    return sorted;
}

// A day text of a start (ms), made with one formatter per query.
class DayTexts {
public:
    // The fixed locale and calendar keep the day text from following the device's settings. The
    // texts serve as keys, so one start has to give the same text under any language.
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
    // The second reading is tried only if the key reading fails. If both fail there are no bounds,
    // and callers treat that as a day without workouts.
    if (!date) date = VeskDate::dateWithString(day, kDayFormat);
    if (!date) return std::nullopt;
    return std::pair{toMs(VeskDate::dateAtStartOfDay(*date).secondsSince1970),
                     toMs(VeskDate::dateAtEndOfDay(*date).secondsSince1970)};
}

// The not-deleted workouts started from start to end (ms).
platform::DatabaseWhere startedBetween(int64_t start, int64_t end) {
    // SQL's between includes both ends, so a workout started exactly at start or at end is
    // counted. The two values fill the placeholders in that order.
    return {"startTime between ? and ? and isDeleted = 0", {start, end}};
}

// Filters by startTime but sorts by timeStamp. Without newestFirst no order is asked for, and the
// rows come as the database gives them.
VeskDataManager::WorkoutRecords startedBetweenMs(int64_t start, int64_t end, bool newestFirst) {
    return db().search<WorkoutRecord>(startedBetween(start, end),
                                      newestFirst ? platform::SqlText("timeStamp desc") : platform::SqlText());
}

// Durations are in milliseconds and each one is cut to whole seconds before it is added, so two
// workouts of 1500 ms give 2 seconds, not 3.
int64_t wholeSeconds(const VeskDataManager::WorkoutRecords& records) {
    int64_t sum = 0;
    for (const auto& record : records) sum += record.duration / 1000;
    return sum;
}

}  // namespace

// ---- Records of one exercise

namespace {

// The not-deleted records of one exercise, newest workout first.
VeskDataManager::ExerciseRecords recordsOfExercise(int64_t actionId) {
    // Sorting by workout and then rowid gives the later sort a fixed order to start from, whatever
    // order the database would pick by itself.
    auto records = db().search<ExerciseRecord>({"isDeleted = 0 and exerciseId = ?", {actionId}},
                                               "workoutTimeStamp, rowid");
    // Has to be read before the next step, which moves records away.
    const auto starts = workoutStarts(records);
    // Newest workout first; a workout that is gone counts as started at 0.
    return newestWorkoutFirst(std::move(records), starts);
}

// The exercise's record that holds the best value, from the totals of its records.
std::optional<ExerciseRecord> bestRecordOfExercise(int64_t actionId, Measure measure) {
    // The choice is made on the totals alone, so no sets are read here. Only the winning record is
    // then loaded in full by its pk.
    const auto totals = VeskDataManager::getExerciseRecordTotalsWithActionId(actionId);
    const auto* best = bestTotals(totals, measure);
    if (!best) return std::nullopt;
    return db().searchSingle<ExerciseRecord>({"pk = ?", {best->pk}});
}

// The set of that record that holds the best value.
std::optional<SetRecord> bestSetOfExercise(int64_t actionId, Measure measure) {
    const auto totals = VeskDataManager::getExerciseRecordTotalsWithActionId(actionId);
    const auto* best = bestTotals(totals, measure);
    if (!best) return std::nullopt;
    // Only OneRepMax and Weight may be passed here, as any other measure would fall through to the
    // heaviest set. Volume belongs to a record as a whole and has no single set to return.
    const std::string& pk = measure == Measure::OneRepMax ? best->bestRMSetPk : best->maxWeightSetPk;
    // A chosen record may still name no set for this measure, and then there is nothing to look
    // up.
    if (pk.empty()) return std::nullopt;
    return db().searchSingle<SetRecord>({"pk = ?", {pk}});
}

}  // namespace

VeskDataManager::ExerciseRecords VeskDataManager::getExerciseRecordsWithActionId(int64_t actionId) {
    return recordsOfExercise(actionId);
}

VeskDataManager::SetRecords VeskDataManager::getSetRecordsInExerciseRecord(const VeskExerciseRecordModel& record) {
    return db().search<SetRecord>({"isDeleted = 0 and exercisePk = ?", {record.pk}});
}

std::unordered_map<std::string, VeskDataManager::SetRecords> VeskDataManager::getSetRecordsInExerciseRecords(
    const ExerciseRecords& records) {
    return setsOfRecords(records, {});
}

VeskDataManager::SetRecords VeskDataManager::getSetRecordKindsInExerciseRecord(const VeskExerciseRecordModel& record) {
    // Kept in a variable because the kinds point into it until they are copied below.
    const SetRecords sets = getSetRecordsInExerciseRecord(record);
    SetRecords kinds;
    for (const SetRecord* set : kindsOf(sets)) kinds.push_back(*set);
    return kinds;
}

// Counts the live sets of the same exercise record with the same reps and weight, including the
// given set itself if it is saved and not deleted. With three sets of 10 reps at 60 and one of 8
// at 60, asking for the first kind gives 3.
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
    // Looks only at the records passed in and reads their sets. The variant that takes an actionId
    // covers the whole history and goes through the totals instead.
    RecordMath math;
    return bestRecordByKinds(records, oneRepMaxOf(math));
}

std::optional<VeskExerciseRecordModel> VeskDataManager::getBestRMExerciseRecordWithActionId(int64_t actionId) {
    return bestRecordOfExercise(actionId, Measure::OneRepMax);
}

std::optional<VeskExerciseSetRecordModel> VeskDataManager::getBestRMSetRecordWithActionId(int64_t actionId) {
    return bestSetOfExercise(actionId, Measure::OneRepMax);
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
    return bestRecordOfExercise(actionId, Measure::Weight);
}

std::optional<VeskExerciseSetRecordModel> VeskDataManager::getMaxWeightSetRecordWithActionId(int64_t actionId) {
    return bestSetOfExercise(actionId, Measure::Weight);
}

double VeskDataManager::getMaxWeightInExerciseRecord(const VeskExerciseRecordModel& record) {
    // The heaviest set is found by stored weight and only its result is converted for display. A
    // record without a set to choose gives 0.
    auto set = getMaxWeightSetRecordInExerciseRecord(record);
    return set ? RecordMath().shownWeight(*set) : 0;
}

double VeskDataManager::getTotalWeightWithExerciseRecord(const VeskExerciseRecordModel& record) {
    return RecordMath().volume(record, getSetRecordsInExerciseRecord(record));
}

std::optional<VeskExerciseRecordModel> VeskDataManager::getMaxTotalWeightExerciseRecordWithActionId(int64_t actionId) {
    return bestRecordOfExercise(actionId, Measure::Volume);
}

std::vector<std::string> VeskDataManager::dateTimesOfExerciseRecordWithActionId(int64_t actionId) {
    // The day depends on nothing but the workout, so no other column is loaded.
    static const std::vector<std::string> columns{"workoutTimeStamp"};
    auto records = db().searchColumns<ExerciseRecord>(columns, {"isDeleted = 0 and exerciseId = ?", {actionId}});
    const DayTexts texts;
    // The set drops repeats, so two workouts on one day give one text. It also sorts, and since
    // month and day are padded with zeros, text order is date order: 05-02 comes before 05-10.
    std::set<std::string> days;
    // Days come from the workouts' start times, so a record whose workout row is gone adds no day.
    for (const auto& [key, start] : workoutStarts(records)) days.insert(texts.of(start));
    return {days.begin(), days.end()};
}

VeskDataManager::ExerciseRecords VeskDataManager::getExerciseRecordsWithDateString(const std::string& day,
                                                                                   int64_t actionId) {
    platform::Array workouts;
    // Exercise records carry no day of their own in this query. They are reached through the
    // timeStamp of the day's live workouts, which is also the key they store.
    for (const auto& workout : getWorkoutRecordsWithDateString(day)) workouts.push_back(workout.timeStamp);
    // Without workouts no exercise record can match, so the query is skipped. An unreadable day
    // text ends here too.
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
    // First picks the day's best record, then reads that record's sets again to find the set that
    // made it best. With no such record there is no set.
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
    // All of the day's records of the exercise go into the volume together. Despite the method's
    // name, no single record is picked.
    return RecordMath().volume(getExerciseRecordsWithDateString(day, actionId));
}

// ---- Workout records

std::optional<VeskWorkoutRecordModel> VeskDataManager::getWorkoutRecordWithWorkoutTimeStamp(int64_t timeStamp) {
    // There is no isDeleted condition, unlike in the list queries, so a deleted workout is found
    // as well.
    return db().searchSingle<WorkoutRecord>({"timeStamp = ?", {timeStamp}});
}

int64_t VeskDataManager::getWorkoutIdWithWorkoutTimeStamp(int64_t timeStamp) {
    auto record = getWorkoutRecordWithWorkoutTimeStamp(timeStamp);
    // Returns 0 if there is no such workout, which a caller cannot tell from a workout whose
    // templateId is 0.
    return record ? record->templateId : 0;
}

VeskDataManager::WorkoutRecords VeskDataManager::getWorkoutRecords() {
    return db().search<WorkoutRecord>("isDeleted = 0", "timeStamp desc");
}

int64_t VeskDataManager::getWorkoutRecordsCount() { return db().count<WorkoutRecord>("isDeleted = 0"); }

int64_t VeskDataManager::getWorkoutRecordsTotalDuration() { return wholeSeconds(getWorkoutRecords()); }

double VeskDataManager::getWorkoutRecordsTotalWeight() {
    double sum = 0;
    // Goes through the volumes of all live workouts, one value per workout, so the cost grows with
    // the history.
    for (double volume : getTotalWeightWithWorkoutRecords(getWorkoutRecords())) sum += volume;
    return sum;
}

VeskDataManager::WorkoutRecords VeskDataManager::getWorkoutRecordsWithDateString(const std::string& day) {
    auto bounds = dayBounds(day);
    if (!bounds) return {};
    return startedBetweenMs(bounds->first, bounds->second, true);
}

VeskDataManager::WorkoutRecords VeskDataManager::getTodayWorkoutRecords() {
    // Today is turned into a day text and read back, so it gets exactly the same bounds as a day
    // picked by its text.
    return getWorkoutRecordsWithDateString(VeskDate::keyStringWithFormat(platform::Clock::now(), kDayFormat));
}

int64_t VeskDataManager::getTodayWorkoutDuration() { return wholeSeconds(getTodayWorkoutRecords()); }

VeskDataManager::WorkoutRecords VeskDataManager::getThisWeekWorkoutRecords() {
    // Must come before the two week calls below, which work with the first weekday set in
    // VeskDate. With Monday first, a Sunday closes the week; with Sunday first, it opens the next
    // one.
    VeskDate::setFirstWeekDayNum(getFirstDayOfWeek());
    // Read once, so that both ends belong to the same week even if the week turns over between the
    // two calls.
    const platform::Date now = platform::Clock::now();
    return startedBetweenMs(toMs(VeskDate::startDateOfWeek(now).secondsSince1970),
                            toMs(VeskDate::endDateOfWeek(now).secondsSince1970), true);
}

int64_t VeskDataManager::getThisWeekWorkoutDuration() { return wholeSeconds(getThisWeekWorkoutRecords()); }

VeskDataManager::WorkoutRecords VeskDataManager::getWorkoutRecordsBetweenStartTime(double startTime, double endTime) {
    // The times come in as seconds, unlike the stored milliseconds. No order is asked for, so
    // callers that need one must sort.
    return startedBetweenMs(toMs(startTime), toMs(endTime), false);
}

VeskDataManager::ExerciseRecords VeskDataManager::getExerciseRecordsInWorkoutRecord(const VeskWorkoutRecordModel& workout) {
    return db().search<ExerciseRecord>({"workoutTimeStamp = ? and isDeleted = 0", {workout.timeStamp}},
                                       "orderIndex asc");
}

VeskDataManager::ExerciseRecords VeskDataManager::getExerciseRecordsBetweenStartTime(double startTime, double endTime) {
    // One read for all the workouts' exercises, then in the workouts' order and each one's logged order.
    std::vector<int64_t> workouts;
    // Maps a workout's timeStamp to its place in the list, which becomes the first part of the
    // sort key below.
    std::unordered_map<int64_t, size_t> position;
    for (const auto& workout : getWorkoutRecordsBetweenStartTime(startTime, endTime)) {
        // Must run before the push_back, as the current size is the place the workout is about to
        // take: 0 for the first, 1 for the second.
        position.emplace(workout.timeStamp, workouts.size());
        workouts.push_back(workout.timeStamp);
    }
    return stableSortedBy(searchIn<ExerciseRecord>("workoutTimeStamp in ? and isDeleted = 0", workouts),
                          [&](const ExerciseRecord& record) {
                              // Pairs compare by workout first and orderIndex second. Two
                              // exercises of the first workout and one of the second have the keys
                              // (0,0), (0,1) and (1,0), and stay in that order. Each record was
                              // queried by a timeStamp from the list, so its position is always
                              // there.
                              return std::pair(position[record.workoutTimeStamp], record.orderIndex);
                          });
}

double VeskDataManager::getTotalWeightWithWorkoutRecord(const VeskWorkoutRecordModel& workout) {
    return RecordMath().volume(getExerciseRecordsInWorkoutRecord(workout));
}

double VeskDataManager::getBodyPartExerciseRecordPercentWithBodyPart(int64_t bodyPart, double startTime,
                                                                    double endTime) {
    // Works out the shares of all body parts and then takes one. To show several parts, ask for
    // the whole map once instead of calling this for each. A part that is not in the map gives 0.
    const auto shares = getBodyPartExerciseRecordPercentsBetweenStartTime(startTime, endTime);
    auto found = shares.find(bodyPart);
    return found == shares.end() ? 0 : found->second;
}

bool VeskDataManager::deleteWorkoutRecord(VeskWorkoutRecordModel& workout) {
    // One time for the whole deletion, so the workout, its exercises and their sets all carry the
    // same updateTime.
    const int64_t now = platform::Clock::nowMs();
    return db().transaction([&] {
        // Rows are marked, not removed, going from the sets up to the workout. Only live exercises
        // and sets are visited, so those deleted earlier keep their own updateTime.
        for (auto& record : getExerciseRecordsInWorkoutRecord(workout)) {
            for (auto& set : getSetRecordsInExerciseRecord(record)) {
                set.isDeleted = true;
                set.updateTime = now;
                // The first failed save ends the work, and the false is handed to the transaction
                // as its outcome.
                if (!db().save(set)) return false;
            }
            record.isDeleted = true;
            record.updateTime = now;
            if (!db().save(record)) return false;
        }
        // This is the caller's own object, so both fields change there too, not only in the
        // database.
        workout.isDeleted = true;
        workout.updateTime = now;
        return db().save(workout);
    });
}
