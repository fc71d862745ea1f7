// The workout history over the heavy sample (five years, 1,560 workouts), on a 375 × 812 @3x screen.
//
//   HistoryScreenData   the screen's data: the records grouped by week, the calendar's day keys and the
//                       header texts of the first screen's weeks: target 16 ms.
//   HistoryScrollFrame  the list scrolled one screen per frame from the top to the end and back, each frame's
//                       layout and drawing (rows bound and filled, a row's volume worked out where none is
//                       kept): target 8 ms (mean, and "p95_ms" of the frames).
//   RecordDetailData    a finished workout's detail: the rows, best set, supersets and volume of the sample's
//                       largest workout (by set records), and the volume stored when it differs: target 16 ms.
//   RecordsPageData     an exercise's records page: the rows, marks, bubbles and three series of the exercise
//                       done most often (about 500 workouts), from one read: target 16 ms.
//   RecordsPageHeader   that page's record header (bubbles, names, the chart card with the 1RM series) built
//                       and laid out: target 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Daily/VeskActionRecordViewController.h"
#include "app/Daily/VeskHistoryViewController.h"
#include "app/Daily/VeskRecordDetailController.h"
#include "app/Daily/VeskHistoryWeeks.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskExerciseRecordModel.h"
#include "app/data/VeskExerciseSetRecordModel.h"
#include "bench/BenchSample.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/FontRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

void prepare() {
    static const bool ready = [] {
        benchSampleSandbox();
        std::filesystem::path fonts = std::filesystem::path(VESK_BENCH_BUNDLE_DIR) / "Fonts";
        if (platform::FontRegistry::shared().registerFontsInFolder(fonts) == 0)
            std::fprintf(stderr, "bench_history: no fonts in %s\n", fonts.c_str());
        RBInternationalHandler::initUserLanguage();
        return true;
    }();
    (void)ready;
}

void BM_HistoryScreenData(benchmark::State& state) {
    prepare();
    size_t weeks = 0, days = 0;
    for (auto _ : state) {
        const int64_t firstWeekday = VeskDataManager::getFirstDayOfWeek();
        auto grouped = VeskHistoryWeeks::groupByWeek(VeskDataManager::getWorkoutRecords(), firstWeekday);
        auto keys = VeskDataManager::searchAllWorkoutDayKeys();
        VeskHistoryWeeks::HeaderTextMaker texts;
        // A screen below the calendar shows the first two or three weeks.
        for (size_t i = 0; i < std::min<size_t>(grouped.size(), 4); ++i) benchmark::DoNotOptimize(texts.textsFor(grouped[i]));
        weeks = grouped.size();
        days = keys.size();
    }
    state.SetLabel(std::to_string(weeks) + " weeks, " + std::to_string(days) + " days");
}
BENCHMARK(BM_HistoryScreenData)->Unit(benchmark::kMillisecond);

void BM_HistoryScrollFrame(benchmark::State& state) {
    prepare();
    auto screen = std::make_shared<platform::Screen>();
    platform::Screen::setMain(screen);
    platform::View::setAnimationsEnabled(false);
    auto window = platform::Window::make(screen);
    auto history = platform::ViewController::make<VeskHistoryViewController>();
    auto stack = platform::NavigationController::make<platform::NavigationController>(history);
    platform::setRootViewController(window, stack);
    window->makeKeyAndVisible();
    platform::Renderer renderer(screen);
    platform::RunLoop::main().drainMainQueue();
    window->layoutIfNeeded();
    renderer.renderFrame();

    auto& list = *history->tableView();
    const double end = std::max(0.0, list.contentSize().height - list.bounds().height());
    double direction = 1;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double next = list.contentOffset().y + direction * list.bounds().height();
        if (next < 0 || next > end) {
            direction = -direction;
            next = std::clamp(next, 0.0, end);
        }
        list.setContentOffset({0, next});
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(renderer.renderFrame());
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    state.SetLabel(std::to_string(history->records().size()) + " weeks, " + std::to_string(list.visibleCells().size()) +
                   " rows in view");
}
BENCHMARK(BM_HistoryScrollFrame)->Unit(benchmark::kMillisecond);

void BM_RecordDetailData(benchmark::State& state) {
    prepare();
    auto& db = VeskDataManager::sharedInstance().globalHelper();
    VeskWorkoutRecordModel largest;
    int64_t mostSets = -1;
    for (const auto& record : VeskDataManager::getWorkoutRecords()) {
        const int64_t sets = db.count<VeskExerciseSetRecordModel>(
            platform::Dict{{"workoutTimeStamp", record.timeStamp}, {"isDeleted", 0}});
        if (sets > mostSets) {
            mostSets = sets;
            largest = record;
        }
    }
    size_t exercises = 0;
    for (auto _ : state) {
        VeskWorkoutRecordModel copy = largest;
        auto rows = VeskRecordDetailController::dealData(copy);
        exercises = rows.finishedActions.size();
        benchmark::DoNotOptimize(rows);
    }
    state.SetLabel(std::to_string(exercises) + " exercises, " + std::to_string(mostSets) + " sets");
}
BENCHMARK(BM_RecordDetailData)->Unit(benchmark::kMillisecond);

// The sample's exercise with the most records.
std::shared_ptr<VeskActionDetailModel> mostDoneExercise(size_t* count) {
    std::map<int64_t, size_t> counts;
    for (const auto& record : VeskDataManager::sharedInstance().globalHelper().search<VeskExerciseRecordModel>(
             {"isDeleted = 0", {}}))
        ++counts[record.exerciseId];
    int64_t id = 0;
    size_t most = 0;
    for (const auto& [exercise, n] : counts)
        if (n > most) id = exercise, most = n;
    *count = most;
    return VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(id));
}

void BM_RecordsPageData(benchmark::State& state) {
    prepare();
    size_t records = 0;
    auto action = mostDoneExercise(&records);
    if (!action) {
        state.SkipWithError("no exercise");
        return;
    }
    size_t days = 0;
    for (auto _ : state) {
        auto data = VeskActionRecordViewController::pageData(action->ID, action->actionSetType(), action->isSelfWeight());
        days = data.rmDataSoure.size();
        benchmark::DoNotOptimize(data);
    }
    state.SetLabel(std::to_string(records) + " records, " + std::to_string(days) + " days");
}
BENCHMARK(BM_RecordsPageData)->Unit(benchmark::kMillisecond);

void BM_RecordsPageHeader(benchmark::State& state) {
    prepare();
    size_t records = 0;
    auto action = mostDoneExercise(&records);
    if (!action) {
        state.SkipWithError("no exercise");
        return;
    }
    auto screen = std::make_shared<platform::Screen>();
    platform::Screen::setMain(screen);
    platform::View::setAnimationsEnabled(false);
    auto window = platform::Window::make(screen);
    auto page = platform::ViewController::make<VeskActionRecordViewController>();
    page->setAction(action);
    platform::setRootViewController(window, page);
    window->makeKeyAndVisible();
    for (int i = 0; i < 200 && !page->isReady(); ++i) platform::RunLoop::main().runOnce(0.05);
    window->layoutIfNeeded();
    for (auto _ : state) {
        page->reloadView();
        window->layoutIfNeeded();
        platform::RunLoop::main().drainMainQueue();
    }
    state.SetLabel(std::to_string(page->data().rmDataSoure.size()) + " chart days");
}
BENCHMARK(BM_RecordsPageHeader)->Unit(benchmark::kMillisecond);

}  // namespace
