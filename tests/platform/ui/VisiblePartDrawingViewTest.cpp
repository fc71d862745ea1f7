// A drawing view far wider than its scroll view keeps tiles only around the visible part: which it draws, when
// it draws again while scrolling, what the screen shows, and the layers over the drawing.
#include <memory>
#include <vector>

#include "platform/graphics/Painter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VisiblePartDrawingView.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

// Ten-point stripes across the whole width, red where x / 10 is even, blue elsewhere; remembers each part it
// was asked to draw.
class Stripes : public VisiblePartDrawingView {
public:
    using VisiblePartDrawingView::VisiblePartDrawingView;
    std::vector<Rect> drawn;
    void drawRect(Painter& painter, const Rect& rect) override {
        drawn.push_back(rect);
        for (int i = 0; i * 10 < bounds().width(); ++i) {
            painter.setFillColor(i % 2 ? Color::rgb(0, 0, 1) : Color::rgb(1, 0, 0));
            painter.fillRect({i * 10.0, 0, 10, bounds().height()});
        }
    }
};

class VisiblePartDrawingViewTest : public testsupport::UiDriverFixture {
protected:
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<Stripes> stripes;

    void SetUp() override {
        UiDriverFixture::SetUp();
        scroll = std::make_shared<ScrollView>(Rect(50, 100, 100, 40));
        stripes = std::make_shared<Stripes>(Rect(0, 0, 3000, 40));
        scroll->addSubview(stripes);
        scroll->setContentSize({3000, 0});
        root()->addSubview(scroll);
        frame();
    }
    void frame() {
        window()->layoutIfNeeded();
        renderer().renderFrame();
    }
    // Red or blue on screen at the scroll view's point x (content x + offset is what shows there).
    bool redAt(double x) {
        const auto c = colorAt({50 + x + 0.5, 120});
        return c.r > 200 && c.b < 100;
    }
};

TEST_F(VisiblePartDrawingViewTest, DrawsOnlyTheTilesNearTheVisiblePart) {
    // Visible 0 to 100; tiles of the scroll view's size kept within half of it on each side.
    ASSERT_EQ(stripes->drawn.size(), 2u);
    EXPECT_EQ(stripes->drawn[0], Rect(0, 0, 100, 40));
    EXPECT_EQ(stripes->drawn[1], Rect(100, 0, 100, 40));
    EXPECT_EQ(stripes->drawnPart(), Rect(0, 0, 200, 40));
    ASSERT_EQ(stripes->drawingLayer().sublayers().size(), 2u);
    const auto backing = stripes->drawingLayer().sublayers()[0]->contents();
    ASSERT_TRUE(backing);
    EXPECT_EQ(backing->pixelWidth(), static_cast<int>(100 * screen()->scale()));
    EXPECT_FALSE(stripes->layer().contents());
}

struct ScrollCase {
    double offset;
    size_t drawings;   // how many tiles were drawn since the start
    double drawnFrom;  // where the kept tiles start and end then
    double drawnTo;
};

class VisiblePartScrolling : public VisiblePartDrawingViewTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(VisiblePartScrolling, DrawsTheTilesThatComeNearAndDropsThoseThatLeave) {
    const auto c = GetParam();
    scroll->setContentOffset({c.offset, 0});
    frame();
    EXPECT_EQ(stripes->drawn.size(), c.drawings);
    EXPECT_EQ(stripes->drawnPart(), Rect(c.drawnFrom, 0, c.drawnTo - c.drawnFrom, 40));
    // The screen shows the stripes of the content under every point, at both ends of the visible part.
    for (double x : {1.0, 15.0, 55.0, 98.0}) {
        if (c.offset + x < 0) continue;  // before the content's start
        const bool red = static_cast<int>((c.offset + x) / 10) % 2 == 0;
        EXPECT_EQ(redAt(x), red) << "at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, VisiblePartScrolling,
                         ::testing::Values(ScrollCase{0, 2, 0, 200}, ScrollCase{40, 2, 0, 200},
                                           ScrollCase{100, 3, 0, 300}, ScrollCase{150, 3, 100, 300}, ScrollCase{155, 4, 100, 400},
                                           ScrollCase{2900, 4, 2800, 3000}, ScrollCase{-30, 2, 0, 200}));

TEST_F(VisiblePartDrawingViewTest, ARedrawAskedOfTheViewRedrawsTheKeptTilesInTheNextFrame) {
    scroll->setContentOffset({1000, 0});
    frame();
    ASSERT_EQ(stripes->drawn.size(), 5u);  // 900, 1000 and 1100
    stripes->setMargin(0);
    frame();
    EXPECT_EQ(stripes->drawnPart(), Rect(1000, 0, 100, 40));
    EXPECT_EQ(stripes->drawn.size(), 5u);
    stripes->setNeedsDisplay();
    frame();
    ASSERT_EQ(stripes->drawn.size(), 6u);
    EXPECT_EQ(stripes->drawn.back(), Rect(1000, 0, 100, 40));
    EXPECT_TRUE(redAt(5));
    EXPECT_FALSE(redAt(15));
}

TEST_F(VisiblePartDrawingViewTest, OutsideAScrollViewTheWholeBoundsAreDrawn) {
    auto alone = std::make_shared<Stripes>(Rect(0, 300, 300, 20));
    root()->addSubview(alone);
    frame();
    ASSERT_FALSE(alone->drawn.empty());
    EXPECT_EQ(alone->drawnPart(), Rect(0, 0, 300, 20));
}

TEST_F(VisiblePartDrawingViewTest, SubviewsAndLayersPutAboveTheDrawingCoverIt) {
    auto cover = std::make_shared<View>(Rect(0, 0, 30, 40));
    cover->setBackgroundColor(Color::rgb(0, 1, 0));
    stripes->insertSubviewAt(cover, 0);
    auto band = Layer::make();
    band->setFrame({40, 0, 10, 40});
    band->setBackgroundColor(Color::rgb(0, 1, 0));
    stripes->layer().insertSublayerAbove(band, &stripes->drawingLayer());
    frame();
    EXPECT_EQ(stripes->layer().sublayers().front().get(), &stripes->drawingLayer());
    EXPECT_GT(colorAt({50 + 5.5, 120}).g, 200);
    EXPECT_GT(colorAt({50 + 45.5, 120}).g, 200);
    EXPECT_TRUE(redAt(65));
}

}  // namespace
