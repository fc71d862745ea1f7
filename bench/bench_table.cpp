// Scrolling a table of 1,000 self-sizing rows (a wrapping title and a detail line pinned in each cell) one
// screen per frame, down and back up, in a 375 × 812 window at 3×: the rows coming into view are dequeued,
// filled and measured on the way down (their estimates replaced), and taken from the height cache on the way
// back. "Layout" is what the table does per frame; "Frame" adds drawing the frame. The budget is 8 ms a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/graphics/FontRegistry.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

std::filesystem::path fontsDir() {
    if (const char* dir = std::getenv("VESK_BUILD_DIR")) return std::filesystem::path(dir) / "bundle" / "Fonts";
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bundle" / "Fonts";
}

class RowCell : public TableViewCell {
public:
    RowCell(TableViewCellStyle style, std::string identifier) : TableViewCell(style, std::move(identifier)) {
        title = std::make_shared<Label>();
        title->setNumberOfLines(0);
        title->setFont(Font::fontWithName("Outfit-SemiBold", 17));
        detail = std::make_shared<Label>();
        detail->setFont(Font::fontWithName("NunitoSans-Regular", 13));
        contentView()->addSubview(title);
        contentView()->addSubview(detail);
        title->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(contentView().get()).offset(10);
            make.left().equalTo(contentView().get()).offset(16);
            make.right().equalTo(contentView().get()).offset(-16);
        });
        detail->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(title->mas_bottom()).offset(4);
            make.left().right().equalTo(title.get());
            make.bottom().equalTo(contentView().get()).offset(-10);
        });
    }
    std::shared_ptr<Label> title, detail;
};

struct Rows : TableViewDataSource, TableViewDelegate {
    int64_t numberOfRowsInSection(TableView&, int64_t) override { return 1000; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        auto cell = std::static_pointer_cast<RowCell>(table.dequeueReusableCellWithIdentifier("row", ip));
        std::string text = "Exercise " + std::to_string(ip.row);
        if (ip.row % 3 == 0) text += " with a name long enough to wrap onto a second line of the row";
        cell->title->setText(text);
        cell->detail->setText(std::to_string(3 + ip.row % 4) + " sets · " + std::to_string(40 + ip.row % 60) + " kg");
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override {
        return TableView::kAutomaticDimension;
    }
};

struct TableScreen {
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<Window> window = Window::make(screen);
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect(0, 0, 375, 812));
    Renderer renderer{screen};

    TableScreen() {
        static bool fonts = FontRegistry::shared().registerFontsInFolder(fontsDir()) > 0;
        if (!fonts) std::fprintf(stderr, "bench_table: no fonts in %s\n", fontsDir().c_str());
        window->makeKeyAndVisible();
        table->registerCellClass<RowCell>("row");
        table->setEstimatedRowHeight(60);
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        window->layoutIfNeeded();
    }
    // One screen further, turning at either end; returns the frames it took.
    void step(double& direction) {
        Point o = table->contentOffset();
        double next = o.y + direction * table->bounds().height();
        double end = table->maximumContentOffset().y;
        if (next > end || next < 0) {
            direction = -direction;
            next = std::clamp(next, 0.0, end);
        }
        table->setContentOffset({0, next});
        window->layoutIfNeeded();
    }
};

void BM_TableScrollLayout(benchmark::State& state) {
    TableScreen s;
    double direction = 1;
    for (auto _ : state) s.step(direction);
    state.SetLabel(std::to_string(s.table->visibleCells().size()) + " rows in view");
}
BENCHMARK(BM_TableScrollLayout)->Unit(benchmark::kMillisecond);

void BM_TableScrollFrame(benchmark::State& state) {
    TableScreen s;
    double direction = 1;
    for (auto _ : state) {
        s.step(direction);
        benchmark::DoNotOptimize(s.renderer.renderFrame());
    }
}
BENCHMARK(BM_TableScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
