// The record queries over the heavy sample: five years of training, 1,560 workouts with 11,400 exercise
// records and 49,800 set records over 160 catalogue exercises (the packaged catalogue) and custom ones, for a
// kilogram user, with the record totals kept as the app keeps them. The questions of one exercise are asked
// of the barbell bench press, the most trained exercise (1,300 of its sets in 270 workouts).
//
// Each benchmark reports beside its own time (wall ms per call) the time of a bare SQL statement doing the
// same work on the same file in the same run ("bare_ms", the median of 15 runs over a connection of its own)
// and the ratio of the two ("x_bare"). The screens' groups ask what one screen asks when it opens.
//
// Figures (ms per call on this 8-core machine; the first three columns CPU time at loads of 10 to 20, before
// the totals were kept; the last wall time with the totals kept, at a load of 16, and its ratio to bare SQL):
//
//   benchmark                        first   no writes on reads   plural reads   kept totals   x bare
//   ExerciseRecordsOfOneExercise      0.81         1.21              0.68           3.4          2.1
//   TotalsOfOneExercise                                                             3.9          0.52
//   BestOneRepMaxOfOneExercise       13.2          6.43              3.67           3.4          0.70
//   MaxWeightOfOneExercise            4.6          5.37              3.21           3.7          0.71
//   MaxVolumeOfOneExercise           19.6          6.79              3.56           4.1          0.71
//   DaysOfOneExercise                 2.1          2.07              1.10           4.6          1.7
//   WorkoutsOfOneDay                  0.17         0.153             0.088          0.13        12
//   BestOneRepMaxOfOneDay            25.9          0.50              0.30           0.31         0.14
//   VolumeOfOneWorkout               15.6          0.23              0.12           0.19        11
//   AllWorkouts                       2.4          4.79              3.09           6.4          1.1
//   AllWorkoutDays                                                                 12.4          2.1
//   BodyPartSharesOfAMonth            2.2          3.88              1.24           1.8          0.46
//   BodyPartSharesOfAYear            16.2         18.1              12.6            3.1          0.32
//   BodyPartSharesOfFiveYears                                                       8.8          0.31
//   VolumesOfAllWorkouts                                                           14.9          0.26
//   TotalVolumeOfTheHistory       1,045                                            22.6          0.39
//   ScreenExerciseRecords                                                          14.3          1.4
//     (the page's own data step, timed since: 20.2 ms, 2.7x bare, at a load of 36)
//   ScreenHistory                                                                   5.7          1.0
//   ScreenReport                                                                   12.2          0.11
//   StartUpLookForMissingTotals                                                     3.4
//   KeepingEveryTotal                                                            1,185
//   ReadEverySetRecord                                                              160          1.3
//   RestoreEverySetRecord                                                         1,501          1.2
//
// The one-day and one-workout questions cost a fixed 0.1 to 0.2 ms a call (the day's bounds, the statement's
// text, the table checks) over bare statements of 0.01 ms. Without kept totals (a store from before them)
// the volumes of all workouts take 338 ms and the shares of five years 58 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Daily/VeskActionRecordViewController.h"
#include "app/Tool/VeskDate.h"
#include "app/data/VeskActionSetType.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordTotalModel.h"
#include "bench/BenchSample.h"

namespace {

using DM = VeskDataManager;
using Clock = std::chrono::steady_clock;

// The barbell bench press.
constexpr int64_t kExercise = 10028;

void prepare() { benchSampleSandbox(); }

// 2023-06-14, in the last year of the training.
platform::Date lateDay() { return platform::Date{1686700000}; }
double lateSeconds() { return lateDay().secondsSince1970; }

// A day of the last year on which the exercise was trained.
std::string trainedDay() {
    auto days = DM::dateTimesOfExerciseRecordWithActionId(kExercise);
    return days.empty() ? std::string() : days[days.size() * 4 / 5];
}

// A bare statement on a connection of its own to the sample's file: every row stepped and every column read.
class Bare {
public:
    Bare(const char* sql, std::vector<double> args) : args_(std::move(args)) {
        if (sqlite3_open_v2(DM::sharedInstance().globalHelper().path().c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare statement: %s\n", sqlite3_errmsg(db_));
            std::abort();
        }
    }
    ~Bare() {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
    }

    void run() {
        for (size_t i = 0; i < args_.size(); ++i) {
            const double v = args_[i];
            if (v == static_cast<double>(static_cast<int64_t>(v))) {
                sqlite3_bind_int64(statement_, static_cast<int>(i) + 1, static_cast<int64_t>(v));
            } else {
                sqlite3_bind_double(statement_, static_cast<int>(i) + 1, v);
            }
        }
        int64_t sum = 0;
        while (sqlite3_step(statement_) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement_); ++c) {
                if (sqlite3_column_type(statement_, c) == SQLITE_TEXT) {
                    sum += sqlite3_column_bytes(statement_, c);
                } else {
                    sum += sqlite3_column_int64(statement_, c);
                }
            }
        }
        sqlite3_reset(statement_);
        benchmark::DoNotOptimize(sum);
    }

    // The median of 15 runs after 3, in ms.
    double medianMs() {
        for (int i = 0; i < 3; ++i) run();
        std::vector<double> times;
        for (int i = 0; i < 15; ++i) {
            const auto start = Clock::now();
            run();
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::vector<double> args_;
};

// Runs fn as the benchmark's loop and reports the bare statements' time beside it.
void measure(benchmark::State& state, const std::function<void()>& fn, std::vector<Bare*> bare) {
    double bareMs = 0;
    for (Bare* statement : bare) bareMs += statement->medianMs();
    int64_t n = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        fn();
        ++n;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / static_cast<double>(std::max<int64_t>(n, 1));
    state.counters["bare_ms"] = bareMs;
    state.counters["x_bare"] = bareMs > 0 ? ms / bareMs : 0;
}

// ---- Bare statements

// The exercise's records by their workouts' start, newest first.
constexpr const char* kRecordsOfExercise =
    "SELECT e.* FROM exercise_record e LEFT JOIN workout_record w ON w.timeStamp = e.workoutTimeStamp"
    " WHERE e.exerciseId = ? AND e.isDeleted = 0 ORDER BY w.startTime DESC";
// The best estimate over the exercise's sets, with the record and the set that hold it.
constexpr const char* kBestOfExercise =
    "SELECT e.pk, s.pk, max(s.weight * s.reps / 30.0 + s.weight) FROM exercise_record e"
    " JOIN set_record s ON s.exercisePk = e.pk WHERE e.exerciseId = ? AND e.isDeleted = 0 AND s.isDeleted = 0";
// The largest volume of one of its records.
constexpr const char* kMaxVolumeOfExercise =
    "SELECT e.pk, sum(s.weight * s.reps) AS v FROM exercise_record e JOIN set_record s ON s.exercisePk = e.pk"
    " WHERE e.exerciseId = ? AND e.isDeleted = 0 AND s.isDeleted = 0 GROUP BY e.pk ORDER BY v DESC LIMIT 1";
// Every set of the exercise with its workout's start: what a page of its records shows.
constexpr const char* kSetsOfExercise =
    "SELECT e.pk, e.orderIndex, w.startTime, s.pk, s.weight, s.originWeight, s.reps FROM exercise_record e"
    " JOIN workout_record w ON w.timeStamp = e.workoutTimeStamp JOIN set_record s ON s.exercisePk = e.pk"
    " WHERE e.exerciseId = ? AND e.isDeleted = 0 AND s.isDeleted = 0 ORDER BY w.startTime DESC";
constexpr const char* kDaysOfExercise =
    "SELECT DISTINCT date(w.startTime / 1000, 'unixepoch', 'localtime') FROM exercise_record e"
    " JOIN workout_record w ON w.timeStamp = e.workoutTimeStamp WHERE e.exerciseId = ? AND e.isDeleted = 0 ORDER BY 1";
constexpr const char* kWorkoutsBetween =
    "SELECT * FROM workout_record WHERE startTime BETWEEN ? AND ? AND isDeleted = 0 ORDER BY timeStamp DESC";
constexpr const char* kAllWorkouts = "SELECT * FROM workout_record WHERE isDeleted = 0 ORDER BY timeStamp DESC";
constexpr const char* kBestOfExerciseBetween =
    "SELECT e.pk, s.pk, max(s.weight * s.reps / 30.0 + s.weight) FROM workout_record w"
    " JOIN exercise_record e ON e.workoutTimeStamp = w.timeStamp JOIN set_record s ON s.exercisePk = e.pk"
    " WHERE w.startTime BETWEEN ? AND ? AND w.isDeleted = 0 AND e.exerciseId = ? AND e.isDeleted = 0"
    " AND s.isDeleted = 0";
constexpr const char* kVolumeOfWorkout =
    "SELECT sum(s.weight * s.reps) FROM exercise_record e JOIN set_record s ON s.exercisePk = e.pk"
    " WHERE e.workoutTimeStamp = ? AND e.isDeleted = 0 AND s.isDeleted = 0";
constexpr const char* kVolumesOfAllWorkouts =
    "SELECT e.workoutTimeStamp, sum(s.weight * s.reps) FROM exercise_record e JOIN set_record s"
    " ON s.exercisePk = e.pk WHERE e.isDeleted = 0 AND s.isDeleted = 0 GROUP BY e.workoutTimeStamp";
constexpr const char* kSetsPerExerciseBetween =
    "SELECT e.exerciseId, count(*) FROM workout_record w JOIN exercise_record e ON e.workoutTimeStamp = w.timeStamp"
    " JOIN set_record s ON s.exercisePk = e.pk WHERE w.startTime BETWEEN ? AND ? AND w.isDeleted = 0"
    " AND e.isDeleted = 0 AND s.isDeleted = 0 GROUP BY e.exerciseId";

// ---- One exercise

void BM_ExerciseRecordsOfOneExercise(benchmark::State& state) {
    prepare();
    Bare bare(kRecordsOfExercise, {kExercise});
    measure(state, [] { benchmark::DoNotOptimize(DM::getExerciseRecordsWithActionId(kExercise)); }, {&bare});
}
BENCHMARK(BM_ExerciseRecordsOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_TotalsOfOneExercise(benchmark::State& state) {
    prepare();
    Bare bare(kSetsOfExercise, {kExercise});
    measure(state, [] { benchmark::DoNotOptimize(DM::getExerciseRecordTotalsWithActionId(kExercise)); }, {&bare});
}
BENCHMARK(BM_TotalsOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_BestOneRepMaxOfOneExercise(benchmark::State& state) {
    prepare();
    Bare bare(kBestOfExercise, {kExercise});
    measure(state, [] { benchmark::DoNotOptimize(DM::getBestRMSetRecordWithActionId(kExercise)); }, {&bare});
}
BENCHMARK(BM_BestOneRepMaxOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_MaxWeightOfOneExercise(benchmark::State& state) {
    prepare();
    Bare bare(kBestOfExercise, {kExercise});
    measure(state, [] { benchmark::DoNotOptimize(DM::getMaxWeightSetRecordWithActionId(kExercise)); }, {&bare});
}
BENCHMARK(BM_MaxWeightOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_MaxVolumeOfOneExercise(benchmark::State& state) {
    prepare();
    Bare bare(kMaxVolumeOfExercise, {kExercise});
    measure(state, [] { benchmark::DoNotOptimize(DM::getMaxTotalWeightExerciseRecordWithActionId(kExercise)); },
            {&bare});
}
BENCHMARK(BM_MaxVolumeOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_DaysOfOneExercise(benchmark::State& state) {
    prepare();
    Bare bare(kDaysOfExercise, {kExercise});
    measure(state, [] { benchmark::DoNotOptimize(DM::dateTimesOfExerciseRecordWithActionId(kExercise)); }, {&bare});
}
BENCHMARK(BM_DaysOfOneExercise)->Unit(benchmark::kMillisecond);

// ---- One day and one workout

void BM_WorkoutsOfOneDay(benchmark::State& state) {
    prepare();
    const std::string day = VeskDate::keyStringWithFormat(lateDay(), "yyyy-MM-dd");
    Bare bare(kWorkoutsBetween, {(lateSeconds() - 43200) * 1000, (lateSeconds() + 43200) * 1000});
    measure(state, [&] { benchmark::DoNotOptimize(DM::getWorkoutRecordsWithDateString(day)); }, {&bare});
}
BENCHMARK(BM_WorkoutsOfOneDay)->Unit(benchmark::kMillisecond);

void BM_BestOneRepMaxOfOneDay(benchmark::State& state) {
    prepare();
    const std::string day = trainedDay();
    auto start = VeskDate::keyDateWithString(day, "yyyy-MM-dd");
    const double from = start ? start->secondsSince1970 * 1000 : 0;
    Bare bare(kBestOfExerciseBetween, {from, from + 86400000, kExercise});
    measure(state, [&] { benchmark::DoNotOptimize(DM::getBestRMSetRecordInOneDayWithDateString(day, kExercise)); },
            {&bare});
}
BENCHMARK(BM_BestOneRepMaxOfOneDay)->Unit(benchmark::kMillisecond);

void BM_VolumeOfOneWorkout(benchmark::State& state) {
    prepare();
    auto workouts = DM::getWorkoutRecordsBetweenStartTime(lateSeconds() - 86400 * 3, lateSeconds());
    if (workouts.empty()) return state.SkipWithError("no workout");
    Bare bare(kVolumeOfWorkout, {static_cast<double>(workouts.front().timeStamp)});
    measure(state, [&] { benchmark::DoNotOptimize(DM::getTotalWeightWithWorkoutRecord(workouts.front())); }, {&bare});
}
BENCHMARK(BM_VolumeOfOneWorkout)->Unit(benchmark::kMillisecond);

// ---- Ranges and the whole history

void BM_AllWorkouts(benchmark::State& state) {
    prepare();
    Bare bare(kAllWorkouts, {});
    measure(state, [] { benchmark::DoNotOptimize(DM::getWorkoutRecords()); }, {&bare});
}
BENCHMARK(BM_AllWorkouts)->Unit(benchmark::kMillisecond);

void BM_AllWorkoutDays(benchmark::State& state) {
    prepare();
    Bare bare(kAllWorkouts, {});
    measure(state, [] { benchmark::DoNotOptimize(DM::searchAllWorkoutDay()); }, {&bare});
}
BENCHMARK(BM_AllWorkoutDays)->Unit(benchmark::kMillisecond);

void bodyPartShares(benchmark::State& state, double days) {
    prepare();
    const double end = lateSeconds();
    Bare bare(kSetsPerExerciseBetween, {(end - days * 86400) * 1000, end * 1000});
    measure(state,
            [&] { benchmark::DoNotOptimize(DM::getBodyPartExerciseRecordPercentsBetweenStartTime(end - days * 86400, end)); },
            {&bare});
}

void BM_BodyPartSharesOfAMonth(benchmark::State& state) { bodyPartShares(state, 30); }
BENCHMARK(BM_BodyPartSharesOfAMonth)->Unit(benchmark::kMillisecond);

void BM_BodyPartSharesOfAYear(benchmark::State& state) { bodyPartShares(state, 365); }
BENCHMARK(BM_BodyPartSharesOfAYear)->Unit(benchmark::kMillisecond);

void BM_BodyPartSharesOfFiveYears(benchmark::State& state) { bodyPartShares(state, 6 * 365); }
BENCHMARK(BM_BodyPartSharesOfFiveYears)->Unit(benchmark::kMillisecond);

void BM_VolumesOfAllWorkouts(benchmark::State& state) {
    prepare();
    const auto workouts = DM::getWorkoutRecords();
    Bare bare(kVolumesOfAllWorkouts, {});
    measure(state, [&] { benchmark::DoNotOptimize(DM::getTotalWeightWithWorkoutRecords(workouts)); }, {&bare});
}
BENCHMARK(BM_VolumesOfAllWorkouts)->Unit(benchmark::kMillisecond);

void BM_TotalVolumeOfTheHistory(benchmark::State& state) {
    prepare();
    Bare workouts(kAllWorkouts, {});
    Bare volumes(kVolumesOfAllWorkouts, {});
    measure(state, [] { benchmark::DoNotOptimize(DM::getWorkoutRecordsTotalWeight()); }, {&workouts, &volumes});
}
BENCHMARK(BM_TotalVolumeOfTheHistory)->Unit(benchmark::kMillisecond);

// ---- What each screen asks when it opens

// The records page of one exercise: the data step the page runs when it opens (its records, their workouts and
// their sets, each from one read, the cards, bubbles and chart series worked out from these in memory).
void BM_ScreenExerciseRecords(benchmark::State& state) {
    prepare();
    Bare records(kRecordsOfExercise, {kExercise});
    Bare sets(kSetsOfExercise, {kExercise});
    const int64_t type = VeskActionSetType::withActionId(kExercise);
    measure(
        state, [&] { benchmark::DoNotOptimize(VeskActionRecordViewController::pageData(kExercise, type, false)); },
        {&records, &sets});
}
BENCHMARK(BM_ScreenExerciseRecords)->Unit(benchmark::kMillisecond);

// The history: every workout, the volume each row shows kept in it.
void BM_ScreenHistory(benchmark::State& state) {
    prepare();
    Bare bare(kAllWorkouts, {});
    measure(state, [] { benchmark::DoNotOptimize(DM::getWorkoutRecords()); }, {&bare});
}
BENCHMARK(BM_ScreenHistory)->Unit(benchmark::kMillisecond);

// The report: every workout (counts, minutes, and the volumes kept in them) and the body-part shares of the
// whole history. Bare SQL works the volumes out from the sets.
void BM_ScreenReport(benchmark::State& state) {
    prepare();
    Bare workouts(kAllWorkouts, {});
    Bare volumes(kVolumesOfAllWorkouts, {});
    Bare shares(kSetsPerExerciseBetween, {0, lateSeconds() * 1000});
    measure(
        state,
        [] {
            const auto all = DM::getWorkoutRecords();
            double kept = 0;
            for (const auto& workout : all) kept += workout.totalSIWeight;
            benchmark::DoNotOptimize(kept);
            benchmark::DoNotOptimize(DM::getBodyPartExerciseRecordPercentsBetweenStartTime(0, lateSeconds()));
        },
        {&workouts, &volumes, &shares});
}
BENCHMARK(BM_ScreenReport)->Unit(benchmark::kMillisecond);

// ---- Keeping the totals

// Start-up's look for totals to keep, with none missing.
void BM_StartUpLookForMissingTotals(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(DM::rebuildRecordTotals());
}
BENCHMARK(BM_StartUpLookForMissingTotals)->Unit(benchmark::kMillisecond);

// The answers of the whole history with no totals kept (a store from before them), then keeping them all.
void BM_VolumesOfAllWorkoutsWithoutKeptTotals(benchmark::State& state) {
    prepare();
    DM::sharedInstance().globalHelper().dropTable<VeskExerciseRecordTotalModel>();
    const auto workouts = DM::getWorkoutRecords();
    Bare bare(kVolumesOfAllWorkouts, {});
    measure(state, [&] { benchmark::DoNotOptimize(DM::getTotalWeightWithWorkoutRecords(workouts)); }, {&bare});
}
BENCHMARK(BM_VolumesOfAllWorkoutsWithoutKeptTotals)->Unit(benchmark::kMillisecond);

void BM_BodyPartSharesOfFiveYearsWithoutKeptTotals(benchmark::State& state) { bodyPartShares(state, 6 * 365); }
BENCHMARK(BM_BodyPartSharesOfFiveYearsWithoutKeptTotals)->Unit(benchmark::kMillisecond);

void BM_KeepingEveryTotal(benchmark::State& state) {
    prepare();
    auto& db = DM::sharedInstance().globalHelper();
    for (auto _ : state) {
        state.PauseTiming();
        db.dropTable<VeskExerciseRecordTotalModel>();
        state.ResumeTiming();
        if (!DM::rebuildRecordTotals()) state.SkipWithError("the totals were not kept");
    }
}
BENCHMARK(BM_KeepingEveryTotal)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- The store's own row path beside SQLite's

// Every set record of the history read through the store.
void BM_ReadEverySetRecord(benchmark::State& state) {
    prepare();
    Bare bare("SELECT rowid, * FROM set_record", {});
    measure(state, [] { benchmark::DoNotOptimize(DM::sharedInstance().globalHelper().search<VeskExerciseSetRecordModel>()); },
            {&bare});
}
BENCHMARK(BM_ReadEverySetRecord)->Unit(benchmark::kMillisecond);

// Every set record of the history written again in one transaction, as a restore writes them, into a store
// of its own; beside it the same rows bound and inserted by SQLite alone into the same table.
void BM_RestoreEverySetRecord(benchmark::State& state) {
    prepare();
    const auto sets = DM::sharedInstance().globalHelper().search<VeskExerciseSetRecordModel>();
    const std::string path = benchSampleSandbox() + "/restore.db";
    platform::Database store(path);
    const auto& schema = VeskExerciseSetRecordModel::dbTable().schema();
    store.ensureTable(schema);
    // SQLite alone: the rows' values made beforehand, then bound and inserted.
    std::vector<std::vector<platform::Value>> rows;
    for (const auto& set : sets) rows.push_back(VeskExerciseSetRecordModel::dbTable().toRow(set));
    std::string sql = "INSERT OR REPLACE INTO set_record (";
    std::string marks;
    for (size_t i = 0; i < schema.columns.size(); ++i) {
        sql += (i ? ", " : "") + schema.columns[i].name;
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
    auto bare = [&] {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& row : rows) {
            for (size_t i = 0; i < row.size(); ++i) {
                const int at = static_cast<int>(i) + 1;
                const platform::Value& v = row[i];
                if (const std::string* s = v.asString()) {
                    sqlite3_bind_text(insert, at, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
                } else if (v.type() == platform::Value::Type::Double) {
                    sqlite3_bind_double(insert, at, v.doubleValue());
                } else if (v.isNull()) {
                    sqlite3_bind_null(insert, at);
                } else {
                    sqlite3_bind_int64(insert, at, v.integerValue());
                }
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    };
    auto empty = [&] { sqlite3_exec(db, "DELETE FROM set_record", nullptr, nullptr, nullptr); };
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        empty();
        const auto start = Clock::now();
        bare();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const double bareMs = times[times.size() / 2];
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        empty();
        state.ResumeTiming();
        const auto start = Clock::now();
        store.transaction([&] {
            for (auto set : sets) {
                if (!store.save(set)) return false;
            }
            return true;
        });
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++n;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.counters["bare_ms"] = bareMs;
    state.counters["x_bare"] = n ? total / static_cast<double>(n) / bareMs : 0;
}
BENCHMARK(BM_RestoreEverySetRecord)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
