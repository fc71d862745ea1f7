// Rendering at 375 × 812 @3x. Every gallery screen's first frame, full redraw and (where it has a scroll view)
// a frame scrolled by 12 pt; a label changing every frame under a shadow cast by its card's tree; a 1,500-row
// table scrolled 12 pt a frame; a busy list of shadowed cards; a clipping card kept as one picture and moved. Beside
// them, this machine's floor: one full-frame fill and one full-frame blit with Cairo.
//
// Frames carry a "p95_ms" counter, the 95th percentile of the frame times, as frame budgets are about the
// slow frames rather than the mean one; scroll frames a "repainted" counter, the share of the screen a frame
// drew on average (what a scroll by copy moved is not drawn).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/graphics/LabelTypesetter.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "programs/vesk-gallery/GalleryApp.h"
#include "programs/vesk-gallery/GalleryScreens.h"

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

// Times each frame for the p95 counter, and adds up the share of the screen each frame repainted.
class FrameTimes {
public:
    template <class F>
    void time(F&& frame) {
        auto start = std::chrono::steady_clock::now();
        frame();
        times_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    void count(const Renderer& renderer, const Renderer::FrameStatistics& stats) {
        repainted_ += stats.repaintedPixels / (static_cast<double>(renderer.pixelWidth()) * renderer.pixelHeight());
    }
    void report(benchmark::State& state) {
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end());
        state.counters["p95_ms"] = times_[std::min(times_.size() - 1, times_.size() * 95 / 100)];
        if (repainted_ > 0) state.counters["repainted"] = repainted_ / static_cast<double>(times_.size());
    }

private:
    std::vector<double> times_;
    double repainted_ = 0;
};

// Runs what the main queue holds (screens post work to their next turn).
void drainMain() {
    RunLoop::main().drainMainQueue();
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

// ---- The floor ----

void BM_CairoFloorFill(benchmark::State& state) {
    Size px = Screen().pixelSize();
    int w = static_cast<int>(px.width), h = static_cast<int>(px.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    int n = 0;
    for (auto _ : state) {
        cairo_set_source_rgb(cr, (n++ % 2) ? 1 : 0.9, 1, 1);
        cairo_paint(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoFloorFill)->Unit(benchmark::kMillisecond);

void BM_CairoFloorBlit(benchmark::State& state) {
    Size px = Screen().pixelSize();
    int w = static_cast<int>(px.width), h = static_cast<int>(px.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* pc = cairo_create(picture);
    cairo_set_source_rgba(pc, 0.2, 0.3, 0.8, 0.9);
    cairo_paint(pc);
    cairo_destroy(pc);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(picture);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoFloorBlit)->Unit(benchmark::kMillisecond);

// ---- The gallery ----

struct Gallery {
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    gallery::GalleryApp app{screen};
    Renderer renderer{screen};

    Gallery() {
        registerFonts();
        renderer.renderFrame();
    }
    void show(size_t index) {
        app.showScreen(index);
        drainMain();
    }
};

// The tallest scroll view on screen that can scroll down, searched front to back.
ScrollView* scrollViewIn(View& view) {
    ScrollView* best = nullptr;
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden()) continue;
        if (auto* s = dynamic_cast<ScrollView*>(sub.get());
            s && s->contentSize().height > s->bounds().height() + 24 &&
            (!best || s->bounds().height() > best->bounds().height()))
            best = s;
        if (ScrollView* inner = scrollViewIn(*sub); inner && (!best || inner->bounds().height() > best->bounds().height()))
            best = inner;
    }
    return best;
}

// Moves a scroll view by a step a frame, down to its end and back.
struct Scroller {
    ScrollView* view;
    double step;
    double direction = 1;
    void next() {
        double maxY = std::max(0.0, view->contentSize().height - view->bounds().height());
        Point offset = view->contentOffset();
        if (offset.y + step * direction > maxY || offset.y + step * direction < 0) direction = -direction;
        view->setContentOffset({offset.x, offset.y + step * direction});
    }
};

void galleryFirstFrame(benchmark::State& state, size_t index) {
    Gallery g;
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        g.app.showList();
        drainMain();
        g.renderer.renderFrame();
        state.ResumeTiming();
        times.time([&] {
            g.app.showScreen(index);
            benchmark::DoNotOptimize(g.renderer.renderFrame());
        });
    }
    times.report(state);
}

void galleryFullRedraw(benchmark::State& state, size_t index) {
    Gallery g;
    g.show(index);
    g.renderer.renderFrame();
    FrameTimes times;
    for (auto _ : state) {
        g.renderer.invalidateAll();
        times.time([&] { benchmark::DoNotOptimize(g.renderer.renderFrame()); });
    }
    times.report(state);
}

void galleryScroll(benchmark::State& state, size_t index) {
    Gallery g;
    g.show(index);
    g.renderer.renderFrame();
    ScrollView* view = scrollViewIn(*g.app.window());
    if (!view) {
        state.SkipWithError("no scroll view");
        return;
    }
    Scroller scroller{view, 12};
    FrameTimes times;
    for (auto _ : state) {
        Renderer::FrameStatistics stats;
        times.time([&] {
            scroller.next();
            stats = g.renderer.renderFrame();
        });
        times.count(g.renderer, stats);
    }
    times.report(state);
}

// Registered from main: the gallery's screens add themselves while the program starts.
void registerGallery() {
    auto all = gallery::screens();
    Gallery probe;
    for (size_t i = 0; i < all.size(); ++i) {
        std::string name = gallery::fileName(all[i].title);
        benchmark::RegisterBenchmark(("BM_GalleryFirstFrame/" + name).c_str(), galleryFirstFrame, i)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_GalleryFullRedraw/" + name).c_str(), galleryFullRedraw, i)
            ->Unit(benchmark::kMillisecond);
        probe.show(i);
        probe.renderer.renderFrame();
        if (scrollViewIn(*probe.app.window()))
            benchmark::RegisterBenchmark(("BM_GalleryScroll/" + name).c_str(), galleryScroll, i)
                ->Unit(benchmark::kMillisecond);
    }
}

// ---- A label under a shadow cast by its card's tree ----

// A card whose shadow is cast by what it holds: the shadow sits on a clear holder around a white rounded
// card with a title and a countdown, as a rest timer's card is built.
struct ShadowedCountdown {
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<Window> window = Window::make(screen);
    std::shared_ptr<BenchLabel> countdown;
    Renderer renderer{screen};

    ShadowedCountdown() {
        registerFonts();
        window->setBackgroundColor(Color::fromHex("#F5F6FA").value());
        auto holder = std::make_shared<View>(Rect(16, 120, 343, 160));
        holder->layer().setShadowColor(Color::blackColor());
        holder->layer().setShadowOpacity(0.15);
        holder->layer().setShadowRadius(10);
        holder->layer().setShadowOffset({0, 4});
        auto card = std::make_shared<View>(holder->bounds());
        card->setBackgroundColor(Color::whiteColor());
        card->layer().setCornerRadius(16);
        holder->addSubview(card);
        auto title = std::make_shared<BenchLabel>(Rect(20, 20, 300, 24), "Rest", Font::fontWithName("Outfit-SemiBold", 20));
        countdown = std::make_shared<BenchLabel>(Rect(20, 60, 300, 60), "1:30", Font::fontWithName("Outfit-SemiBold", 48));
        card->addSubview(title);
        card->addSubview(countdown);
        window->addSubview(holder);
        window->makeKeyAndVisible();
        renderer.renderFrame();
    }
};

void BM_LabelUnderTreeShadow(benchmark::State& state) {
    ShadowedCountdown s;
    FrameTimes times;
    int n = 90;
    for (auto _ : state) {
        times.time([&] {
            --n;
            if (n < 0) n = 90;
            s.countdown->setText(std::to_string(n / 60) + ":" + (n % 60 < 10 ? "0" : "") + std::to_string(n % 60));
            benchmark::DoNotOptimize(s.renderer.renderFrame());
        });
    }
    times.report(state);
}
BENCHMARK(BM_LabelUnderTreeShadow)->Unit(benchmark::kMillisecond);

// ---- A long table ----

class Rows : public TableViewDataSource {
public:
    int64_t numberOfRowsInSection(TableView&, int64_t) override { return 1500; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "row");
        cell->textLabel()->setText("Set " + std::to_string(path.row + 1));
        cell->detailTextLabel()->setText("12 reps · 22.5 kg");
        return cell;
    }
};

void BM_LongListScroll(benchmark::State& state) {
    registerFonts();
    auto screen = std::make_shared<Screen>();
    auto window = Window::make(screen);
    auto rows = std::make_shared<Rows>();
    auto table = std::make_shared<TableView>(window->bounds(), TableViewStyle::Plain);
    table->setDataSource(rows);
    window->addSubview(table);
    window->makeKeyAndVisible();
    Renderer renderer(screen);
    renderer.renderFrame();
    Scroller scroller{table.get(), 12};
    FrameTimes times;
    for (auto _ : state) {
        Renderer::FrameStatistics stats;
        times.time([&] {
            scroller.next();
            stats = renderer.renderFrame();
        });
        times.count(renderer, stats);
    }
    times.report(state);
}
BENCHMARK(BM_LongListScroll)->Unit(benchmark::kMillisecond);

// ---- A busy list of cards ----

// A list of 10 cards, each with a rounded white background and a shadow, a rounded icon and two labels.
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

// ---- A retained card ----

// A rounded, clipping card of a dozen rows (a label and a rounded icon each) that asks to be kept as one
// picture, moved a point a frame.
void BM_MovingRasterizedCard(benchmark::State& state) {
    registerFonts();
    auto screen = std::make_shared<Screen>();
    auto window = Window::make(screen);
    window->setBackgroundColor(Color::fromHex("#F5F6FA").value());
    auto card = std::make_shared<View>(Rect(16, 100, 343, 12 * 44 + 16));
    card->setBackgroundColor(Color::whiteColor());
    card->layer().setCornerRadius(16);
    card->setClipsToBounds(true);
    auto icon = GeneratedImage::roundedRect(Color::fromHex("#354AD8").value(), Size(28, 28), kAllCorners, 6, 3);
    auto font = Font::fontWithName("NunitoSans-Regular", 15);
    for (int i = 0; i < 12; ++i) {
        auto image = std::make_shared<View>(Rect(12, 8 + i * 44, 28, 28));
        image->layer().setContents(icon);
        image->layer().setCornerRadius(14);
        image->setClipsToBounds(true);
        card->addSubview(image);
        card->addSubview(std::make_shared<BenchLabel>(Rect(52, 12 + i * 44, 270, 22),
                                                      "Romanian deadlift · 3 × 8 · " + std::to_string(60 + i) + " kg", font));
    }
    window->addSubview(card);
    window->makeKeyAndVisible();
    card->layer().setShouldRasterize(true);
    Renderer renderer(screen);
    renderer.renderFrame();
    FrameTimes times;
    int n = 0;
    for (auto _ : state) {
        times.time([&] {
            // Down ten points and back up.
            const int k = n++ % 20;
            Rect f = card->frame();
            f.origin.y = 100 + (k < 10 ? k : 20 - k);
            card->setFrame(f);
            benchmark::DoNotOptimize(renderer.renderFrame());
        });
    }
    times.report(state);
}
BENCHMARK(BM_MovingRasterizedCard)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    registerGallery();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
