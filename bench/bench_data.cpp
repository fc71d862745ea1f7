// The data manager's catalogue and the plan table: loading and parsing a 300-exercise language file,
// looking an exercise up by id, and saving and reading 1,000 plans.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Tool/VeskProtectedData.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/ZipArchive.h"

namespace {

namespace fs = std::filesystem;

// One catalogue entry whose fields vary a little with the id. For 10000 the unit is "" (10000 % 3
// is 1), alternation is true and kaluli is 9 (10000 % 97); 10002 divides by 3, so its unit is "s".
platform::Dict exercise(int64_t id) {
    return platform::Dict{
        {"id", id},
        {"name", "Exercise number " + std::to_string(id)},
        {"introduce", "Keep your back straight and breathe out.\nLower slowly and repeat."},
        {"unit", id % 3 ? "" : "s"},
        {"alternation", id % 2 == 0},
        {"levelid", "2"},
        {"speed", 3},
        {"kaluli", id % 97},
        {"qicai", platform::Array{"24", "13", "25"}},
        {"mainqicai", platform::Array{"24"}},
        {"helpqicai", platform::Array{"13"}},
        {"customfields", platform::Dict{{"type_tag", "barbell_bench"},
                                        {"muscle_major", platform::Array{6, 7}},
                                        {"muscle_minor", platform::Array{3}},
                                        {"muscle_tag", platform::Array{"chest", "push"}},
                                        {"classic", "1"},
                                        {"work_part", platform::Array{4}}}},
        {"tips", platform::Array{platform::Dict{{"type", 1}, {"text", "Go slow"}},
                                 platform::Dict{{"type", 2}, {"text", "Keep the elbows in"}}}},
        {"playspeeds", platform::Dict{{"man", platform::Array{1, 2}}, {"woman", platform::Array{1, 2}}}},
    };
}

// A sandbox and an app package with a 300-exercise English file, made once for the whole program.
void prepare() {
    // The static's initializer runs on the first call alone, so each benchmark can call prepare()
    // and still work when it is the one selected by a filter. The benchmarks call it before they
    // touch VeskDataManager, so the sandbox and the main bundle are already in place by then.
    static bool done = [] {
        auto root = platform::FileManager::makeTemporaryDirectory(fs::temp_directory_path().string(), "vesk-bench-");
        if (!root) std::abort();
        platform::Sandbox::setCurrent(std::make_shared<const platform::Sandbox>(*root + "/sandbox"));
        std::string bundle = *root + "/bundle";
        platform::Array entries;
        // The ids run from 10000 to 10299; the lookup benchmark and the plan entries rely on that
        // range.
        for (int i = 0; i < 300; ++i) entries.emplace_back(exercise(10000 + i));
        // The contents of staging are zipped, not staging itself, so the archive's top level is
        // the folder "ios vesk_v1.4.9" with the file "en" inside.
        std::string staging = bundle + "/staging/ios vesk_v1.4.9";
        platform::FileManager::createDirectory(staging);
        platform::FileManager::writeText(staging + "/en",
                                         VeskProtectedData::dataEncoded(platform::Json::toText(entries)));
        platform::ZipArchive::zipFolderContents(bundle + "/staging", bundle + "/ios vesk_v1.4.9.zip");
        platform::Bundle::setMainPath(bundle);
        return true;
    }();
    (void)done;
}

void BM_CatalogueLoad300(benchmark::State& state) {
    prepare();
    VeskDataManager& dm = VeskDataManager::sharedInstance();
    dm.getExercisesWithLanguage(1);  // unzips once
    for (auto _ : state) {
        auto list = dm.getExercisesWithLanguage(1);
        // A load that comes back short would look fast, so a wrong count is reported as an error
        // instead of a time.
        if (list.size() != 300) state.SkipWithError("wrong catalogue");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_CatalogueLoad300)->Unit(benchmark::kMillisecond);

void BM_LookupById(benchmark::State& state) {
    prepare();
    VeskDataManager& dm = VeskDataManager::sharedInstance();
    // Called ahead of the loop so that anything it prepares on first use stays out of the lookup
    // times.
    dm.actionDataMap_en();
    int64_t i = 0;
    for (auto _ : state) {
        // The counter wraps at 300: the ids go from 10000 to 10299 and the 301st lookup asks for
        // 10000 again, so each one asks for an id the catalogue was written with.
        auto entry = dm.getEnActionDetailModelWithID(std::to_string(10000 + (i++ % 300)));
        benchmark::DoNotOptimize(entry);
    }
}
BENCHMARK(BM_LookupById)->Unit(benchmark::kMicrosecond);

// Six entries of four sets each, 24 sets to a plan, with ids 10000 to 10005 from the catalogue.
// Every set is an object of its own, so changing one leaves the others alone.
std::vector<std::shared_ptr<VeskActionModel>> planEntries() {
    std::vector<std::shared_ptr<VeskActionModel>> entries;
    for (int e = 0; e < 6; ++e) {
        auto entry = std::make_shared<VeskActionModel>();
        entry->actionId = 10000 + e;
        entry->orderIndex = e;
        for (int s = 0; s < 4; ++s) {
            auto set = std::make_shared<VeskActionSetModel>();
            set->reps = 10;
            set->originWeight = 95.5;
            set->setWeight(95.5);
            entry->roundList.push_back(set);
        }
        entries.push_back(entry);
    }
    return entries;
}

void BM_SavePlans1000(benchmark::State& state) {
    prepare();
    platform::Database& db = VeskDataManager::sharedInstance().globalHelper();
    VeskWorkoutModel plan(1);
    plan.setTitle("Bench plan");
    plan.setExercisesAndData(planEntries());
    for (auto _ : state) {
        // All 1,000 saves share one transaction, so an iteration measures the saves together with
        // one transaction's overhead, not a thousand.
        db.transaction([&] {
            for (int64_t i = 0; i < 1000; ++i) {
                // One plan object is saved again and again under a new id, from 1700000000000 to
                // 1700000000999. Each iteration starts over at the first id, so later iterations
                // save ids that were saved before.
                plan.workoutId = 1700000000000 + i;
                db.save(plan);
            }
            return true;
        });
    }
}
BENCHMARK(BM_SavePlans1000)->Unit(benchmark::kMillisecond);

void BM_ReadPlans1000(benchmark::State& state) {
    prepare();
    platform::Database& db = VeskDataManager::sharedInstance().globalHelper();
    // Plans left by the save benchmark are used as they are. When this benchmark runs by itself
    // the table is short, and the same 1,000 ids are written here, outside the timing.
    if (db.count<VeskWorkoutModel>() < 1000) {
        VeskWorkoutModel plan(1);
        plan.setExercisesAndData(planEntries());
        db.transaction([&] {
            for (int64_t i = 0; i < 1000; ++i) {
                plan.workoutId = 1700000000000 + i;
                db.save(plan);
            }
            return true;
        });
    }
    for (auto _ : state) {
        auto plans = db.search<VeskWorkoutModel>("isDeleted = 0", "orderIndex asc");
        size_t entries = 0;
        // Asking every plan for its exercises puts that work inside the timing too, beyond the
        // query alone; the sum keeps the result in use.
        for (const auto& p : plans) entries += p.exercises().size();
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_ReadPlans1000)->Unit(benchmark::kMillisecond);

}  // namespace
