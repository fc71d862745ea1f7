// View and layer geometry: frame, bounds and centre under transforms about the centre, and converting
// points and rectangles between views through transforms and scroll offsets, also across windows.
#include <cmath>
#include <numbers>

#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;
using uitest::UiTest;

namespace {

void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << actual << " vs " << expected;
}

void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9) << actual << " vs " << expected;
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9) << actual << " vs " << expected;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << actual << " vs " << expected;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << actual << " vs " << expected;
}

}  // namespace

TEST_F(UiTest, TransformsApplyAboutTheCentreAndLeaveBoundsAndCentreAlone) {
    auto v = std::make_shared<View>(Rect(100, 100, 40, 20));
    EXPECT_EQ(v->center(), Point(120, 110));
    EXPECT_EQ(v->bounds(), Rect(0, 0, 40, 20));
    v->setTransform(AffineTransform::makeScale(1.25, 1.25));
    expectNear(v->frame(), Rect(95, 97.5, 50, 25));
    EXPECT_EQ(v->bounds(), Rect(0, 0, 40, 20));
    EXPECT_EQ(v->center(), Point(120, 110));
    v->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
    expectNear(v->frame(), Rect(110, 90, 20, 40));
    v->setTransform(AffineTransform());
    expectNear(v->frame(), Rect(100, 100, 40, 20));
    // Moving the centre moves the frame; the anchor stays in the middle.
    v->setCenter({0, 0});
    EXPECT_EQ(v->frame(), Rect(-20, -10, 40, 20));
}

TEST_F(UiTest, LayerFrameFollowsAnchorPointAndPosition) {
    auto layer = Layer::make();
    layer->setFrame(Rect(10, 20, 100, 50));
    EXPECT_EQ(layer->position(), Point(60, 45));
    layer->setAnchorPoint({0, 0});
    EXPECT_EQ(layer->frame(), Rect(60, 45, 100, 50));
    layer->setFrame(Rect(0, 0, 10, 10));
    EXPECT_EQ(layer->position(), Point(0, 0));
    // A scrolled bounds origin does not move the frame.
    layer->setBounds(Rect(0, 300, 10, 10));
    EXPECT_EQ(layer->frame(), Rect(0, 0, 10, 10));
}

TEST_F(UiTest, TransformKeyPathsSetOneComponentAndKeepTheOthers) {
    auto layer = Layer::make();
    EXPECT_EQ(layer->valueForKeyPath("transform.scale"), 1.0);
    EXPECT_TRUE(layer->setValueForKeyPath("transform.scale", 2));
    EXPECT_TRUE(layer->setValueForKeyPath("transform.translation.x", 10));
    EXPECT_TRUE(layer->setValueForKeyPath("transform.rotation.z", std::numbers::pi / 2));
    EXPECT_DOUBLE_EQ(*layer->valueForKeyPath("transform.scale.x"), 2);
    EXPECT_DOUBLE_EQ(*layer->valueForKeyPath("transform.translation.x"), 10);
    EXPECT_DOUBLE_EQ(*layer->valueForKeyPath("transform.rotation"), std::numbers::pi / 2);
    // Scale, then rotation, then translation: (1, 0) → (2, 0) → (0, 2) → (10, 2).
    expectNear(layer->affineTransform().apply(Point(1, 0)), Point(10, 2));
    // A transform set as a whole reads back its parts.
    layer->setAffineTransform(AffineTransform::makeScale(0.75, 0.75));
    EXPECT_DOUBLE_EQ(*layer->valueForKeyPath("transform.scale"), (0.75 + 0.75 + 1) / 3);
    EXPECT_DOUBLE_EQ(*layer->valueForKeyPath("transform.scale.y"), 0.75);
    EXPECT_FALSE(layer->setValueForKeyPath("opacity", 0.5));
    EXPECT_FALSE(layer->valueForKeyPath("transform.skew"));
}

struct ConversionCase {
    const char* name;
    AffineTransform parentTransform;
    Point parentScroll;  // the parent's bounds origin
    Point inChild;
    Point inWindow;
};

class ConversionTest : public uitest::UiTestWithParam<ConversionCase> {};

// A parent at (100, 200) of 100 × 100 in the window, a child at (10, 20) of 20 × 20 in the parent.
TEST_P(ConversionTest, PointsTravelThroughTransformsAndScrollOffsets) {
    const auto& c = GetParam();
    makeStage(400, 400, 2);
    auto parent = std::make_shared<View>(Rect(100, 200, 100, 100));
    auto child = std::make_shared<View>(Rect(10, 20, 20, 20));
    window->addSubview(parent);
    parent->addSubview(child);
    parent->setTransform(c.parentTransform);
    Rect b = parent->bounds();
    b.origin = c.parentScroll;
    parent->setBounds(b);
    expectNear(child->convertPointToView(c.inChild, nullptr), c.inWindow);
    expectNear(child->convertPointFromView(c.inWindow, nullptr), c.inChild);
    expectNear(child->convertPointToView(c.inChild, window.get()), c.inWindow);
    // Through the parent both ways.
    Point inParent = child->convertPointToView(c.inChild, parent.get());
    expectNear(parent->convertPointToView(inParent, nullptr), c.inWindow);
    expectNear(parent->convertPointFromView(c.inChild, child.get()), inParent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionTest,
    ::testing::Values(
        ConversionCase{"plain", {}, {0, 0}, {0, 0}, {110, 220}},
        ConversionCase{"scrolled", {}, {0, 50}, {5, 5}, {115, 175}},
        // Scaling about the parent's centre (150, 250): the child's (0, 0) is 40, 30 from the centre.
        ConversionCase{"scaled", AffineTransform::makeScale(0.5, 0.5), {0, 0}, {0, 0}, {150 - 20, 250 - 15}},
        // A quarter turn clockwise about the centre: (-40, -30) from the centre goes to (30, -40).
        ConversionCase{"turned", AffineTransform::makeRotation(std::numbers::pi / 2), {0, 0}, {0, 0}, {180, 210}},
        ConversionCase{"turnedAndScrolled", AffineTransform::makeRotation(std::numbers::pi / 2), {10, 0}, {0, 0},
                       {180, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, RectanglesConvertToTheirBoundingBoxes) {
    makeStage(400, 400, 2);
    auto parent = std::make_shared<View>(Rect(100, 100, 100, 100));
    window->addSubview(parent);
    parent->setTransform(AffineTransform::makeRotation(std::numbers::pi / 4));
    Rect r = parent->convertRectToView(parent->bounds(), nullptr);
    double half = 50 * std::sqrt(2.0);
    expectNear(r, Rect(150 - half, 150 - half, 2 * half, 2 * half));
    expectNear(parent->convertRectFromView(Rect(150, 150, 0, 0), nullptr), Rect(50, 50, 0, 0));
}

TEST_F(UiTest, ConversionsMeetInScreenSpaceAcrossWindows) {
    makeStage(400, 400, 2);
    auto other = std::make_shared<Window>(Rect(50, 60, 200, 200), screen);
    other->makeKeyAndVisible();
    auto a = std::make_shared<View>(Rect(10, 10, 10, 10));
    auto b = std::make_shared<View>(Rect(5, 5, 10, 10));
    window->addSubview(a);
    other->addSubview(b);
    // a's (0, 0) is (10, 10) on screen; b's (0, 0) is (55, 65).
    expectNear(a->convertPointToView({0, 0}, b.get()), Point(-45, -55));
    expectNear(b->convertPointFromView({0, 0}, a.get()), Point(-45, -55));
    // Null means each view's own window.
    expectNear(b->convertPointToView({0, 0}, nullptr), Point(5, 5));
}

TEST_F(UiTest, ViewsOutsideAWindowConvertWithinTheirTree) {
    auto root = std::make_shared<View>(Rect(500, 500, 100, 100));
    auto child = std::make_shared<View>(Rect(10, 10, 10, 10));
    root->addSubview(child);
    expectNear(child->convertPointToView({1, 1}, nullptr), Point(11, 11));
    expectNear(child->convertPointToView({1, 1}, root.get()), Point(11, 11));
}
