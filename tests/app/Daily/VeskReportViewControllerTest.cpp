// The report tab: its pass over the stored records, its menu and its place in the tab bar, with the global
// queue run inline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Daily/VeskReportViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "app/shell/VeskTabBarController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/Daily/VeskReportFixture.h"

namespace {

using Screen = VeskReportViewController;

struct MinutesCase {
    int64_t milliseconds;
    const char* text;
};
class ReportMinutes : public ::testing::TestWithParam<MinutesCase> {};

TEST_P(ReportMinutes, WholeSecondsRoundedHalfAwayFromZero) {
    EXPECT_EQ(Screen::minutesText(GetParam().milliseconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Durations, ReportMinutes,
                         ::testing::Values(MinutesCase{89'999, "1"}, MinutesCase{90'000, "2"}, MinutesCase{29'999, "0"},
                                           MinutesCase{0, "0"}));

class ReportScreen : public VeskReportFixture {
protected:
    void SetUp() override {
        VeskReportFixture::SetUp();
        platform::DispatchQueue::setInlineForTesting(true);
    }
    void TearDown() override {
        platform::setRootViewController(window(), nullptr);
        drain();
        platform::DispatchQueue::setInlineForTesting(false);
        VeskReportFixture::TearDown();
    }
    std::shared_ptr<Screen> open() {
        auto screen = platform::ViewController::make<Screen>();
        auto stack = platform::NavigationController::make<VeskBaseNavigationController>(screen);
        platform::setRootViewController(window(), stack);
        drain();
        advance(0.2);
        return screen;
    }
    static std::string text(const std::shared_ptr<platform::Label>& label) { return label->text(); }
};

TEST_F(ReportScreen, ThePassSumsKeptAndComputedVolumes) {
    // 100 lb × 10 shows as 45.4 kg × 10 = 454 kg; the kept 1250 wins over its sets.
    addWorkout(berlin(3, 12, 8), 1'800'000);
    auto kept = addWorkout(berlin(3, 13, 8), 1'800'000, {{300, 10}});
    kept.totalSIWeight = 1250;
    ASSERT_TRUE(kept.saveToDB());
    const auto figures = Screen::reportFigures(VeskDataManager::getWorkoutRecords(), 1);
    EXPECT_EQ(figures.countText, "2");
    EXPECT_EQ(figures.minutesText, "60");
    EXPECT_EQ(figures.volumeText, "1704");
    EXPECT_EQ(figures.latestDay.size(), 1u);

    const auto none = Screen::reportFigures({}, 1);
    EXPECT_EQ(none.countText, "0");
    EXPECT_EQ(none.minutesText, "0");
    EXPECT_EQ(none.volumeText, "0");
    EXPECT_TRUE(none.latestDay.empty());
}

TEST_F(ReportScreen, TheCardsShowThePassAndADeletionLeavesThemAll) {
    addWorkout(berlin(3, 12, 8), 1'800'000);
    auto latest = addWorkout(berlin(3, 13, 8), 1'800'000);
    int changes = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "kRecordChanged", [&](const platform::Notification&) { ++changes; });
    auto screen = open();
    EXPECT_EQ(text(screen->resultView()->workoutTotalView()->valueLabel()), "2");
    EXPECT_EQ(text(screen->resultView()->durationTotalView()->valueLabel()), "60");
    EXPECT_EQ(text(screen->resultView()->weightTotalView()->valueLabel()), "908");
    EXPECT_EQ(text(screen->weekView()->todayDuration()->valueLabel()), "30");
    ASSERT_EQ(screen->historyView()->cells().size(), 1u);
    keepPNG("report-screen-en");

    screen->bgview()->setContentOffset(screen->bgview()->maximumContentOffset());
    window()->layoutIfNeeded();
    keepPNG("report-screen-history-en");
    EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("report.history.more")));
    advance(0.5);
    ASSERT_TRUE(screen->menuOnWorkoutRecord());
    EXPECT_EQ(screen->menuOnWorkoutRecord()->timeStamp, latest.timeStamp);
    EXPECT_TRUE(driver().tap(platform::ViewQuery::withText("Delete")));
    advance(0.5);
    EXPECT_TRUE(driver().tap(platform::ViewQuery::withText("Yes")));
    advance(0.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(text(screen->resultView()->workoutTotalView()->valueLabel()), "1");
    EXPECT_EQ(text(screen->weekView()->todayDuration()->valueLabel()), "0");
    EXPECT_EQ(screen->resultView()->chartView()->dataSource().back().back()->times, 1);
    ASSERT_EQ(screen->historyView()->cells().size(), 1u);
    EXPECT_EQ(screen->historyView()->cells()[0]->record().startTime, ms(berlin(3, 12, 8)));
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ReportScreen, TheMenuContinuesAnUnfinishedWorkoutOfTheSamePlanOnly) {
    const auto record = addWorkout(berlin(3, 12, 8));
    EXPECT_EQ(Screen::menuTypesForRecord(record), (std::vector<int64_t>{4, 6}));
    VeskWorkoutRecordModel unfinished;
    unfinished.templateId = record.templateId;
    unfinished.startTime = ms(berlin(3, 13, 11));
    VeskDataManager::updateWorkoutRecordOnGoing(unfinished);
    EXPECT_EQ(Screen::menuTypesForRecord(record), (std::vector<int64_t>{9, 6}));
    unfinished.templateId = 101;
    VeskDataManager::updateWorkoutRecordOnGoing(unfinished);
    EXPECT_EQ(Screen::menuTypesForRecord(record), (std::vector<int64_t>{4, 6}));
}

TEST_F(ReportScreen, TheFinishPagesCloseLandsOnThisTab) {
    addWorkout(berlin(3, 13, 8));
    auto tabs = platform::ViewController::make<VeskTabBarController>();
    platform::setRootViewController(window(), tabs);
    drain();
    platform::NotificationCenter::defaultCenter().post("kGoToHistory");
    drain();
    advance(0.2);
    EXPECT_EQ(tabs->selectedIndex(), 3);
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(stack);
    auto screen = std::dynamic_pointer_cast<Screen>(stack->viewControllers().front());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->historyView()->cells().size(), 1u);
    EXPECT_EQ(text(screen->resultView()->workoutTotalView()->valueLabel()), "1");
}

}  // namespace
