// Generating the built-in plans of one profile from the packaged content: twelve plans made from their plan
// files, each set with its starting weight, and stored.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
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

}  // namespace
