// The record queries over the heavy sample: five years of training, 1,560 workouts with 11,400 exercise
// records and 49,800 set records over 160 catalogue exercises (the packaged catalogue) and custom ones, for a
// kilogram user. The questions are asked of the barbell bench press, the most trained exercise (1,300 of
// its sets in 270 workouts).
//
// Figures to compare with (CPU ms per call on this 8-core machine, measured under a load of about 20):
// first on the benchmark's former generator of its own (1,300 workouts, 8,000 exercise records, 35,000 set
// records over a made-up catalogue of 30 exercises, the one asked about with 1,200 sets), then on the heavy
// sample with the packaged catalogue. The heavy sample is the yardstick from here on.
//
//   benchmark                        own generator   heavy sample
//   ExerciseRecordsOfOneExercise          0.82           0.81
//   BestOneRepMaxOfOneExercise            2.5           13.2
//   MaxWeightOfOneExercise                2.6            4.6
//   MaxVolumeOfOneExercise                2.3           19.6
//   DaysOfOneExercise                     1.1            2.1
//   WorkoutsOfOneDay                      0.084          0.17
//   BestOneRepMaxOfOneDay                 0.23          25.9
//   AllWorkouts                           1.3            2.4
//   VolumeOfOneWorkout                    0.33          15.6
//   BodyPartShareOfAMonth                 0.65           2.2
//   BodyPartShareOfAYear                  2.8           16.2
#include <benchmark/benchmark.h>

#include <string>

#include "app/Tool/VeskDate.h"
#include "app/data/VeskDataManager.h"
#include "bench/BenchSample.h"

namespace {

// The barbell bench press.
constexpr int64_t kExercise = 10028;

void prepare() { benchSampleSandbox(); }

// 2023-06-14, in the last year of the training.
platform::Date lateDay() { return platform::Date{1686700000}; }

// A day of the last year on which the exercise was trained.
std::string trainedDay() {
    auto days = VeskDataManager::dateTimesOfExerciseRecordWithActionId(kExercise);
    return days.empty() ? std::string() : days[days.size() * 4 / 5];
}

void BM_ExerciseRecordsOfOneExercise(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::getExerciseRecordsWithActionId(kExercise));
}
BENCHMARK(BM_ExerciseRecordsOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_BestOneRepMaxOfOneExercise(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::getBestRMSetRecordWithActionId(kExercise));
}
BENCHMARK(BM_BestOneRepMaxOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_MaxWeightOfOneExercise(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::getMaxWeightSetRecordWithActionId(kExercise));
}
BENCHMARK(BM_MaxWeightOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_MaxVolumeOfOneExercise(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        benchmark::DoNotOptimize(VeskDataManager::getMaxTotalWeightExerciseRecordWithActionId(kExercise));
    }
}
BENCHMARK(BM_MaxVolumeOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_DaysOfOneExercise(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::dateTimesOfExerciseRecordWithActionId(kExercise));
}
BENCHMARK(BM_DaysOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_WorkoutsOfOneDay(benchmark::State& state) {
    prepare();
    const std::string day = VeskDate::keyStringWithFormat(lateDay(), "yyyy-MM-dd");
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::getWorkoutRecordsWithDateString(day));
}
BENCHMARK(BM_WorkoutsOfOneDay)->Unit(benchmark::kMillisecond);

void BM_BestOneRepMaxOfOneDay(benchmark::State& state) {
    prepare();
    const std::string day = trainedDay();
    for (auto _ : state) {
        benchmark::DoNotOptimize(VeskDataManager::getBestRMSetRecordInOneDayWithDateString(day, kExercise));
    }
}
BENCHMARK(BM_BestOneRepMaxOfOneDay)->Unit(benchmark::kMillisecond);

void BM_AllWorkouts(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::getWorkoutRecords());
}
BENCHMARK(BM_AllWorkouts)->Unit(benchmark::kMillisecond);

void BM_VolumeOfOneWorkout(benchmark::State& state) {
    prepare();
    auto workouts = VeskDataManager::getWorkoutRecordsBetweenStartTime(lateDay().secondsSince1970 - 86400 * 3,
                                                                      lateDay().secondsSince1970);
    if (workouts.empty()) return state.SkipWithError("no workout");
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::getTotalWeightWithWorkoutRecord(workouts.front()));
}
BENCHMARK(BM_VolumeOfOneWorkout)->Unit(benchmark::kMillisecond);

void BM_BodyPartShareOfAMonth(benchmark::State& state) {
    prepare();
    const double end = lateDay().secondsSince1970;
    for (auto _ : state) {
        benchmark::DoNotOptimize(VeskDataManager::getBodyPartExerciseRecordPercentWithBodyPart(4, end - 30 * 86400, end));
    }
}
BENCHMARK(BM_BodyPartShareOfAMonth)->Unit(benchmark::kMillisecond);

void BM_BodyPartShareOfAYear(benchmark::State& state) {
    prepare();
    const double end = lateDay().secondsSince1970;
    for (auto _ : state) {
        benchmark::DoNotOptimize(VeskDataManager::getBodyPartExerciseRecordPercentWithBodyPart(4, end - 365 * 86400, end));
    }
}
BENCHMARK(BM_BodyPartShareOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
