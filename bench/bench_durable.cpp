// The cost of making a change durable at once: a set logged into the unfinished workout's keys, then
// UserDefaults::synchronizeThisTurn() and the main loop's next turn, which writes the whole settings file
// (atomic replace: temporary file, fsync, rename). Reports the mean and the 99th percentile of
// one logged set; the budget is 2 ms at p99. The folder is $VESK_BENCH_DIR, else the system's temporary
// folder: measure on the disk the app's data lives on.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using platform::Array;
using platform::Dict;

// An unfinished workout of eight exercises with five sets each, the last set being logged.
Dict unfinishedWorkout(int logged) {
    Array exercises;
    for (int e = 0; e < 8; ++e) {
        Array sets;
        for (int s = 0; s < 5; ++s) {
            sets.push_back(Dict{{"weight", 60.0 + e * 2.5}, {"reps", 8 + s}, {"unit", "kg"},
                                {"done", e * 5 + s < logged}, {"rest", 90}});
        }
        exercises.push_back(Dict{{"actionId", 10000 + e}, {"name", "Exercise " + std::to_string(e)}, {"sets", sets}});
    }
    return Dict{{"workoutId", 102}, {"startTime", 1705309200.0}, {"exercises", exercises}};
}

void BM_SetLoggedAndWrittenThrough(benchmark::State& state) {
    const char* base = std::getenv("VESK_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "vesk-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    std::vector<double> ms;
    {
        platform::UserDefaults defaults(pattern, "vesk");
        // The rest of a user's settings, written along each time.
        for (int i = 0; i < 60; ++i) defaults.setObject("setting" + std::to_string(i), "value " + std::to_string(i));
        defaults.synchronize();
        auto& loop = platform::RunLoop::main();
        int logged = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            defaults.setObject("unfinishedWorkout", unfinishedWorkout(logged++ % 40));
            defaults.synchronizeThisTurn();
            loop.drainMainQueue();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
}
BENCHMARK(BM_SetLoggedAndWrittenThrough)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
