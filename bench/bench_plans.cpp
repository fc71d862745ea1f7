// Generating the built-in plans of one profile from the packaged content: twelve plans made from their plan
// files, each set with its starting weight, and stored; regenerating every built-in plan from its search
// terms with no, the basic and the full equipment (budget: 100 ms, far inside the ten seconds the progress
// page shows); and the detail page's refill of a much-used custom plan (budget: a screen's data within 16 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/plans/VeskWorkoutDetailViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"

namespace {

namespace fs = std::filesystem;

// A fresh sandbox, the packed app bundle of this build (build/bundle) and a man who benches 100 lb × 5,
// aims at muscle and has the full equipment set.
void prepare() {
    static bool done = [] {
        auto root = platform::FileManager::makeTemporaryDirectory(fs::temp_directory_path().string(), "vesk-bench-");
        if (!root) std::abort();
        platform::Sandbox::setCurrent(std::make_shared<const platform::Sandbox>(*root + "/sandbox"));
        platform::Bundle::setMainPath((fs::canonical("/proc/self/exe").parent_path().parent_path() / "bundle").string());
        VeskDataManager::updateUserGender(1);
        VeskDataManager::setUserSelectGoal(0);
        VeskDataManager::setUserLiftWeigth(100);
        VeskDataManager::setUserLiftReps(5);
        VeskDataManager::setUserSelectBenchmark(0);
        VeskDataManager::setUserEquipmentType(3);
        return true;
    }();
    (void)done;
}

void BM_GenerateBuiltInPlans(benchmark::State& state) {
    prepare();
    platform::Database& db = VeskDataManager::sharedInstance().globalHelper();
    VeskDataManager::generateWorkout();  // catalogue, ratio tables and caches made once
    if (db.count<VeskWorkoutModel>() != 12) state.SkipWithError("expected twelve plans");
    for (auto _ : state) {
        state.PauseTiming();
        db.dropTable<VeskWorkoutModel>();
        state.ResumeTiming();
        VeskDataManager::generateWorkout();
    }
}
BENCHMARK(BM_GenerateBuiltInPlans)->Unit(benchmark::kMillisecond);

// The argument is the equipment type: 1 none, 2 the basic set, 3 the full set.
void BM_RegenerateAllWorkouts(benchmark::State& state) {
    prepare();
    VeskDataManager::generateWorkout();
    const int64_t type = state.range(0);
    if (type == 1)
        VeskDataManager::setUserSelectEquipments({});
    else
        VeskDataManager::setUserSelectEquipmentsWithType(type);
    for (auto _ : state) VeskDataManager::regenerateAllWorkouts();
}
BENCHMARK(BM_RegenerateAllWorkouts)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The detail page's refill of a custom plan finished 500 times (five exercises of three sets each): the
// finished count, the weight lifted from one read of their sets, and the use line.
void BM_DetailFillOfACustomPlanFinished500Times(benchmark::State& state) {
    prepare();
    constexpr int64_t kPlan = 1700000000000;
    static bool stored = [] {
        platform::Database& db = VeskDataManager::sharedInstance().globalHelper();
        VeskWorkoutModel plan(kPlan);
        plan.setTitle("push day");
        plan.orderTime = kPlan;
        if (!plan.saveToDB()) std::abort();
        const std::vector<int64_t> ids = VeskDataManager::workoutFileActionIds(101, 3);
        if (ids.size() < 5) std::abort();
        return db.transaction([&] {
            for (int64_t w = 0; w < 500; ++w) {
                VeskWorkoutRecordModel workout;
                workout.templateId = kPlan;
                workout.startTime = kPlan + w * 86'400'000;
                workout.timeStamp = workout.startTime + 3'600'000;
                workout.duration = 3'600'000;
                if (!VeskDataManager::saveNewWorkoutRecord(workout)) return false;
                for (int64_t e = 0; e < 5; ++e) {
                    VeskExerciseRecordModel record;
                    record.pk = "e" + std::to_string(workout.timeStamp) + "-" + std::to_string(e);
                    record.exerciseId = ids[static_cast<size_t>(e)];
                    record.workoutTimeStamp = workout.timeStamp;
                    record.orderIndex = e;
                    if (!record.saveToDB()) return false;
                    for (int64_t s = 0; s < 3; ++s) {
                        VeskExerciseSetRecordModel set;
                        set.pk = record.pk + "-s" + std::to_string(s);
                        set.reps = 8 + s;
                        set.weight = 60 + static_cast<double>((w + e + s) % 9) * 5;
                        set.exercisePk = record.pk;
                        set.workoutTimeStamp = workout.timeStamp;
                        if (!set.saveToDB()) return false;
                    }
                }
            }
            return true;
        });
    }();
    if (!stored) state.SkipWithError("the history could not be stored");
    VeskWorkoutModel plan(kPlan);
    for (auto _ : state) {
        const int64_t count = VeskWorkoutDetailViewController::finishedCountOf(kPlan);
        const double lifted = VeskWorkoutDetailViewController::liftedWeightOf(kPlan);
        benchmark::DoNotOptimize(VeskWorkoutDetailViewController::useLineText(plan, count, lifted));
    }
}
BENCHMARK(BM_DetailFillOfACustomPlanFinished500Times)->Unit(benchmark::kMillisecond);

}  // namespace
