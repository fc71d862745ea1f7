// The backup over the heavy sample (five years of training: 1,560 workouts, about 49,000 set records, a daily
// body weight, custom plans, custom exercises with header photos, notes and rest times): the export of the
// local archive, and its merge with a cloud archive of the same history in which a tenth of every table's rows
// are newer and a twentieth more rows exist only in the cloud. Target: export and merge together in 1 s or
// less on a 2-core machine. The restore of the merged archive into the database, which the person waits for
// behind the sync overlay, is timed on its own: target 1 s or less.
#include <benchmark/benchmark.h>

#include <string>

#include "app/data/VeskActionSetType.h"
#include "app/data/VeskBackupPayload.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "bench/BenchSample.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/ZipArchive.h"

namespace {

using DM = VeskDataManager;

// A tenth of the rows made newer, and a twentieth added under keys of their own.
template <class T, class Rekey>
void changeInTheCloud(std::vector<T>& rows, Rekey rekey) {
    const size_t count = rows.size();
    for (size_t i = 0; i < count; i += 10) rows[i].updateTime += 1000;
    for (size_t i = 0; i < count; i += 20) {
        T added = rows[i];
        rekey(added, i);
        rows.push_back(std::move(added));
    }
}

// The cloud archive's bytes, made once from the sample's own export.
const platform::Data& cloudArchive() {
    static const platform::Data bytes = [] {
        benchSampleSandbox();
        auto local = DM::saveLocalUserData();
        const std::string folder = VeskFileManager::cachePath() + "/bench-cloud";
        platform::ZipArchive::unzip(*local, folder, DM::backupArchiveLimits());
        VeskBackupPayload cloud;
        VeskBackupPayload::read(folder, cloud, true, nullptr);
        changeInTheCloud(cloud.workoutRecords, [](auto& r, size_t i) { r.timeStamp += 7 + static_cast<int64_t>(i); });
        changeInTheCloud(cloud.exerciseRecords, [](auto& r, size_t i) { r.pk += "-cloud" + std::to_string(i); });
        changeInTheCloud(cloud.setRecords, [](auto& r, size_t i) { r.pk += "-cloud" + std::to_string(i); });
        changeInTheCloud(cloud.customExercises, [](auto& r, size_t i) { r.ID += 100000 + static_cast<int64_t>(i); });
        changeInTheCloud(cloud.restTimes, [](auto& r, size_t i) { r.exerciseId += 900000 + static_cast<int64_t>(i); });
        changeInTheCloud(cloud.notes, [](auto& r, size_t i) { r.exerciseId += 900000 + static_cast<int64_t>(i); });
        for (size_t i = 0; i < cloud.user->weightInfos.size(); i += 10) cloud.user->weightInfos[i].modifyTime += 1000;
        const std::string merged = folder + "-payload";
        cloud.write(merged, nullptr);
        const std::string zip = folder + ".zip";
        platform::ZipArchive::zipFolderContents(merged, zip);
        return platform::FileManager::readData(zip).value_or(platform::Data{});
    }();
    return bytes;
}

void BM_Export(benchmark::State& state) {
    benchSampleSandbox();
    for (auto _ : state) benchmark::DoNotOptimize(DM::saveLocalUserData());
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportAndMerge(benchmark::State& state) {
    const auto& cloud = cloudArchive();
    for (auto _ : state) {
        auto local = DM::saveLocalUserData();
        auto merged = DM::mergeWithLocalZipPath(*local, cloud);
        if (!merged) state.SkipWithError("the merge failed");
        benchmark::DoNotOptimize(merged);
    }
}
BENCHMARK(BM_ExportAndMerge)->Unit(benchmark::kMillisecond)->UseRealTime();

// One restore per run: it leaves the merged data behind, after which a second one would find little to write.
void BM_Restore(benchmark::State& state) {
    const auto& cloud = cloudArchive();
    for (auto _ : state) {
        state.PauseTiming();
        auto local = DM::saveLocalUserData();
        auto merged = DM::mergeWithLocalZipPath(*local, cloud);
        // The catalogue is loaded, as it is by the time the app syncs.
        benchmark::DoNotOptimize(VeskActionSetType::withActionId(10028));
        state.ResumeTiming();
        if (!merged || !DM::saveMergedDataToApp()) state.SkipWithError("the restore failed");
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
