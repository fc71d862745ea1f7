// Start-up on the heavy sample: the whole vesk process, from its start to the first frame of the tab bar
// (`vesk --exit-after-first-frame`, headless), and apart from it the catalogue load that start-up and the
// first screens over records need. Target: 150 ms to the first frame.
//
//   StartupCold   a new process on a sandbox whose Caches were emptied, as on the first start after an
//                 install or an update: the packaged archives are unzipped again;
//   StartupWarm   a new process with everything in place, as on every later start;
//   CatalogueLoad the packaged exercise data unzipped, unscrambled and parsed, English and the app language;
//   CatalogueParse the same from the unzipped files;
//   RemoteSettingsStart what start-up adds for remote settings on the main thread before the launch screen:
//                 the remote manager made, the stored promotion file read, remote configuration set up with
//                 its packaged defaults and its fetch started, the promotion request started and the ad
//                 hub made with its tables. The fetch and the request complete later, off the main thread's
//                 start-up path.
//
// Figures (ms, this 8-core machine under a load of about 20): StartupCold 540 on average over five runs (1,100
// for the very first, which also runs the one-time data corrections), StartupWarm 300, CatalogueLoad 47,
// CatalogueParse 24. Most of the start-up is the app's own set-up before the tab bar, not the sample: a
// completed profile without history starts in about 290. RemoteSettingsStart: 1.0 ms, 0.7 ms of it CPU
// (at a load of about 15).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ads/WVAdCommManager.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/remote/WVRemoteManager.h"
#include "bench/BenchSample.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/RemoteConfig.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string& sandbox() { return benchSampleSandbox(); }

// Runs vesk to its first frame on the sandbox; the wall time in seconds, or a negative one when it failed.
double runToFirstFrame() {
    std::vector<std::string> args{VESK_BENCH_VESK, "--data-dir", sandbox(), "--exit-after-first-frame"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void startup(benchmark::State& state, bool emptyCaches) {
    const std::string caches = sandbox() + "/Library/Caches";
    for (auto _ : state) {
        if (emptyCaches) {
            std::error_code ignored;
            fs::remove_all(caches, ignored);
        }
        const double seconds = runToFirstFrame();
        if (seconds < 0) return state.SkipWithError("vesk did not reach the tab bar");
        state.SetIterationTime(seconds);
    }
}

void BM_StartupCold(benchmark::State& state) { startup(state, true); }
BENCHMARK(BM_StartupCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupWarm(benchmark::State& state) { startup(state, false); }
BENCHMARK(BM_StartupWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void catalogue(benchmark::State& state, bool unzip) {
    sandbox();
    for (auto _ : state) {
        state.PauseTiming();
        VeskDataManager::resetForTesting();
        if (unzip) {
            VeskFileManager::removeFileWithPath(VeskFileManager::exerciseDataFileFolderPath());
        } else {
            VeskDataManager::unzipExerciseDataFile();
        }
        state.ResumeTiming();
        if (unzip) VeskDataManager::unzipExerciseDataFile();
        benchmark::DoNotOptimize(VeskDataManager::sharedInstance().detailExercises_en());
        benchmark::DoNotOptimize(VeskDataManager::sharedInstance().detailExercises());
    }
}

void BM_CatalogueLoad(benchmark::State& state) { catalogue(state, true); }
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);

void BM_CatalogueParse(benchmark::State& state) { catalogue(state, false); }
BENCHMARK(BM_CatalogueParse)->Unit(benchmark::kMillisecond);

void BM_RemoteSettingsStart(benchmark::State& state) {
    sandbox();
    for (auto _ : state) {
        state.PauseTiming();
        platform::RunLoop::main().drainMainQueue();
        WVRemoteManager::resetForTesting();
        WVAdCommManager::resetForTesting();
        platform::RemoteConfig::resetForTesting();
        state.ResumeTiming();
        auto& remote = WVRemoteManager::shareRemoteManger();
        remote.initRemoteConfig([] {});
        remote.requestRemoteConfig();
        benchmark::DoNotOptimize(&WVAdCommManager::shareAdManger());
    }
    platform::RunLoop::main().drainMainQueue();
}
BENCHMARK(BM_RemoteSettingsStart)->Unit(benchmark::kMicrosecond);

}  // namespace
