/*
 * Exercises the equipment list in a hosted table: the row order, the selection and its reports,
 * the row heights, and the look of a selected card in both layout directions. Each model row fills
 * a table section of its own, so a model's index is also its section number. The helpers record
 * every report as ids and scroll a section into view before using its cell. A second fixture
 * writes its own small data files to check how names are sorted.
 */
#include <gtest/gtest.h>

#include "app/Exercise/View/VeskEquipmentTableCell.h"
#include "app/Exercise/View/VeskEquipmentsView.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/data/VeskDataManager.h"
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"
#include "tests/app/data/VeskDataFixture.h"


namespace {

using Ids = std::vector<int64_t>;

Ids rowIdsOf(const std::vector<VeskEquipmentListModelPtr>& rows) {
    Ids ids;
    for (const auto& row : rows) ids.push_back(row->equipment->itemid);
    return ids;
}

// Builds a row that is not one of the view's own and carries only an id, so a match with a listed
// row can come from nothing but the id.
VeskEquipmentListModelPtr rowWithId(int64_t id) {
    auto row = std::make_shared<VeskEquipmentListModel>();
    row->equipment = std::make_shared<VeskEquipmentModel>();
    row->equipment->itemid = id;
    return row;
}

class VeskEquipmentsViewTest : public VeskExerciseListUiFixture {
protected:
    std::shared_ptr<VeskEquipmentsView> makeView() {
        auto view = VeskEquipmentsView::create();
        view->selectEquipmentsBlock = [this](std::optional<std::vector<VeskEquipmentListModelPtr>> rows) {
            // Keeps a report without a list distinct from one with an empty list, which the toggle
            // test relies on.
            reports.push_back(rows ? std::optional<Ids>(rowIdsOf(*rows)) : std::nullopt);
        };
        host(view);
        return view;
    }
    // Scrolls without animation and settles first, because a table need not hold a cell for a row
    // that is off screen. The result is null when there is no cell or it is of another type, so
    // callers check it before use.
    std::shared_ptr<VeskEquipmentTableCell> cellOf(VeskEquipmentsView& view, int64_t section) {
        auto& table = *view.listView();
        table.scrollToRowAtIndexPath({section, 0}, platform::TableViewScrollPosition::Middle, false);
        settle();
        return std::dynamic_pointer_cast<VeskEquipmentTableCell>(table.cellForRowAtIndexPath({section, 0}));
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    void tapSection(VeskEquipmentsView& view, int64_t section) {
        auto cell = cellOf(view, section);
        ASSERT_TRUE(cell) << section;
        ASSERT_TRUE(driver().tap(cell)) << section;
        settle();
    }
    std::vector<std::optional<Ids>> reports;
};

TEST_F(VeskEquipmentsViewTest, BodyweightComesFirstThenTheItemsInUseByName) {
    auto view = makeView();
    const auto& rows = view->models();
    // The 47 items in use plus the bodyweight row, which has the id -1.
    ASSERT_EQ(rows.size(), 48u);
    EXPECT_EQ(rows[0]->equipment->itemid, -1);
    EXPECT_EQ(rows[0]->name(), "Bodyweight");
    EXPECT_EQ(rows[1]->name(), "Ab crunch machine");
    EXPECT_EQ(rows[2]->name(), "Ab wheel");
    EXPECT_EQ(rows.back()->name(), "Utility bench");
    for (const auto& row : rows) EXPECT_FALSE(row->isSelected);
    EXPECT_EQ(view->listView()->numberOfSections(), 48);
}

TEST_F(VeskEquipmentsViewTest, TogglesReportTheSelectionInTheOrderMadeAndNoneWhenEmpty) {
    auto view = makeView();
    const auto a = view->models()[1]->equipment->itemid, b = view->models()[3]->equipment->itemid;
    tapSection(*view, 1);
    tapSection(*view, 3);
    tapSection(*view, 1);
    tapSection(*view, 3);
    // Taps on 1, 3, 1, 3 leave a, then a and b, then b alone, then nothing. The last is reported
    // as no value, not as an empty list.
    EXPECT_EQ(reports, (std::vector<std::optional<Ids>>{Ids{a}, Ids{a, b}, Ids{b}, std::nullopt}));
    EXPECT_TRUE(view->selectModels().empty());
}

TEST_F(VeskEquipmentsViewTest, TheInitialSelectionMatchesRowsByIdAndPassesOverUnknownIds) {
    auto view = makeView();
    view->configWithSelectModels({rowWithId(999), rowWithId(13), rowWithId(-1)});
    settle();
    // 999 matches no row and is dropped. The other two keep the order they were passed in,
    // although the bodyweight row stands first in the table.
    EXPECT_EQ(rowIdsOf(view->selectModels()), (Ids{13, -1}));
    for (const auto& row : view->models()) EXPECT_EQ(row->isSelected, row->equipment->itemid == 13 || row->equipment->itemid == -1);
    // Setting a selection from outside does not report; only the tap further down does.
    EXPECT_TRUE(reports.empty());
    auto cell = cellOf(*view, 0);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->showCornerView()->isHidden());
    // Toggling on from there reports the configured rows first.
    tapSection(*view, 1);
    EXPECT_EQ(reports, (std::vector<std::optional<Ids>>{Ids{13, -1, view->models()[1]->equipment->itemid}}));
    // A new configuration replaces the old selection instead of adding to it, so an empty one
    // clears every row.
    view->configWithSelectModels({});
    EXPECT_TRUE(view->selectModels().empty());
    for (const auto& row : view->models()) EXPECT_FALSE(row->isSelected);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(VeskEquipmentsViewTest, ALongNameGivesATallerRowOfItsMeasuredHeightPlus62) {
    auto view = makeView();
    auto font = veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 16);
    // Font and width must equal those the cell measures with, or a name could wrap at another
    // place and the expected height would differ.
    double width = VeskScreen::width() - 130;
    VeskEquipmentListModel shortRow, longRow;
    shortRow.equipment = std::make_shared<VeskEquipmentModel>();
    shortRow.equipment->namekey = "Band";
    longRow.equipment = std::make_shared<VeskEquipmentModel>();
    longRow.equipment->namekey = "An adjustable cable crossover station with two pulleys and a pull-up bar";
    double oneLine = textAutoHeightWithWidth("Band", width, font);
    double wrapped = textAutoHeightWithWidth(longRow.name(), width, font);
    // Makes sure the long name really wraps, to more than two lines' height; otherwise the test
    // would not show that a row grows with its text.
    ASSERT_GT(wrapped, 2 * oneLine);
    EXPECT_DOUBLE_EQ(VeskEquipmentTableCell::heightForCellWithModel(shortRow), oneLine + 62);
    EXPECT_DOUBLE_EQ(VeskEquipmentTableCell::heightForCellWithModel(longRow), wrapped + 62);
    // The table asks once per section and keeps the height.
    auto cell = cellOf(*view, 5);
    ASSERT_TRUE(cell);
    EXPECT_DOUBLE_EQ(cell->frame().height(), VeskEquipmentTableCell::heightForCellWithModel(*view->models()[5]));
    // Heights are kept under the section number written as text, so section 5 is found at "5".
    EXPECT_DOUBLE_EQ(view->heightDic().at("5"), cell->frame().height());
}

TEST_F(VeskEquipmentsViewTest, TheSelectedCardHasABorderAndACheckMarkOverItsTopTrailingCorner) {
    for (const char* language : {"en", "ar"}) {
        setAppLanguage(language);
        auto view = makeView();
        view->configWithSelectModels({rowWithId(24)});
        settle();
        // Counts up to the row of item 24, whose index then serves as its section. The loop has no
        // other end, so that item must be in the list.
        size_t barbell = 0;
        while (view->models()[barbell]->equipment->itemid != 24) ++barbell;
        auto selected = cellOf(*view, static_cast<int64_t>(barbell));
        auto plain = cellOf(*view, static_cast<int64_t>(barbell) + 1);
        ASSERT_TRUE(selected && plain) << language;
        EXPECT_TRUE(selected->shadowView()->isHidden());
        EXPECT_FALSE(selected->showCornerView()->isHidden());
        EXPECT_FALSE(selected->signImageView()->isHidden());
        EXPECT_FALSE(plain->shadowView()->isHidden());
        EXPECT_TRUE(plain->showCornerView()->isHidden());
        EXPECT_TRUE(plain->signImageView()->isHidden());

        bool rtl = std::string(language) == "ar";
        auto card = selected->bgView()->bounds();
        auto check = selected->signImageView()->frame();
        EXPECT_NEAR(check.minY(), card.minY() - 10, 0.5) << language;
        // Measures how far the mark sticks out past the trailing edge, which is the left one in
        // Arabic. With a card from 0 to 300, a mark ending at 310 gives 310 - 300 = 10; mirrored,
        // one starting at -10 gives 0 - (-10) = 10.
        double outside = rtl ? card.minX() - check.minX() : check.maxX() - card.maxX();
        EXPECT_NEAR(outside, 10, 0.5) << language;
        // The mark reaches 10 points beyond the card, so clipping in either of these views could
        // cut it off.
        EXPECT_FALSE(selected->bgView()->clipsToBounds());
        EXPECT_FALSE(selected->contentView()->clipsToBounds());
        auto icon = selected->iconImageView();
        ASSERT_TRUE(icon->image()) << language;
        EXPECT_EQ(icon->image()->flipsForRightToLeftLayoutDirection(), rtl) << language;
        EXPECT_NEAR(rtl ? icon->frame().minX() : card.maxX() - icon->frame().maxX(), 5, 0.5) << language;
        EXPECT_GT(selected->nameLabel()->frame().height(), 0) << language;

        view->listView()->scrollToRowAtIndexPath({static_cast<int64_t>(barbell), 0}, platform::TableViewScrollPosition::Top,
                                                 false);
        settle();
        keepPNG(std::string("equipment_list_") + language);
        // The next language builds a new view in the same root, so this one has to go first.
        view->removeFromSuperview();
    }
}

class VeskEquipmentsOrderTest : public VeskDataFixture {};

TEST_F(VeskEquipmentsOrderTest, LetterCaseDoesNotChangeTheOrder) {
    writePackage({{"en", {exercise(1, "Squat")}}});
    auto item = [](int64_t id, const std::string& key) {
        return platform::Dict{{"itemid", id}, {"itemvalue", key}, {"itemtype", 1}, {"namekey", key}};
    };
    // The item with id 998 is written too but must not show up, as the list holds only items in
    // use.
    writeEquipments({item(24, "barbell"), item(13, "ab_wheel"), item(33, "cable"), item(34, "dumbbell"),
                     item(998, "zz_unused")});
    writeStrings("en", {{"barbell", "Barbell"}, {"ab_wheel", "ab wheel"}, {"cable", "Cable"},
                        {"dumbbell", "dumbbell"}, {"bodyweight", "Bodyweight"}});
    setAppLanguage("en");
    // Comes after the files and the language are in place, so that the view is built from this
    // data and not from what was loaded earlier.
    VeskDataManager::resetForTesting();
    auto view = VeskEquipmentsView::create();
    std::vector<std::string> names;
    for (const auto& row : view->models()) names.push_back(row->name());
    // A plain comparison of characters would put "Barbell" and "Cable" ahead of "ab wheel", since
    // capitals have lower codes. Bodyweight stays on top although two of the names sort before it.
    EXPECT_EQ(names, (std::vector<std::string>{"Bodyweight", "ab wheel", "Barbell", "Cable", "dumbbell"}));
}

}  // namespace
