// The multi-column picker: its columns' geometry, the band, text and view rows, the recolouring of text rows
// in the band, selections made before the first layout, the answers for unknown columns, and a look at a
// three-column picker halfway through a scroll in English and Arabic.
#include "app/Tool/Picker/PKVPickerView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/Picker/PKVPickerContainerView.h"
#include "app/Tool/Picker/PKVPickerTextRenderView.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "tests/app/Tool/VeskAppFonts.h"
#include "tests/support/UiDriverFixture.h"

using platform::Rect;

namespace {

// Plays both data source and delegate, driven by its fields: the sizes of titles give the number
// of columns and rows, and an optional field without a value leaves that choice to the picker.
// Each report is written down as text.
struct Columns : PKVPickerViewDataSource, PKVPickerViewDelegate {
    std::vector<std::vector<std::string>> titles = {std::vector<std::string>(30, "row")};
    // When set, these need one entry for each column, as they are indexed by component without a
    // check.
    std::optional<std::vector<double>> shares;
    std::optional<std::vector<double>> rowHeights;
    // These answer whether view rows or text rows are implemented. With both true the picker takes
    // view rows. Tests set them before handing the object to setDataSource().
    bool views = false, texts = true;
    platform::ViewPtr bandView;
    std::vector<std::string> events;

    int64_t numberOfComponentsInPickerView(PKVPickerView&) override { return int64_t(titles.size()); }
    int64_t numberOfRowsInComponent(PKVPickerView&, int64_t component) override {
        // A component outside titles would index past the vector, so the tests with unknown
        // columns count on the picker to answer those itself.
        return int64_t(titles[size_t(component)].size());
    }
    bool implementsViewForRow() const override { return views; }
    platform::ViewPtr viewForRow(PKVPickerView&, int64_t row, int64_t component, platform::ViewPtr reusing) override {
        auto label = std::dynamic_pointer_cast<platform::Label>(reusing);
        // The starting frame is deliberately unlike a row's, so a label found at 300 × 44 must
        // have been sized by the picker.
        if (!label) label = std::make_shared<platform::Label>(Rect{5, 0, 10, 10});
        label->setText(titles[size_t(component)][size_t(row)]);
        return label;
    }
    bool implementsTitleForRow() const override { return texts; }
    std::string titleForRow(PKVPickerView&, int64_t row, int64_t component) override {
        return titles[size_t(component)][size_t(row)];
    }
    std::optional<double> widthRatioForComponent(PKVPickerView&, int64_t component) override {
        // Without shares the columns get equal widths.
        if (!shares) return std::nullopt;
        return (*shares)[size_t(component)];
    }
    std::optional<double> rowHeightForComponent(PKVPickerView&, int64_t component) override {
        // Without heights the rows are 44 points high, the number used in the selection tests
        // below.
        if (!rowHeights) return std::nullopt;
        return (*rowHeights)[size_t(component)];
    }
    platform::ViewPtr selectionIndicatorViewForPickerView(PKVPickerView&) override { return bandView; }
    void willSelectRow(PKVPickerView&, int64_t row, int64_t component) override { note("will", row, component); }
    void willDeselectRow(PKVPickerView&, int64_t row, int64_t component) override { note("leave", row, component); }
    void didSelectRow(PKVPickerView&, int64_t row, int64_t component) override { note("did", row, component); }
    void didScroll(PKVPickerView&, platform::Point offset, int64_t component) override {
        lastScroll = {offset, component};
    }
    // Component -1 marks that no scroll has been reported yet.
    std::pair<platform::Point, int64_t> lastScroll{{}, -1};
    void note(const char* what, int64_t row, int64_t component) {
        // Row 2 of column 1 being selected reads "did 2@1".
        events.push_back(std::string(what) + " " + std::to_string(row) + "@" + std::to_string(component));
    }
};

// Creates the picker in SetUp() but connects it only in show(), so a test can arrange the data and
// the look before the first layout builds the columns.
class Picker : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        registerVeskAppFonts();
        columns = std::make_shared<Columns>();
        picker = std::make_shared<PKVPickerView>(Rect{0, 100, 300, 220});
    }
    void show() {
        picker->setDataSource(columns);
        picker->setDelegate(columns);
        root()->addSubview(picker);
        root()->layoutIfNeeded();
        // Selections are applied on the next turn, so tests read rows and offsets only after this.
        drain();
    }
    std::vector<Rect> lineFrames() const {
        std::vector<Rect> frames;
        // The frames are relative to the band and come in subview order, which the expected lists
        // have to match.
        for (const auto& line : picker->selectionIndicatorView()->subviews()) frames.push_back(line->frame());
        return frames;
    }

    std::shared_ptr<Columns> columns;
    std::shared_ptr<PKVPickerView> picker;
};

// ---- Column widths ----

struct WidthCase {
    const char* name;
    // No value stands for a data source that gives no ratios at all.
    std::optional<std::vector<double>> shares;
    size_t components;
    platform::EdgeInsets insets;
    std::vector<double> widths;
};

// Joins the picker fixture with the table of cases, so each case starts with a fresh picker 300
// wide and 220 high.
class PickerWidths : public Picker, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(PickerWidths, ShareTheWidthAfterTheFixedSpaces) {
    const WidthCase& c = GetParam();
    columns->titles.assign(c.components, std::vector<std::string>(5, "x"));
    columns->shares = c.shares;
    picker->setEdgeInsets(c.insets);
    show();
    ASSERT_EQ(picker->containers().size(), c.widths.size());
    // Follows the left edge each column should have: it starts at the left inset and grows by a
    // column and the gap of 10 behind it.
    double x = c.insets.left;
    for (size_t i = 0; i < c.widths.size(); ++i) {
        const Rect f = picker->containers()[i]->frame();
        // The tolerance absorbs single-precision shares: a float third differs from the double by
        // about 1e-8, which over 300 points is some 3e-6.
        EXPECT_NEAR(f.width(), c.widths[i], 1e-4) << "column " << i;
        EXPECT_NEAR(f.minX(), x, 1e-4) << "column " << i;
        EXPECT_DOUBLE_EQ(f.minY(), c.insets.top);
        EXPECT_DOUBLE_EQ(f.height(), 220 - c.insets.top - c.insets.bottom);
        x += f.width() + (c.components > 1 ? 10 : 0);
    }
}

// A third of 300 less a third of the two gaps of 10: 100 - 6.67, or about 93.33.
const double kThird = 300 * double(1.0f / 3.0f) - 20.0 / 3;

// Shares count only if they add up to exactly 1, and each column then gives up an equal part of
// the gaps: 150 - 20 / 3 for a share of 0.5. Shares of 0.5 and 0.4 are dropped for equal widths,
// (300 - 10) / 2 = 145. So are 0.6, 0.3 and 0.1, whose sum in doubles is just under 1. With insets
// of 20 on both sides two columns get (300 - 40 - 10) / 2 = 125, and a single one gets 260.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickerWidths,
    ::testing::Values(WidthCase{"SharesAddingUpToOne", std::vector<double>{0.5, 0.3, 0.2}, 3, {},
                                {150 - 20.0 / 3, 90 - 20.0 / 3, 60 - 20.0 / 3}},
                      WidthCase{"SharesShortOfOne", std::vector<double>{0.5, 0.4}, 2, {}, {145, 145}},
                      WidthCase{"SharesJustShortOfOneInDoublePrecision", std::vector<double>{0.6, 0.3, 0.1}, 3, {},
                                {kThird, kThird, kThird}},
                      WidthCase{"EqualSharesWithInsets", std::nullopt, 2, {10, 20, 5, 20}, {125, 125}},
                      WidthCase{"OneColumnHasNoGap", std::nullopt, 1, {0, 20, 0, 20}, {260}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rows and the band ----

TEST_F(Picker, RowHeightsAreCutToWholePointsWhileTheBandKeepsTheGivenHeight) {
    columns->titles = {std::vector<std::string>(5, "a"), std::vector<std::string>(5, "b")};
    columns->rowHeights = std::vector<double>{31.6, 20};
    show();
    EXPECT_EQ(picker->containers()[0]->rowHeight(), 31);
    EXPECT_EQ(picker->rowSizeForComponent(0).height, 31);
    EXPECT_EQ(picker->rowSizeForComponent(1).height, 20);
    // The band takes its height from the first column, uncut at 31.6, and stays centred in the
    // 220-point picker at 110.
    const Rect band = picker->selectionIndicatorView()->frame();
    EXPECT_DOUBLE_EQ(band.height(), 31.6);
    EXPECT_DOUBLE_EQ(band.midY(), 110);
    EXPECT_DOUBLE_EQ(band.width(), 300);
}

TEST_F(Picker, ChangingTheBandStyleAfterSetupRebuildsItsLines) {
    columns->titles = {std::vector<std::string>(5, "a"), std::vector<std::string>(5, "b")};
    columns->rowHeights = std::vector<double>{40, 30};
    show();
    // One pair of lines spans the whole width; the lower one starts 2 points above the bottom of
    // the 40-point band.
    EXPECT_EQ(lineFrames(), (std::vector<Rect>{{0, 0, 300, 1}, {0, 38, 300, 1}}));

    picker->setSelectionIndicatorStyle(2);
    // Each column has its own pair, 145 wide with the gap of 10 between them. The second column's
    // rows are 30 high and centred in the band of 40, so its lines stand at (40 - 30) / 2 = 5 and
    // 5 + 30 - 2 = 33.
    EXPECT_EQ(lineFrames(), (std::vector<Rect>{{0, 0, 145, 1}, {0, 38, 145, 1}, {155, 5, 145, 1}, {155, 33, 145, 1}}));

    columns->bandView = std::make_shared<platform::View>();
    // This style asks the data source for a view and stretches it over the band, so bandView has
    // to be set first.
    picker->setSelectionIndicatorStyle(3);
    ASSERT_EQ(picker->selectionIndicatorView()->subviews().size(), 1u);
    EXPECT_EQ(picker->selectionIndicatorView()->subviews()[0], columns->bandView);
    EXPECT_EQ(columns->bandView->frame(), (Rect{0, 0, 300, 40}));

    // Style 0 both hides the band and removes what was in it, so going to another style has to
    // show it again.
    picker->setSelectionIndicatorStyle(0);
    EXPECT_TRUE(picker->selectionIndicatorView()->isHidden());
    EXPECT_TRUE(picker->selectionIndicatorView()->subviews().empty());
    picker->setSelectionIndicatorStyle(1);
    EXPECT_FALSE(picker->selectionIndicatorView()->isHidden());
}

TEST_F(Picker, DivisionLinesStandHalfAGapAfterEveryColumnButTheLast) {
    columns->titles.assign(3, std::vector<std::string>(5, "x"));
    picker->setShowVerticalDivisionLine(true);
    picker->setSelectionIndicatorLineColor(platform::Color::redColor());
    picker->setEdgeInsets({10, 0, 10, 0});
    show();
    ASSERT_EQ(picker->divisionLines().size(), 2u);
    const Rect first = picker->containers()[0]->frame();
    // The line starts 5 points into the gap of 10, and the insets of 10 at top and bottom leave
    // 220 - 20 = 200 for its height.
    EXPECT_EQ(picker->divisionLines()[0]->frame(), (Rect{first.maxX() + 5, 10, 1, 200}));
    EXPECT_EQ(picker->divisionLines()[0]->backgroundColor(), platform::Color::redColor());
}

TEST_F(Picker, TheDataSourceDecidesBetweenTextAndViewRows) {
    columns->views = true;
    picker->setDataSource(columns);
    // The data source offers both kinds here, and view rows win until text is forced.
    EXPECT_FALSE(picker->isItemTypeText());
    picker->setForceItemTypeText(true);
    EXPECT_TRUE(picker->isItemTypeText());

    auto neither = std::make_shared<Columns>();
    // With neither kind offered there is nothing to decide by, so the earlier answer stands.
    neither->texts = false;
    picker->setDataSource(neither);
    EXPECT_TRUE(picker->isItemTypeText()) << "left as it was";

    auto viewsOnly = std::make_shared<Columns>();
    viewsOnly->views = true;
    viewsOnly->texts = false;
    auto second = std::make_shared<PKVPickerView>();
    second->setDataSource(viewsOnly);
    EXPECT_FALSE(second->isItemTypeText());
    // Passing false does not choose anything; the kind found from the data source remains.
    second->setForceItemTypeText(false);
    EXPECT_FALSE(second->isItemTypeText());
}

TEST_F(Picker, ViewRowsAreTheDataSourcesViewsSizedToTheirColumn) {
    columns->views = true;
    columns->titles = {{"a", "b", "c"}};
    show();
    auto view = picker->viewForRow(1, 0);
    ASSERT_TRUE(std::dynamic_pointer_cast<platform::Label>(view));
    EXPECT_EQ(view->accessibilityLabel(), "b");
    // The label was made 10 × 10, so the full column width and the 44-point row height come from
    // the picker.
    EXPECT_EQ(view->frame().size, (platform::Size{300, 44}));
}

TEST_F(Picker, TextRowsTakeThePickersLook) {
    columns->titles = {{"a", "b", "c"}};
    picker->setTextColor(platform::Color::redColor());
    picker->setSelectedTextColor(platform::Color::blueColor());
    show();
    auto row = std::dynamic_pointer_cast<PKVPickerTextRenderView>(picker->viewForRow(2, 0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(), "c");
    EXPECT_EQ(row->textColor(), platform::Color::redColor());
    EXPECT_EQ(row->selectedTextColor(), platform::Color::blueColor());
    EXPECT_FALSE(row->enableLineWrap());
    EXPECT_EQ(row->unselectedLabel()->numberOfLines(), 1);
    // The label in the selected colour is clipped by this mask, which is how a row can show only
    // its part inside the band in that colour.
    EXPECT_EQ(row->selectedLabel()->layer().mask(), row->maskLayer());
}

TEST_F(Picker, ARowHalfwayIntoTheBandShowsThatHalfInTheSelectedColour) {
    // Wide letters in a large bold font give plenty of solid colour for the pixel counts below.
    columns->titles = {std::vector<std::string>(10, "MMMMM")};
    picker->setFont(platform::Font::boldSystemFontOfSize(30));
    picker->setTextColor(platform::Color::redColor());
    picker->setSelectedTextColor(platform::Color::blueColor());
    // Without the band's lines, the row's own text is what the pixel counts see.
    picker->setSelectionIndicatorStyle(0);
    show();
    picker->selectRow(1, 0, false);
    drain();
    // Row 0 comes down until its lower half lies in the band.
    auto column = picker->containers()[0];
    // The inset is (220 - 44) / 2 = 88, so row 0 is centred at -88. At 22 - 88 = -66 it stands
    // half a row higher, covering 66 to 110 of a column whose band covers 88 to 132, and the
    // shared part is the row's own 22 to 44.
    column->collectionView()->setContentOffset({0, 22 - column->collectionView()->contentInset().top});
    auto row = std::dynamic_pointer_cast<PKVPickerTextRenderView>(picker->viewForRow(0, 0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->selectedTextDrawingRect(), (Rect{0, 22, 300, 22}));

    // Converting to nullptr gives window coordinates, which is what colorAt() is asked in.
    const Rect frame = row->convertRectToView(row->bounds(), nullptr);
    // Counts clearly red and clearly blue points in a strip. The thresholds pass over the pale
    // mixed colours at the edges of letters, and 40 points are left out at each side.
    auto tally = [&](double top, double bottom) {
        std::pair<int, int> redBlue{0, 0};
        for (double y = top; y < bottom; y += 1)
            for (double x = frame.minX() + 40; x < frame.maxX() - 40; x += 1) {
                platform::RGBA8 c = colorAt({x, y});
                if (c.r > 150 && c.b < 100) ++redBlue.first;
                if (c.b > 150 && c.r < 100) ++redBlue.second;
            }
        return redBlue;
    };
    // The colours change 22 points down the row. Stopping at 21 and starting again at 23 keeps
    // blended points at the border out of both counts.
    auto upper = tally(frame.minY() + 1, frame.minY() + 21);
    auto lower = tally(frame.minY() + 23, frame.maxY() - 1);
    // The counts above 20 prove that text was drawn at all; otherwise a blank row would satisfy
    // the two checks for zero.
    EXPECT_GT(upper.first, 20);
    EXPECT_EQ(upper.second, 0);
    EXPECT_GT(lower.second, 20);
    EXPECT_EQ(lower.first, 0);
}

// ---- Selection and events ----

TEST_F(Picker, ARowSelectedBeforeTheFirstLayoutIsShownAfterIt) {
    // Connected by hand instead of through show(), because the selection has to come before the
    // first layout.
    picker->setDataSource(columns);
    picker->setDelegate(columns);
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    picker->selectRow(3, 0, false);
    // The picker remembers the request but still answers -1, as it has no columns to be asked yet.
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    root()->addSubview(picker);
    root()->layoutIfNeeded();
    drain();
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    auto column = picker->containers()[0];
    // A column's contentOffset() is 0 with row 0 centred, so row 3 is simply three rows of 44
    // further.
    EXPECT_DOUBLE_EQ(column->contentOffset().y, 3 * 44);
}

TEST_F(Picker, ColumnEventsReachTheDelegateWithTheirComponent) {
    columns->titles.assign(3, std::vector<std::string>(8, "x"));
    show();
    columns->events.clear();
    picker->selectRow(2, 1, false);
    drain();
    // "did" is reported by the call itself; the other two follow when the list moves on the next
    // turn.
    EXPECT_EQ(columns->events, (std::vector<std::string>{"did 2@1", "leave 0@1", "will 2@1"}));
    EXPECT_EQ(columns->lastScroll.first, (platform::Point{0, 2 * 44}));
    EXPECT_EQ(columns->lastScroll.second, 1);
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    EXPECT_EQ(picker->selectedRowInComponent(2), 0);
}

TEST_F(Picker, UnknownColumnsGetTheEmptyAnswers) {
    show();
    // The picker has one column here, so these are a negative index, the first one past the end
    // and one far beyond.
    for (int64_t component : {-1, 1, 7}) {
        EXPECT_EQ(picker->numberOfRowsInComponent(component), -1);
        EXPECT_EQ(picker->rowSizeForComponent(component), (platform::Size{}));
        EXPECT_EQ(picker->viewForRow(0, component), nullptr);
        EXPECT_EQ(picker->selectedRowInComponent(component), -1);
        // Selecting and reloading an unknown column must be ignored; the count checked after the
        // loop shows that the real column is unchanged.
        picker->selectRow(1, component, false);
        picker->reloadComponent(component);
    }
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 30);
}

TEST_F(Picker, ReloadingAComponentCountsItsRowsAgain) {
    columns->titles = {std::vector<std::string>(9, "a"), std::vector<std::string>(9, "b")};
    show();
    picker->selectRow(8, 1, false);
    drain();
    // Row 8 falls away with the shorter list, and the reload moves the selection to the last row
    // left, 3.
    columns->titles[1].resize(4);
    picker->reloadComponent(1);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 4);
    EXPECT_EQ(picker->selectedRowInComponent(1), 3);
    columns->titles[0].resize(2);
    picker->reloadAllComponents();
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 2);
}

TEST_F(Picker, WithoutComponentsOrADataSourceThePickerShowsNoColumns) {
    columns->titles.clear();
    show();
    EXPECT_TRUE(picker->containers().empty());
    EXPECT_EQ(picker->numberOfRowsInComponent(0), -1);
    // These calls have no result to check; they must simply get through with no columns to work
    // on.
    picker->selectRow(1, 0, false);
    picker->setSelectionIndicatorStyle(2);
    picker->reloadAllComponents();

    auto bare = std::make_shared<PKVPickerView>(Rect{0, 0, 100, 100});
    root()->addSubview(bare);
    root()->layoutIfNeeded();
    // Setup counts as done after the first layout even when there was no data source to build
    // columns from.
    EXPECT_TRUE(bare->isSetupDone());
    EXPECT_TRUE(bare->containers().empty());
    EXPECT_EQ(bare->selectedRowInComponent(0), -1);
}

// ---- A look at it ----

class PickerLook : public Picker, public ::testing::WithParamInterface<const char*> {};

TEST_P(PickerLook, ThreeColumnsHalfwayThroughAScroll) {
    const std::string language = GetParam();
    const bool arabic = language == "ar";
    // The font language and the default direction are shared by everything in the process, so they
    // are set before show() builds the columns and put back further down.
    platform::FontRegistry::shared().setLanguage(language);
    platform::View::setDefaultSemanticContentAttribute(arabic ? platform::SemanticContentAttribute::ForceRightToLeft
                                                              : platform::SemanticContentAttribute::Unspecified);
    const platform::Locale locale(arabic ? "ar" : "en_US");
    platform::DateFormatter dayText("d", locale), yearText("y", locale), monthText("MMMM", locale);
    const platform::Calendar calendar = platform::Calendar::gregorian();
    std::vector<std::string> days, months, years;
    // January is used only because it has all 31 day numbers; the formatter then writes them in
    // the digits of the locale.
    for (int d = 1; d <= 31; ++d) days.push_back(dayText.stringFromDate(*calendar.date(2024, 1, d)));
    months = monthText.monthSymbols(platform::DateFormatter::SymbolWidth::Full, platform::DateFormatter::SymbolContext::Standalone);
    for (int y = 2015; y <= 2030; ++y) years.push_back(yearText.stringFromDate(*calendar.date(y, 1, 1)));
    columns->titles = {days, months, years};
    // The shares add up to exactly 1, so the picker uses them as given and the month column gets
    // the most room.
    columns->shares = std::vector<double>{0.25, 0.5, 0.25};
    picker->setFont(platform::Font::systemFontOfSize(20));
    picker->setTextColor(platform::Color::lightGrayColor());
    picker->setSelectedTextColor(platform::Color::blackColor());
    picker->setFrame({0, 200, 375, 260});
    show();
    // Rows count from 0, so the three selections are day 17, the sixth month and, from 2015 on,
    // the year 2024.
    picker->selectRow(16, 0, false);
    picker->selectRow(5, 1, false);
    picker->selectRow(9, 2, false);
    drain();
    for (const auto& column : picker->containers()) {
        auto& list = *column->collectionView();
        // Half a row further leaves the selected row and the one after it each halfway in the
        // band.
        list.setContentOffset({0, list.contentOffset().y + column->rowHeight() * 0.5});
    }
    keepPNG(std::string("PKVPickerView-three-columns-halfway-") + language);
    // Put back before the assertions, because ASSERT_TRUE leaves the test when it fails and later
    // tests would inherit the Arabic setup.
    platform::View::setDefaultSemanticContentAttribute(platform::SemanticContentAttribute::Unspecified);
    platform::FontRegistry::shared().setLanguage("en");

    // The row half in the band shows its half there in the selected colour, in either language.
    auto row = std::dynamic_pointer_cast<PKVPickerTextRenderView>(picker->viewForRow(5, 1));
    ASSERT_TRUE(row);
    // Row 5 has moved up by half of 44 points, so its lower 22 are still inside the band.
    EXPECT_EQ(row->selectedTextDrawingRect().height(), 22);
}

// Each language is a separate test with its own picker and its own picture.
INSTANTIATE_TEST_SUITE_P(Languages, PickerLook, ::testing::Values("en", "ar"));

}  // namespace
