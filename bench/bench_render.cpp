// Rendering a busy screen: a list of 10 cards, each with a rounded white background and a shadow, a rounded
// icon and two labels, on a 375 × 812 screen at 3× — a full frame, the first frame of the screen (backings
// drawn), and a frame after one label's text changed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/graphics/LabelTypesetter.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

std::filesystem::path fontsDir() {
    if (const char* dir = std::getenv("VESK_BUILD_DIR")) return std::filesystem::path(dir) / "bundle" / "Fonts";
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bundle" / "Fonts";
}

void registerFonts() {
    static bool done = [] { return FontRegistry::shared().registerFontsInFolder(fontsDir()) > 0; }();
    if (!done) std::fprintf(stderr, "bench_render: no fonts in %s\n", fontsDir().c_str());
}

// A label as the controls package will have it: text drawn in drawRect.
class BenchLabel : public View {
public:
    BenchLabel(const Rect& frame, std::string text, FontPtr font) : View(frame), font_(std::move(font)) {
        setText(std::move(text));
        setOpaque(false);
    }
    void setText(std::string text) {
        TextAttributes a;
        a.font = font_;
        a.foregroundColor = Color::fromHex("#333333").value();
        text_ = AttributedString(text, a);
        setNeedsDisplay();
    }
    void drawRect(Painter& painter, const Rect&) override {
        LabelLayout layout = LabelTypesetter::layout(text_, bounds().size, LabelStyle{});
        layout.draw(painter, Point());
    }

private:
    FontPtr font_;
    AttributedString text_;
};

struct BusyScreen {
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<Window> window = Window::make(screen);
    std::shared_ptr<BenchLabel> changing;
    std::vector<ViewPtr> cards;
    Renderer renderer{screen};

    explicit BusyScreen(bool drawn = true) {
        registerFonts();
        window->setBackgroundColor(Color::fromHex("#F5F6FA").value());
        auto list = std::make_shared<View>(Rect(0, 88, 375, 724));
        window->addSubview(list);
        auto icon = GeneratedImage::roundedRect(Color::fromHex("#354AD8").value(), Size(48, 48), kAllCorners, 8, 3);
        auto title = Font::fontWithName("Outfit-SemiBold", 17);
        auto detail = Font::fontWithName("NunitoSans-Regular", 13);
        for (int i = 0; i < 10; ++i) {
            auto card = std::make_shared<View>(Rect(16, 8 + i * 72, 343, 64));
            card->setBackgroundColor(Color::whiteColor());
            card->layer().setCornerRadius(12);
            card->layer().setShadowColor(Color::blackColor());
            card->layer().setShadowOpacity(0.12);
            card->layer().setShadowRadius(6);
            card->layer().setShadowOffset({0, 2});
            auto image = std::make_shared<View>(Rect(8, 8, 48, 48));
            image->layer().setContents(icon);
            image->setContentMode(ContentMode::ScaleAspectFit);
            image->layer().setCornerRadius(24);
            image->setClipsToBounds(true);
            card->addSubview(image);
            auto t = std::make_shared<BenchLabel>(Rect(68, 10, 260, 22), "Incline dumbbell press " + std::to_string(i),
                                                  title);
            auto d = std::make_shared<BenchLabel>(Rect(68, 36, 260, 18), "4 sets · 12 reps · 22.5 kg", detail);
            card->addSubview(t);
            card->addSubview(d);
            list->addSubview(card);
            cards.push_back(card);
            if (i == 4) changing = d;
        }
        window->makeKeyAndVisible();
        if (drawn) renderer.renderFrame();
    }
};

void BM_FullFrame(benchmark::State& state) {
    BusyScreen s;
    for (auto _ : state) {
        s.renderer.invalidateAll();
        benchmark::DoNotOptimize(s.renderer.renderFrame());
    }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

// The first frame of a new screen: every label drawn into its backing; the cards' shadows are one image,
// made in the first iteration and shared from then on, as with any screen of equal cards shown before.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<BusyScreen>(false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(s->renderer.renderFrame());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

// The first frame of a screen whose cards all differ in height: every label drawn, every shadow made.
void BM_FirstFrameOfUnequalCards(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<BusyScreen>(false);
        // Heights no earlier round used, so that no shadow is shared.
        ++round;
        for (size_t i = 0; i < s->cards.size(); ++i) {
            Rect f = s->cards[i]->frame();
            f.size.height = 60 + static_cast<double>((round * 10 + static_cast<int>(i)) % 997) / 100;
            s->cards[i]->setFrame(f);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(s->renderer.renderFrame());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameOfUnequalCards)->Unit(benchmark::kMillisecond);

void BM_OneLabelChanged(benchmark::State& state) {
    BusyScreen s;
    int n = 0;
    for (auto _ : state) {
        s.changing->setText(std::to_string(3 + n++ % 5) + " sets · 12 reps · 22.5 kg");
        benchmark::DoNotOptimize(s.renderer.renderFrame());
    }
}
BENCHMARK(BM_OneLabelChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
