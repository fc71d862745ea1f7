// The picker column on the manual clock: snapping a flick, reports of rows entering the middle and settled
// on, selection by code, reloads and restoring the selection after layout changes.
#include "app/Tool/Picker/PKVPickerContainerView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/Picker/PKVPickerContainerFlowLayout.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriverFixture.h"

using platform::Point;

namespace {

// Rows are labels "Row k"; every report is written down as "will k", "leave k" or "did k".
struct Rows : PKVPickerContainerViewDateSource, PKVPickerContainerViewDelegate {
    // Tests change this while the column is on screen; the column is expected to follow only after
    // reloadData().
    int64_t count = 20;
    bool freshViews = false;  // a new view every time, ignoring the one to reuse
    std::vector<std::string> events;
    int64_t numberOfRowsInContainerView(PKVPickerContainerView&) override { return count; }
    platform::ViewPtr viewForRow(PKVPickerContainerView&, int64_t row, platform::ViewPtr reusing) override {
        // The cast gives null both for no view to reuse and for a view of another type, and either
        // way a new label is made below.
        auto label = freshViews ? nullptr : std::dynamic_pointer_cast<platform::Label>(reusing);
        if (!label) label = std::make_shared<platform::Label>();
        label->setText("Row " + std::to_string(row));
        return label;
    }
    void willSelectRow(PKVPickerContainerView&, int64_t row) override { events.push_back("will " + std::to_string(row)); }
    void willDeselectRow(PKVPickerContainerView&, int64_t row) override {
        events.push_back("leave " + std::to_string(row));
    }
    void didSelectRow(PKVPickerContainerView&, int64_t row) override { events.push_back("did " + std::to_string(row)); }
    // Whole strings are compared, so "did 1" does not also count "did 12".
    size_t count_of(const std::string& event) const { return size_t(std::count(events.begin(), events.end(), event)); }
};

// The column is 200 high with rows of 40, so the centred row has 80 points above and below it. The
// numbers in the tests follow from that.
class PickerColumn : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        rows = std::make_shared<Rows>();
        // In the window the column runs from y 100 to 300, which puts its middle at 200.
        column = std::make_shared<PKVPickerContainerView>(platform::Rect{20, 100, 200, 200});
        column->setRowHeight(40);
        column->setDateSource(rows);
        column->setDelegate(rows);
    }
    // On screen, laid out, with the first selection applied.
    void show() {
        root()->addSubview(column);
        root()->layoutIfNeeded();
        drain();
    }
    // The list's own offset, which is -80 with row 0 centred. column->contentOffset() counts from
    // that position instead, so row 5 is 120 here and 200 there.
    double offsetY() const { return column->collectionView()->contentOffset().y; }
    // The list offset at which row k is centred.
    static double centredAt(int64_t row) { return double(row) * 40 - 80; }

    std::shared_ptr<Rows> rows;
    std::shared_ptr<PKVPickerContainerView> column;
};

TEST_F(PickerColumn, InsetsLetTheFirstAndLastRowsReachTheMiddle) {
    show();
    // The inset is (200 - 40) / 2 = 80, the space left on each side of a centred row.
    EXPECT_EQ(column->collectionView()->contentInset(), (platform::EdgeInsets{80, 0, 80, 0}));
    EXPECT_EQ(column->sizeForRow(7), (platform::Size{200, 40}));
    EXPECT_DOUBLE_EQ(offsetY(), -80);
    column->selectRow(5, false);
    drain();
    EXPECT_DOUBLE_EQ(offsetY(), 120);
    EXPECT_EQ(column->contentOffset(), (Point{0, 200}));
    column->selectRow(19, false);
    drain();
    // For row 19 both sides are 680: 19 × 40 - 80, and 800 of content plus the lower inset of 80
    // minus the height of 200.
    EXPECT_DOUBLE_EQ(offsetY(), column->collectionView()->maximumContentOffset().y);
}

TEST_F(PickerColumn, AFlickRestsWithTheNearestRowCentredAndReportsItOnceAtTheEnd) {
    show();
    // Reports made while the column was shown are dropped, so that front() below is the first
    // report of the flick.
    rows->events.clear();
    // Touches carry the time of the manual clock that advance() moves, and the pan's velocity
    // depends on those times.
    auto now = [] { return platform::Clock::monotonicNow(); };
    auto send = [&](const platform::TouchPtr& t) { window()->sendEvent(*platform::Event::make({t}, now())); };
    const Point start{120, 260};
    auto finger = platform::Touch::make(window(), start, now());
    send(finger);
    // The finger goes up 46 points in 12 frames, 0.2 seconds in all, or about 230 points a second.
    for (int i = 1; i <= 12; ++i) {
        advance(1.0 / 60);
        finger->update(platform::TouchPhase::Moved, {start.x, start.y - 46.0 * i / 12}, now());
        send(finger);
    }
    // Where the content would come to rest on its own: between rows 3 and 4, nearer 4.
    const double velocity = -column->collectionView()->panGestureRecognizer()->velocityInView(nullptr).y / 1000;
    // The speed, now in points per millisecond, is multiplied by the rate each millisecond, so the
    // way still to go is the sum v × rate + v × rate² + ..., which is v × rate / (1 - rate).
    // Adding 80 and dividing by 40 turns the resting offset into a row number.
    const double rate = platform::ScrollView::kDecelerationRateNormal;
    const double natural = (offsetY() + velocity * rate / (1 - rate) + 80) / 40;
    // These bounds make sure that the resting place really lies off a row's centre, so that
    // reaching row 4 exactly takes a snap.
    ASSERT_GT(natural, 3.5);
    ASSERT_LT(natural, 4.0);
    EXPECT_TRUE(column->isScrolling());

    // The finger lifts where it last was, so the end adds no movement of its own.
    finger->update(platform::TouchPhase::Ended, finger->locationInView(nullptr), now());
    send(finger);
    drain();
    // The target row is current as soon as the finger lifts, while "did" waits until the list has
    // come to rest.
    EXPECT_EQ(column->currentRow(), 4);
    EXPECT_EQ(rows->count_of("did 4"), 0u) << "reported before the motion ended";
    advance(5);
    EXPECT_DOUBLE_EQ(offsetY(), centredAt(4));
    EXPECT_FALSE(column->isScrolling());
    EXPECT_EQ(rows->count_of("did 4"), 1u);
    EXPECT_EQ(rows->events.back(), "did 4");
    // Rows entering the middle on the way, each after the one leaving it.
    EXPECT_EQ(rows->events.front(), "leave 0");
    EXPECT_EQ(rows->count_of("will 4"), 1u);
}

TEST_F(PickerColumn, SelectingTheCentredRowByCodeReportsItEnteringAndSelectedOnce) {
    show();
    column->selectRow(3, false);
    drain();
    rows->events.clear();

    column->selectRow(3, false);
    // "did" is reported inside the call itself and "will" only on the next turn. There is no
    // "leave", because the middle row stays the same.
    EXPECT_EQ(rows->events, (std::vector<std::string>{"did 3"}));
    drain();
    EXPECT_EQ(rows->events, (std::vector<std::string>{"did 3", "will 3"}));
    EXPECT_DOUBLE_EQ(offsetY(), centredAt(3));
}

TEST_F(PickerColumn, SelectingAnotherRowAnimatedScrollsThereOnTheNextTurn) {
    show();
    rows->events.clear();
    column->selectRow(6, true);
    EXPECT_EQ(column->currentRow(), 6);
    EXPECT_EQ(rows->events, (std::vector<std::string>{"did 6"}));
    // The call has already changed the current row and reported it, but the list has not moved
    // yet.
    EXPECT_DOUBLE_EQ(offsetY(), centredAt(0));
    advance(1);
    EXPECT_DOUBLE_EQ(offsetY(), centredAt(6));
    // The end of the scroll does not report the selection a second time.
    EXPECT_EQ(rows->count_of("did 6"), 1u);
    EXPECT_EQ(rows->events.back(), "will 6");
    EXPECT_EQ(rows->events[rows->events.size() - 2], "leave 5");
}

TEST_F(PickerColumn, ATapOnARowSelectsIt) {
    show();
    rows->events.clear();
    // Row 1 stands just below the middle.
    EXPECT_TRUE(driver().tap(Point{120, 100 + 100 + 40}));
    EXPECT_EQ(column->currentRow(), 1);
    advance(1);
    EXPECT_DOUBLE_EQ(offsetY(), centredAt(1));
    EXPECT_EQ(rows->count_of("did 1"), 1u);
}

TEST_F(PickerColumn, ReloadingKeepsAValidSelection) {
    show();
    column->selectRow(8, false);
    drain();

    rows->count = 5;
    column->reloadData();
    // Row 8 no longer exists among five rows, so the selection falls back to the last one, row 4.
    EXPECT_EQ(column->currentRow(), 4);
    EXPECT_DOUBLE_EQ(offsetY(), centredAt(4)) << "moved without animation";
    EXPECT_EQ(column->willSelectedRow(), 4);

    rows->count = 0;
    column->reloadData();
    // An empty column also answers 0, so the current row alone does not tell whether there is a
    // row; numberOfRows() does.
    EXPECT_EQ(column->currentRow(), 0);
    EXPECT_EQ(column->numberOfRows(), 0);

    rows->count = 12;
    column->reloadData();
    EXPECT_EQ(column->currentRow(), 0);
    EXPECT_EQ(column->numberOfRows(), 12);
}

TEST_F(PickerColumn, ReturningToTheForegroundRestoresTheSelectionWithoutReportingIt) {
    show();
    column->selectRow(4, false);
    drain();
    // The list is moved directly, without selecting, so row 2 stands in the middle while row 4 is
    // still the selection.
    column->collectionView()->setContentOffset({0, centredAt(2)});
    rows->events.clear();

    platform::NotificationCenter::defaultCenter().post(platform::UIApplicationWillEnterForegroundNotification);
    EXPECT_TRUE(rows->events.empty()) << "restored on the next turn";
    drain();
    EXPECT_DOUBLE_EQ(offsetY(), centredAt(4));
    EXPECT_EQ(column->currentRow(), 4);
    // rfind with position 0 finds the text only at the very start, so this refuses every report
    // that begins with "did".
    for (const auto& e : rows->events) EXPECT_NE(e.rfind("did", 0), 0u) << e;
    EXPECT_EQ(rows->count_of("will 4"), 1u);
}

TEST_F(PickerColumn, AChangedSizeGetsNewInsetsAndKeepsTheRow) {
    show();
    column->selectRow(4, false);
    drain();
    rows->events.clear();
    // At a height of 120 the inset becomes (120 - 40) / 2 = 40, and row 4 is centred at 160 - 40 =
    // 120.
    column->setFrame({20, 100, 200, 120});
    root()->layoutIfNeeded();
    platform::NotificationCenter::defaultCenter().post(platform::UIDeviceOrientationDidChangeNotification);
    drain();
    EXPECT_EQ(column->collectionView()->contentInset().top, 40);
    EXPECT_DOUBLE_EQ(offsetY(), 4 * 40 - 40);
    EXPECT_EQ(column->rotatedRect().size, (platform::Size{200, 120}));
    EXPECT_EQ(rows->count_of("did 4"), 0u);
}

TEST_F(PickerColumn, AHiddenKeyboardDuringADragPutsTheCurrentRowBack) {
    show();
    auto now = [] { return platform::Clock::monotonicNow(); };
    auto finger = platform::Touch::make(window(), {120, 260}, now());
    window()->sendEvent(*platform::Event::make({finger}, now()));
    // The finger moves up 60 points and is never lifted, so the drag is still going on when the
    // keyboard notification comes.
    for (int i = 1; i <= 6; ++i) {
        advance(1.0 / 60);
        finger->update(platform::TouchPhase::Moved, {120, 260 - 10.0 * i}, now());
        window()->sendEvent(*platform::Event::make({finger}, now()));
    }
    ASSERT_TRUE(column->isScrolling());
    rows->events.clear();
    platform::NotificationCenter::defaultCenter().post(platform::UIKeyboardWillHideNotification);
    // Checked without drain(): the drag is broken off and row 0 reported during the notification
    // itself.
    EXPECT_FALSE(column->isScrolling());
    EXPECT_EQ(rows->events, (std::vector<std::string>{"did 0"}));
}

TEST_F(PickerColumn, ListensToLayoutChangesOnlyWhileInAWindow) {
    show();
    column->removeFromSuperview();
    rows->events.clear();
    platform::NotificationCenter::defaultCenter().post(platform::UIApplicationWillEnterForegroundNotification);
    // Work put off to the next turn gets its chance to run, so the empty list also rules out a
    // late restore.
    drain();
    EXPECT_TRUE(rows->events.empty());
}

TEST_F(PickerColumn, RowViewsAreKeptPerCellAndFoundBothWays) {
    show();
    auto view = column->viewForRow(1);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->accessibilityLabel(), "Row 1");
    EXPECT_EQ(column->rowForView(view.get()), 1);
    EXPECT_EQ(column->rowForView(nullptr), -1);
    // In the column's own coordinates row 0 covers 80 to 120 while centred, so row 1 starts at
    // 120.
    EXPECT_EQ(column->viewRectForRow(1), (platform::Rect{0, 120, 200, 40}));
    EXPECT_EQ(column->viewForRow(500), nullptr);
    EXPECT_FALSE(column->visibleItemViews().empty());
}

TEST_F(PickerColumn, CellsKeepTheFirstRowViewTheyAreGiven) {
    show();
    auto before = column->visibleItemViews();
    // The data source now ignores the view offered for reuse, yet the cells go on showing the old
    // ones. New content therefore reaches the screen only if the data source updates the view it
    // is offered.
    rows->freshViews = true;
    column->reloadData();
    auto after = column->visibleItemViews();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& view : after) {
        EXPECT_NE(std::find(before.begin(), before.end(), view), before.end()) << "a new view was taken";
        EXPECT_EQ(view->frame(), (platform::Rect{0, 0, 200, 40})) << "pinned to the cell";
    }
}

TEST_F(PickerColumn, DragsSnapInTheLayoutsTargetOffset) {
    show();
    auto layout = column->flowLayout();
    // 3.4 rows snaps back to 3; a resting place above the first row keeps its offset and selects row 0.
    EXPECT_EQ(layout->targetContentOffsetForProposedContentOffset({0, 3.4 * 40 - 80}, {}), (Point{0, centredAt(3)}));
    // Asking the layout for a target is not a mere question: it also makes the row it snaps to the
    // current one.
    EXPECT_EQ(column->currentRow(), 3);
    EXPECT_EQ(layout->targetContentOffsetForProposedContentOffset({0, -0.5 * 40 - 80}, {}), (Point{0, -100}));
    EXPECT_EQ(column->currentRow(), 0);
    // Halves go away from zero.
    EXPECT_EQ(layout->targetContentOffsetForProposedContentOffset({0, 2.5 * 40 - 80}, {}), (Point{0, centredAt(3)}));
}

}  // namespace
