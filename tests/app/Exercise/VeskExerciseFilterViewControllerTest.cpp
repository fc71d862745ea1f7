// The filter sheet over the app's package: the counts it shows against the list the caller filters, its two
// looks, the count text, the save event's texts, and what reaches the caller (only a save, only after the
// sheet has gone).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseFilterViewController.h"
#include "app/Exercise/View/VeskExerciseAreasView.h"
#include "app/Exercise/View/VeskExerciseEquipmentsView.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/TextSearch.h"
#include "tests/app/Exercise/VeskExerciseScreensFixture.h"


namespace {

using Sheet = VeskExerciseFilterViewController;
using FilterParts = VeskExerciseFilterSelection::Parts;
using Equipments = VeskExerciseFilterSelection::Equipments;

// Opens the sheet as a caller would and records what it hands back. Expected counts come from a
// separate filter controller, so the sheet's number is checked against the list a caller would
// show.
class VeskExerciseFilterSheet : public VeskExerciseScreensFixture {
protected:
    // The search text and both halves of the choice are set before presenting, because the first
    // count and the first look depend on them. An absent half means that nothing is chosen there.
    std::shared_ptr<Sheet> open(std::optional<FilterParts> parts, std::optional<Equipments> items, std::string search = "",
                                uint64_t type = 0) {
        auto sheet = platform::ViewController::make<Sheet>();
        sheet->type = type;
        sheet->searchKeywords = std::move(search);
        sheet->selectParts = std::move(parts);
        sheet->selectEquipments = std::move(items);
        // The sheet stores this block, so it holds the sheet weakly to avoid a cycle. Whether the
        // sheet is still presented is noted at the moment of the call, since a test could not tell
        // afterwards.
        sheet->selectBlock = [this, weak = std::weak_ptr<Sheet>(sheet)](std::optional<FilterParts> p,
                                                                        std::optional<Equipments> e) {
            auto still = weak.lock();
            results.push_back({std::move(p), std::move(e), still && still->isPresented()});
        };
        presentOverStack(sheet);
        return sheet;
    }
    // The count a list of the caller shows for the same choice and search text.
    static size_t listCount(const std::optional<FilterParts>& parts, const std::optional<Equipments>& items,
                            const std::string& search) {
        // A new controller for each count, so nothing is shared with the one behind the sheet. The
        // choice is turned into id texts first, the form the filter takes.
        VeskExerciseFilterDataController list;
        return list
            .actionsWithBodyParts(VeskExerciseFilterSelection::partTexts(parts),
                                  VeskExerciseFilterSelection::equipmentTexts(items), search)
            ->size();
    }
    struct Result {
        std::optional<FilterParts> parts;
        std::optional<Equipments> items;
        bool sheetStillUp;
    };
    // One entry per call of the block, so its size also shows that a save reports once.
    std::vector<Result> results;
};

TEST_F(VeskExerciseFilterSheet, OpenedWithAChoiceShowsItAndTheCallersCount) {
    auto sheet = open(parts({4, 3}), equipments({-1}), "press");
    // A sheet opened with a choice starts in its filtered look: the label for everything is hidden
    // and the button that clears the filter takes over. The clearing test expects the reverse.
    EXPECT_TRUE(sheet->isFilterd());
    EXPECT_TRUE(sheet->allLabel()->isHidden());
    EXPECT_FALSE(sheet->filterButton()->isHidden());
    EXPECT_EQ(sheet->areasView()->selectParts().size(), 2u);
    EXPECT_EQ(sheet->equipmentsView()->countLabel()->text(), "(1)");
    EXPECT_EQ(sheet->totalCount(), listCount(parts({4, 3}), equipments({-1}), "press"));
    EXPECT_NE(sheet->totalCount(), listCount(parts({4, 3}), equipments({-1}), "")) << "the search text counts too";
    EXPECT_EQ(paramsOf("filter_show"), std::vector<std::string>{"exercise"});
}

TEST_F(VeskExerciseFilterSheet, FilteredClearsBothHalvesAndTheNextSaveStartsFromNone) {
    auto sheet = open(parts({4}), equipments({-1, 24}), "row");
    sheet->filterButtonAction();
    settle();
    EXPECT_FALSE(sheet->isFilterd());
    EXPECT_FALSE(sheet->allLabel()->isHidden());
    EXPECT_TRUE(sheet->filterButton()->isHidden());
    EXPECT_TRUE(sheet->areasView()->selectParts().empty());
    // Clearing affects the areas and the equipment but not the search text, so the expected count
    // is that of "row" alone and not of the whole catalogue.
    EXPECT_EQ(sheet->totalCount(), listCount(std::nullopt, std::nullopt, "row"));
    sheet->saveAction();
    settle(1);
    // The text before the bar names the choice the save starts from, the text after it the one
    // being saved. Although the sheet was opened with part 4, clearing resets the first half to
    // none as well.
    EXPECT_EQ(paramsOf("filter_save_click"), std::vector<std::string>{"none|none"});
    ASSERT_EQ(results.size(), 1u);
    // A cleared half reaches the caller as an absent value. An empty list would fail here.
    EXPECT_FALSE(results[0].parts);
    EXPECT_FALSE(results[0].items);
}

TEST_F(VeskExerciseFilterSheet, AChangeRecountsAtOnceAndSaveHandsTheChoiceOverOnceTheSheetHasGone) {
    auto sheet = open(std::nullopt, std::nullopt);
    const size_t all = sheet->totalCount();
    driver().tap(platform::ViewQuery::identifier("areasView.part.4"));
    settle();
    EXPECT_TRUE(sheet->isFilterd());
    // Checked along with the exact count, because equal numbers alone would also pass if part 4
    // did not narrow the list.
    EXPECT_LT(sheet->totalCount(), all);
    EXPECT_EQ(sheet->totalCount(), listCount(parts({4}), std::nullopt, ""));
    EXPECT_TRUE(results.empty()) << "nothing reaches the caller before Save";
    driver().tap(platform::ViewQuery::identifier("filter.save"));
    EXPECT_TRUE(results.empty()) << "not while the sheet slides out";
    settle(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].sheetStillUp);
    ASSERT_TRUE(results[0].parts);
    ASSERT_EQ(results[0].parts->size(), 1u);
    EXPECT_EQ((*results[0].parts)[0].part, 4);
    // The equipment was never touched, so it comes back absent and not as an empty list.
    EXPECT_FALSE(results[0].items);
    const std::string chest = VeskBodyPartModel::initWithPart(4).showName();
    // An underscore follows each area, and the equipment names would come after it. With an area
    // but no equipment the text therefore ends in the underscore.
    EXPECT_EQ(paramsOf("filter_save_click"), std::vector<std::string>{"none|" + chest + "_"});
}

TEST_F(VeskExerciseFilterSheet, CancelAndTheBackdropReturnNothing) {
    // The second word is no view identifier; it selects the direct call below. Both ways of
    // closing run in one test, and the shared results must stay empty throughout.
    for (const char* close : {"filter.cancel", "backdrop"}) {
        auto sheet = open(parts({7}), std::nullopt);
        if (std::string(close) == "backdrop") {
            sheet->bgClicked();
        } else {
            driver().tap(platform::ViewQuery::identifier(close));
        }
        // Waits for the sheet to go before checking, so that a result handed over after the
        // dismissal would be noticed too.
        settle(1);
        EXPECT_FALSE(presented()) << close;
        EXPECT_TRUE(results.empty()) << close;
        EXPECT_TRUE(paramsOf("filter_save_click").empty());
    }
}

TEST_F(VeskExerciseFilterSheet, TheChoosersSheetIs54PointsShorterAndTellsItsMode) {
    const double tab = VeskScreen::height() - VeskScreen::statusBarHeight();
    EXPECT_DOUBLE_EQ(Sheet::contentHeightFor(0), tab);
    // Type 2 is the replacing chooser. Its sheet is 54 lower than the one for type 0 while its
    // lower edge stays at the bottom of the screen, so the difference comes off the top.
    auto sheet = open(std::nullopt, std::nullopt, "", 2);
    EXPECT_NEAR(sheet->contentView()->frame().height(), tab - 54, 0.01);
    EXPECT_NEAR(sheet->contentView()->frame().maxY(), VeskScreen::height(), 0.01);
    EXPECT_EQ(paramsOf("filter_show"), std::vector<std::string>{"replace"});
    EXPECT_EQ(Sheet::typeWord(1), "add");
    // A type without a word gives an empty text.
    EXPECT_EQ(Sheet::typeWord(7), "");
}

// ---- Texts

struct CountCase {
    size_t count;
    const char* text;
};

class VeskExerciseFilterCount : public VeskExerciseScreensFixture, public ::testing::WithParamInterface<CountCase> {};

// Zero takes the plural like any larger number: "0 Exercises", "1 Exercise", "2 Exercises".
TEST_P(VeskExerciseFilterCount, UsesTheSingularOnlyForOneAndCapitalises) {
    EXPECT_EQ(Sheet::countText(GetParam().count), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, VeskExerciseFilterCount,
                         ::testing::Values(CountCase{0, "0 Exercises"}, CountCase{1, "1 Exercise"},
                                           CountCase{2, "2 Exercises"}, CountCase{166, "166 Exercises"}));

TEST_F(VeskExerciseFilterSheet, TheCountsDigitsStandOutInTheAccentColour) {
    auto sheet = open(parts({4}), std::nullopt);
    const platform::AttributedString text = sheet->resultLabel()->attributedText();
    const std::string digits = std::to_string(sheet->totalCount());
    const platform::Range where = platform::text::find(text.string(), digits);
    // Has to stop the test, since the position is used as an index right below and a missing
    // number would give an invalid one.
    ASSERT_NE(where.location, platform::kNotFound);
    EXPECT_EQ(text.attributesAtIndex(where.location).foregroundColor, colorWithHexString("#354AD8"));
    // The character right after the digits is black again, so the accent colour ends with the
    // number and does not run on into the word.
    EXPECT_EQ(text.attributesAtIndex(where.location + where.length).foregroundColor, platform::Color::blackColor());
}

TEST_F(VeskExerciseFilterSheet, TheSaveEventNamesAreasThenEquipment) {
    const std::string arm = VeskBodyPartModel::initWithPart(1).showName();
    const std::string leg = VeskBodyPartModel::initWithPart(7).showName();
    const auto bodyweight = equipments({-1});
    EXPECT_EQ(Sheet::selectionText(parts({1, 7}), std::nullopt), arm + "_" + leg + "_");
    EXPECT_EQ(Sheet::selectionText(parts({1}), bodyweight), arm + "_" + bodyweight[0]->name());
    EXPECT_EQ(Sheet::selectionText(std::nullopt, bodyweight), bodyweight[0]->name());
    // Empty lists read the same as absent ones, so the event says none in both cases.
    EXPECT_EQ(Sheet::selectionText(FilterParts{}, Equipments{}), "none");
}

}  // namespace
