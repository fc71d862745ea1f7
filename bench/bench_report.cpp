// The report tab over the heavy sample (five years, 1,560 workouts) at 375 × 812 @3x.
// BM_ReportTabData: from refreshData until every card shows the pass's values, the global queue run inline and
// the main queue drained; budget 16 ms. BM_ReportTabDataWithoutKeptVolumes: the same after every workout's
// kept volume is cleared (no budget). BM_ReportFrequencyTotals: the frequency card's change to the whole
// history (main thread); budget 16 ms. BM_ReportChartFrame: one frame of the tab while the workouts-per-week
// chart scrolls one week a frame; budget 8 ms. BM_ReportWeightChartFrame: one frame while the body-weight
// chart scrolls ten days a frame; budget 8 ms. BM_ReportWeightChartYearChange: the frame after the weight
// chart pages to another year (its canvas drawn anew); reported against 16 ms. The tab data includes the
// board's reload. The weight chart's two are measured with the tab scrolled to the board, as a user sees it.
//
// Figures (ms, mean and p50, this machine at a load of 20 to 50): the weight chart's frame 0.9 / 0.7 and its
// year change 17.1 / 14.0 while the canvas kept one backing for the whole year (11,250 × 480 pixels);
// drawn in tiles near the part in view, 1.5 / 1.4 and 7.1 / 6.8.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Daily/VeskReportViewController.h"
#include "app/Daily/Views/VeskTrainingFrequencyView.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "bench/BenchSample.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/FontRegistry.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

struct ReportTab {
    std::shared_ptr<platform::Screen> screen;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<VeskReportViewController> report;
    std::unique_ptr<platform::Renderer> renderer;

    ReportTab() {
        benchSampleSandbox("heavy");
        platform::FontRegistry::shared().registerFontsInFolder(std::filesystem::path(VESK_BENCH_BUNDLE_DIR) / "Fonts");
        platform::DispatchQueue::setInlineForTesting(true);
        screen = std::make_shared<platform::Screen>(*platform::DeviceProfile::named("phone-375"));
        platform::Screen::setMain(screen);
        window = platform::Window::make(screen);
        window->makeKeyAndVisible();
        renderer = std::make_unique<platform::Renderer>(screen);
        report = platform::ViewController::make<VeskReportViewController>();
        auto nav = platform::ViewController::make<VeskBaseNavigationController>();
        nav->setViewControllers({report}, false);
        platform::setRootViewController(window, nav);
        settle();
    }
    ~ReportTab() {
        platform::setRootViewController(window, nullptr);
        settle();
        platform::DispatchQueue::setInlineForTesting(false);
    }
    // Scrolls the column to its end, where the body-weight board is.
    void showWeightBoard() {
        auto& column = *report->bgview();
        column.setContentOffset({0, std::max(0.0, column.contentSize().height - column.bounds().height() +
                                                     column.contentInset().bottom)});
        settle();
        renderer->renderFrame();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            platform::RunLoop::main().drainMainQueue();
            window->layoutIfNeeded();
        }
    }
};

void reportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void tabData(benchmark::State& state, ReportTab& tab) {
    for (auto _ : state) {
        tab.report->refreshData();
        platform::RunLoop::main().drainMainQueue();
        benchmark::DoNotOptimize(tab.report->historyView()->cells().size());
    }
}

void BM_ReportTabData(benchmark::State& state) {
    ReportTab tab;
    tabData(state, tab);
}
BENCHMARK(BM_ReportTabData)->Unit(benchmark::kMillisecond);

void BM_ReportTabDataWithoutKeptVolumes(benchmark::State& state) {
    ReportTab tab;
    // Records from before the volumes were kept: each one's volume is summed from its sets.
    for (auto record : VeskDataManager::getWorkoutRecords()) {
        record.totalSIWeight = 0;
        record.totalBSWeight = 0;
        record.saveToDB();
    }
    tabData(state, tab);
    VeskDataManager::rebuildRecordTotals();
}
BENCHMARK(BM_ReportTabDataWithoutKeptVolumes)->Unit(benchmark::kMillisecond);

void BM_ReportFrequencyTotals(benchmark::State& state) {
    ReportTab tab;
    VeskTrainingFrequencyView card;
    for (auto _ : state) card.reloadWithRange(VeskTrainingFrequencyRangeTotals);
}
BENCHMARK(BM_ReportFrequencyTotals)->Unit(benchmark::kMillisecond);

void BM_ReportChartFrame(benchmark::State& state) {
    ReportTab tab;
    auto& list = *tab.report->resultView()->chartView()->listView();
    std::vector<double> ms;
    double step = -36;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double next = list.contentOffset().x + step;
        if (next < 0 || next > list.maximumContentOffset().x) step = -step;
        list.setContentOffset({std::clamp(next, 0.0, list.maximumContentOffset().x), 0});
        platform::RunLoop::main().drainMainQueue();
        tab.window->layoutIfNeeded();
        benchmark::DoNotOptimize(tab.renderer->renderFrame());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_ReportChartFrame)->Unit(benchmark::kMillisecond);

void BM_ReportWeightChartFrame(benchmark::State& state) {
    ReportTab tab;
    tab.showWeightBoard();
    auto& scroll = *tab.report->weightBoard()->chartView()->scrollView();
    const double end = scroll.contentSize().width - scroll.bounds().width();
    std::vector<double> ms;
    double step = -100;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double next = scroll.contentOffset().x + step;
        if (next < 0 || next > end) step = -step;
        scroll.setContentOffset({std::clamp(next, 0.0, end), 0});
        platform::RunLoop::main().drainMainQueue();
        tab.window->layoutIfNeeded();
        benchmark::DoNotOptimize(tab.renderer->renderFrame());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_ReportWeightChartFrame)->Unit(benchmark::kMillisecond);

void BM_ReportWeightChartYearChange(benchmark::State& state) {
    ReportTab tab;
    tab.showWeightBoard();
    auto& chart = *tab.report->weightBoard()->chartView();
    std::vector<double> ms;
    bool back = true;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (back)
            chart.previousYear();
        else
            chart.nextYear();
        back = !back;
        platform::RunLoop::main().drainMainQueue();
        tab.window->layoutIfNeeded();
        benchmark::DoNotOptimize(tab.renderer->renderFrame());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_ReportWeightChartYearChange)->Unit(benchmark::kMillisecond);

}  // namespace
