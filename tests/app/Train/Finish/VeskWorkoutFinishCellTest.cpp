// The finished workout's result cards and summary block: the set line's texts by set type, effort and 1RM,
// the chain of effort, divider and 1RM, the memo's unfolded state kept in the row, the first card's strip,
// and the summary's values (short volumes, whole seconds, the year of a start outside this year).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Train/Finish/VeskTrainFinishResultView.h"
#include "app/Train/Finish/VeskWorkoutFinishCell.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using Cell = VeskWorkoutFinishCell;

// All three texts are filled whatever the type, so the composed line shows which of them the type
// picks. Type 1, for example, must give "50 kg × 01:30" and leave out the 12. A nullopt effort or
// maximum stays absent in the row.
VeskHistoryItemModel::Ptr setRow(uint64_t type, std::optional<std::string> rpe, std::optional<std::string> rm,
                                 bool best = false) {
    auto set = std::make_shared<VeskHistoryItemModel>();
    set->type = type;
    set->weightStr = "50 kg";
    set->repsStr = "12";
    set->timeStr = "01:30";
    set->rpeValue = std::move(rpe);
    set->rmValueStr = std::move(rm);
    set->isBestRM = best;
    return set;
}

class VeskWorkoutFinishCellTest : public VeskAppUiFixture {
protected:
    // The unit is set after the reset, which could otherwise undo it. Unit 1 goes with the "kg"
    // that the summary texts expect.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        VeskDataManager::setUserWeightUnit(1);
    }
    // The reverse of SetUp: the data is reset while the base fixture is still up.
    void TearDown() override {
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // Builds a card around the row at its natural height. The first frame is provisional at 400
    // high; the content is then measured at a width of 375, and the second frame and layout give
    // the positions that the tests read. The card is also added to the root, so it sits in a real
    // view tree.
    std::shared_ptr<Cell> host(const VeskHistoryItemModel::Ptr& row) {
        auto cell = VeskBaseTableViewCell::create<Cell>();
        cell->setFrame({0, 0, 375, 400});
        cell->configWithItem(row);
        root()->addSubview(cell);
        const double height = cell->contentView()->systemLayoutSizeFittingSize({375, 0}).height;
        cell->setFrame({0, 0, 375, height});
        cell->layoutIfNeeded();
        return cell;
    }
};

// ---- Set lines

struct LineCase {
    const char* name;
    uint64_t type;
    // Null means that the row has no effort at all, which is a different input from the text "0".
    const char* rpe;
    bool rtl;
    const char* sku;
    bool rm;
    // Empty stands for no effort text, because the check turns an absent text into an empty one.
    const char* effort;
};

class VeskWorkoutFinishLine : public VeskWorkoutFinishCellTest, public ::testing::WithParamInterface<LineCase> {};

// Every case passes in a 1RM text, so where `rm` is false it is the set type that drops it and not
// a missing value.
TEST_P(VeskWorkoutFinishLine, ComposesTheSetTextByType) {
    const auto c = GetParam();
    // A std::string must not be built from a null pointer, so null is turned into nullopt first.
    const auto texts = Cell::setTextsOf(*setRow(c.type, c.rpe ? std::optional<std::string>(c.rpe) : std::nullopt,
                                                "1RM = 70 kg"),
                                        c.rtl);
    EXPECT_EQ(texts.sku, c.sku);
    EXPECT_EQ(texts.rm.has_value(), c.rm);
    EXPECT_EQ(texts.rpe.value_or(""), c.effort);
}

// Right to left swaps the two halves around the sign, giving "12 × 50 kg". An effort of "0" counts
// as none, so RepsOnly expects no text although one was passed in. Type 4 expects an empty line
// and neither of the other two texts.
INSTANTIATE_TEST_SUITE_P(
    Types, VeskWorkoutFinishLine,
    ::testing::Values(LineCase{"WeightAndReps", 0, "8", false, "50 kg × 12", true, "RPE 8"},
                      LineCase{"WeightAndRepsRightToLeft", 0, "7.5", true, "12 × 50 kg", true, "RPE 7.5"},
                      LineCase{"WeightAndTime", 1, nullptr, false, "50 kg × 01:30", true, ""},
                      LineCase{"RepsOnly", 2, "0", false, "Bodyweight × 12", false, ""},
                      LineCase{"TimeOnly", 3, "9", false, "Bodyweight × 01:30", false, "RPE 9"},
                      LineCase{"UnknownType", 4, nullptr, false, "", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The three sets cover the chain's combinations: effort with maximum, maximum alone, and effort
// alone. Gaps are measured between neighbouring frames, so a part that is absent but still takes
// up room shows as a wrong distance.
TEST_F(VeskWorkoutFinishCellTest, TheEffortDividerAndMaximumCloseUpAroundWhatIsAbsent) {
    auto row = std::make_shared<VeskHistoryItemModel>();
    row->name = "Barbell back squat";
    row->items = {setRow(0, "8", "1RM = 70 kg", true), setRow(0, std::nullopt, "1RM = 70 kg"), setRow(2, "8", std::nullopt)};
    auto cell = host(row);
    std::vector<std::shared_ptr<VeskWorkoutFinishSetItemView>> lines;
    for (const auto& v : cell->setsView()->subviews())
        lines.push_back(std::dynamic_pointer_cast<VeskWorkoutFinishSetItemView>(v));
    // Stops the test here on a wrong count, since the checks below index the lines directly.
    ASSERT_EQ(lines.size(), 3u);

    // Effort and maximum: a visible hairline 5 from each.
    EXPECT_FALSE(lines[0]->lineView()->isHidden());
    EXPECT_FALSE(lines[0]->bestBgView()->isHidden());
    EXPECT_NEAR(lines[0]->rmLabel()->frame().minX() - lines[0]->lineView()->frame().maxX(), 5, 0.01);
    EXPECT_GT(lines[0]->lineView()->frame().width(), 0);
    // No effort: no divider, the badge (hidden here) sits 5 before the maximum.
    EXPECT_TRUE(lines[1]->lineView()->isHidden());
    // Being hidden does not prove that the divider takes no room, so its width is checked as well.
    EXPECT_EQ(lines[1]->lineView()->frame().width(), 0);
    EXPECT_TRUE(lines[1]->bestBgView()->isHidden());
    EXPECT_NEAR(lines[1]->rmLabel()->frame().minX() - lines[1]->bestBgView()->frame().maxX(), 5, 0.01);
    // Effort without a maximum: it ends 5 from the trailing edge.
    EXPECT_NEAR(lines[2]->bounds().width() - lines[2]->rpeLabel()->frame().maxX(), 5, 0.01);
    EXPECT_EQ(lines[2]->skuLabel()->text(), "Bodyweight × 12");

    // The lines were collected before this call, so the bold setting has to reach line views that
    // already exist.
    cell->setIsBoldRMText(true);
    EXPECT_EQ(lines[0]->rmLabel()->font()->pointSize(), veskFontOf(12, 16)->pointSize());
    EXPECT_EQ(lines[0]->rmLabel()->font()->fontName(), veskFontOf(12, 16)->fontName());
    // The same card goes from first to third position, so the strip has to disappear again and not
    // just appear.
    cell->setIndex(0);
    EXPECT_FALSE(cell->topFgView()->isHidden()) << "the white strip behind the first card";
    cell->setIndex(2);
    EXPECT_TRUE(cell->topFgView()->isHidden());
}

// The unfolded state must travel through the row model. The card that was tapped and the card that
// shows the row later are two different objects, and the row is all they share.
TEST_F(VeskWorkoutFinishCellTest, AnUnfoldedMemoStaysUnfoldedOnAReusedCard) {
    auto row = std::make_shared<VeskHistoryItemModel>();
    row->name = "Plank";
    row->memoContentStr = "Hold the body in one straight line from the head to the heels, breathe steadily, "
                          "tighten the belly and the glutes, and keep the elbows right under the shoulders "
                          "for the whole of the set without letting the hips sag or rise.";
    row->items = {setRow(3, std::nullopt, std::nullopt)};
    auto cell = host(row);
    EXPECT_FALSE(cell->memocontentBgView()->isHidden());
    // The rest of the test needs a memo long enough to fold, so a text of three lines or fewer
    // ends it here.
    ASSERT_TRUE(cell->memoContentLab()->isGreaterThanThreeLines());
    // Optional, so that a block that never ran differs from one that was told false.
    std::optional<bool> told;
    cell->setExpandBtnClickedBlock([&](bool expanded) { told = expanded; });
    cell->memoContentLab()->expandBtnClick();
    EXPECT_EQ(told, true);
    EXPECT_TRUE(row->isExpand);

    // The second card is first filled with a blank row, so an unfolded button after the next call
    // can come only from `row->isExpand`.
    auto reused = host(std::make_shared<VeskHistoryItemModel>());
    reused->configWithItem(row);
    EXPECT_TRUE(reused->memoContentLab()->expandBtn()->isSelected()) << "the row keeps the unfolded state";

    // `isExpand` is still true at this point: an empty memo hides its area even on an unfolded
    // row.
    row->memoContentStr = "";
    reused->configWithItem(row);
    EXPECT_TRUE(reused->memocontentBgView()->isHidden());
}

// ---- The summary block

TEST_F(VeskWorkoutFinishCellTest, TheSummaryShortensTheVolumeAndCountsWholeSeconds) {
    // The items come in the order volume, duration, start. A duration of 59'999 ms is one short of
    // a minute and must read as 59 seconds, cut off and not rounded up, and 12345.6 shortens to
    // 12.3K.
    auto texts = VeskTrainFinishResultView::itemTexts(12345.6, 59'999, platform::Clock::nowMs(), true);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].first, "12.3K kg");
    EXPECT_EQ(texts[1].first, VeskDate::hourStringWithSecond(59));
    EXPECT_EQ(texts[2].second.find(','), std::string::npos) << "a start in this year shows no year";

    // A volume of zero reads "Bodyweight" in place of a number. With the last argument false the
    // volume item is left out, so two items remain and the start moves from index 2 to index 1.
    EXPECT_EQ(VeskTrainFinishResultView::itemTexts(0, 0, 0, true)[0].first, "Bodyweight");
    EXPECT_EQ(VeskTrainFinishResultView::itemTexts(0, 0, 0, false).size(), 2u);

    // Switched last, because the texts above are expected in their left-to-right form.
    setAppLanguage("ar");
    EXPECT_EQ(VeskTrainFinishResultView::itemTexts(12345.6, 0, 0, true)[0].first, "kg 12.3K") << "the unit first";
}

TEST_F(VeskWorkoutFinishCellTest, AStartLastYearShowsItsYear) {
    // The year comes from the clock, so the expected text moves along with it.
    const int year = VeskDate::year(platform::Clock::now());
    // The last evening of the previous year. With the clock in 2024 this is 31 December 2023,
    // 23:40, and the second text must be "23:40,2023".
    const platform::Date eve = VeskDate::GregorianDateWithHour(23, 40, VeskDate::GregorianDateWithYear(year - 1, 12, 31));
    const auto ms = eve.milliseconds();
    // Without the volume item the start is at index 1.
    const auto texts = VeskTrainFinishResultView::itemTexts(0, 0, ms, false);
    EXPECT_EQ(texts[1].first, "Dec 31");
    EXPECT_EQ(texts[1].second, "23:40," + std::to_string(year - 1));
}

TEST_F(VeskWorkoutFinishCellTest, TheSummaryItemsSpanTheWidthAndTheHeightFollowsTheTitle) {
    auto view = std::make_shared<VeskTrainFinishResultView>();
    root()->addSubview(view);
    view->setFrame({0, 0, 375, 150});
    view->configWithTotalWeight(1500, 3'600'000, platform::Clock::nowMs(), true);
    view->layoutIfNeeded();
    ASSERT_EQ(view->items().size(), 3u);
    EXPECT_NEAR(view->items()[0]->frame().minX(), 0, 0.01);
    // In their container the items run from 0 to 329, which is the view's width of 375 less 46.
    EXPECT_NEAR(view->items()[2]->frame().maxX(), 375 - 46, 0.01);
    // The 120 wide letters force the title onto more lines than "Leg day" needs, and the height
    // has to grow with them.
    EXPECT_GT(VeskTrainFinishResultView::heightForViewWithTitle(std::string(120, 'W')),
              VeskTrainFinishResultView::heightForViewWithTitle("Leg day"));
}

}  // namespace
