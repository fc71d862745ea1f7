// The totals kept beside the records (VeskExerciseRecordTotalModel, the workouts' volume columns), and the
// reads of the screens over years of training that come from them.
//
// A kept row counts only while the set type of its exercise (and, for a timed exercise, the goal's pace) is
// still the one it was worked out with; any record without a row that counts is summed from its sets, with
// the arithmetic of the record queries (VeskRecordMath.h), so the answers never depend on what is kept.
#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <unordered_map>

#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskExerciseRecordTotalModel.h"
#include "app/data/VeskRecordMath.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Numbers.h"

using namespace vesk_records;

namespace {

using Totals = VeskExerciseRecordTotalModel;
using Row = platform::Database::Row;

// The columns of a kept row in the reads below, after the exercise record's own five.
#define VESK_KEPT_COLUMNS                                                                                        \
    "t.pk IS NOT NULL, t.setType, t.secondsPerRep, t.setCount, t.volumeSI, t.volumeBS, t.bestRMSI, t.bestRMBS, " \
    "t.bestRMSetSI, t.bestRMSetBS, t.maxWeightSet, t.maxWeightSI, t.maxWeightBS, t.maxWeight"

// The totals of one exercise record from its not-deleted sets (in store order), in both units at si's pace.
Totals totalsOf(const ExerciseRecord& record, const VeskDataManager::SetRecords& sets, RecordMath& si, RecordMath& bs,
                WeightTexts& texts) {
    Totals totals;
    totals.pk = record.pk;
    totals.exerciseId = record.exerciseId;
    totals.workoutTimeStamp = record.workoutTimeStamp;
    totals.orderIndex = record.orderIndex;
    totals.setType = si.setType(record.exerciseId);
    totals.secondsPerRep = si.secondsPerRep();
    totals.setCount = static_cast<int64_t>(sets.size());
    totals.volumeSI = si.volume(record, sets);
    totals.volumeBS = bs.volume(record, sets);
    const auto kinds = kindsOf(sets, texts);
    auto bestRM = [&](RecordMath& math, double& value, std::string& pk) {
        auto best = bestKindOf(kinds, [&](const SetRecord& set) { return math.oneRepMax(set, record.exerciseId); });
        if (best) {
            value = best->second;
            pk = best->first->pk;
        }
    };
    bestRM(si, totals.bestRMSI, totals.bestRMSetSI);
    bestRM(bs, totals.bestRMBS, totals.bestRMSetBS);
    if (auto heaviest = bestKindOf(kinds, [](const SetRecord& set) { return set.weight; })) {
        const SetRecord& set = *heaviest->first;
        totals.maxWeightSet = set.pk;
        totals.maxWeight = set.weight;
        totals.maxWeightSI = si.shownWeight(set);
        totals.maxWeightBS = bs.shownWeight(set);
    }
    return totals;
}

// Whether a kept row (its presence, set type and pace read from the row at column first) still counts.
bool counts(const Row& row, int first, int64_t exerciseId, RecordMath& math) {
    if (row.integer(first) == 0) return false;
    const int64_t type = row.integer(first + 1);
    if (type != math.setType(exerciseId)) return false;
    return type != VeskActionSetType::kWeightAndTime || row.real(first + 2) == math.secondsPerRep();
}

bool inKilograms(const RecordMath& math) { return math.weightUnit() == VeskDefaultWeight::kKilograms; }

// The exercise record's own five columns of the reads: pk, exerciseId, workoutTimeStamp, orderIndex, startTime.
VeskDataManager::ExerciseRecordTotals recordOf(const Row& row) {
    VeskDataManager::ExerciseRecordTotals totals;
    totals.pk = std::string(row.text(0));
    totals.exerciseId = row.integer(1);
    totals.workoutTimeStamp = row.integer(2);
    totals.orderIndex = row.integer(3);
    totals.startTime = row.integer(4);
    return totals;
}

// The user-unit figures of a kept row (VESK_KEPT_COLUMNS from column 5).
void takeKept(const Row& row, bool kilograms, VeskDataManager::ExerciseRecordTotals& totals) {
    totals.setCount = row.integer(8);
    totals.volume = row.real(kilograms ? 9 : 10);
    totals.bestRM = row.real(kilograms ? 11 : 12);
    totals.bestRMSetPk = std::string(row.text(kilograms ? 13 : 14));
    totals.maxWeightSetPk = std::string(row.text(15));
    totals.maxWeight = row.real(kilograms ? 16 : 17);
    totals.maxWeightPounds = row.real(18);
}

void takeWorkedOut(const Totals& worked, bool kilograms, VeskDataManager::ExerciseRecordTotals& totals) {
    totals.setCount = worked.setCount;
    totals.volume = kilograms ? worked.volumeSI : worked.volumeBS;
    totals.bestRM = kilograms ? worked.bestRMSI : worked.bestRMBS;
    totals.bestRMSetPk = kilograms ? worked.bestRMSetSI : worked.bestRMSetBS;
    totals.maxWeightSetPk = worked.maxWeightSet;
    totals.maxWeight = kilograms ? worked.maxWeightSI : worked.maxWeightBS;
    totals.maxWeightPounds = worked.maxWeight;
}

// Reads the rows the select gives (the exercise record's five columns, then VESK_KEPT_COLUMNS), in its
// order, and sums up from their sets those whose kept row does not count.
template <class Select>
VeskDataManager::ExerciseRecordsTotals readTotals(Select&& select) {
    RecordMath math;
    const bool kilograms = inKilograms(math);
    VeskDataManager::ExerciseRecordsTotals out;
    std::vector<size_t> missing;
    select([&](const Row& row) {
        auto& totals = out.emplace_back(recordOf(row));
        if (counts(row, 5, totals.exerciseId, math)) {
            takeKept(row, kilograms, totals);
        } else {
            missing.push_back(out.size() - 1);
        }
    });
    if (missing.empty()) return out;
    VeskDataManager::ExerciseRecords records;
    for (size_t i : missing) {
        ExerciseRecord& record = records.emplace_back();
        record.pk = out[i].pk;
        record.exerciseId = out[i].exerciseId;
        record.workoutTimeStamp = out[i].workoutTimeStamp;
        record.orderIndex = out[i].orderIndex;
    }
    const auto sets = setsOfRecords(records);
    RecordMath si(VeskDefaultWeight::kKilograms, math.secondsPerRep());
    RecordMath bs(VeskDefaultWeight::kPounds, math.secondsPerRep());
    WeightTexts texts;
    for (size_t k = 0; k < missing.size(); ++k) {
        takeWorkedOut(totalsOf(records[k], setsOf(sets, records[k]), si, bs, texts), kilograms, out[missing[k]]);
    }
    return out;
}

// Runs the select once per chunk of the keys, bound to its one "in ?" after the values before. False when
// one of them failed.
template <class... Tables, class Key>
bool selectIn(platform::SqlText sql, const std::vector<platform::Value>& before, const std::vector<Key>& keys,
              const platform::Database::RowFn& fn) {
    bool ok = true;
    forChunks(keys, [&](platform::Value list) {
        std::vector<platform::Value> args = before;
        args.push_back(std::move(list));
        ok = db().select<Tables...>(sql, args, fn) && ok;
    });
    return ok;
}

// Whether every not-deleted exercise record has its kept row. The triggers leave no row of a record that is
// gone or deleted, so equal counts say that none is missing; a row may still be of another set type or pace.
bool everyRecordKept() {
    const int64_t kept = db().count<Totals>();
    return kept > 0 && kept == db().count<ExerciseRecord>("isDeleted = 0");
}

}  // namespace

VeskDataManager::ExerciseRecordsTotals VeskDataManager::getExerciseRecordTotalsWithActionId(int64_t actionId) {
    // Newest workout first, records of one workout (or of gone ones, counted as started at 0) in store order:
    // the order of getExerciseRecordsWithActionId.
    return readTotals([&](const platform::Database::RowFn& fn) {
        db().select<ExerciseRecord, WorkoutRecord, Totals>(
            "SELECT e.pk, e.exerciseId, e.workoutTimeStamp, e.orderIndex, coalesce(w.startTime, 0), " VESK_KEPT_COLUMNS
            " FROM exercise_record e LEFT JOIN workout_record w ON w.timeStamp = e.workoutTimeStamp"
            " LEFT JOIN exercise_record_total t ON t.pk = e.pk WHERE e.isDeleted = 0 AND e.exerciseId = ?"
            " ORDER BY coalesce(w.startTime, 0) DESC, e.rowid",
            {actionId}, fn);
    });
}

VeskDataManager::ExerciseRecordsTotals VeskDataManager::getExerciseRecordTotalsBetweenStartTime(double startTime,
                                                                                               double endTime) {
    std::vector<int64_t> workouts;
    std::unordered_map<int64_t, size_t> position;
    for (const auto& workout : getWorkoutRecordsBetweenStartTime(startTime, endTime)) {
        position.emplace(workout.timeStamp, workouts.size());
        workouts.push_back(workout.timeStamp);
    }
    auto totals = readTotals([&](const platform::Database::RowFn& fn) {
        selectIn<ExerciseRecord, WorkoutRecord, Totals>(
            "SELECT e.pk, e.exerciseId, e.workoutTimeStamp, e.orderIndex, w.startTime, " VESK_KEPT_COLUMNS
            " FROM exercise_record e JOIN workout_record w ON w.timeStamp = e.workoutTimeStamp"
            " LEFT JOIN exercise_record_total t ON t.pk = e.pk WHERE e.isDeleted = 0 AND e.workoutTimeStamp IN ?"
            " ORDER BY e.workoutTimeStamp, e.rowid",
            {}, workouts, fn);
    });
    // In the workouts' order, each one's in its logged order (getExerciseRecordsBetweenStartTime).
    std::stable_sort(totals.begin(), totals.end(), [&](const ExerciseRecordTotals& a, const ExerciseRecordTotals& b) {
        return std::pair(position[a.workoutTimeStamp], a.orderIndex) < std::pair(position[b.workoutTimeStamp], b.orderIndex);
    });
    return totals;
}

namespace {

// Works out the volumes of the workouts (sorted keys) in both units, summed over their not-deleted exercise
// records in their logged order, and stores them, in one transaction. With workOut null every record's totals
// are worked out from its sets and stored; else only those of the records it holds and of those whose kept
// row does not count, the others' volumes coming from their kept rows, which the worked-out ones equal.
bool keepTotalsOfWorkouts(const std::vector<int64_t>& workoutTimeStamps,
                          const std::unordered_set<std::string>* workOut) {
    const double pace = VeskDataManager::getCurrentGlobalSetDurationPerRep();
    return db().transaction([&] {
        RecordMath si(VeskDefaultWeight::kKilograms, pace);
        RecordMath bs(VeskDefaultWeight::kPounds, pace);
        struct Part {
            int64_t workout = 0;
            double volumeSI = 0;
            double volumeBS = 0;
        };
        std::vector<Part> parts;
        // Records worked out, with their row ids and places in parts.
        VeskDataManager::ExerciseRecords records;
        std::vector<int64_t> rowids;
        std::vector<size_t> places;
        auto each = [&](const Row& row) {
            Part& part = parts.emplace_back(Part{row.integer(2), 0, 0});
            const std::string_view pk = row.text(0);
            const int64_t exerciseId = row.integer(1);
            if (workOut && !workOut->count(std::string(pk)) && counts(row, 5, exerciseId, si)) {
                part.volumeSI = row.real(8);
                part.volumeBS = row.real(9);
                return;
            }
            ExerciseRecord& record = records.emplace_back();
            record.pk = std::string(pk);
            record.exerciseId = exerciseId;
            record.workoutTimeStamp = part.workout;
            record.orderIndex = row.integer(3);
            rowids.push_back(row.integer(4));
            places.push_back(parts.size() - 1);
        };
        // Each workout's not-deleted exercise records in their logged order, with their kept volumes.
        const bool read =
            workOut ? selectIn<ExerciseRecord, Totals>(
                          "SELECT e.pk, e.exerciseId, e.workoutTimeStamp, e.orderIndex, e.rowid, t.pk IS NOT NULL,"
                          " t.setType, t.secondsPerRep, t.volumeSI, t.volumeBS FROM exercise_record e"
                          " LEFT JOIN exercise_record_total t ON t.pk = e.pk"
                          " WHERE e.isDeleted = 0 AND e.workoutTimeStamp IN ?"
                          " ORDER BY e.workoutTimeStamp, e.orderIndex, e.rowid",
                          {}, workoutTimeStamps, each)
                    : selectIn<ExerciseRecord, Totals>(
                          "SELECT pk, exerciseId, workoutTimeStamp, orderIndex, rowid FROM exercise_record"
                          " WHERE isDeleted = 0 AND workoutTimeStamp IN ? ORDER BY workoutTimeStamp, orderIndex, rowid",
                          {}, workoutTimeStamps, each);
        if (!read) return false;
        const auto sets = setsOfRecords(records);
        // Every exercise's set type is looked up before the first write: a lookup reads the profile again
        // after each write.
        for (const ExerciseRecord& record : records) {
            si.setType(record.exerciseId);
            bs.setType(record.exerciseId);
        }
        WeightTexts texts;
        for (size_t i = 0; i < records.size(); ++i) {
            const ExerciseRecord& record = records[i];
            Totals totals = totalsOf(record, setsOf(sets, record), si, bs, texts);
            totals.recordRowid = rowids[i];
            if (!db().save(totals)) return false;
            parts[places[i]].volumeSI = totals.volumeSI;
            parts[places[i]].volumeBS = totals.volumeBS;
        }
        std::map<int64_t, std::pair<double, double>> volumes;
        for (int64_t key : workoutTimeStamps) volumes.emplace(key, std::pair(0.0, 0.0));
        for (const Part& part : parts) {
            auto& volume = volumes[part.workout];
            volume.first += part.volumeSI;
            volume.second += part.volumeBS;
        }
        // Volumes stored as they are stay.
        if (!selectIn<WorkoutRecord>("SELECT timeStamp, totalSIWeight, totalBSWeight FROM workout_record WHERE timeStamp IN ?",
                                     {}, workoutTimeStamps, [&](const Row& row) {
                                         auto found = volumes.find(row.integer(0));
                                         if (found != volumes.end() && found->second == std::pair(row.real(1), row.real(2))) {
                                             volumes.erase(found);
                                         }
                                     })) {
            return false;
        }
        for (const auto& [key, volume] : volumes) {
            if (!db().update<WorkoutRecord>(platform::Dict{{"totalSIWeight", volume.first}, {"totalBSWeight", volume.second}},
                                            {"timeStamp = ?", {key}})) {
                return false;
            }
        }
        return true;
    });
}

}  // namespace

bool VeskDataManager::keepRecordTotalsOfWorkouts(const std::vector<int64_t>& workoutTimeStamps) {
    return keepTotalsOfWorkouts(workoutTimeStamps, nullptr);
}

bool VeskDataManager::keepRecordTotalsOfRecords(const std::vector<std::string>& exercisePks,
                                                const std::vector<int64_t>& workoutTimeStamps) {
    std::set<int64_t> workouts(workoutTimeStamps.begin(), workoutTimeStamps.end());
    // By the key alone: with the deleted flag in the clause the store would walk that flag's index instead.
    const bool read = selectIn<ExerciseRecord>(
        "SELECT workoutTimeStamp, isDeleted FROM exercise_record WHERE pk IN ?", {}, exercisePks, [&](const Row& row) {
            if (row.integer(1) == 0) workouts.insert(row.integer(0));
        });
    if (!read) return false;
    if (workouts.empty()) return true;
    const std::unordered_set<std::string> workOut(exercisePks.begin(), exercisePks.end());
    return keepTotalsOfWorkouts(std::vector<int64_t>(workouts.begin(), workouts.end()), &workOut);
}

bool VeskDataManager::rebuildRecordTotals() {
    // Missing rows, and timed exercises' rows of another pace. A set type that changed since (a catalogue
    // update) is not looked for here, which would read the catalogue at every start: those rows are summed
    // from their sets when read until their records are written again.
    const double pace = getCurrentGlobalSetDurationPerRep();
    bool otherPace = false;
    if (!db().select<Totals>("SELECT 1 FROM exercise_record_total WHERE setType = ? AND secondsPerRep != ? LIMIT 1",
                             {VeskActionSetType::kWeightAndTime, pace}, [&](const Row&) { otherPace = true; })) {
        return false;
    }
    if (!otherPace && everyRecordKept()) return true;
    std::set<int64_t> stale;
    const bool read = db().select<ExerciseRecord, Totals>(
        "SELECT e.workoutTimeStamp FROM exercise_record e LEFT JOIN exercise_record_total t ON t.pk = e.pk"
        " WHERE e.isDeleted = 0 AND (t.pk IS NULL OR (t.setType = ? AND t.secondsPerRep != ?))",
        {VeskActionSetType::kWeightAndTime, pace}, [&](const Row& row) { stale.insert(row.integer(0)); });
    if (!read) return false;
    if (stale.empty()) return true;
    platform::Log::info("Records: keeping the totals of " + std::to_string(stale.size()) + " workouts");
    return keepRecordTotalsOfWorkouts(std::vector<int64_t>(stale.begin(), stale.end()));
}

std::vector<double> VeskDataManager::getTotalWeightWithWorkoutRecords(const WorkoutRecords& workouts) {
    // One read of the workouts' exercise records with their kept volumes; each workout's volumes are summed
    // in its exercises' logged order, as for one workout, those without a kept volume from their sets.
    std::unordered_map<int64_t, double> volumes;
    for (const auto& workout : workouts) volumes.emplace(workout.timeStamp, 0.0);
    std::vector<int64_t> keys;
    keys.reserve(volumes.size());
    for (const auto& [key, volume] : volumes) keys.push_back(key);
    RecordMath math;
    const bool kilograms = inKilograms(math);
    struct Part {
        int64_t workout;
        int64_t orderIndex;
        double volume;
        size_t missing;  // index into records + 1, 0 when kept
    };
    std::vector<Part> parts;
    ExerciseRecords records;
    // A kept row that counts gives the volume; else the record is summed from its sets below.
    auto take = [&](Part& part, bool kept, double volume, const std::string_view pk, int64_t exerciseId) {
        if (kept) {
            part.volume = volume;
            return;
        }
        ExerciseRecord& record = records.emplace_back();
        record.pk = std::string(pk);
        record.exerciseId = exerciseId;
        record.workoutTimeStamp = part.workout;
        record.orderIndex = part.orderIndex;
        part.missing = records.size();
    };
    if (everyRecordKept()) {
        // The kept rows alone: all of them for many workouts, those of the workouts for a few.
        const std::unordered_set<int64_t> wanted(keys.begin(), keys.end());
        std::vector<int64_t> order;
        auto each = [&](const Row& row) {
            if (!wanted.count(row.integer(0))) return;
            Part& part = parts.emplace_back(Part{row.integer(0), row.integer(1), 0, 0});
            order.push_back(row.integer(2));
            take(part, counts(row, 3, row.integer(6), math), row.real(kilograms ? 7 : 8), row.text(9), row.integer(6));
        };
        if (keys.size() > 64) {
            db().select<Totals>("SELECT t.workoutTimeStamp, t.orderIndex, t.recordRowid, 1, t.setType, t.secondsPerRep,"
                                " t.exerciseId, t.volumeSI, t.volumeBS, t.pk FROM exercise_record_total t",
                                {}, each);
        } else {
            selectIn<Totals>("SELECT t.workoutTimeStamp, t.orderIndex, t.recordRowid, 1, t.setType, t.secondsPerRep,"
                             " t.exerciseId, t.volumeSI, t.volumeBS, t.pk FROM exercise_record_total t"
                             " WHERE t.workoutTimeStamp IN ?",
                             {}, keys, each);
        }
        // In each workout by orderIndex, then by the records' row ids, as the exercise records are read.
        std::vector<size_t> index(parts.size());
        for (size_t i = 0; i < index.size(); ++i) index[i] = i;
        std::sort(index.begin(), index.end(), [&](size_t a, size_t b) {
            return std::tuple(parts[a].workout, parts[a].orderIndex, order[a]) <
                   std::tuple(parts[b].workout, parts[b].orderIndex, order[b]);
        });
        std::vector<Part> sorted;
        sorted.reserve(parts.size());
        for (size_t i : index) sorted.push_back(parts[i]);
        parts = std::move(sorted);
    } else {
        selectIn<ExerciseRecord, Totals>(
        "SELECT e.pk, e.exerciseId, e.workoutTimeStamp, e.orderIndex, t.pk IS NOT NULL, t.setType, t.secondsPerRep,"
        " t.volumeSI, t.volumeBS FROM exercise_record e LEFT JOIN exercise_record_total t ON t.pk = e.pk"
        " WHERE e.isDeleted = 0 AND e.workoutTimeStamp IN ? ORDER BY e.workoutTimeStamp, e.rowid",
        {}, keys, [&](const Row& row) {
            Part& part = parts.emplace_back(Part{row.integer(2), row.integer(3), 0, 0});
            take(part, counts(row, 4, row.integer(1), math), row.real(kilograms ? 7 : 8), row.text(0), row.integer(1));
        });
        std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
            return std::pair(a.workout, a.orderIndex) < std::pair(b.workout, b.orderIndex);
        });
    }
    if (!records.empty()) {
        const auto sets = setsOfRecords(records);
        for (auto& part : parts) {
            if (part.missing) part.volume = math.volume(records[part.missing - 1], setsOf(sets, records[part.missing - 1]));
        }
    }
    for (const auto& part : parts) volumes[part.workout] += part.volume;
    std::vector<double> out;
    out.reserve(workouts.size());
    for (const auto& workout : workouts) out.push_back(volumes[workout.timeStamp]);
    return out;
}

std::map<int64_t, double> VeskDataManager::getBodyPartExerciseRecordPercentsBetweenStartTime(double startTime,
                                                                                           double endTime) {
    constexpr int64_t kFullBody = 8;
    constexpr int64_t kOlympic = 10;
    const std::vector<platform::Value> range{platform::numbers::cutToInteger(startTime * 1000),
                                             platform::numbers::cutToInteger(endTime * 1000)};
    // The sets done of each exercise in the workouts started in the range: the kept counts, summed per
    // exercise, and the sets of the records without one counted.
    std::map<int64_t, int64_t> setsOf;
    bool anyMissing = false;
    if (everyRecordKept()) {
        // From the indexes of the workouts' starts and of the kept rows alone.
        db().select<WorkoutRecord, Totals>(
            "SELECT t.exerciseId, sum(t.setCount) FROM workout_record w"
            " JOIN exercise_record_total t ON t.workoutTimeStamp = w.timeStamp"
            " WHERE w.isDeleted = 0 AND w.startTime BETWEEN ? AND ? GROUP BY t.exerciseId",
            range, [&](const Row& row) { setsOf[row.integer(0)] += row.integer(1); });
    } else {
        db().select<ExerciseRecord, WorkoutRecord, Totals>(
        "SELECT e.exerciseId, total(t.setCount), count(*) - count(t.pk) FROM workout_record w"
        " JOIN exercise_record e ON e.workoutTimeStamp = w.timeStamp LEFT JOIN exercise_record_total t ON t.pk = e.pk"
        " WHERE w.startTime BETWEEN ? AND ? AND w.isDeleted = 0 AND e.isDeleted = 0 GROUP BY e.exerciseId",
        range, [&](const Row& row) {
            setsOf[row.integer(0)] += static_cast<int64_t>(row.real(1));
            anyMissing = anyMissing || row.integer(2) > 0;
        });
    }
    if (anyMissing) {
        db().select<ExerciseRecord, WorkoutRecord, Totals, SetRecord>(
            "SELECT e.exerciseId, count(*) FROM workout_record w JOIN exercise_record e ON e.workoutTimeStamp = w.timeStamp"
            " LEFT JOIN exercise_record_total t ON t.pk = e.pk JOIN set_record s ON s.exercisePk = e.pk"
            " WHERE w.startTime BETWEEN ? AND ? AND w.isDeleted = 0 AND e.isDeleted = 0 AND t.pk IS NULL"
            " AND s.isDeleted = 0 GROUP BY e.exerciseId",
            range, [&](const Row& row) { setsOf[row.integer(0)] += row.integer(1); });
    }
    // Every record of an exercise counts its sets for each of its parts.
    int64_t total = 0;
    std::map<int64_t, int64_t> counts;
    for (const auto& [exerciseId, sets] : setsOf) {
        if (sets == 0) continue;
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
