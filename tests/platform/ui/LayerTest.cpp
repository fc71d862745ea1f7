// Layers as a model: the tree and masks, the action hook and transactions that silence it, presentation
// values that the renderer draws while the model keeps answering, and trimming a shape's stroke.
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/ShapeLayer.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;
using uitest::UiTest;

namespace {

struct Reported {
    std::string key;
    LayerState before;
};

std::vector<Reported>* installRecorder(std::vector<Reported>& log) {
    Layer::setActionHandler(
        [&log](Layer&, std::string_view key, const LayerState& before) { log.push_back({std::string(key), before}); });
    return &log;
}

class FixedPresentation : public PresentationSource {
public:
    bool applyPresentation(const Layer&, LayerState& state, double) override {
        state.opacity = opacity;
        state.position.x += dx;
        return running;
    }
    double opacity = 1;
    double dx = 0;
    bool running = true;
};

double length(const Path& path) {
    double total = 0;
    Point last;
    for (const auto& e : path.elements()) {
        if (e.type == PathElement::Type::LineTo) total += std::hypot(e.points[0].x - last.x, e.points[0].y - last.y);
        if (e.type != PathElement::Type::Close) last = e.points[e.type == PathElement::Type::CurveTo ? 2 : 0];
    }
    return total;
}

}  // namespace

TEST_F(UiTest, SublayersInsertRemoveAndReplace) {
    auto root = Layer::make();
    auto a = Layer::make(), b = Layer::make(), c = Layer::make(), d = Layer::make();
    root->addSublayer(a);
    root->insertSublayerAt(b, 0);
    root->insertSublayerAbove(c, b.get());
    root->insertSublayerBelow(d, b.get());
    EXPECT_EQ(root->sublayers(), (std::vector<LayerPtr>{d, b, c, a}));
    root->replaceSublayer(c.get(), c);  // replacing with itself keeps the place
    auto e = Layer::make();
    root->replaceSublayer(b.get(), e);
    EXPECT_EQ(root->sublayers(), (std::vector<LayerPtr>{d, e, c, a}));
    EXPECT_EQ(b->superlayer(), nullptr);
    a->addSublayer(root);  // a cycle is refused
    EXPECT_EQ(root->superlayer(), nullptr);
    c->removeFromSuperlayer();
    EXPECT_EQ(root->sublayers(), (std::vector<LayerPtr>{d, e, a}));
    EXPECT_TRUE(a->isDescendantOf(root.get()));
    EXPECT_EQ(a->rootLayer(), root.get());
    // A layer that becomes a mask leaves its superlayer.
    root->setMask(d);
    EXPECT_EQ(d->superlayer(), nullptr);
    EXPECT_EQ(root->mask(), d);
    EXPECT_EQ(root->sublayers(), (std::vector<LayerPtr>{e, a}));
}

TEST_F(UiTest, ChangesAreReportedWithTheValuesBefore) {
    std::vector<Reported> log;
    installRecorder(log);
    auto layer = ShapeLayer::make();
    layer->setOpacity(0.5);
    layer->setOpacity(0.5);  // no change, no report
    layer->setBackgroundColor(Color::redColor());
    layer->setStrokeEnd(0.25);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].key, "opacity");
    EXPECT_EQ(log[0].before.opacity, 1);
    EXPECT_EQ(log[1].key, "backgroundColor");
    EXPECT_FALSE(log[1].before.backgroundColor);
    EXPECT_EQ(log[2].key, "strokeEnd");
    EXPECT_EQ(log[2].before.strokeEnd, 1);
    EXPECT_EQ(layer->strokeEnd(), 0.25);
}

TEST_F(UiTest, TransactionsCanSilenceActions) {
    std::vector<Reported> log;
    installRecorder(log);
    auto layer = Layer::make();
    {
        Transaction::Scope scope(true);
        layer->setPosition({5, 5});
        {
            Transaction::Scope inner;  // nested transactions inherit the setting
            layer->setOpacity(0.3);
        }
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(layer->position(), Point(5, 5));
    // Outside begin/commit the setting holds until this turn of the main loop ends.
    Transaction::setDisableActions(true);
    layer->setCornerRadius(4);
    EXPECT_TRUE(log.empty());
    drain();
    EXPECT_FALSE(Transaction::disableActions());
    layer->setCornerRadius(6);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].before.cornerRadius, 4);
}

TEST_F(UiTest, TheRendererDrawsPresentationValuesWhileTheModelAnswers) {
    makeStage(100, 100, 1);
    auto v = std::make_shared<View>(Rect(10, 10, 20, 20));
    v->setBackgroundColor(Color::redColor());
    window->addSubview(v);
    auto source = std::make_shared<FixedPresentation>();
    source->dx = 50;
    v->layer().setPresentationSource(source);
    frame();
    // Drawn 50 points to the right; the model, and so hit testing, stays put.
    EXPECT_EQ(at(65, 15), uitest::rgba(255, 0, 0));
    EXPECT_EQ(at(15, 15), uitest::rgba(255, 255, 255));
    EXPECT_EQ(v->frame(), Rect(10, 10, 20, 20));
    EXPECT_EQ(window->hitTest({15, 15}, nullptr), v);
    EXPECT_EQ(v->layer().presentationState().position, Point(70, 20));
    // While it runs, every frame draws it again.
    EXPECT_TRUE(renderer->needsFrame());
    source->dx = 0;
    source->running = false;
    frame();
    EXPECT_EQ(at(15, 15), uitest::rgba(255, 0, 0));
    EXPECT_EQ(at(65, 15), uitest::rgba(255, 255, 255));
    EXPECT_FALSE(renderer->needsFrame());
}

TEST_F(UiTest, TrimmedPathsKeepTheAskedPartOfTheLength) {
    Path line;
    line.moveTo({0, 0});
    line.lineTo({100, 0});
    Path half = ShapeLayer::trimmed(line, 0.25, 0.75);
    ASSERT_FALSE(half.isEmpty());
    EXPECT_NEAR(half.bounds().minX(), 25, 1e-9);
    EXPECT_NEAR(half.bounds().maxX(), 75, 1e-9);
    // Across subpaths and around a circle, measured along the curve.
    Path circle = Path::circle({0, 0}, 10);
    double full = 2 * 3.14159265358979 * 10;
    EXPECT_NEAR(length(ShapeLayer::trimmed(circle, 0, 0.5)), full / 2, 0.05);
    EXPECT_TRUE(ShapeLayer::trimmed(line, 0.6, 0.4).isEmpty());
    EXPECT_EQ(ShapeLayer::trimmed(line, 0, 1).elements().size(), line.elements().size());
    Path two = line;
    two.moveTo({0, 10});
    two.lineTo({100, 10});
    Path second = ShapeLayer::trimmed(two, 0.5, 1);
    EXPECT_NEAR(second.bounds().minY(), 10, 1e-9);
    EXPECT_NEAR(length(second), 100, 1e-9);
}
