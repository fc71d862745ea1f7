// The table view: building only the rows in view and reusing registered cells, heights (fixed, none,
// automatic with their cache, estimated), caller-owned cells that move rows, headers and footers, updates,
// queries, scrolling to a row, selection and swipe to delete in both directions.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

// Counts every TextCell constructed, both those made for a dequeue and those TableSource makes as
// caller-owned cells. It outlives a single test, so SetUp sets it back to zero.
int cellsMade = 0;

// A cell whose height follows its text: a wrapping label pinned 10 points inside the content view.
class TextCell : public TableViewCell {
public:
    TextCell(TableViewCellStyle style, std::string identifier) : TableViewCell(style, std::move(identifier)) {
        ++cellsMade;
        label = std::make_shared<Label>();
        // Zero lines means no limit, so the label wraps as far as its width demands. Together with
        // the four pinned edges this lets the text drive the row height: the height of the text
        // plus 10 above and 10 below.
        label->setNumberOfLines(0);
        label->setFont(Font::systemFontOfSize(17));
        contentView()->addSubview(label);
        label->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(contentView().get()).insets({10, 16, 10, 16}); });
    }
    // Counts how often this one cell was taken for another row. The base call stays first so that
    // the table view's own reset still happens. The label keeps its old text here, so whoever
    // dequeues the cell has to set it.
    void prepareForReuse() override {
        TableViewCell::prepareForReuse();
        ++reused;
    }
    std::string accessibilityLabel() const override { return label->text(); }
    std::shared_ptr<Label> label;
    int reused = 0;
};

// A header whose height follows its title.
class TitleHeader : public TableViewHeaderFooterView {
public:
    // Pins the wrapping title 6 points from the top and bottom and 16 from the sides, so a
    // measured header is 12 points taller than its title. Tests of measured headers rely on that
    // minimum.
    explicit TitleHeader(std::string identifier) : TableViewHeaderFooterView(std::move(identifier)) {
        ++made;
        title = std::make_shared<Label>();
        title->setNumberOfLines(0);
        contentView()->addSubview(title);
        title->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(contentView().get()).insets({6, 16, 6, 16}); });
    }
    std::shared_ptr<Label> title;
    // Shared by all headers and never lowered when one goes away, so it tells how many were built
    // in a test rather than how many exist. SetUp clears it.
    static inline int made = 0;
};

// Rows of texts in sections; heights, headers and editing as a test sets them; records what it hears.
struct TableSource : TableViewDataSource, TableViewDelegate {
    std::vector<std::vector<std::string>> texts;
    // May stay unset, or return nullopt for single rows; heightForRowAtIndexPath passes both on as
    // nullopt. Zero, kSmallestHeight and kAutomaticDimension are real answers and go through
    // unchanged.
    std::function<std::optional<double>(const IndexPath&)> rowHeight;
    std::function<std::optional<double>(int64_t)> headerHeight;
    // Empty means no section has a header view. Otherwise it needs an entry for each section,
    // since viewForHeaderInSection indexes it without a check.
    std::vector<std::string> headerTitles;
    // How often the table asked for each row's cell. A row never asked for has no entry, so size()
    // gives the number of different rows built and count() tells whether a row was touched.
    std::map<IndexPath, int> asked;
    std::vector<std::string> log;
    // Each row with its cell's frame height at the moment of willDisplayCell, in call order. This
    // shows whether the height was already final when the delegate heard of the cell.
    std::vector<std::pair<IndexPath, double>> displayed;
    std::optional<std::string> deleteTitle;
    // Cells the caller keeps, one per text, when set (never dequeued).
    bool ownCells = false;
    std::map<std::string, std::shared_ptr<TableViewCell>> owned;

    int64_t numberOfSectionsInTableView(TableView&) override { return int64_t(texts.size()); }
    int64_t numberOfRowsInSection(TableView&, int64_t s) override { return int64_t(texts[size_t(s)].size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        ++asked[ip];
        const std::string& text = texts[size_t(ip.section)][size_t(ip.row)];
        if (ownCells) {
            // The reference points into the map, so assigning to it below stores the new cell.
            // Because the key is the text and not the index path, a cell follows its text when a
            // test swaps two rows.
            auto& cell = owned[text];
            if (!cell) {
                // The text also serves as the reuse identifier. It differs from the registered
                // "text", so a test can ask the reuse queue for this very cell by name.
                auto c = std::make_shared<TextCell>(TableViewCellStyle::Default, text);
                c->label->setText(text);
                cell = c;
            }
            return cell;
        }
        // The cast is unchecked and holds because show() and the tests that build their own table
        // register TextCell under "text". A reused cell still carries its former row's text, hence
        // the assignment that follows.
        auto cell = std::static_pointer_cast<TextCell>(table.dequeueReusableCellWithIdentifier("text", ip));
        cell->label->setText(text);
        return cell;
    }
    // Row 0 of each section refuses editing, so the swipe tests have a locked row next to editable
    // ones without further setup.
    bool canEditRowAtIndexPath(TableView&, const IndexPath& ip) override { return ip.row != 0; }
    void commitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath& ip) override {
        log.push_back("commit " + ip.description());
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        return rowHeight ? rowHeight(ip) : std::nullopt;
    }
    std::optional<double> heightForHeaderInSection(TableView&, int64_t s) override {
        return headerHeight ? headerHeight(s) : std::nullopt;
    }
    ViewPtr viewForHeaderInSection(TableView& table, int64_t s) override {
        // Returning before the log entry keeps "header" lines out of the log of tests without
        // titles. The selection and swipe tests compare the whole log and depend on that.
        if (headerTitles.empty()) return nullptr;
        log.push_back("header " + std::to_string(s));
        auto header = std::static_pointer_cast<TitleHeader>(table.dequeueReusableHeaderFooterViewWithIdentifier("title"));
        header->title->setText(headerTitles[size_t(s)]);
        return header;
    }
    void willDisplayCell(TableView&, TableViewCell& cell, const IndexPath& ip) override {
        // The height is copied now because the cell may be moved, resized or reused later.
        displayed.emplace_back(ip, cell.frame().height());
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override { log.push_back("select " + ip.description()); }
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& ip) override { log.push_back("deselect " + ip.description()); }
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&) override {
        return deleteTitle;
    }
    void willBeginEditingRowAtIndexPath(TableView&, const IndexPath& ip) override { log.push_back("willEdit " + ip.description()); }
    // The index path is optional, so an end of editing without a row is logged as "none" instead
    // of dereferencing an empty value.
    void didEndEditingRowAtIndexPath(TableView&, const std::optional<IndexPath>& ip) override {
        log.push_back("didEndEdit " + (ip ? ip->description() : std::string("none")));
    }
};

using CallLog = std::vector<std::string>;

std::vector<std::string> numbered(int count, const std::string& prefix = "Row ") {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

class TableViewTest : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        // Clears what an earlier test may have left in the engine before installing it again.
        // TearDown resets it before the base fixture goes down, in the reverse order of setup.
        AnimationEngine::resetForTesting();
        AnimationEngine::install();
        cellsMade = 0;
        TitleHeader::made = 0;
        // Each test gets a fresh source and fills it before show(), because show() lays the table
        // out at once and that already asks for counts, heights and cells.
        source = std::make_shared<TableSource>();
    }
    void TearDown() override {
        AnimationEngine::resetForTesting();
        UiDriverFixture::TearDown();
    }
    // A table 600 points high over the root, laid out.
    void show(TableViewStyle style = TableViewStyle::Plain) {
        table = std::make_shared<TableView>(Rect(0, 0, 375, 600), style);
        // Both classes are registered before the layout at the end, which makes TableSource
        // dequeue them by these names.
        table->registerCellClass<TextCell>("text");
        table->registerHeaderFooterClass<TitleHeader>("title");
        table->setDataSource(source);
        table->setDelegate(source);
        root()->addSubview(table);
        table->layoutIfNeeded();
    }
    // Jumps without animation and lays out at once, so rows that left are given up and new ones
    // are in place before the next expectation.
    void scrollTo(double y) {
        table->setContentOffset({0, y});
        table->layoutIfNeeded();
    }
    std::vector<IndexPath> visibleRows() { return table->indexPathsForVisibleRows(); }

    std::shared_ptr<TableSource> source;
    std::shared_ptr<TableView> table;
};

// With 1000 rows of 50 points in a 600-point table, 600 / 50 = 12 rows fit exactly at offset 0.
// Row 20 is out of view, so asking for its cell gives null rather than building one.
TEST_F(TableViewTest, OnlyTheRowsInViewAreBuiltAndLeavingCellsAreReused) {
    source->texts = {numbered(1000)};
    source->rowHeight = [](const IndexPath&) { return 50.0; };
    show();
    EXPECT_EQ(visibleRows().size(), 12u);
    EXPECT_EQ(source->asked.size(), 12u);
    EXPECT_EQ(table->contentSize(), Size(375, 50000));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 20}), nullptr);
    // A step of 137 is no multiple of 50, so most stops leave rows cut at the edges: at 137 rows 2
    // to 14 show, 13 instead of 12. The loop ends at 19865, so the next line moves on to 20000,
    // where row 400 starts exactly.
    for (double y = 0; y <= 20000; y += 137) scrollTo(y);
    scrollTo(20000);
    EXPECT_LE(cellsMade, 14);  // a screenful and the ones half in view at both ends
    EXPECT_EQ(visibleRows().front(), (IndexPath{0, 400}));
    auto cell = std::static_pointer_cast<TextCell>(table->cellForRowAtIndexPath({0, 401}));
    EXPECT_EQ(cell->label->text(), "Row 401");
    // A count above zero proves that this cell served another row before, so the low number of
    // cells made comes from reuse.
    EXPECT_GT(cell->reused, 0);
    EXPECT_EQ(table->indexPathForCell(*cell), (IndexPath{0, 401}));
    EXPECT_EQ(cell->frame(), Rect(0, 20050, 375, 50));
}

// One row of the height table: what the delegate answers and what the table must make of it. Row 1
// and header 0 vary, while the other rows stay at 44 and the second header at 30.
struct HeightCase {
    const char* name;
    std::optional<double> row1;     // the delegate's answer for row 1
    std::optional<double> header0;  // the delegate's header height for section 0
    double rowHeight;               // rect of row 1
    double headerHeight;            // rect of header 0 (below 0: measured from its view)
    bool headerBuilt;
};

class Heights : public TableViewTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(Heights, AnswerTheRowAndHeaderRects) {
    const HeightCase& c = GetParam();
    source->texts = {numbered(3), numbered(2)};
    source->headerTitles = {"First", "Second"};
    // The lambdas hold c by reference. That works because GetParam() refers to the stored
    // parameter, which outlives the table's calls during the test.
    source->rowHeight = [&](const IndexPath& ip) { return ip.row == 1 ? c.row1 : std::optional<double>(44); };
    source->headerHeight = [&](int64_t s) { return s == 0 ? c.header0 : std::optional<double>(30); };
    show();
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 1}).height(), c.rowHeight) << c.name;
    double header = table->rectForHeaderInSection(0).height();
    if (c.headerHeight >= 0)
        EXPECT_DOUBLE_EQ(header, c.headerHeight) << c.name;
    else
        EXPECT_GT(header, 12) << c.name;  // measured from its view
    EXPECT_EQ(table->headerViewForSection(0) != nullptr, c.headerBuilt) << c.name;
    // Row 0 must start right where the header ends, so a header without height leaves no gap above
    // the rows.
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 0}).minY(), header) << c.name;
    // Section 1 starts after header 0, two rows of 44 and row 1. In the "fixed" case that is 40 +
    // 88 + 80 = 208, in the "smallest positive" case 0 + 88 + 0 = 88.
    EXPECT_DOUBLE_EQ(table->rectForHeaderInSection(1).minY(), header + 88 + c.rowHeight) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Heights,
    ::testing::Values(HeightCase{"fixed", 80.0, 40.0, 80, 40, true},
                      HeightCase{"smallest positive is none", TableView::kSmallestHeight, TableView::kSmallestHeight, 0, 0, false},
                      HeightCase{"no answer takes the table's own", std::nullopt, 40.0, 44, 40, true},
                      HeightCase{"header 0 takes the table's own (its view's height)", 60.0, 0.0, 60, -1, true}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST_F(TableViewTest, AutomaticRowsAreMeasuredInViewAndKeptUntilReloaded) {
    source->texts = {numbered(200)};
    source->texts[0][1] = "A long text that wraps over several lines of the row, so that the row grows to hold all of it";
    source->rowHeight = [](const IndexPath&) { return TableView::kAutomaticDimension; };
    show();
    // A single line of 17-point text plus 20 points of insets should land between 30 and 50. It is
    // also the yardstick for the wrapped row here and for the shortened row at the end.
    double one = table->rectForRowAtIndexPath({0, 0}).height();
    double wrapped = table->rectForRowAtIndexPath({0, 1}).height();
    EXPECT_GT(one, 30);
    EXPECT_LT(one, 50);
    EXPECT_GT(wrapped, one + 30);
    // Rows out of view keep the estimate until they come into view.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 150}).height(), 44);
    EXPECT_EQ(source->asked.count({0, 150}), 0u);
    // willDisplayCell sees the measured height.
    ASSERT_GE(source->displayed.size(), 2u);
    // Rows are displayed from the top down, so the second entry belongs to row 1. It must already
    // hold the wrapped height and not the estimate of 44.
    EXPECT_EQ(source->displayed[1], (std::pair<IndexPath, double>{{0, 1}, wrapped}));
    // A changed text is not measured again while the row's height is kept...
    source->texts[0][1] = "Short";
    // An offset of 3000 takes row 1 out of view, so coming back makes the source fill a cell with
    // "Short". The height still has to be the kept one, which shows that the cache belongs to the
    // row and not to the cell.
    scrollTo(3000);
    scrollTo(0);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), wrapped);
    // ...until the row is reloaded.
    table->reloadRowsAtIndexPaths({{0, 1}}, TableViewRowAnimation::None);
    // "Short" and "Row 0" both take one line, so the row measured anew must match row 0 exactly.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), one);
    EXPECT_EQ(std::static_pointer_cast<TextCell>(table->cellForRowAtIndexPath({0, 1}))->label->text(), "Short");
}

TEST_F(TableViewTest, RowsAndHeadersPlacedDuringTheWindowsLayoutPassLayOutTheirContent) {
    // A table held by constraints is tiled inside the window's pass, after the tree was solved; what it
    // places then still lays its own content out at its new size.
    source->texts = {numbered(3), numbered(2)};
    source->texts[0][1] = "A long text that wraps over several lines of the row, so that the row grows to hold all of it";
    source->rowHeight = [](const IndexPath&) { return TableView::kAutomaticDimension; };
    source->headerHeight = [](int64_t) { return TableView::kAutomaticDimension; };
    source->headerTitles = {"Section 0", "Section 1"};
    // The table starts with an empty frame and gets its size only from the constraints below, so
    // it cannot tile its rows before the window's pass has solved them.
    table = std::make_shared<TableView>(Rect(), TableViewStyle::Grouped);
    table->registerCellClass<TextCell>("text");
    table->registerHeaderFooterClass<TitleHeader>("title");
    table->setDataSource(source);
    table->setDelegate(source);
    root()->addSubview(table);
    table->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(root().get()); });
    window()->layoutIfNeeded();
    // All five rows fit on the screen, so the loop below covers both sections. The assertion also
    // keeps it from passing on an empty list.
    ASSERT_EQ(visibleRows().size(), 5u);
    for (const IndexPath& ip : visibleRows()) {
        auto cell = std::static_pointer_cast<TextCell>(table->cellForRowAtIndexPath(ip));
        const Rect row = table->rectForRowAtIndexPath(ip);
        // The label must fill the row less its insets: 16 from the left, 10 from the top, 375 - 32
        // = 343 wide and 20 less than the row's height. A label still laid out for an older cell
        // size would fail here.
        EXPECT_EQ(cell->label->frame(), Rect(16, 10, 375 - 32, row.height() - 20)) << ip.section << "/" << ip.row;
    }
    for (int64_t s = 0; s < 2; ++s) {
        auto header = std::dynamic_pointer_cast<TitleHeader>(table->headerViewForSection(s));
        ASSERT_TRUE(header) << s;
        EXPECT_EQ(header->title->frame().width(), 375 - 32) << s;
        EXPECT_GT(header->title->frame().height(), 0) << s;
    }
}

TEST_F(TableViewTest, WithNoEstimateEveryAutomaticRowIsMeasuredAtOnce) {
    source->texts = {numbered(40, "A row with a text long enough to wrap onto a second line, number ")};
    source->rowHeight = [](const IndexPath&) { return TableView::kAutomaticDimension; };
    show();
    // Zero turns estimating off. The first layout in show() still ran with the default estimate,
    // so the reload below is needed to see the difference.
    table->setEstimatedRowHeight(0);
    std::vector<Size> sizes;
    // Observing starts after show(), so the sizes of the first, estimated layout are not recorded.
    Observation o = table->contentSizeProperty().observe([&](Size, Size now) { sizes.push_back(now); });
    table->reloadData();
    table->layoutIfNeeded();
    double row = table->rectForRowAtIndexPath({0, 0}).height();
    EXPECT_EQ(source->asked.count({0, 39}), 1u);
    // The texts differ only in their number and wrap alike, so 40 times row 0 is the exact sum. If
    // unseen rows still counted with an estimate, the total would be off.
    EXPECT_DOUBLE_EQ(table->contentSize().height, 40 * row);
    ASSERT_FALSE(sizes.empty());
    // Observers must end up with the measured total as well, not just readers of contentSize().
    // Only the last reported size is checked, so steps on the way are allowed.
    EXPECT_DOUBLE_EQ(sizes.back().height, 40 * row);
}

TEST_F(TableViewTest, CallerOwnedCellsAreNeverDequeuedAndFollowTheirRowsWhenTheyMove) {
    source->ownCells = true;
    source->texts = {numbered(30)};
    source->rowHeight = [](const IndexPath&) { return 50.0; };
    show();
    auto first = source->owned["Row 0"];
    ASSERT_EQ(table->cellForRowAtIndexPath({0, 0}), first);
    // Rows move: the same cells come back at their new places.
    std::swap(source->texts[0][0], source->texts[0][2]);
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), first);
    EXPECT_EQ(first->frame().minY(), 100);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), source->owned["Row 2"]);
    EXPECT_EQ(table->visibleCells().size(), 12u);
    // Scrolled away and back, they are not in the reuse queue.
    scrollTo(1000);
    // The identifier of the cell that just left view is "Row 0", so a table that queued
    // caller-owned cells would hand it out here. Null shows it was left to its owner.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("Row 0"), nullptr);
    auto fresh = table->dequeueReusableCellWithIdentifier("text");
    EXPECT_NE(fresh, first);
    scrollTo(0);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), first);
    // Two rows that trade places and are reloaded trade their cells.
    std::swap(source->texts[0][2], source->texts[0][5]);
    table->reloadRowsAtIndexPaths({{0, 2}, {0, 5}}, TableViewRowAnimation::None);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 5}), first);
    EXPECT_EQ(*table->indexPathForCell(*first), (IndexPath{0, 5}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), source->owned["Row 5"]);
    EXPECT_EQ(first->frame().minY(), 250);
}

TEST_F(TableViewTest, HeaderViewsAreRegisteredReusedAndSelfSizing) {
    // No headerHeight is set, so the source gives no height and the table must measure each header
    // from its title view.
    source->texts.assign(60, numbered(3));
    source->headerTitles = numbered(60, "Section ");
    source->headerTitles[1] = "A section title long enough to wrap onto a second line of the header view";
    source->rowHeight = [](const IndexPath&) { return 60.0; };
    show();
    double one = table->rectForHeaderInSection(0).height();
    EXPECT_GT(one, 20);
    EXPECT_GT(table->rectForHeaderInSection(1).height(), one + 10);
    EXPECT_EQ(table->headerViewForSection(0)->frame(), table->rectForHeaderInSection(0));
    // A section takes over 200 points, three rows of 60 and a header above 20, so about three or
    // four headers show at once. The walk passes dozens of sections, and the limit of 8 holds only
    // if header views are reused.
    for (double y = 0; y < 8000; y += 150) scrollTo(y);
    EXPECT_LE(TitleHeader::made, 8);
}

class FloatingHeaders : public TableViewTest, public ::testing::WithParamInterface<TableViewStyle> {};

// A section is 30 + 20 * 50 = 1030 points high. At offset 400 its header has scrolled away in the
// grouped style but sticks to the top in the plain one.
TEST_P(FloatingHeaders, StayAtTheTopInThePlainStyleOnly) {
    bool plain = GetParam() == TableViewStyle::Plain;
    source->texts.assign(3, numbered(20));
    source->headerTitles = {"A", "B", "C"};
    source->rowHeight = [](const IndexPath&) { return 50.0; };
    source->headerHeight = [](int64_t) { return 30.0; };
    show(GetParam());
    scrollTo(400);
    auto header = table->headerViewForSection(0);
    if (plain) {
        ASSERT_TRUE(header);
        EXPECT_EQ(header->frame().minY(), 400);
        // Sticking moves only the view. The section's header rect keeps its place in the content,
        // at 0.
        EXPECT_EQ(table->rectForHeaderInSection(0).minY(), 0);
    } else {
        EXPECT_EQ(header, nullptr);
    }
    // The next section's header pushes it out.
    scrollTo(1010);
    if (plain) {
        // At offset 1010 header 1 is just 20 points below the top edge. Header 0 is 30 high and
        // must end where header 1 begins, so it stands at 1000, 10 points of it above the edge.
        EXPECT_EQ(table->headerViewForSection(0)->frame().minY(), 1030 - 30);
    }
    EXPECT_EQ(table->headerViewForSection(1)->frame().minY(), 1030);
}

INSTANTIATE_TEST_SUITE_P(Styles, FloatingHeaders, ::testing::Values(TableViewStyle::Plain, TableViewStyle::Grouped),
                         [](const auto& info) { return info.param == TableViewStyle::Plain ? "Plain" : "Grouped"; });

TEST_F(TableViewTest, AnEmptyBatchUpdateMeasuresTheRowsInViewAgainWithAnimation) {
    source->texts = {numbered(10)};
    source->rowHeight = [](const IndexPath&) { return TableView::kAutomaticDimension; };
    show();
    Rect before = table->rectForRowAtIndexPath({0, 3});
    auto cell = std::static_pointer_cast<TextCell>(table->cellForRowAtIndexPath({0, 2}));
    // The text changes in the cell only, and the source still says "Row 2". The row can therefore
    // grow only if the table measures the cell in view. Asking the source for it again would bring
    // the short text back.
    cell->label->setText("A memo that unfolds over several lines of text, so the row must grow to show all of it");
    bool done = false;
    table->performBatchUpdates(nullptr, [&](bool) { done = true; });
    Rect after = table->rectForRowAtIndexPath({0, 3});
    EXPECT_GT(after.minY(), before.minY() + 20);
    auto below = table->cellForRowAtIndexPath({0, 3});
    EXPECT_EQ(below->frame(), after);  // the model moved at once
    advance(0.15);
    // The layer's position is its centre, so half the height is taken off to get the top edge. A
    // value strictly between the old and new top shows that the row is on its way while its frame
    // is already final.
    double shownY = below->layer().presentationState().position.y - after.height() / 2;
    EXPECT_GT(shownY, before.minY() + 1);
    EXPECT_LT(shownY, after.minY() - 1);
    advance(1);
    EXPECT_TRUE(done);
}

TEST_F(TableViewTest, ScrollToRowPutsItAtTheTopBelowTheInset) {
    source->texts = {numbered(100)};
    source->rowHeight = [](const IndexPath&) { return 50.0; };
    show();
    // The 83 is the bottom inset. It leaves row 40's target at 40 * 50 = 2000 and only moves the
    // last reachable offset.
    table->setContentInset({0, 0, 83, 0});
    table->scrollToRowAtIndexPath({0, 40}, TableViewScrollPosition::Top, true);
    advance(0.5);
    EXPECT_EQ(table->contentOffset().y, 2000);
    EXPECT_EQ(visibleRows().front(), (IndexPath{0, 40}));
    // Near the end the offset stops at the end of the content and its inset.
    table->scrollToRowAtIndexPath({0, 99}, TableViewScrollPosition::Top, false);
    // Row 99 starts at 4950, but the last offset is 5000 - 600 + 83 = 4483, so the row cannot
    // reach the top.
    EXPECT_EQ(table->contentOffset().y, 5000 - 600 + 83);
}

TEST_F(TableViewTest, ATapSelectsARowAndADragDoesNot) {
    source->texts = {numbered(30)};
    source->rowHeight = [](const IndexPath&) { return 50.0; };
    show();
    // Rows are 50 high and the table is unscrolled, so y 125 hits row 2 and y 175 row 3.
    driver().tap(Point{187, 125});
    EXPECT_EQ(source->log, (CallLog{"select [0, 2]"}));
    auto cell = table->cellForRowAtIndexPath({0, 2});
    EXPECT_TRUE(cell->isSelected());
    driver().tap(Point{187, 175});
    // The old row is deselected before the new one is selected, and the log keeps that order.
    EXPECT_EQ(source->log, (CallLog{"select [0, 2]", "deselect [0, 2]", "select [0, 3]"}));
    EXPECT_FALSE(cell->isSelected());
    // Deselecting with animation fades the selected look away.
    auto selectedCell = table->cellForRowAtIndexPath({0, 3});
    table->deselectRowAtIndexPath({0, 3}, true);
    // The state changes at once; only its look lingers, as an extra subview that must be gone when
    // the fade ends. A leftover view would stay on the cell when it is reused.
    EXPECT_FALSE(selectedCell->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(selectedCell->subviews().size(), 2u + 1u);  // content, separator and the fading look
    advance(0.5);
    EXPECT_EQ(selectedCell->subviews().size(), 2u);
    source->log.clear();
    // 200 points in a tenth of a second is a flick, so the list keeps moving after the finger
    // lifts. The next tap needs that motion to have something to stop.
    driver().drag({187, 400}, {187, 200}, 0.1);
    EXPECT_TRUE(source->log.empty());
    // The tap that stops the flicked list selects nothing.
    ASSERT_TRUE(table->isDecelerating());
    driver().tap(Point{187, 300});
    EXPECT_FALSE(table->isDecelerating());
    EXPECT_TRUE(source->log.empty());
    driver().tap(Point{187, 300});
    // Just one entry, a "select": the earlier selection was already cleared, so there is no
    // "deselect" to go with it.
    EXPECT_EQ(source->log.size(), 1u);
}

class SwipeToDelete : public TableViewTest, public ::testing::WithParamInterface<bool> {};

// Each drag is mirrored for right to left, where the trailing edge is on the left: the finger goes
// from 100 to 250 instead of from 300 to 150. Rows are 60 high, so y 30 is row 0 and y 90 row 1.
TEST_P(SwipeToDelete, OpensTheTitledButtonAtTheTrailingEdgeAndCommits) {
    bool rtl = GetParam();
    source->texts = {numbered(10)};
    source->rowHeight = [](const IndexPath&) { return 60.0; };
    source->deleteTitle = "Remove set";
    show();
    if (rtl) table->setSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    // The first row may not be edited: nothing opens.
    driver().drag(rtl ? Point{100, 30} : Point{300, 30}, rtl ? Point{250, 30} : Point{150, 30});
    EXPECT_EQ(table->swipedIndexPath(), std::nullopt);
    // Swiping the wrong way opens nothing either.
    driver().drag(rtl ? Point{300, 90} : Point{100, 90}, rtl ? Point{150, 90} : Point{250, 90});
    EXPECT_EQ(table->swipedIndexPath(), std::nullopt);
    driver().drag(rtl ? Point{100, 90} : Point{300, 90}, rtl ? Point{250, 90} : Point{150, 90});
    advance(0.5);
    ASSERT_EQ(table->swipedIndexPath(), (IndexPath{0, 1}));
    auto button = table->deleteConfirmationButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "Remove set");
    // Converting to a null view gives window coordinates, so the button is checked where the user
    // sees it: flush with the screen's trailing edge and level with row 1's top at 60.
    Rect f = button->convertRectToView(button->bounds(), nullptr);
    EXPECT_GE(f.width(), 74);
    if (rtl)
        EXPECT_EQ(f.minX(), 0);
    else
        EXPECT_EQ(f.maxX(), 375);
    EXPECT_EQ(f.minY(), 60);
    auto cell = table->cellForRowAtIndexPath({0, 1});
    // The content makes room by exactly the button's width, to the left normally and to the right
    // when mirrored.
    EXPECT_EQ(cell->contentView()->frame().minX(), rtl ? f.width() : -f.width());
    EXPECT_TRUE(driver().tap(button));
    // The commit arrives while the row still counts as being edited, and the end of editing
    // follows. A delegate that changes its data in the commit can rely on that order.
    EXPECT_EQ(source->log, (CallLog{"willEdit [0, 1]", "commit [0, 1]", "didEndEdit [0, 1]"}));
    EXPECT_EQ(table->swipedIndexPath(), std::nullopt);
    EXPECT_EQ(cell->contentView()->frame().minX(), 0);
}

TEST_P(SwipeToDelete, ATapElsewhereClosesTheButtonWithoutSelecting) {
    bool rtl = GetParam();
    source->texts = {numbered(10)};
    source->rowHeight = [](const IndexPath&) { return 60.0; };
    show();
    if (rtl) table->setSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    driver().drag(rtl ? Point{100, 150} : Point{300, 150}, rtl ? Point{250, 150} : Point{150, 150});
    ASSERT_EQ(table->swipedIndexPath(), (IndexPath{0, 2}));
    // The source gives no title here, so the table falls back to its own.
    EXPECT_EQ(table->deleteConfirmationButton()->currentTitle(), "Delete");
    // y 400 lies in row 6, which a plain tap would select. The log below has no "select", so the
    // open button uses up the tap.
    driver().tap(Point{187, 400});
    EXPECT_EQ(table->swipedIndexPath(), std::nullopt);
    EXPECT_EQ(source->log, (CallLog{"willEdit [0, 2]", "didEndEdit [0, 2]"}));
}

INSTANTIATE_TEST_SUITE_P(Directions, SwipeToDelete, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "RightToLeft" : "LeftToRight"; });

TEST_F(TableViewTest, GroupedSectionsShowNoSeparatorUnderTheirLastRow) {
    source->texts = {numbered(2), numbered(2)};
    source->rowHeight = [](const IndexPath&) { return 44.0; };
    show(TableViewStyle::Grouped);
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 0})->separatorShown());
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->separatorShown());
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 0})->separatorShown());
    // Header and footer views of the table sit around the sections.
    auto header = std::make_shared<View>(Rect(0, 0, 10, 120));
    auto footer = std::make_shared<View>(Rect(0, 0, 10, 49));
    table->setTableHeaderView(header);
    table->setTableFooterView(footer);
    table->layoutIfNeeded();
    // The header keeps its height of 120, but its width of 10 is stretched to the table's 375. The
    // same goes for the footer, which follows the four rows at 120 + 176 = 296.
    EXPECT_EQ(header->frame(), Rect(0, 0, 375, 120));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).minY(), 120);
    EXPECT_EQ(footer->frame(), Rect(0, 120 + 4 * 44, 375, 49));
    EXPECT_EQ(table->contentSize().height, 120 + 4 * 44 + 49);
    // Set again after a resize, the header keeps its new height.
    header->setFrame(Rect(0, 0, 375, 200));
    // The same view is passed again because the table has to take up its new height; the rows then
    // start at 200 instead of 120.
    table->setTableHeaderView(header);
    table->layoutIfNeeded();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).minY(), 200);
}

// Cells and headers that a table held by constraints places, moves or resizes in a later pass of the window
// (the table grew, rows were reloaded taller, caller-owned cells changed rows) lay their content out anew.
struct PlacedInPassCase {
    const char* name;
    bool ownCells;
    // Runs between two passes of the window. It should only change the model or a constraint, so
    // that the final placing happens inside the second pass, which is what is being tested.
    std::function<void(TableView&, TableSource&, MakerConstraint& height)> change;  // then the window's pass
};

class PlacedInPass : public TableViewTest, public ::testing::WithParamInterface<PlacedInPassCase> {};

TEST_P(PlacedInPass, CellsAndHeadersLayTheirContentOut) {
    const PlacedInPassCase& c = GetParam();
    source->ownCells = c.ownCells;
    source->texts.assign(4, numbered(6));
    source->headerTitles = numbered(4, "Section ");
    source->rowHeight = [](const IndexPath&) { return 50.0; };
    source->headerHeight = [](int64_t) { return 30.0; };
    table = std::make_shared<TableView>(Rect(), TableViewStyle::Grouped);
    table->registerCellClass<TextCell>("text");
    table->registerHeaderFooterClass<TitleHeader>("title");
    table->setDataSource(source);
    table->setDelegate(source);
    auto title = std::make_shared<Label>();
    title->setText("Above the list");
    root()->addSubview(title);
    root()->addSubview(table);
    auto* rootItem = static_cast<LayoutItem*>(root().get());
    title->mas_makeConstraints([&](ConstraintMaker& make) { make.top().left().right().equalTo(rootItem); });
    std::shared_ptr<MakerConstraint> height;
    table->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(title->mas_bottom());
        make.left().right().equalTo(rootItem);
        // The height constraint is kept outside the maker so that a case can change it after the
        // first pass.
        height = make.height().equalTo(600);
    });
    window()->layoutIfNeeded();
    c.change(*table, *source, *height);
    window()->layoutIfNeeded();
    auto cells = table->visibleCells();
    // Keeps the loops below from passing because nothing was placed.
    ASSERT_GE(cells.size(), 6u);
    for (const auto& cell : cells) {
        auto text = std::static_pointer_cast<TextCell>(cell);
        // Compares with the content view's present bounds instead of fixed numbers, so one check
        // serves all the row heights the cases produce. A label left at its former size shows up
        // as a mismatch.
        EXPECT_EQ(text->label->frame(), text->contentView()->bounds().inset({10, 16, 10, 16})) << text->label->text();
    }
    for (int64_t s = 0; s < 4; ++s) {
        auto header = std::static_pointer_cast<TitleHeader>(table->headerViewForSection(s));
        // Headers out of view have no view and are skipped.
        if (!header) continue;
        EXPECT_EQ(header->title->frame(), header->contentView()->bounds().inset({6, 16, 6, 16})) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PlacedInPass,
    ::testing::Values(
        PlacedInPassCase{"TableGrew", false,
                         [](TableView& t, TableSource&, MakerConstraint& height) {
                             height.offset(100);
                             // Settles the table at the first height. Without this pass no layout
                             // would see the first offset, and the second would not resize a table
                             // that already has rows.
                             t.window()->layoutIfNeeded();
                             height.offset(700);
                         }},
        PlacedInPassCase{"ReloadedTaller", false,
                         [](TableView& t, TableSource& s, MakerConstraint&) {
                             s.rowHeight = [](const IndexPath&) { return 80.0; };
                             t.reloadData();
                         }},
        PlacedInPassCase{"OwnCellsMovedAndResized", true,
                         [](TableView& t, TableSource& s, MakerConstraint&) {
                             // The text of row 0 goes to row 3, which becomes 64 points high while
                             // even rows stay at 50. Its content thus changes both place and size
                             // in one pass.
                             std::swap(s.texts[0][0], s.texts[0][3]);
                             s.rowHeight = [](const IndexPath& ip) { return ip.row % 2 ? 64.0 : 50.0; };
                             t.reloadData();
                         }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
