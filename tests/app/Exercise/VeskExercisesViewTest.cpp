/*
 * Drives the exercise list's views with real taps and checks their layout, texts and callbacks.
 * The chip row is tested alone first, in both writing directions, and then inside the list view,
 * where configWithModels takes the rows, the chips and the keyword together and decides what the
 * filter bar shows. A parameterised test at the end feeds the same view from the catalogue and
 * keeps pictures of it. The views lay out after configuration, so frames and cells are read only
 * once settle() has run.
 */
#include <gtest/gtest.h>

#include "app/Exercise/View/VeskExerciseFilterSelectedCell.h"
#include "app/Exercise/View/VeskExerciseFilterSelectedView.h"
#include "app/Exercise/View/VeskExercisesView.h"
#include "app/Exercise/View/VeskEquipmentSearchInputView.h"
#include "app/Exercise/VeskExerciseFilterDataController.h"
#include "app/Exercise/VeskBodyPartModel.h"
#include "app/Tool/VeskFont.h"
#include "app/data/VeskDataManager.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTextMeasure.h"
#include "platform/ui/CollectionView.h"
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"

namespace {

// One chip filters by body part and one by equipment, each with only its own id set. The names
// differ in length, so a wrong width or order shows up in the frames.
std::vector<VeskExerciseFilterSelectedModel> chips() {
    VeskExerciseFilterSelectedModel chest, barbell;
    chest.name = "Chest";
    chest.bodyPartId = "4";
    barbell.name = "Barbell with a long name";
    barbell.equipmentId = "24";
    return {chest, barbell};
}

class Recorder : public VeskExerciseFilterSelectedViewDelegate {
public:
    void closeAt(const VeskExerciseFilterSelectedModel& model) override { closed.push_back(model.name); }
    std::vector<std::string> closed;
};

class VeskExercisesViewTest : public VeskExerciseListUiFixture {};

TEST_F(VeskExercisesViewTest, ChipsAreAsWideAsTheirTextPlus49AndRunFromTheRightInArabic) {
    auto font = veskFontOf(static_cast<int64_t>(VeskFont::OutfitMedium), 14);
    auto size = VeskExerciseFilterSelectedView::chipSize("Barbell with a long name");
    // The text is measured at a fixed height of 20 and 49 points are added for the rest of the
    // chip; the height stays 32 whatever the text.
    EXPECT_DOUBLE_EQ(size.width, textAutoWidthWithHeight("Barbell with a long name", 20, font) + 49);
    EXPECT_DOUBLE_EQ(size.height, 32);

    for (const char* language : {"en", "ar"}) {
        setAppLanguage(language);
        auto row = VeskExerciseFilterSelectedView::create();
        auto recorder = std::make_shared<Recorder>();
        row->delegate = recorder;
        row->setFrame(platform::Rect(0, 100, root()->bounds().width(), 32));
        root()->addSubview(row);
        row->configWith(chips());
        settle();
        auto& list = *row->listView();
        auto first = list.cellForItemAtIndexPath({0, 0});
        auto second = list.cellForItemAtIndexPath({0, 1});
        ASSERT_TRUE(first && second) << language;
        EXPECT_NEAR(second->frame().width(), size.width, 0.5);
        if (std::string(language) == "ar") {
            // In Arabic item 0 lies rightmost, so its left edge is 9 points past the right edge of
            // item 1. In English the same gap runs the other way.
            EXPECT_NEAR(first->frame().minX(), second->frame().maxX() + 9, 0.5) << language;
        } else {
            EXPECT_NEAR(first->frame().maxX() + 9, second->frame().minX(), 0.5) << language;
        }
        ASSERT_TRUE(driver().tap(std::static_pointer_cast<VeskExerciseFilterSelectedCell>(second)->closeBtn()));
        EXPECT_EQ(recorder->closed, std::vector<std::string>{"Barbell with a long name"}) << language;
        EXPECT_EQ(row->items().size(), 2u);  // the chip stays until the host configures again
        // The next language's row goes on the same root view at the same frame, so this one has to
        // be gone first.
        row->removeFromSuperview();
    }
}

TEST_F(VeskExercisesViewTest, FilterBarShowsTheCountTheClearButtonAndTheChipsOnlyWhenFiltered) {
    auto view = VeskExercisesView::create();
    int filters = 0, clears = 0;
    std::vector<std::string> closed;
    // The blocks capture the test's locals by reference, so they may only fire while this body
    // runs.
    view->filterBlock = [&] { ++filters; };
    view->clearBlock = [&] { ++clears; };
    view->closeFilterBlock = [&](const VeskExerciseFilterSelectedModel& m) { closed.push_back(m.name); };
    host(view);
    view->configWithModels({}, {}, "");
    settle();
    EXPECT_EQ(view->filterTitleLabel()->text(), localizedText("exe_all") + " (0)");
    EXPECT_TRUE(view->clearButton()->isHidden());
    EXPECT_DOUBLE_EQ(view->filterSelectView()->frame().height(), 0);
    // The list's recent and "#" groups exist but show nothing.
    EXPECT_EQ(view->listView()->dataSource().size(), 2u);

    auto rows = catalogueRows(3);
    // The keyword is still empty, so the filtered title, the clear button and the chip row do not
    // depend on a search.
    view->configWithModels(rows, chips(), "");
    settle();
    EXPECT_EQ(view->filterTitleLabel()->text(), localizedText("filtered") + " (3)");
    EXPECT_FALSE(view->clearButton()->isHidden());
    EXPECT_DOUBLE_EQ(view->filterSelectView()->frame().height(), 32);
    EXPECT_NEAR(view->filterSelectView()->frame().minY(), view->filterButton()->frame().maxY() + 10, 0.5);

    ASSERT_TRUE(driver().tap(view->filterButton()));
    ASSERT_TRUE(driver().tap(view->clearButton()));
    // Item 0 is the Chest chip, so its close button has to report that name through
    // closeFilterBlock without touching the two counters.
    auto chip = std::static_pointer_cast<VeskExerciseFilterSelectedCell>(
        view->filterSelectView()->listView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(chip);
    ASSERT_TRUE(driver().tap(chip->closeBtn()));
    EXPECT_EQ(filters, 1);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(closed, std::vector<std::string>{"Chest"});
}

// Pictures of the list block under the search bar, for looking at: the catalogue by letter, and a keyword
// search with its highlights and two chips, in English and Arabic, on a 375- and a 320-point screen.
struct PictureCase {
    const char* name;
    const char* profile;
    const char* language;
};

class VeskExercisesViewPictureTest : public VeskExerciseListUiFixture,
                                     public ::testing::WithParamInterface<PictureCase> {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the screen profile is already
    // chosen when SetUp runs.
    VeskExercisesViewPictureTest() { useProfile(GetParam().profile); }
};

TEST_P(VeskExercisesViewPictureTest, ShowsTheListByLetterAndASearch) {
    setAppLanguage(GetParam().language);
    root()->setBackgroundColor(platform::Color::fromHex("#F2F2F4").value_or(platform::Color::whiteColor()));
    auto bar = VeskEquipmentSearchInputView::create();
    bar->configWithCloseBtnIsShow(true);
    bar->setFrame(platform::Rect(0, 44, root()->bounds().width(), VeskEquipmentSearchInputView::kHeight));
    root()->addSubview(bar);
    auto view = VeskExercisesView::create();
    // The list starts where the search bar ends: 44 points from the top plus the bar's own height.
    host(view, 44 + VeskEquipmentSearchInputView::kHeight);

    VeskExerciseFilterDataController controller;
    auto all = controller.listModels();
    ASSERT_GT(all->size(), 20u);
    // Some exercises used lately.
    for (size_t i : {size_t{40}, size_t{3}}) VeskDataManager::addUserRecentExercise(*(*all)[i]->action());
    view->configWithModels(*all, {}, "");
    settle();
    keepPNG(std::string("exercise_list_letters_") + GetParam().name);

    // A keyword that matches names and, apart, other texts; with a body-part and an equipment chip.
    std::string keyword = "press";
    // An English keyword would not suit Arabic names, so the first word of the first chest and
    // barbell exercise is taken instead. If the name has no space, find returns npos and substr
    // keeps the whole name.
    if (std::string(GetParam().language) == "ar") {
        auto chestBarbell = controller.actionsWithBodyParts({"4"}, {"24"}, "");
        ASSERT_FALSE(chestBarbell->empty());
        auto name = chestBarbell->front()->name();
        keyword = name.substr(0, name.find(' '));
    }
    auto chest = VeskBodyPartModel::initWithPart(4);
    VeskExerciseFilterSelectedModel chestChip, barbellChip;
    chestChip.name = chest.showName();
    chestChip.bodyPartId = "4";
    barbellChip.name = VeskDataManager::getEquipmentModelWithId(24).value_or(VeskEquipmentModel()).showName();
    barbellChip.equipmentId = "24";
    // The search uses the same ids, 4 and 24, as the two chips, so the picture's rows agree with
    // the filters shown above them.
    auto found = controller.actionsWithBodyParts({"4"}, {"24"}, keyword);
    ASSERT_FALSE(found->empty());
    // Nothing connects the bar to the list in this test, so the keyword is given to each of them
    // separately.
    bar->inputTF()->setText(keyword);
    view->configWithModels(*found, {chestChip, barbellChip}, keyword);
    settle();
    keepPNG(std::string("exercise_list_search_") + GetParam().name);
    EXPECT_EQ(view->listView()->dataSource().size(), 2u);
}

// The case name ends up both in the test name and in the picture's name. It must therefore be
// unique and hold only letters, digits and underscores, which GoogleTest requires of parameter
// names.
INSTANTIATE_TEST_SUITE_P(Cases, VeskExercisesViewPictureTest,
                         ::testing::Values(PictureCase{"en_375", "phone-375", "en"},
                                           PictureCase{"ar_375", "phone-375", "ar"},
                                           PictureCase{"en_320", "phone-320x568", "en"},
                                           PictureCase{"ar_320", "phone-320x568", "ar"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
