// The body-weight board: its frame (the title's inset gives way first, the title's side in right to left),
// the current weight and its 30-day change in either unit, the reloads (a unit change, an earlier year kept),
// and the report's Log button with the weight sheet over a still picture of the screen.
#include <gtest/gtest.h>

#include "app/Daily/VeskReportViewController.h"
#include "app/Daily/Views/VeskDailyWeightBoardView.h"
#include "app/Setting/Picker/YRWeightPickerVC.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "tests/app/Daily/VeskReportFixture.h"

namespace {

using DM = VeskDataManager;

// The unit is 1 for kilograms and 0 for pounds, and the change itself is in kilograms whatever the
// unit. -100000 stands for a change that is not known, and it reads "--" in both units.
struct ChangeCase {
    double kilograms;
    int64_t unit;
    const char* text;
};

class VeskWeightChangeTexts : public ::testing::TestWithParam<ChangeCase> {};

// The sign is chosen from the rounded value: -0.04 rounds to 0.0 and so gets the neutral "△" with
// no minus. Pounds are converted before rounding: 1.2 kg is about 2.65 lb and reads "+2.6".
TEST_P(VeskWeightChangeTexts, ReadInTheUsersUnit) {
    EXPECT_EQ(VeskDailyWeightBoardView::changeText(GetParam().kilograms, GetParam().unit), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Changes, VeskWeightChangeTexts,
                         ::testing::Values(ChangeCase{-0.04, 1, "△ 0.0"}, ChangeCase{0, 1, "△ 0.0"},
                                           ChangeCase{1.2, 1, "▲ +1.2"}, ChangeCase{-0.8, 1, "▼ -0.8"},
                                           ChangeCase{1.2, 0, "▲ +2.6"}, ChangeCase{-100000, 1, "--"},
                                           ChangeCase{-100000, 0, "--"}));

class VeskWeightBoard : public VeskReportFixture {
protected:
    // The board is made with height 0 and finds its own height. The queue is drained before the
    // layout pass, so that work queued while the board was added is done when a test reads frames
    // or labels.
    std::shared_ptr<VeskDailyWeightBoardView> board() {
        auto view = VeskDailyBoardView::make<VeskDailyWeightBoardView>({0, 0, 375, 0});
        root()->addSubview(view);
        drain();
        window()->layoutIfNeeded();
        return view;
    }
};

TEST_F(VeskWeightBoard, ShowsTheWeightAndItsChangeInTheUsersUnit) {
    // Weights are stored in pounds. 165 lb is about 74.84 kg, so the label reads "74.8" while the
    // unit is kilograms.
    DM::saveWeight("165", berlin(3, 13, 8));
    DM::setUserWeight(165);
    auto view = board();
    EXPECT_EQ(view->title(), "My Weight");
    EXPECT_EQ(view->captionLabel()->text(), "Current (kg)");
    EXPECT_EQ(view->valueLabel()->text(), "74.8");
    EXPECT_EQ(view->dataChangeLabel()->text(), "--");
    // 355 is the fixed part around the title line: 27 above it, 10 between title and content, and
    // 318 for the content itself.
    EXPECT_NEAR(view->frame().height(), view->titleLabel()->font()->lineHeight() + 355, 0.01);
    EXPECT_NEAR(view->contentView()->frame().height(), 318, 0.5);
    // A row 29 days old is no reference; one of 40 days is.
    DM::saveWeight("170", berlin(2, 13, 8));
    view->workoutDataUpdate();
    EXPECT_EQ(view->dataChangeLabel()->text(), "--");
    // This is the reference the change is measured from: 165 - 160 gives "+5.0". Had the younger
    // 170 row been taken, the label would show a loss of 5.
    DM::saveWeight("160", berlin(2, 2, 8));
    DM::setUserWeightUnit(0);
    view->workoutDataUpdate();
    EXPECT_EQ(view->captionLabel()->text(), "Current (lbs)");
    EXPECT_EQ(view->valueLabel()->text(), "165.0");
    EXPECT_EQ(view->dataChangeLabel()->text(), "▲ +5.0");
    // The labels are right as soon as workoutDataUpdate() returns, while the chart is checked
    // after the queue has run.
    drain();
    EXPECT_FALSE(view->chartView()->unitW());
}

// The chart is moved back to 2023 before the reload. A reload that built the chart afresh for the
// current year would lose that choice, and the year check would fail.
TEST_F(VeskWeightBoard, AReloadKeepsAnEarlierYearScrolledToItsEnd) {
    auto view = board();
    view->chartView()->previousYear();
    drain();
    view->workoutDataUpdate();
    drain();
    EXPECT_EQ(view->chartView()->year, 2023);
    const auto& scroll = *view->chartView()->scrollView();
    // The furthest offset is the content width less the visible width: content 1000 wide in a 300
    // wide view ends at 700.
    EXPECT_NEAR(scroll.contentOffset().x, scroll.contentSize().width - scroll.bounds().width(), 0.01);
}

// The full 27 inset, a line of text and the gap of 10 do not fit in a height of 40. The inset
// above the title shrinks, while the left margin of 18 and the gap of 10 below the title hold.
TEST_F(VeskWeightBoard, AShortFrameGivesUpTheTitlesTopInsetFirst) {
    auto plain = VeskDailyBoardView::make<VeskDailyBoardView>({0, 0, 375, 40});
    plain->setTitle("Short");
    plain->layoutIfNeeded();
    EXPECT_LT(plain->titleLabel()->frame().minY(), 27);
    EXPECT_NEAR(plain->titleLabel()->frame().minX(), 18, 0.01);
    EXPECT_NEAR(plain->contentView()->frame().minY(), plain->titleLabel()->frame().maxY() + 10, 0.01);
    // The language is set before the second board is made, so the board is built for right to
    // left. At 400 high there is room again and the inset is back at its full 27.
    setAppLanguage("ar");
    auto arabic = VeskDailyBoardView::make<VeskDailyBoardView>({0, 0, 375, 400});
    EXPECT_EQ(arabic->titleLabel()->textAlignment(), platform::TextAlignment::Right);
    EXPECT_NEAR(arabic->titleLabel()->frame().minY(), 27, 0.01);
}

// The report in a tab bar, scrolled to its last card.
class VeskReportWeightEntry : public VeskReportFixture {
protected:
    // The report sits in a navigation controller inside the tab bar controller, as openPicker()
    // looks for the sheet on the tab bar controller. The last second on the manual clock lets the
    // screen settle before a test acts.
    void SetUp() override {
        VeskReportFixture::SetUp();
        report = platform::ViewController::make<VeskReportViewController>();
        tabs = platform::ViewController::make<platform::TabBarController>();
        tabs->setViewControllers({platform::NavigationController::make<platform::NavigationController>(report)});
        platform::setRootViewController(window(), tabs);
        drain();
        window()->layoutIfNeeded();
        advance(1);
    }
    // The window lets go of the controllers before the base fixture is torn down, so the report is
    // off screen by then.
    void TearDown() override {
        platform::setRootViewController(window(), nullptr);
        VeskReportFixture::TearDown();
    }
    // Calls the report's handler for the Log button directly, then gives the sheet half a second
    // to come up. The result is null when nothing, or something other than the weight sheet, is
    // presented, so callers check it first.
    std::shared_ptr<YRWeightPickerVC> openPicker() {
        report->dailyBoardView(*report->weightBoard(), *report->weightBoard()->logButton());
        advance(0.5);
        return std::dynamic_pointer_cast<YRWeightPickerVC>(tabs->presentedViewController());
    }
    std::shared_ptr<VeskReportViewController> report;
    std::shared_ptr<platform::TabBarController> tabs;
};

TEST_F(VeskReportWeightEntry, TheSheetOpensOnTheLatestWeightOverAStillPicture) {
    auto empty = openPicker();
    ASSERT_TRUE(empty);
    // No weight has been saved yet, so the sheet starts at "0.0".
    EXPECT_EQ(empty->weightValue, "0.0");
    EXPECT_TRUE(report->pickerCover());
    report->customPickerCancleEvent(*empty);
    EXPECT_FALSE(report->pickerCover());
    // The cancel callback was called by hand, so the test closes the sheet itself. Otherwise it
    // could still be the presented controller when openPicker() runs again.
    empty->dismissViewControllerAnimated(false);
    advance(0.5);

    DM::setUserWeight(165);
    auto sheet = openPicker();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->weightValue, "74.8");
    EXPECT_EQ(sheet->pickerSelectionKey, "current_weight");
    DM::setUserWeight(160);  // as the sheet saves it
    // The callback comes after the save. 160 lb is about 72.57 kg, which the board shows as
    // "72.6".
    report->customPickerSelectedValue(*sheet, "72.6");
    // A cancel takes the picture away at once, but after a pick it stays for a moment while the
    // board beneath already shows the new weight. It is gone 0.11 seconds later.
    EXPECT_TRUE(report->pickerCover());
    EXPECT_EQ(report->weightBoard()->valueLabel()->text(), "72.6");
    advance(0.11);
    EXPECT_FALSE(report->pickerCover());
}

}  // namespace
