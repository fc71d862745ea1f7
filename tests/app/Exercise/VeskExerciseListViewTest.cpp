/*
 * Checks the list view on its own, with blocks standing in for the screen that would own it.
 * Models go in through configWithModels, which regroups them at once but lets the table reload on
 * the next turn, so tests settle before they touch cells. Taps then come back through the select,
 * replace or explain block, depending on the list's type. With an empty keyword the sections are
 * the recent group, one per initial letter and a closing #; with a keyword the results follow the
 * recent group as one section.
 */
#include <gtest/gtest.h>

#include "app/Exercise/View/VeskExerciseContentView.h"
#include "app/Exercise/View/VeskExerciseListView.h"
#include "app/Exercise/View/VeskExerciseTableCell.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/TableView.h"
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"

namespace {

using platform::IndexPath;

class VeskExerciseListViewTest : public VeskExerciseListUiFixture {
protected:
    std::shared_ptr<VeskExerciseListView> list = VeskExerciseListView::create();

    // Gives the cell at that path, or null when the table has none there, as for a row scrolled
    // out of view. The cast is unchecked and relies on the rows being exercise cells.
    std::shared_ptr<VeskExerciseTableCell> cellAt(IndexPath path) {
        return std::static_pointer_cast<VeskExerciseTableCell>(list->listView()->cellForRowAtIndexPath(path));
    }
    // Taps the name label, which lies in the row's body away from the side controls. A failed
    // assertion here leaves only this helper, and the calling test runs on.
    void tapRow(IndexPath path) {
        auto cell = cellAt(path);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver().tap(cell->containerView()->nameLabel()));
        settle();
    }
};

TEST_F(VeskExerciseListViewTest, AddModeTapsFlipTheSelectionAndReportEachTime) {
    auto a = row(1, "Arnold Press", "Shoulders"), b = row(2, "Bench Press", "Chest");
    std::vector<VeskExerciseListModelPtr> selected;
    list->type = 1;
    list->selectBlock = [&](const VeskExerciseListModelPtr& m) { selected.push_back(m); };
    int explained = 0;
    list->showExplainBlock = [&](const VeskExerciseListModelPtr&) { ++explained; };
    host(list);
    list->configWithModels({a, b}, "");
    settle();
    // Sections: recent (empty), A, B, #.
    tapRow({2, 0});
    EXPECT_TRUE(b->isSelected());
    EXPECT_TRUE(cellAt({2, 0})->selectButton()->isSelected());
    // The second tap takes the selection back and is reported too, which makes two entries for the
    // same model.
    tapRow({2, 0});
    EXPECT_FALSE(b->isSelected());
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].get(), b.get());
    EXPECT_EQ(explained, 0);
    // The hot spot over the thumbnail asks for the detail.
    ASSERT_TRUE(driver().tap(cellAt({1, 0})->leftControl()));
    EXPECT_EQ(explained, 1);
}

TEST_F(VeskExerciseListViewTest, ReplaceModeRowTapsDoNothingAndTheReplacedRowOpensItsDetail) {
    auto a = row(1, "Arnold Press", "Shoulders"), b = row(2, "Bench Press", "Chest");
    b->setIsBeReplacing(true);
    std::vector<std::string> heard;
    list->type = 2;
    list->replaceBlock = [&](const VeskExerciseListModelPtr& m) { heard.push_back("replace " + m->name()); };
    list->showExplainBlock = [&](const VeskExerciseListModelPtr& m) { heard.push_back("detail " + m->name()); };
    list->selectBlock = [&](const VeskExerciseListModelPtr& m) { heard.push_back("select " + m->name()); };
    host(list);
    list->configWithModels({a, b}, "");
    settle();
    // Calls the table callback directly, so none of the cell's controls can take the tap first.
    list->didSelectRowAtIndexPath(*list->listView(), {1, 0});
    EXPECT_TRUE(heard.empty());
    // The right control of an ordinary row asks for the replacement. On the row being replaced
    // both the right and the left control lead to the detail, so the three taps give one replace
    // and two details, in that order.
    ASSERT_TRUE(driver().tap(cellAt({1, 0})->rightControl()));
    ASSERT_TRUE(driver().tap(cellAt({2, 0})->rightControl()));
    ASSERT_TRUE(driver().tap(cellAt({2, 0})->leftControl()));
    EXPECT_EQ(heard, (std::vector<std::string>{"replace Arnold Press", "detail Bench Press", "detail Bench Press"}));
}

TEST_F(VeskExerciseListViewTest, LibraryTapsOpenTheDetail) {
    auto a = row(1, "Arnold Press", "Shoulders");
    std::vector<VeskExerciseListModelPtr> explained;
    list->showExplainBlock = [&](const VeskExerciseListModelPtr& m) { explained.push_back(m); };
    host(list);
    list->configWithModels({a}, "");
    settle();
    // Section 0 is the recent group even when it is empty, so the row under A sits in section 1.
    tapRow({1, 0});
    ASSERT_EQ(explained.size(), 1u);
    EXPECT_EQ(explained[0].get(), a.get());
}

TEST_F(VeskExerciseListViewTest, AnswersIndexPathsOfThePreviousGroupsSafelyUntilTheReload) {
    std::vector<VeskExerciseListModelPtr> many;
    // The names run from A Row to F Row and give six letter sections; with recent and # that makes
    // 8, and F lands in section 6.
    for (int i = 0; i < 6; ++i) many.push_back(row(i + 1, std::string(1, static_cast<char>('A' + i)) + " Row", ""));
    host(list);
    list->configWithModels(many, "");
    settle();
    ASSERT_EQ(list->listView()->numberOfSections(), 8);
    int explained = 0;
    list->showExplainBlock = [&](const VeskExerciseListModelPtr&) { ++explained; };
    list->configWithModels({many[0]}, "");  // the reload waits for the next turn
    auto& table = *list->listView();
    // The new groups are only recent, A and #, while the table still counts 8 sections. A table
    // may ask about section 6 in this gap, so every callback has to answer without reading past
    // the groups: no rows, but a cell all the same, and the smallest height.
    EXPECT_EQ(list->numberOfRowsInSection(table, 6), 0);
    EXPECT_TRUE(list->cellForRowAtIndexPath(table, {6, 0}));
    EXPECT_EQ(list->heightForRowAtIndexPath(table, {6, 0}), platform::TableView::kSmallestHeight);
    EXPECT_EQ(list->heightForHeaderInSection(table, 6), platform::TableView::kSmallestHeight);
    EXPECT_FALSE(list->viewForHeaderInSection(table, 6));
    list->didSelectRowAtIndexPath(table, {6, 0});
    EXPECT_EQ(explained, 0);
    settle();
    EXPECT_EQ(table.numberOfSections(), 3);
}

TEST_F(VeskExerciseListViewTest, ScrollsToTheFirstGroupHoldingTheRow) {
    auto rows = catalogueRows(30);
    ASSERT_GE(rows.size(), 20u);
    auto recent = rows[25];
    // Marked as recent before the list is configured, so the row appears twice, in the recent
    // group and in its letter's group.
    VeskDataManager::addUserRecentExercise(*recent->action());
    host(list);
    list->configWithModels(rows, "");
    settle();
    ASSERT_EQ(list->dataSource()[0]->exercises.size(), 1u);
    auto& table = *list->listView();
    // Starts from the very end of the table, so reaching the recent group takes a real scroll
    // upwards.
    table.setContentOffset(platform::Point(0, table.contentSize().height - table.bounds().height()));
    settle();
    list->scrollToModel(recent);
    // Gives the scroll animation time to finish before the offset is read.
    driver().advance(1);
    settle();
    EXPECT_NEAR(table.contentOffset().y, table.rectForRowAtIndexPath({0, 0}).minY(), 1);
}

// A row in the recent group never shows the popular mark; the same exercise among the search results shows
// it, and a name that only just fits beside the mark's room wraps there: each row keeps its own height.
TEST_F(VeskExerciseListViewTest, TheRecentAndTheSearchRowOfAnExerciseKeepTheirOwnHeights) {
    host(list);
    // The text column of a library row: screen width − 2 × 20 − the picture 60 − 16.
    double column = root()->bounds().width() - 40 - 60 - 16;
    auto font = veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 18);
    // Adds one letter at a time until another would pass the column's width less 2 points. The
    // name then fits on one line by itself, and the check on its width proves that it no longer
    // fits once the mark takes its room.
    std::string name = "Press";
    while (textAutoWidthWithHeight(name + "s", 30, font) < column - 2) name += "s";
    double width = textAutoWidthWithHeight(name, 30, font);
    ASSERT_GT(width, column - VeskExerciseContentView::kHotSide);

    // A catalogue exercise, so that it counts as recent, under that name and marked popular.
    auto entry = catalogueRows(1).at(0)->action()->copy();
    entry->setName(name);
    // The popular mark is read from the English entry, so it gets its own copy and its own custom
    // fields.
    auto english = entry->copy();
    english->customfields = std::make_shared<VeskActionDetailCustomFieldModel>();
    english->customfields->move_popular = 1;
    auto hot = std::make_shared<VeskExerciseListModel>(entry);
    hot->setEnDetail(english);
    hot->setParts(std::make_shared<const std::string>("Chest"));
    VeskDataManager::addUserRecentExercise(*entry);

    // The keyword matches the made-up name, so the one model fills both the recent group and the
    // results.
    list->configWithModels({hot}, "press");
    settle();
    auto& table = *list->listView();
    ASSERT_EQ(list->dataSource()[0]->exercises.size(), 1u);
    ASSERT_EQ(list->dataSource()[1]->exercises.size(), 1u);
    double recentHeight = table.rectForRowAtIndexPath({0, 0}).height();
    double searchHeight = table.rectForRowAtIndexPath({1, 0}).height();
    // The wrapped name needs a second line, which adds more than 10 points.
    EXPECT_GT(searchHeight, recentHeight + 10);
    // Two entries for one exercise: a cache keyed by the exercise alone would give both rows the
    // height measured first.
    EXPECT_EQ(list->cellHeightDic().size(), 2u);

    // Laid out again from the cache, each row keeps its height.
    table.reloadData();
    settle();
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath({0, 0}).height(), recentHeight);
    EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath({1, 0}).height(), searchHeight);
}

}  // namespace
