/*
 * Checks a two-tab bar that reports taps to its host and changes its own selection only when the
 * host calls changeSelectWithIndex. The fixture builds the bar with both callbacks wired to
 * counters, so a test can tell a request from a change. One test taps the tabs, and the
 * parameterised one feeds page indexes and compares selection and indicator line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ActionDetail/View/VeskInstructionTabView.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

class VeskInstructionTabs : public VeskAppUiFixture {
protected:
    std::shared_ptr<VeskInstructionTabView> makeTabs() {
        auto tabs = std::make_shared<VeskInstructionTabView>(platform::Rect(0, 100, 375, VeskInstructionTabView::kNaturalHeight));
        tabs->instructionBlock = [this] { ++instructionAsks; };
        tabs->recordBlock = [this] { ++recordAsks; };
        root()->addSubview(tabs);
        root()->layoutIfNeeded();
        return tabs;
    }
    static bool indicatorUnder(const VeskInstructionTabView& tabs, const platform::Button& tab) {
        // Centres are compared with a tolerance of half a point, so rounding in layout does not
        // fail the check.
        return std::abs(tabs.horizontalLineView()->center().x - tab.center().x) < 0.5;
    }
    int instructionAsks = 0;
    int recordAsks = 0;
};

TEST_F(VeskInstructionTabs, OnlyTheOtherTabAsksAndTheViewWaitsForTheHost) {
    auto tabs = makeTabs();
    EXPECT_TRUE(tabs->instructionBtn()->isSelected());
    EXPECT_EQ(tabs->horizontalLineView()->frame().maxY(), VeskInstructionTabView::kNaturalHeight);
    ASSERT_TRUE(driver().tap(tabs->instructionBtn()));
    // The instruction tab is already selected, so tapping it asks for nothing.
    EXPECT_EQ(instructionAsks, 0);
    ASSERT_TRUE(driver().tap(tabs->recordBtn()));
    EXPECT_EQ(recordAsks, 1);
    EXPECT_TRUE(tabs->instructionBtn()->isSelected()) << "unchanged until the host says";
    EXPECT_TRUE(indicatorUnder(*tabs, *tabs->instructionBtn()));
}

struct SelectCase {
    const char* label;
    std::vector<int64_t> indexes;
    bool records;
};

class VeskInstructionTabSelection : public VeskInstructionTabs, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(VeskInstructionTabSelection, FollowsTheHostsPage) {
    auto tabs = makeTabs();
    for (int64_t index : GetParam().indexes) tabs->changeSelectWithIndex(index);
    advance(0.3);
    root()->layoutIfNeeded();
    EXPECT_EQ(tabs->recordBtn()->isSelected(), GetParam().records);
    EXPECT_EQ(tabs->instructionBtn()->isSelected(), !GetParam().records);
    EXPECT_TRUE(indicatorUnder(*tabs, GetParam().records ? *tabs->recordBtn() : *tabs->instructionBtn()));
    // A change made by the host must not call the blocks, or the host would be asked again for the
    // page it just set.
    EXPECT_EQ(instructionAsks + recordAsks, 0);
}

// With {1, 2, -1}, index 1 selects the records, then 2 and -1 are ignored, so the records stay
// selected.
INSTANTIATE_TEST_SUITE_P(Tabs, VeskInstructionTabSelection,
                         ::testing::Values(SelectCase{"records", {1}, true}, SelectCase{"recordsTwice", {1, 1}, true},
                                           SelectCase{"backToInstructions", {1, 0}, false},
                                           SelectCase{"outOfRange", {2, -1}, false},
                                           SelectCase{"outOfRangeKeepsRecords", {1, 2, -1}, true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
