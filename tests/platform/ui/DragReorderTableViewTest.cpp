// Dragging rows of the reorder table: a long press lifts the picture with its tagged image views, the
// entries of the data source's arrays are exchanged in place as the picture passes rows, the edges scroll
// the table, haptics tick, the end is told once and the picture returns to its row.
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/ui/DragReorderTableView.h"
#include "platform/ui/ImpactFeedbackGenerator.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

// One section of one row per entry, as the logger keeps its cards.
struct Rows : DragReorderTableViewDataSource, DragReorderTableViewDelegate {
    ReorderableArrayOf<int> array;
    std::vector<std::string> calls;

    explicit Rows(int count) {
        for (int i = 0; i < count; ++i) array.sections.push_back({i});
    }
    std::vector<int> order() const {
        std::vector<int> out;
        for (const auto& s : array.sections) out.push_back(s.at(0));
        return out;
    }
    int64_t numberOfSectionsInTableView(TableView&) override { return array.sectionCount(); }
    int64_t numberOfRowsInSection(TableView&, int64_t s) override { return array.rowCount(s); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row", ip);
        cell->setTag(100 + array.sections[size_t(ip.section)][size_t(ip.row)]);
        return cell;
    }
    std::optional<double> heightForHeaderInSection(TableView&, int64_t) override { return TableView::kSmallestHeight; }
    std::optional<double> heightForFooterInSection(TableView&, int64_t) override { return TableView::kSmallestHeight; }
    ReorderableArray* dataSourceArrayInTableView(DragReorderTableView&) override { return &array; }
    void willMoveCellAtIndexPath(DragReorderTableView&, const IndexPath& ip) override {
        calls.push_back("willMove " + ip.description());
    }
    void customizeMovalbeCell(DragReorderTableView&, const ViewPtr& picture) override {
        calls.push_back("customize");
        picture->layer().setShadowOpacity(0.5);
    }
    void endMoveCellAtIndexPath(DragReorderTableView&, const IndexPath& ip) override {
        calls.push_back("endMove " + ip.description());
    }
};

class DragReorderTableViewTest : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        ImpactFeedbackGenerator::resetForTesting();
        table = std::make_shared<DragReorderTableView>(Rect(0, 0, 320, 400));
        table->registerCellClass<TableViewCell>("row");
        table->setRowHeight(60);
        table->setHapticFeedbackEnabled(true);
        table->setDataSource(rows);
        table->setDelegate(rows);
        root()->addSubview(table);
        table->layoutIfNeeded();
    }
    void TearDown() override {
        ImpactFeedbackGenerator::resetForTesting();
        UiDriverFixture::TearDown();
    }
    // Presses at a point of the screen long enough to lift the row there.
    void press(Point at) {
        driver().input().pointerDown(at);
        advance(0.6);
    }
    void moveTo(Point from, Point to, int steps = 12) {
        for (int i = 1; i <= steps; ++i) {
            advance(1.0 / 60);
            driver().input().pointerMoved({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        }
    }
    size_t ticks() { return ImpactFeedbackGenerator::impactCount(ImpactFeedbackStyle::Light); }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>(20);
    std::shared_ptr<DragReorderTableView> table;
};

TEST_F(DragReorderTableViewTest, ALongPressLiftsAPictureOfTheRow) {
    press({160, 90});  // row 1
    ASSERT_TRUE(table->isMoving());
    EXPECT_EQ(rows->calls, (std::vector<std::string>{"willMove [1, 0]", "customize"}));
    const ViewPtr& picture = table->movingPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame(), Rect(0, 60, 320, 60));
    ASSERT_TRUE(picture->viewWithTag(DragReorderTableView::kBackgroundImageTag));
    EXPECT_EQ(picture->viewWithTag(DragReorderTableView::kBackgroundImageTag)->frame(), Rect(0, 0, 320, 60));
    ASSERT_TRUE(picture->viewWithTag(DragReorderTableView::kStripImageTag));
    EXPECT_EQ(picture->viewWithTag(DragReorderTableView::kStripImageTag)->frame(), Rect(0, 0, 8, 60));
    EXPECT_DOUBLE_EQ(picture->layer().shadowOpacity(), 0.5);
    EXPECT_TRUE(table->cellForRowAtIndexPath({1, 0})->isHidden());
    EXPECT_EQ(ticks(), 1u);
    driver().input().pointerUp({160, 90});
    advance(0.5);  // past the picture's way back, which would otherwise outlive the test
    EXPECT_FALSE(table->movingPicture());
}

TEST_F(DragReorderTableViewTest, RowsSwapAsThePicturePassesAndTheEndIsToldOnce) {
    press({160, 90});
    moveTo({160, 90}, {160, 220});  // the picture's centre into row 3
    EXPECT_EQ(table->movingIndexPath(), (IndexPath{3, 0}));
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    expected[1] = 2, expected[2] = 3, expected[3] = 1;
    EXPECT_EQ(rows->order(), expected);
    EXPECT_EQ(ticks(), 3u);  // the lift and two exchanges
    EXPECT_EQ(table->cellForRowAtIndexPath({1, 0})->tag(), 102);
    EXPECT_TRUE(table->cellForRowAtIndexPath({3, 0})->isHidden());
    EXPECT_FALSE(table->cellForRowAtIndexPath({1, 0})->isHidden());
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);  // the table itself did not scroll

    driver().input().pointerUp({160, 220});
    EXPECT_EQ(rows->calls.back(), "endMove [3, 0]");
    EXPECT_FALSE(table->isMoving());
    advance(0.1);
    ViewPtr picture = table->movingPicture();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(table->cellForRowAtIndexPath({3, 0})->isHidden());  // until the picture is back
    advance(0.3);
    EXPECT_FALSE(picture->superview());
    EXPECT_FALSE(table->movingPicture());
    EXPECT_FALSE(table->cellForRowAtIndexPath({3, 0})->isHidden());
    EXPECT_EQ(table->cellForRowAtIndexPath({3, 0})->tag(), 101);
    EXPECT_EQ(std::count(rows->calls.begin(), rows->calls.end(), "endMove [3, 0]"), 1);
}

TEST_F(DragReorderTableViewTest, NearAnEdgeTheTableScrollsAndTheEntryTravelsOn) {
    const Point start{160, 330};  // row 5
    press(start);
    moveTo(start, {160, 390});  // 10 points from the bottom edge, inside the 65-point range
    advance(0.5);
    const double scrolled = table->contentOffset().y;
    EXPECT_GT(scrolled, 100);
    const IndexPath at = *table->movingIndexPath();
    EXPECT_GT(at.section, 7);
    EXPECT_EQ(rows->order()[size_t(at.section)], 5);
    // Back in the middle the scrolling stops.
    moveTo({160, 390}, {160, 200});
    const double stopped = table->contentOffset().y;
    advance(0.5);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, stopped);
    // And near the top it scrolls back.
    moveTo({160, 200}, {160, 20});
    advance(0.3);
    EXPECT_LT(table->contentOffset().y, stopped);
    driver().input().pointerUp({160, 20});
    std::vector<int> sorted = rows->order();
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(20);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    advance(0.5);
    EXPECT_FALSE(table->movingPicture());
}

}  // namespace
