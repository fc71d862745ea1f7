/*
 * Tests the equipment pages and the scrolling row of tabs above them. The pages get groups built
 * from one list of shared models, so a tap on one page changes the very object another page shows,
 * and a notification goes out for it. Views catch up later than models, which is why the tests
 * call `settle()` before they read cells, frames or offsets, and advance the clock where movement
 * is involved. The tab row is tested separately with a recording delegate, which hears taps but
 * not selections made from code.
 */
#include <gtest/gtest.h>

#include "app/Exercise/View/VeskEquipmentCategoriesView.h"
#include "app/Exercise/View/VeskEquipmentListController.h"
#include "app/Exercise/View/VeskEquipmentTableCell.h"
#include "app/Exercise/VeskEquipmentTabModel.h"
#include "app/data/VeskDataManager.h"
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"

namespace {

using platform::IndexPath;

class VeskEquipmentPagesTest : public VeskExerciseListUiFixture {
protected:
    void SetUp() override {
        VeskExerciseListUiFixture::SetUp();
        // Built once per test and handed to every page made by `makePage`, so pages on screen
        // together hold the same model objects.
        items = sharedEquipmentModels(VeskDataManager::getEquipmentsVeskUsed());
    }
    // A page of the tab over the shared items, in the given part of the screen.
    std::shared_ptr<VeskEquipmentListController> makePage(int64_t tab, platform::Rect frame) {
        auto page = std::make_shared<VeskEquipmentListController>();
        // The groups are set and refreshed before the view gets its frame and parent; `settle()`
        // then lays the page out, so callers can ask for cells straight away.
        page->setEquipmentGroups(VeskEquipmentTabModel::initWithType(tab, items)->groups());
        page->refresh();
        page->view()->setFrame(frame);
        root()->addSubview(page->view());
        settle();
        return page;
    }
    std::shared_ptr<VeskEquipmentListController> makePage(int64_t tab) {
        return makePage(tab, platform::Rect(0, 44, root()->bounds().width(), root()->bounds().height() - 44));
    }
    // Null if the table has no cell for the path or the cell is of another type, so callers assert
    // the result before using it.
    static std::shared_ptr<VeskEquipmentTableCell> cellAt(VeskEquipmentListController& page, IndexPath path) {
        return std::dynamic_pointer_cast<VeskEquipmentTableCell>(page.contentView()->cellForRowAtIndexPath(path));
    }
    // The group index becomes the section and the position within the group the row. The first
    // match wins, and nullopt means that the page does not list the item.
    static std::optional<IndexPath> pathOf(VeskEquipmentListController& page, int64_t itemid) {
        const auto& groups = page.equipmentGroups();
        for (size_t s = 0; s < groups.size(); ++s)
            for (size_t r = 0; r < groups[s]->equipments().size(); ++r)
                if (groups[s]->equipments()[r]->itemid == itemid)
                    return IndexPath{static_cast<int64_t>(s), static_cast<int64_t>(r)};
        return std::nullopt;
    }
    VeskEquipmentModels items;
};

struct HeaderCase {
    int64_t tab;
    std::vector<std::string> titles;  // none: no header views
};

class VeskEquipmentPageHeaders : public VeskEquipmentPagesTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(VeskEquipmentPageHeaders, OnlyPagesOfTwoOrMoreGroupsTitleThem) {
    auto page = makePage(GetParam().tab);
    auto& table = *page->contentView();
    std::vector<std::string> titles;
    for (int64_t s = 0; s < table.numberOfSections(); ++s) {
        // Each section is brought on screen before its header view is asked for, since one further
        // down may not have been created yet. Middle keeps the row away from the table's edges.
        table.scrollToRowAtIndexPath({s, 0}, platform::TableViewScrollPosition::Middle, false);
        settle();
        auto header = std::dynamic_pointer_cast<VeskEquipmentSectionHeaderView>(table.headerViewForSection(s));
        if (!header) {
            // A missing header must take up no room either, otherwise an untitled page would show
            // an empty gap.
            EXPECT_LT(table.rectForHeaderInSection(s).height(), 1);
            continue;
        }
        EXPECT_DOUBLE_EQ(header->frame().height(), 30);
        titles.push_back(header->titleLabel()->text());
    }
    EXPECT_EQ(titles, GetParam().titles);
    // Rows size themselves from the card's constraints.
    auto cell = cellAt(*page, {table.numberOfSections() - 1, 0});
    // The loop finished on the last section, so its first row is on screen here for every tab,
    // with or without headers.
    ASSERT_TRUE(cell);
    EXPECT_GT(cell->frame().height(), 80);
    EXPECT_GT(cell->nameLabel()->frame().width(), 0);
    EXPECT_NEAR(cell->bgView()->frame().width(), cell->frame().width() - 40, 0.5);
}

// Tabs 0 and 4 expect no titles at all, tab 2 expects two and tab 3 five. The titles are collected
// by section number, so their order is checked too.
INSTANTIATE_TEST_SUITE_P(Tabs, VeskEquipmentPageHeaders,
                         ::testing::Values(HeaderCase{0, {}}, HeaderCase{4, {}}, HeaderCase{2, {"Bars", "Benches"}},
                                           HeaderCase{3, {"Abs", "Arms & shoulders", "Chest & back", "Hips & legs",
                                                          "Multi-purpose"}}));

TEST_F(VeskEquipmentPagesTest, AMarkMadeOnOnePageShowsOnEveryPageAfterTheNextTurn) {
    // The pages split the space below the top 44 points, so both are visible at once and the
    // effect of a tap on one can be seen on the other.
    double half = (root()->bounds().height() - 44) / 2;
    auto popular = makePage(0, platform::Rect(0, 44, root()->bounds().width(), half));
    auto free = makePage(1, platform::Rect(0, 44 + half, root()->bounds().width(), half));
    std::vector<int64_t> posted;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kUserChangeEquipmentSelected, [&](const platform::Notification& n) {
            auto item = n.objectAs<VeskEquipmentModel>();
            // A notification without a model is recorded as 0, which makes the final comparison
            // with {24, 24} fail instead of being lost.
            posted.push_back(item ? item->itemid : 0);
        });

    auto barbellOnFree = pathOf(*free, 24);
    ASSERT_TRUE(barbellOnFree);
    // The first pass marks the item and the second unmarks it through the same cell, so each view
    // must both appear and disappear.
    for (bool marked : {true, false}) {
        auto cell = cellAt(*popular, {0, 0});
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver().tap(cell));
        auto shared = popular->equipmentGroups()[0]->equipments()[0];
        ASSERT_EQ(shared->itemid, 24);
        // The shared model has changed as soon as the tap returns; the cells are looked at only
        // after the next `settle()`.
        EXPECT_EQ(shared->isSelected, marked);
        settle();
        auto other = cellAt(*free, *barbellOnFree);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->showCornerView()->isHidden(), !marked);
        // Fetched again rather than reusing `cell`, because the table may have put another cell in
        // that row in the meantime.
        auto own = cellAt(*popular, {0, 0});
        ASSERT_TRUE(own);
        EXPECT_EQ(own->signImageView()->isHidden(), !marked);
        driver().advance(1);
    }
    // One post for each tap, so unmarking is announced just like marking.
    EXPECT_EQ(posted, (std::vector<int64_t>{24, 24}));
    // The observer captures the local `posted` by reference, so it must be removed before the test
    // returns. Otherwise a later post would write to a dead vector.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(VeskEquipmentPagesTest, ShowSelectEquipmentScrollsTheItemsRowToTheTopOnTheNextTurn) {
    auto page = makePage(3);
    auto& table = *page->contentView();
    VeskEquipmentModel missing;
    missing.itemid = 24;  // not a machine
    page->showSelectEquipment(missing);
    settle();
    driver().advance(1);
    // An item that is not on the page leaves the table where it was, even after the turn in which
    // a scroll would have happened.
    EXPECT_DOUBLE_EQ(table.contentOffset().y, 0);

    // Second item of the third group, far enough down that reaching it needs a real scroll.
    auto target = page->equipmentGroups()[2]->equipments()[1];
    page->showSelectEquipment(*target);
    // Still at 0 right after the call: the scroll is put off, and only the settling below lets it
    // happen.
    EXPECT_DOUBLE_EQ(table.contentOffset().y, 0);
    settle();
    driver().advance(1);
    settle();
    auto path = pathOf(*page, target->itemid);
    ASSERT_TRUE(path);
    EXPECT_GT(table.contentOffset().y, 0);
    EXPECT_NEAR(table.contentOffset().y, table.rectForRowAtIndexPath(*path).minY(), 0.5);
}

// ---- The tab row ----

class Listener : public VeskEquipmentCategoriesViewDelegate {
public:
    explicit Listener(VeskEquipmentCategoriesView& row) : row(row) {}
    void didSelectAtIndex(int64_t index) override {
        heard.push_back(index);
        // Indexes without a check, so the row must report an index that is within `btns()`.
        selectedWhenHeard.push_back(row.btns()[static_cast<size_t>(index)]->isSelected());
    }
    VeskEquipmentCategoriesView& row;
    std::vector<int64_t> heard;
    std::vector<bool> selectedWhenHeard;
};

// Nine titles make the row wider than the screen, without which there would be nothing to scroll.
const std::vector<std::string> kManyTitles = {"Popular", "Free weights", "Bars & benches", "Machines", "Other",
                                              "Cardio gear",  "Bands",       "Balls",          "Rings"};

class VeskEquipmentTabRowTest : public VeskExerciseListUiFixture {
protected:
    std::shared_ptr<VeskEquipmentCategoriesView> makeRow(const std::vector<std::string>& titles) {
        auto row = VeskEquipmentCategoriesView::create();
        listener = std::make_shared<Listener>(*row);
        // The delegate is in place before the titles are set, so a call wrongly caused by
        // configuring or by selecting from code would be recorded.
        row->delegate = listener;
        row->setFrame(platform::Rect(0, 60, root()->bounds().width(), 54));
        root()->addSubview(row);
        row->configWithCategories(titles);
        // With no titles there is no tab 0 to select.
        if (!titles.empty()) row->changeSelectAtIndex(0);
        settle();
        return row;
    }
    // Returns every selected index and not just the first, so a tab left selected by mistake shows
    // up in the comparison.
    static std::vector<size_t> selectedOf(const VeskEquipmentCategoriesView& row) {
        std::vector<size_t> selected;
        for (size_t i = 0; i < row.btns().size(); ++i)
            if (row.btns()[i]->isSelected()) selected.push_back(i);
        return selected;
    }
    std::shared_ptr<Listener> listener;
};

TEST_F(VeskEquipmentTabRowTest, NoTitlesHideTheUnderlineAndConfiguringAgainReplacesTheTabs) {
    auto row = makeRow({});
    EXPECT_TRUE(row->btns().empty());
    EXPECT_TRUE(row->lineView()->isHidden());

    row->configWithCategories({"A", "B", "C"});
    // Selects the last of three tabs before configuring with two: index 2 no longer exists, and
    // the selection must go back to 0.
    row->changeSelectAtIndex(2);
    // A copy, which keeps the old buttons alive after the row drops them so that their superview
    // can still be checked.
    auto old = row->btns();
    row->configWithCategories({"Popular", "Free weights"});
    settle();
    EXPECT_FALSE(row->lineView()->isHidden());
    ASSERT_EQ(row->btns().size(), 2u);
    EXPECT_EQ(row->btns()[1]->currentTitle(), "Free weights");
    EXPECT_EQ(selectedOf(*row), std::vector<size_t>{0});
    for (const auto& button : old) EXPECT_EQ(button->superview(), nullptr);
    // 20 in at both ends, 40 between the tabs.
    EXPECT_NEAR(row->btns()[0]->frame().minX(), 20, 0.5);
    EXPECT_NEAR(row->btns()[1]->frame().minX(), row->btns()[0]->frame().maxX() + 40, 0.5);
    EXPECT_NEAR(row->containerView()->contentSize().width, row->btns()[1]->frame().maxX() + 20, 0.5);
}

// Selecting from code moves the selection but leaves `heard` empty, while a tap does both.
// `selectedWhenHeard` being true shows that the tab is selected first and the delegate told
// second.
TEST_F(VeskEquipmentTabRowTest, OnlyATapReachesTheDelegateAfterTheTabWasSelected) {
    auto row = makeRow({"Popular", "Free weights", "Machines"});
    row->changeSelectAtIndex(2);
    settle();
    EXPECT_EQ(selectedOf(*row), std::vector<size_t>{2});
    EXPECT_TRUE(listener->heard.empty());
    ASSERT_TRUE(driver().tap(row->btns()[1]));
    EXPECT_EQ(listener->heard, std::vector<int64_t>{1});
    EXPECT_EQ(listener->selectedWhenHeard, std::vector<bool>{true});
    EXPECT_EQ(selectedOf(*row), std::vector<size_t>{1});
    // The underline stands 5 below the tab, centred on it.
    driver().advance(0.2);
    settle();
    auto line = row->lineView()->frame();
    auto tab = row->btns()[1]->frame();
    EXPECT_NEAR(line.center().x, tab.center().x, 0.5);
    EXPECT_NEAR(line.minY(), tab.maxY() + 5, 0.5);
    EXPECT_NEAR(line.width(), 36, 0.5);
    EXPECT_NEAR(line.height(), 4, 0.5);
}

enum class Expected { Centred, Start, End };

struct OffsetCase {
    size_t index;
    Expected expected;
};

class VeskEquipmentTabRowOffsets : public VeskEquipmentTabRowTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(VeskEquipmentTabRowOffsets, SelectingScrollsTheTabToTheMiddleOrTheRowToItsNearEnd) {
    auto row = makeRow(kManyTitles);
    auto& scroll = *row->containerView();
    double width = scroll.bounds().width(), content = scroll.contentSize().width;
    ASSERT_GT(content, width);
    // Starts every case from a scrolled position. Without this, the case for tab 0 would pass even
    // if selecting never moved the row, because its expected offset is 0.
    row->changeSelectAtIndex(4);  // from the middle
    settle();
    row->changeSelectAtIndex(static_cast<int64_t>(GetParam().index));
    driver().advance(0.2);
    settle();
    double x = row->btns()[GetParam().index]->frame().center().x;
    // With a row 400 wide and content of 1200, a tab centred at 700 needs an offset of 700 - 200 =
    // 500. The offset can go no lower than 0 and no higher than 1200 - 400 = 800, and these limits
    // apply to tabs too near an end to be centred.
    double expected = GetParam().expected == Expected::Centred ? x - width / 2
                      : GetParam().expected == Expected::Start ? 0
                                                               : content - width;
    EXPECT_NEAR(scroll.contentOffset().x, expected, 0.5);
}

// Tabs 3 and 5 lie on either side of the starting tab 4, so centring is tried in both directions,
// and tabs 0 and 8 reach the two limits.
INSTANTIATE_TEST_SUITE_P(Tabs, VeskEquipmentTabRowOffsets,
                         ::testing::Values(OffsetCase{0, Expected::Start}, OffsetCase{3, Expected::Centred},
                                           OffsetCase{5, Expected::Centred}, OffsetCase{8, Expected::End}));

TEST_F(VeskEquipmentTabRowTest, RightToLeftPutsTabZeroAtTheRightAndShowsItAfterConfiguring) {
    setAppLanguage("ar");
    auto row = makeRow(kManyTitles);
    auto& scroll = *row->containerView();
    double content = scroll.contentSize().width;
    EXPECT_NEAR(row->btns()[0]->frame().maxX(), content - 20, 0.5);
    EXPECT_LT(row->btns()[1]->frame().maxX(), row->btns()[0]->frame().minX());
    driver().advance(0.1);
    settle();
    // Tab 0 is at the far right of the content, so showing it means the largest offset and not 0:
    // content of 1200 in a row 400 wide gives 800.
    EXPECT_NEAR(scroll.contentOffset().x, content - scroll.bounds().width(), 0.5);
    // Converting to the row's own coordinates takes the scroll offset into account, so this checks
    // that the tab is really in view and not only well placed within the content.
    auto shown = row->btns()[0]->convertRectToView(row->btns()[0]->bounds(), row.get());
    EXPECT_GE(shown.minX(), 0);
    EXPECT_LE(shown.maxX(), row->bounds().width());
}

// Compares nothing itself and just keeps one picture per language of the row above a page.
TEST_F(VeskEquipmentTabRowTest, PicturesOfTheRowOverAPage) {
    for (const char* language : {"en", "ar"}) {
        setAppLanguage(language);
        auto items = sharedEquipmentModels(VeskDataManager::getEquipmentsVeskUsed());
        // Marks item 44 and clears all others, so the pictures do not depend on marks left by
        // earlier steps.
        for (const auto& item : items) item->isSelected = item->itemid == 44;
        std::vector<std::string> titles;
        for (int64_t tab = 0; tab < 5; ++tab) titles.push_back(VeskEquipmentTabModel::initWithType(tab, items)->name());
        auto row = makeRow(titles);
        auto page = std::make_shared<VeskEquipmentListController>();
        page->setEquipmentGroups(VeskEquipmentTabModel::initWithType(2, items)->groups());
        // 114 is the bottom edge of the row, which `makeRow` puts at 60 with a height of 54.
        page->view()->setFrame(platform::Rect(0, 114, root()->bounds().width(), root()->bounds().height() - 114));
        root()->addSubview(page->view());
        // `makeRow` leaves tab 0 selected, so this matches the selected tab to the page below,
        // which was built for tab 2.
        row->changeSelectAtIndex(2);
        driver().advance(0.2);
        settle();
        keepPNG(std::string("equipment_page_") + language);
        // Both views are taken off the shared root, or the Arabic picture would be drawn over the
        // English one.
        row->removeFromSuperview();
        page->view()->removeFromSuperview();
    }
}

}  // namespace
