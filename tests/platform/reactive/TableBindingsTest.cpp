// Sections bound to a table: each value reloads every row from the cell function, and row taps come out as
// index paths while the table's own delegate keeps hearing everything, and gets its place back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reactive/Subjects.h"
#include "platform/reactive/TableBindings.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

struct NameSection {
    std::vector<std::string> items;
};

class RecordingDelegate : public TableViewDelegate {
public:
    // The fixed height serves two purposes: it makes tap positions easy to work out, and it shows
    // whether the table still asks this delegate while a binding is in place.
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 50; }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override { selected.push_back(indexPath); }
    std::vector<IndexPath> selected;
};

class TableBindingsTest : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        table_ = std::make_shared<TableView>(Rect(0, 100, 375, 500));
        table_->registerCellClass<TableViewCell>("name");
        // The delegate is set before any binding, so itemSelected finds one to pass calls on to
        // and to put back later.
        table_->setDelegate(delegate_);
        root()->addSubview(table_);
        source_ = std::make_shared<rx::SectionedReloadDataSource<NameSection>>(
            [](auto&, TableView& table, const IndexPath& indexPath, const std::string& name) {
                // The identifier must match the one registered in SetUp.
                auto cell = table.dequeueReusableCellWithIdentifier("name", indexPath);
                cell->textLabel()->setText(name);
                return cell;
            });
    }
    std::string shownText(IndexPath indexPath) {
        // Layout runs first so that the rows of the latest value have their cells. A row without a
        // cell gives an empty text, which fails a comparison instead of crashing.
        root()->layoutIfNeeded();
        auto cell = table_->cellForRowAtIndexPath(indexPath);
        return cell ? cell->textLabel()->text() : "";
    }

    std::shared_ptr<TableView> table_;
    // The table hands its delegate back as a weak pointer, so the fixture keeps the owning one.
    std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
    std::shared_ptr<rx::SectionedReloadDataSource<NameSection>> source_;
};

TEST_F(TableBindingsTest, EachValueOfTheSectionsReloadsTheWholeTable) {
    rx::BehaviorRelay<std::vector<NameSection>> sections({{{"Squat"}}, {{"Bench", "Row"}}});
    auto binding = rx::bindItems(sections.asObservable(), table_, source_);
    source_.reset();  // the binding keeps it
    EXPECT_EQ(table_->numberOfSections(), 2);
    // forRow takes the row first and then the section, so this is the second row of the second
    // section.
    EXPECT_EQ(shownText(IndexPath::forRow(1, 1)), "Row");
    sections.accept({{{"Deadlift"}}});
    EXPECT_EQ(table_->numberOfSections(), 1);
    EXPECT_EQ(shownText(IndexPath::forRow(0, 0)), "Deadlift");
    EXPECT_DOUBLE_EQ(table_->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(), 50);  // the delegate's height
}

TEST_F(TableBindingsTest, RowTapsComeOutAsIndexPathsAndTheDelegateStillHearsThem) {
    rx::BehaviorRelay<std::vector<NameSection>> sections({{{"Squat", "Lunge"}}});
    auto binding = rx::bindItems(sections.asObservable(), table_, source_);
    std::vector<IndexPath> seen;
    // Two subscriptions are made on one table, so that the test can end one and see that the other
    // keeps its place.
    auto selection = rx::itemSelected(table_).subscribe([&](const IndexPath& i) { seen.push_back(i); });
    auto second = rx::itemSelected(table_).subscribe([](const IndexPath&) {});
    root()->layoutIfNeeded();
    // The table starts at y 100 and rows are 50 high, so 75 further down falls in the row from 50
    // to 100.
    EXPECT_TRUE(driver().tap(Point(100, 100 + 75)));  // the second row
    EXPECT_EQ(seen, (std::vector<IndexPath>{IndexPath::forRow(1, 0)}));
    EXPECT_EQ(delegate_->selected, seen);

    selection.dispose();
    // While a subscription lives, something else sits in the delegate's place and forwards to it.
    // Only the end of the last one puts the original back.
    EXPECT_NE(table_->delegate().lock(), delegate_);  // the other subscription still listens
    second.dispose();
    EXPECT_EQ(table_->delegate().lock(), delegate_);
}

}  // namespace
