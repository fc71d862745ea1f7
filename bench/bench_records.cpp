// The record queries over five years of training: 1,300 workouts with 8,000 exercise records and 35,000 set
// records, over a catalogue of 30 exercises (most weighted, some timed, some without weight).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskProtectedData.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ZipArchive.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExercises = 30;
constexpr int64_t kFirstId = 40000;
constexpr int kWorkouts = 1300;
// 2020-01-06, a Monday, 18:00 UTC; a workout every 1.4 days for five years.
constexpr int64_t kFirstStartMs = 1578333600000;
constexpr int64_t kEveryMs = 120960000;

platform::Dict exercise(int64_t id) {
    const int kind = static_cast<int>(id % 10);
    return platform::Dict{
        {"id", id},
        {"name", "Exercise " + std::to_string(id)},
        {"unit", kind == 9 ? "s" : ""},
        {"mainqicai", kind == 8 ? platform::Array{} : platform::Array{"24"}},
        {"customfields", platform::Dict{{"type_tag", "5"}, {"work_part", platform::Array{1 + id % 7, 8}}}},
    };
}

void write(const std::string& path, const std::string& text) {
    platform::FileManager::createDirectory(fs::path(path).parent_path().string());
    platform::FileManager::writeText(path, text);
}

void fill() {
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    db.transaction([&] {
        int64_t exerciseRecords = 0;
        for (int w = 0; w < kWorkouts; ++w) {
            VeskWorkoutRecordModel workout;
            workout.startTime = kFirstStartMs + w * kEveryMs;
            workout.timeStamp = workout.startTime + 3'600'000;
            workout.duration = 3'400'000;
            workout.isDeleted = w % 97 == 0;
            db.save(workout);
            const int count = 6 + (w % 5 == 0 ? 1 : 0);
            for (int e = 0; e < count; ++e) {
                VeskExerciseRecordModel record;
                record.pk = "e" + std::to_string(exerciseRecords++);
                record.exerciseId = kFirstId + (w * 7 + e * 3) % kExercises;
                record.workoutTimeStamp = workout.timeStamp;
                record.orderIndex = e;
                record.isDeleted = workout.isDeleted;
                db.save(record);
                const int sets = 4 + (e % 5 == 0 ? 2 : 0) - (e == 4 ? 1 : 0);
                for (int s = 0; s < sets; ++s) {
                    VeskExerciseSetRecordModel set;
                    set.pk = record.pk + "-" + std::to_string(s);
                    set.weight = 45 + (w % 40) * 2.5 + s * 5;
                    set.reps = 5 + (s + w) % 8;
                    set.exercisePk = record.pk;
                    set.workoutTimeStamp = workout.timeStamp;
                    set.isDeleted = record.isDeleted;
                    db.save(set);
                }
            }
        }
        return true;
    });
}

// A sandbox and app package with the catalogue and the training, made once for the whole program.
void prepare() {
    static bool done = [] {
        auto root = platform::FileManager::makeTemporaryDirectory(fs::temp_directory_path().string(), "vesk-bench-");
        if (!root) std::abort();
        platform::Sandbox::setCurrent(std::make_shared<const platform::Sandbox>(*root + "/sandbox"));
        platform::UserDefaults::resetStandardForTesting(*root + "/sandbox/Library/Preferences");
        const std::string bundle = *root + "/bundle";
        platform::Array entries;
        for (int i = 0; i < kExercises; ++i) entries.emplace_back(exercise(kFirstId + i));
        write(bundle + "/staging/ios vesk_v1.4.9/en", VeskProtectedData::dataEncoded(platform::Json::toText(entries)));
        platform::ZipArchive::zipFolderContents(bundle + "/staging", bundle + "/ios vesk_v1.4.9.zip");
        write(bundle + "/equipments.json",
              platform::Json::toText(platform::Array{platform::Dict{{"itemid", 24}, {"itemvalue", "barbell"}, {"itemtype", 1}}}));
        platform::PropertyList::writeFile(bundle + "/BenchmarkRMRatio.plist",
                                          platform::Array{platform::Dict{{"benchmarkType", 0}, {"maleRMRatio", 1.0}, {"femaleRMRatio", 1.0}}});
        platform::PropertyList::writeFile(bundle + "/RMRatio.plist",
                                          platform::Array{platform::Dict{{"actionTypeTag", 5}, {"maleRatio", 0.8}, {"femaleRatio", 0.7}}});
        // The repository: VESK_SOURCE_DIR, else the one this file was compiled from (run from the build folder).
        const char* sourceDir = std::getenv("VESK_SOURCE_DIR");
        const fs::path source = sourceDir ? fs::path(sourceDir) : fs::path(__FILE__).parent_path().parent_path();
        fs::copy_file(source / "resources" / "profile" / "user_info_empty.json", bundle + "/user_info_empty.json");
        platform::Bundle::setMainPath(bundle);
        platform::UserDefaults::standardUserDefaults().setObject("userLanguage", "en");
        RBInternationalHandler::initUserLanguage();
        VeskDataManager::updateUserGender(1);
        VeskDataManager::setUserWeightUnit(1);
        fill();
        return true;
    }();
    (void)done;
}

// 2024-06-12, in the last year of the training.
platform::Date lateDay() { return platform::Date{1718200000}; }

void BM_ExerciseRecordsOfOneExercise(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::getExerciseRecordsWithActionId(kFirstId + 3));
}
BENCHMARK(BM_ExerciseRecordsOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_BestOneRepMaxOfOneExercise(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::getBestRMSetRecordWithActionId(kFirstId + 3));
}
BENCHMARK(BM_BestOneRepMaxOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_MaxWeightOfOneExercise(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::getMaxWeightSetRecordWithActionId(kFirstId + 3));
}
BENCHMARK(BM_MaxWeightOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_MaxVolumeOfOneExercise(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        benchmark::DoNotOptimize(VeskDataManager::getMaxTotalWeightExerciseRecordWithActionId(kFirstId + 3));
    }
}
BENCHMARK(BM_MaxVolumeOfOneExercise)->Unit(benchmark::kMillisecond);

void BM_DaysOfOneExercise(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(VeskDataManager::dateTimesOfExerciseRecordWithActionId(kFirstId + 3));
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
    const std::string day = VeskDate::keyStringWithFormat(platform::Date{(kFirstStartMs + 1000 * kEveryMs) / 1000.0},
                                                          "yyyy-MM-dd");
    for (auto _ : state) {
        benchmark::DoNotOptimize(VeskDataManager::getBestRMSetRecordInOneDayWithDateString(day, kFirstId + 3));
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
