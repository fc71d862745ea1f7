// Constraint layout of a screen of 200 items: 40 rows of a card with an icon, a title, a value and a
// subtitle, stacked under each other, with intrinsic sizes, hugging and compression resistance. Laid out by a
// new engine, and by a warm engine after one constant changed: as bare layout items, and as views whose
// layout pass also gives every view its frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/View.h"

namespace {

using platform::ConstraintMaker;
using platform::LayoutItem;
using platform::Size;

class Item : public LayoutItem {
public:
    explicit Item(Size intrinsic = {platform::kNoIntrinsicMetric, platform::kNoIntrinsicMetric})
        : intrinsic_(intrinsic) {}
    Item& add(Size intrinsic = {platform::kNoIntrinsicMetric, platform::kNoIntrinsicMetric}) {
        children_.push_back(std::make_unique<Item>(intrinsic));
        children_.back()->parent_ = this;
        return *children_.back();
    }
    LayoutItem* layoutSuperitem() const override { return parent_; }
    std::vector<LayoutItem*> layoutSubitems() const override {
        std::vector<LayoutItem*> out;
        for (const auto& c : children_) out.push_back(c.get());
        return out;
    }
    Size intrinsicContentSize() const override { return intrinsic_; }

private:
    Size intrinsic_;
    Item* parent_ = nullptr;
    std::vector<std::unique_ptr<Item>> children_;
};

// A view with an intrinsic size, built the same way.
class SizedView : public platform::View {
public:
    explicit SizedView(Size intrinsic = {platform::kNoIntrinsicMetric, platform::kNoIntrinsicMetric},
                       platform::Rect frame = {})
        : View(frame), intrinsic_(intrinsic) {}
    SizedView& add(Size intrinsic = {platform::kNoIntrinsicMetric, platform::kNoIntrinsicMetric}) {
        auto v = std::make_shared<SizedView>(intrinsic);
        addSubview(v);
        return *v;
    }
    Size intrinsicContentSize() const override { return intrinsic_; }

private:
    Size intrinsic_;
};

constexpr int kRows = 40;  // × 5 items

template <class Node>
void buildRows(Node& root, std::shared_ptr<platform::MakerConstraint>& firstTop) {
    Node* previous = nullptr;
    for (int i = 0; i < kRows; ++i) {
        Node& card = root.add();
        Node& icon = card.add();
        Node& title = card.add(Size(120 + i % 7 * 20, 20));
        Node& value = card.add(Size(60, 20));
        Node& subtitle = card.add(Size(200, 16));
        auto top = card.mas_makeConstraints([&](ConstraintMaker& make) {
            if (previous) {
                make.top().equalTo(previous->mas_bottom()).offset(8);
            } else {
                make.top().equalTo(root).offset(8);
            }
            make.leading().equalTo(root).offset(16);
            make.trailing().equalTo(root).offset(-16);
        });
        if (!previous) firstTop = top.front();
        icon.mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(card).offset(12);
            make.centerY().equalTo(card);
            make.size().equalTo(Size(24, 24));
        });
        title.setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);
        title.mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(icon.mas_trailing()).offset(8);
            make.top().equalTo(card).offset(10);
        });
        value.mas_makeConstraints([&](ConstraintMaker& make) {
            make.trailing().equalTo(card).offset(-12);
            make.centerY().equalTo(title);
            make.leading().greaterThanOrEqualTo(title.mas_trailing()).offset(8);
        });
        subtitle.mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(title);
            make.trailing().lessThanOrEqualTo(card).offset(-12);
            make.top().equalTo(title.mas_bottom()).offset(4);
            make.bottom().equalTo(card).offset(-10);
        });
        previous = &card;
    }
}

struct Screen {
    Item root;
    std::shared_ptr<platform::MakerConstraint> firstTop;
    Screen() { buildRows(root, firstTop); }
};

struct ViewScreen {
    std::shared_ptr<SizedView> root = std::make_shared<SizedView>(
        Size(platform::kNoIntrinsicMetric, platform::kNoIntrinsicMetric), platform::Rect(0, 0, 375, 812));
    std::shared_ptr<platform::MakerConstraint> firstTop;
    ViewScreen() { buildRows(*root, firstTop); }
};

void BM_LayoutFromScratch(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        platform::LayoutEngine engine;
        engine.layout(screen.root, platform::Rect(0, 0, 375, 812));
        benchmark::DoNotOptimize(engine.frame(screen.root));
    }
}
BENCHMARK(BM_LayoutFromScratch)->Unit(benchmark::kMillisecond);

void BM_LayoutAfterOneConstantChange(benchmark::State& state) {
    Screen screen;
    platform::LayoutEngine engine;
    engine.layout(screen.root, platform::Rect(0, 0, 375, 812));
    double offset = 8;
    for (auto _ : state) {
        offset = offset == 8 ? 20 : 8;
        screen.firstTop->offset(offset);
        engine.layout(screen.root, platform::Rect(0, 0, 375, 812));
        benchmark::DoNotOptimize(engine.frame(screen.root));
    }
}
BENCHMARK(BM_LayoutAfterOneConstantChange)->Unit(benchmark::kMicrosecond);

void BM_ViewLayoutFromScratch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<ViewScreen>();
        state.ResumeTiming();
        screen->root->layoutIfNeeded();
        benchmark::DoNotOptimize(screen->root->subviews().back()->frame());
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewLayoutFromScratch)->Unit(benchmark::kMillisecond);

void BM_ViewLayoutAfterOneConstantChange(benchmark::State& state) {
    ViewScreen screen;
    screen.root->layoutIfNeeded();
    double offset = 8;
    for (auto _ : state) {
        offset = offset == 8 ? 20 : 8;
        screen.firstTop->offset(offset);
        screen.root->layoutIfNeeded();
        benchmark::DoNotOptimize(screen.root->subviews().back()->frame());
    }
}
BENCHMARK(BM_ViewLayoutAfterOneConstantChange)->Unit(benchmark::kMicrosecond);

}  // namespace
