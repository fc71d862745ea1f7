// Text: laying out and drawing a screen's worth of labels, and measuring the same text again (a cache hit).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/LabelTypesetter.h"

using namespace platform;

namespace {

std::filesystem::path fontsDir() {
    if (const char* dir = std::getenv("VESK_BUILD_DIR")) return std::filesystem::path(dir) / "bundle" / "Fonts";
    // bench/bench_text inside the build folder
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bundle" / "Fonts";
}

void registerFonts() {
    static bool done = [] { return FontRegistry::shared().registerFontsInFolder(fontsDir()) > 0; }();
    if (!done) std::fprintf(stderr, "bench_text: no fonts in %s\n", fontsDir().c_str());
}

std::vector<AttributedString> labels() {
    const char* faces[] = {"Outfit-Bold", "Outfit-Light", "Montserrat-SemiBold", "NunitoSans-Regular"};
    std::vector<AttributedString> out;
    for (int i = 0; i < 30; ++i) {
        TextAttributes a;
        a.font = Font::fontWithName(faces[i % 4], 12 + i % 8);
        out.emplace_back(
            "Set " + std::to_string(i + 1) + ": Incline dumbbell press, 12 reps @ " + std::to_string(20 + i) + ".5 kg",
            a);
    }
    return out;
}

// 30 different labels, laid out fresh (cache cleared) and drawn into a 375 x 812 screen at scale 3.
void BM_LayOutAndDraw30Labels(benchmark::State& state) {
    registerFonts();
    auto texts = labels();
    ImageContext screen(Size(375, 812), true, 3);
    LabelStyle style;
    style.numberOfLines = 2;
    for (auto _ : state) {
        TextLayout::clearCache();
        double y = 0;
        for (const auto& text : texts) {
            LabelLayout label = LabelTypesetter::layout(text, Size(335, 40), style);
            label.draw(screen.painter(), Point(20, y));
            y += 26;
        }
    }
    state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_LayOutAndDraw30Labels)->Unit(benchmark::kMillisecond);

// The same text measured again and again: every call after the first is a cache hit.
void BM_MeasureSameTextAgain(benchmark::State& state) {
    registerFonts();
    auto text = labels().front();
    TextLayout::clearCache();
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.boundingRect(Size(200, 1e7), kStringDrawingUsesLineFragmentOrigin));
    }
    auto stats = TextLayout::cacheStatistics();
    state.counters["hits"] = static_cast<double>(stats.hits);
    state.counters["misses"] = static_cast<double>(stats.misses);
}
BENCHMARK(BM_MeasureSameTextAgain);

// For comparison: a text that differs each time, so every call lays out anew.
void BM_MeasureNewText(benchmark::State& state) {
    registerFonts();
    TextAttributes a;
    a.font = Font::fontWithName("Outfit-Light", 14);
    int64_t n = 0;
    for (auto _ : state) {
        AttributedString text("Incline dumbbell press " + std::to_string(n++), a);
        benchmark::DoNotOptimize(text.boundingRect(Size(200, 1e7), kStringDrawingUsesLineFragmentOrigin));
    }
}
BENCHMARK(BM_MeasureNewText);

}  // namespace
