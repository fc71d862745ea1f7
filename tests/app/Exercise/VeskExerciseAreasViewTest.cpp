/*
 * Checks the scrolling row of focus-area pills: which areas it offers, what each tap reports, how
 * a preset choice is shown, and where the row starts in a right-to-left language. Reports are
 * stored as area numbers in the order picked, or as no value when nothing is chosen. The helpers
 * treat the offered areas, the view's parts and its buttons as parallel lists, so an index found
 * in one is used in another.
 */
#include <gtest/gtest.h>

#include "app/Exercise/View/VeskExerciseAreasView.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "tests/app/Exercise/VeskExerciseListUiFixture.h"

namespace {

using Parts = std::vector<int64_t>;

Parts partsOf(const std::vector<VeskBodyPartModel>& models) {
    Parts parts;
    for (const auto& model : models) parts.push_back(model.part);
    return parts;
}

class VeskExerciseAreasViewTest : public VeskExerciseListUiFixture {
protected:
    std::shared_ptr<VeskExerciseAreasView> makeView() {
        auto view = VeskExerciseAreasView::create();
        view->selectPartsBlock = [this](std::optional<std::vector<VeskBodyPartModel>> parts) {
            reports.push_back(parts ? std::optional<Parts>(partsOf(*parts)) : std::nullopt);
        };
        view->setFrame(platform::Rect(0, 100, root()->bounds().width(), view->titleLabel()->intrinsicContentSize().height + 15 + 38));
        root()->addSubview(view);
        view->configWithSelectModels({});  // as the filter sheet does when it opens
        settle();
        return view;
    }
    // Looks up the pill by the area's place in the offered order, so area 8 is the button at index
    // 4. The area must be an offered one, or the index would run past the buttons. The pill is
    // scrolled into view before the tap, as it may lie outside the visible part of the row.
    void tapPart(VeskExerciseAreasView& view, int64_t part) {
        auto index = std::find(VeskExerciseAreasView::offeredParts().begin(), VeskExerciseAreasView::offeredParts().end(), part) -
                     VeskExerciseAreasView::offeredParts().begin();
        auto& button = view.btns()[static_cast<size_t>(index)];
        view.listView()->scrollRectToVisible(button->frame(), false);
        ASSERT_TRUE(driver().tap(button)) << part;
        // Matters when the same pill is tapped twice in a row, as in the case 4, 4, where the
        // second tap must count.
        driver().advance(1.1);  // past the button's repeat guard
    }
    // Goes through all pills, not just the chosen ones, so a highlight left over from an earlier
    // choice is caught as well.
    static void expectShown(const VeskExerciseAreasView& view, const Parts& selected) {
        for (size_t i = 0; i < view.parts().size(); ++i) {
            const auto& area = view.parts()[i];
            const auto& button = *view.btns()[i];
            bool chosen = std::find(selected.begin(), selected.end(), area.part) != selected.end();
            EXPECT_EQ(area.isSelected, chosen) << area.part;
            EXPECT_EQ(button.isSelected(), chosen) << area.part;
            // An unchosen pill has a border one screen pixel wide, for example a third of a point
            // at scale 3; a chosen one has none.
            EXPECT_DOUBLE_EQ(VeskAppearance::borderWidth(button), chosen ? 0 : 1 / VeskScreen::scale()) << area.part;
        }
    }
    std::vector<std::optional<Parts>> reports;
};

TEST_F(VeskExerciseAreasViewTest, OffersNineAreasWithoutCardioInTheirOrder) {
    auto view = makeView();
    EXPECT_EQ(partsOf(view->parts()), (Parts{1, 3, 4, 5, 8, 6, 7, 10, 2}));
    EXPECT_EQ(view->titleLabel()->text(), localizedText("focus_area"));
    EXPECT_EQ(view->countLabel()->text(), "(" + localizedText("exe_all") + ")");
    // The row is as wide as the pills: 20 in at both ends and 12 between them.
    const auto& btns = view->btns();
    EXPECT_NEAR(btns.front()->frame().minX(), 20, 0.5);
    for (size_t i = 1; i < btns.size(); ++i) EXPECT_NEAR(btns[i]->frame().minX(), btns[i - 1]->frame().maxX() + 12, 0.5);
    EXPECT_NEAR(view->listView()->contentSize().width, btns.back()->frame().maxX() + 20, 0.5);
    // The pills must overflow the view for the row to scroll, and the right-to-left test needs
    // that to tell its two ends apart.
    EXPECT_GT(view->listView()->contentSize().width, view->listView()->bounds().width());
}

// One run of taps, with the report expected after each of them and the count text left at the end.
struct AreaTapCase {
    const char* label;
    Parts taps;
    std::vector<std::optional<Parts>> reports;
    std::string count;  // "" for the "exe_all" text
};

class VeskExerciseAreasTapTable : public VeskExerciseAreasViewTest,
                                  public ::testing::WithParamInterface<AreaTapCase> {};

TEST_P(VeskExerciseAreasTapTable, ReportsTheChoiceInTheOrderPickedAfterEveryTap) {
    auto view = makeView();
    for (int64_t part : GetParam().taps) tapPart(*view, part);
    EXPECT_EQ(reports, GetParam().reports);
    std::string count = GetParam().count.empty() ? "(" + localizedText("exe_all") + ")" : GetParam().count;
    EXPECT_EQ(view->countLabel()->text(), count);
    // The last report is the final choice, with no value standing for an empty one. Each case
    // therefore needs at least one tap.
    Parts chosen = reports.back().value_or(Parts{});
    EXPECT_EQ(partsOf(view->selectParts()), chosen);
    expectShown(*view, chosen);
}

// Area 1 is picked like the others and clears nothing. In the last case, taps on 5, 6, 10, 6 take
// 6 out again and leave 5, 10 in their old order, counted as "(2)". The labels become test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Taps, VeskExerciseAreasTapTable,
    ::testing::Values(AreaTapCase{"FullBodyKeepsTheOthers", {1, 3, 8}, {Parts{1}, Parts{1, 3}, Parts{1, 3, 8}}, "(3)"},
                      AreaTapCase{"OrderPickedNotRowOrder", {2, 7, 1}, {Parts{2}, Parts{2, 7}, Parts{2, 7, 1}}, "(3)"},
                      AreaTapCase{"TheOnlyChosenAreaAgainReportsNone", {4, 4}, {Parts{4}, std::nullopt}, ""},
                      AreaTapCase{"UnpickingFromTheMiddle", {5, 6, 10, 6}, {Parts{5}, Parts{5, 6}, Parts{5, 6, 10}, Parts{5, 10}}, "(2)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(VeskExerciseAreasViewTest, ConfiguringShowsAChoiceAndClearingDeselectsAllWithoutAReport) {
    auto view = makeView();
    view->configWithSelectModels({VeskBodyPartModel::initWithPart(6), VeskBodyPartModel::initWithPart(3),
                                  VeskBodyPartModel::initWithPart(9)});  // cardio has no pill
    EXPECT_EQ(partsOf(view->selectParts()), (Parts{6, 3}));
    expectShown(*view, {6, 3});
    EXPECT_EQ(view->countLabel()->text(), "(2)");
    // A tap then carries on from the configured choice.
    tapPart(*view, 1);
    EXPECT_EQ(reports, (std::vector<std::optional<Parts>>{Parts{6, 3, 1}}));

    view->configWithSelectModels({});
    expectShown(*view, {});
    EXPECT_TRUE(view->selectParts().empty());
    EXPECT_EQ(view->countLabel()->text(), "(" + localizedText("exe_all") + ")");
    // The single report is from the tap; neither configuring nor clearing added one.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(VeskExerciseAreasViewTest, RightToLeftOpensScrolledToTheFarEndWhereTheFirstAreasAre) {
    for (const char* language : {"en", "ar"}) {
        setAppLanguage(language);
        auto view = makeView();
        const auto& row = *view->listView();
        // Right after layout the row still stands at 0 in both languages. The move to the far end
        // comes a little later, which is why the clock is advanced before the next check.
        EXPECT_DOUBLE_EQ(row.contentOffset().x, 0) << language;
        driver().advance(0.1);
        settle();
        bool rtl = std::string(language) == "ar";
        // The largest possible offset: a content width of 900 in a view 390 wide would give 510.
        double far = row.contentSize().width - row.bounds().width();
        EXPECT_DOUBLE_EQ(row.contentOffset().x, rtl ? far : 0) << language;
        // The first area stands at the visible end.
        auto first = view->btns().front()->frame();
        if (rtl) {
            EXPECT_NEAR(first.maxX(), row.contentSize().width - 20, 0.5);
        }
        view->configWithSelectModels({VeskBodyPartModel::initWithPart(1), VeskBodyPartModel::initWithPart(4)});
        settle();
        keepPNG(std::string("exercise_areas_") + language);
        view->removeFromSuperview();
    }
}

}  // namespace
