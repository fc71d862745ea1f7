// The picker wheel: components side by side at their widths, rows built only in view and reused, a drag
// that settles on a row and reports it once, selection by code, and reloading that keeps the selected row
// within the new count.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

// Serves the picker as data source and delegate at once, and records what the picker asks for and
// reports. Tests change its fields directly, and the picker takes new counts and widths on the
// next reload.
struct Wheel : PickerViewDataSource, PickerViewDelegate {
    std::vector<int64_t> rows{50};
    std::vector<double> widths;  // empty: even shares
    bool customViews = false;
    int viewsMade = 0, viewsReused = 0;
    // One entry per reported selection, written as component:row, so "0:4" is row 4 of the first
    // wheel.
    std::vector<std::string> selections;

    int64_t numberOfComponentsInPickerView(PickerView&) override { return int64_t(rows.size()); }
    int64_t numberOfRowsInComponent(PickerView&, int64_t c) override { return rows[size_t(c)]; }
    std::optional<double> widthForComponent(PickerView&, int64_t c) override {
        if (widths.empty()) return std::nullopt;
        return widths[size_t(c)];
    }
    std::optional<double> rowHeightForComponent(PickerView&, int64_t) override { return 34; }
    std::optional<std::string> titleForRow(PickerView&, int64_t row, int64_t c) override {
        return std::to_string(c) + ":" + std::to_string(row);
    }
    ViewPtr viewForRow(PickerView&, int64_t row, int64_t, ViewPtr reusing) override {
        // With no view given, the picker falls back to the text from titleForRow.
        if (!customViews) return nullptr;
        if (reusing) ++viewsReused;
        else ++viewsMade;
        // The unchecked cast holds because the views this method hands out are all labels. The
        // text is set on both paths, since a reused label still carries its former row.
        auto label = reusing ? std::static_pointer_cast<Label>(reusing) : std::make_shared<Label>();
        label->setText("row " + std::to_string(row));
        return label;
    }
    void didSelectRow(PickerView&, int64_t row, int64_t c) override {
        selections.push_back(std::to_string(c) + ":" + std::to_string(row));
    }
};

class PickerViewTest : public testsupport::UiDriverFixture {
protected:
    // Called by each test rather than from SetUp, so that the wheel's rows and widths can be set
    // before the picker first asks for them.
    void show() {
        picker = std::make_shared<PickerView>(Rect(0, 100, 375, 204));  // 6 rows of 34
        picker->setDataSource(wheel);
        picker->setDelegate(wheel);
        root()->addSubview(picker);
        picker->layoutIfNeeded();
    }
    // Relies on the picker's first subviews being its scroll views, one per component in order;
    // the cast does not check it.
    ScrollView& column(size_t c) { return static_cast<ScrollView&>(*picker->subviews()[c]); }
    std::string shownTitle(int64_t row, int64_t c) {
        auto label = std::dynamic_pointer_cast<Label>(picker->viewForRow(row, c));
        // An empty string means that the row has no view at present or that its view is not a
        // label.
        return label ? label->text() : "";
    }

    std::shared_ptr<Wheel> wheel = std::make_shared<Wheel>();
    std::shared_ptr<PickerView> picker;
};

TEST_F(PickerViewTest, ComponentsStandSideBySideAtTheirWidthsCentredAsAGroup) {
    wheel->rows = {10, 10, 2};
    wheel->widths = {55, 55, 100};
    show();
    ASSERT_EQ(picker->numberOfComponents(), 3);
    // 220 points in all with 5 between: the group starts at (375 − 220) / 2.
    EXPECT_EQ(column(0).frame(), Rect(77.5, 0, 55, 204));
    // Each column starts where the last one ended plus 5: 77.5 + 55 + 5 = 137.5, then 137.5 + 55 +
    // 5 = 197.5.
    EXPECT_EQ(column(1).frame(), Rect(137.5, 0, 55, 204));
    EXPECT_EQ(column(2).frame(), Rect(197.5, 0, 100, 204));
    EXPECT_EQ(picker->rowSizeForComponent(2), Size(100, 34));
    EXPECT_EQ(shownTitle(0, 2), "2:0");
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);

    // Goes from three columns to one with no width given, so the single column takes all 375
    // points. The reload has to drop the old columns too.
    wheel->widths.clear();
    wheel->rows = {10};
    picker->reloadAllComponents();
    EXPECT_EQ(column(0).frame(), Rect(0, 0, 375, 204));
}

TEST_F(PickerViewTest, ADragSettlesWithARowInTheMiddleAndReportsItOnce) {
    show();
    const Point centre = picker->convertPointToView({187, 102}, nullptr);
    // 120 points upwards is about three and a half rows of 34, so even without any glide the wheel
    // passes row 2.
    driver().drag(centre, {centre.x, centre.y - 120}, 0.4);
    advance(8);
    ASSERT_EQ(wheel->selections.size(), 1u);
    const int64_t row = picker->selectedRowInComponent(0);
    EXPECT_GT(row, 2);
    EXPECT_EQ(wheel->selections[0], "0:" + std::to_string(row));
    // The row's middle is the wheel's middle.
    EXPECT_DOUBLE_EQ(column(0).contentOffset().y + 102, double(row) * 34 + 17);
    // Waits on to catch a second report arriving late.
    advance(2);
    EXPECT_EQ(wheel->selections.size(), 1u);
}

TEST_F(PickerViewTest, SelectingByCodeTurnsTheWheelAndTellsNobody) {
    show();
    picker->selectRow(20, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 20);
    EXPECT_EQ(shownTitle(20, 0), "0:20");
    picker->selectRow(40, 0, true);
    advance(1);
    EXPECT_EQ(picker->selectedRowInComponent(0), 40);
    // Row 40 has its middle at 40 * 34 + 17 = 1377, and the wheel's middle is 102 below its top,
    // so the offset is 1275.
    EXPECT_DOUBLE_EQ(column(0).contentOffset().y + 102, 40 * 34 + 17);
    // A row beyond the end is cut to the last one, 49 of 50, rather than ignored.
    picker->selectRow(500, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 49);
    EXPECT_TRUE(wheel->selections.empty());
}

TEST_F(PickerViewTest, ReloadingKeepsTheSelectedRowWithinTheNewCount) {
    wheel->rows = {10, 10};
    show();
    picker->selectRow(8, 0, false);
    picker->selectRow(6, 1, false);
    wheel->rows = {20, 3};
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 8);
    EXPECT_EQ(picker->selectedRowInComponent(1), 6);  // not reloaded yet
    picker->reloadComponent(1);
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    // Row 2 has its middle at 85, so the offset is 85 - 102 = -17. Negative offsets are normal
    // here, as the first rows must also reach the middle.
    EXPECT_DOUBLE_EQ(column(1).contentOffset().y + 102, 2 * 34 + 17);
    // An empty component has no selection, which is reported as -1. When rows come back the
    // selection starts at 0, not at the earlier row 8.
    wheel->rows = {0, 3};
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    EXPECT_FALSE(picker->viewForRow(0, 0));
    wheel->rows = {5, 3};
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
}

TEST_F(PickerViewTest, OnlyTheRowsInViewAreBuiltAndTheirViewsAreReused) {
    wheel->customViews = true;
    wheel->rows = {1000};
    show();
    // With one row centred, 204 points show five whole rows and half of one at each end, seven in
    // all. A step of 7 therefore replaces every row in view, and over 143 selections the views
    // must come from reuse to stay within 10.
    for (int64_t row = 0; row < 1000; row += 7) picker->selectRow(row, 0, false);
    EXPECT_LE(wheel->viewsMade, 10);
    EXPECT_GT(wheel->viewsReused, 100);
    EXPECT_LE(column(0).subviews().size(), 10u);
    // 994 is 142 * 7, the last row the loop selected, so it must be in view with its own text,
    // while row 900 has long been left behind.
    auto shown = std::dynamic_pointer_cast<Label>(picker->viewForRow(994, 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), "row 994");
    EXPECT_FALSE(picker->viewForRow(900, 0));
}

}  // namespace
