// The logger with ten exercises of four sets each, at 375 × 812 @3x. BM_LogSetDurableCommit: a set ticked
// through its check box until the unfinished workout is on disk (the write-through of the next main-loop
// turn: the four keys and the settings file replaced atomically); budget 2 ms at p99. BM_LoggerFrame10Cards:
// one frame, layout and drawing, of the list of ten open cards scrolling 8 points a frame, a set ticked every
// eighth frame; budget 8 ms a frame (p99 reported). The folder is $VESK_BENCH_DIR, else the system's
// temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/FontRegistry.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

namespace fs = std::filesystem;

struct LoggerScreen {
    std::shared_ptr<platform::Screen> screen;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<VeskWorkoutLoggerViewController> logger;
    std::unique_ptr<platform::Renderer> renderer;

    LoggerScreen() {
        const char* base = std::getenv("VESK_BENCH_DIR");
        auto root = platform::FileManager::makeTemporaryDirectory(
            (base && *base) ? std::string(base) : fs::temp_directory_path().string(), "vesk-bench-");
        if (!root) std::abort();
        platform::Sandbox::setCurrent(std::make_shared<const platform::Sandbox>(*root + "/sandbox"));
        auto bundle = fs::canonical("/proc/self/exe").parent_path().parent_path() / "bundle";
        platform::Bundle::setMainPath(bundle.string());
        platform::FontRegistry::shared().registerFontsInFolder(bundle / "Fonts");
        platform::UserDefaults::resetStandardForTesting();
        VeskDataManager::updateUserGender(1);
        VeskDataManager::setHasShowLoggerGuide();
        screen = std::make_shared<platform::Screen>(*platform::DeviceProfile::named("phone-375"));
        platform::Screen::setMain(screen);
        window = platform::Window::make(screen);
        window->makeKeyAndVisible();
        renderer = std::make_unique<platform::Renderer>(screen);

        auto plan = std::make_shared<VeskWorkoutModel>(1700000000000);
        plan->setTitle("Ten exercises");
        VeskWorkoutModel::Exercises exercises;
        for (int e = 0; e < 10; ++e) {
            auto exercise = std::make_shared<VeskActionModel>();
            exercise->actionId = 10030;
            exercise->orderIndex = e;
            for (int s = 0; s < 4; ++s) {
                auto set = std::make_shared<VeskActionSetModel>();
                set->setWeight(100 + 5 * s);
                set->reps = 8;
                exercise->roundList.push_back(set);
            }
            exercises.push_back(exercise);
        }
        plan->setExercisesAndData(std::move(exercises));
        plan->saveToDB();
        logger = platform::ViewController::make<VeskWorkoutLoggerViewController>();
        logger->setLesson(plan);
        auto nav = platform::ViewController::make<VeskBaseNavigationController>();
        nav->setViewControllers({logger}, false);
        platform::setRootViewController(window, nav);
        settle();
        const auto& all = logger->lessonCopy()->exercises();
        for (size_t i = 0; i < all.size(); ++i) {
            all[i]->isOpening = true;
            if (auto cell = logger->cellAtSection(int64_t(i))) cell->configWithExercise(all[i], 0, false);
        }
        logger->listView()->reloadData();
        settle();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            platform::RunLoop::main().drainMainQueue();
            window->layoutIfNeeded();
        }
    }
    // Ticks (or unticks) set i of the sets in view.
    bool tick(int i) {
        auto cells = logger->listView()->visibleCells();
        if (cells.empty()) return false;
        auto cell = std::static_pointer_cast<VeskTrainLoggerTableCell>(cells[size_t(i) % cells.size()]);
        auto row = cell->getSetViewAtIndex(i % 4);
        if (!row) return false;
        // As a tap on the check box does (the button's repeated-tap guard would drop taps this close).
        row->selectWithIsSelect(!row->set()->isFinished);
        return true;
    }
};

void reportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_LogSetDurableCommit(benchmark::State& state) {
    LoggerScreen s;
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!s.tick(i++)) {
            state.SkipWithError("no set in view");
            break;
        }
        platform::RunLoop::main().drainMainQueue();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_LogSetDurableCommit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoggerFrame10Cards(benchmark::State& state) {
    LoggerScreen s;
    auto& list = *s.logger->listView();
    std::vector<double> ms;
    double direction = 8;
    int frame = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double next = list.contentOffset().y + direction;
        if (next < 0 || next > list.maximumContentOffset().y) direction = -direction;
        list.setContentOffset({0, std::clamp(next, 0.0, list.maximumContentOffset().y)});
        if (++frame % 8 == 0) s.tick(frame);
        platform::RunLoop::main().drainMainQueue();
        s.window->layoutIfNeeded();
        benchmark::DoNotOptimize(s.renderer->renderFrame());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_LoggerFrame10Cards)->Unit(benchmark::kMillisecond);

}  // namespace
