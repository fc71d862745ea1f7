// The record chart card over the heavy sample: one bar per training day of its five years (about 1,300
// days), valued by the day's volume, on a 375 × 812 @3x screen as the records page places it.
//
//   ChartBuild        setAllWork through the deferred rebuild to a laid-out card: target 16 ms.
//   ChartScrollFrame  the bars scrolled one screen per frame from the newest to the oldest and back, each
//                     frame's layout and drawing: target 8 ms (mean, and "p95_ms" of the frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Daily/Views/VeskRMChartView.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Sample/VeskSampleChartPoints.h"
#include "bench/BenchSample.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/FontRegistry.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

// The heavy sample's training days, oldest first, each its workouts' volume.
const std::vector<VeskChartRecordModelPtr>& trainingDays() {
    static const std::vector<VeskChartRecordModelPtr> points = [] {
        benchSampleSandbox();
        std::filesystem::path fonts = std::filesystem::path(VESK_BENCH_BUNDLE_DIR) / "Fonts";
        if (platform::FontRegistry::shared().registerFontsInFolder(fonts) == 0)
            std::fprintf(stderr, "bench_charts: no fonts in %s\n", fonts.c_str());
        RBInternationalHandler::initUserLanguage();
        return sampleTrainingDayVolumes();
    }();
    return points;
}

struct ChartScreen {
    std::shared_ptr<platform::Screen> screen = std::make_shared<platform::Screen>();
    std::shared_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    std::shared_ptr<VeskRMChartView> card;

    ChartScreen() {
        platform::Screen::setMain(screen);
        platform::View::setAnimationsEnabled(false);
        window = platform::Window::make(screen);
        auto root = std::make_shared<platform::View>(window->bounds());
        root->setBackgroundColor(platform::Color::whiteColor());
        window->setRootView(root);
        window->makeKeyAndVisible();
        renderer = std::make_unique<platform::Renderer>(screen);
    }
    void build(const std::vector<VeskChartRecordModelPtr>& points) {
        if (card) card->removeFromSuperview();
        card = std::make_shared<VeskRMChartView>(platform::Rect(15, 120, screen->bounds().width() - 30, 265));
        window->rootView()->addSubview(card);
        card->setAllWork(points);
        platform::RunLoop::main().drainMainQueue();
        window->layoutIfNeeded();
    }
};

void BM_ChartBuild(benchmark::State& state) {
    const auto& points = trainingDays();
    ChartScreen s;
    for (auto _ : state) s.build(points);
    state.SetLabel(std::to_string(points.size()) + " days");
}
BENCHMARK(BM_ChartBuild)->Unit(benchmark::kMillisecond);

void BM_ChartScrollFrame(benchmark::State& state) {
    const auto& points = trainingDays();
    ChartScreen s;
    s.build(points);
    s.renderer->renderFrame();
    auto& bars = *s.card->dataView()->collectionView();
    const double end = std::max(0.0, bars.contentSize().width - bars.bounds().width());
    double direction = -1;  // the newest bar is in view: toward the oldest first
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double next = bars.contentOffset().x + direction * bars.bounds().width();
        if (next < 0 || next > end) {
            direction = -direction;
            next = std::clamp(next, 0.0, end);
        }
        bars.setContentOffset({next, 0});
        s.window->layoutIfNeeded();
        benchmark::DoNotOptimize(s.renderer->renderFrame());
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    state.SetLabel(std::to_string(points.size()) + " days, " + std::to_string(bars.visibleCells().size()) +
                   " bars in view");
}
BENCHMARK(BM_ChartScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
