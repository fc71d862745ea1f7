// The report tab: its pass over the stored records, its menu and its place in the tab bar, with the global
// queue run inline.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Daily/VeskRecordDetailController.h"
#include "app/Daily/VeskReportViewController.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/shell/VeskBaseNavigationController.h"
#include "app/shell/VeskTabBarController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "tests/app/Daily/VeskReportFixture.h"

namespace {

using Screen = VeskReportViewController;

// A duration and the text expected for it in minutes.
struct MinutesCase {
    int64_t milliseconds;
    const char* text;
};
class ReportMinutes : public ::testing::TestWithParam<MinutesCase> {};

TEST_P(ReportMinutes, WholeSecondsRoundedHalfAwayFromZero) {
    EXPECT_EQ(Screen::minutesText(GetParam().milliseconds), GetParam().text);
}

// 89,999 ms is cut to 89 whole seconds, or 1.48 minutes, and shows 1; rounding it up to 90 seconds
// first would show 2. Exactly 90 seconds is 1.5 minutes and goes up to 2, and 29 seconds falls to
// 0.
INSTANTIATE_TEST_SUITE_P(Durations, ReportMinutes,
                         ::testing::Values(MinutesCase{89'999, "1"}, MinutesCase{90'000, "2"}, MinutesCase{29'999, "0"},
                                           MinutesCase{0, "0"}));

// The report with the save-as-new sheet left out: its save block is kept for the test to run.
class SavingReport : public Screen {
public:
    // Empty until the screen asks for the sheet; running it stands for a finished save.
    std::function<void()> saved;

protected:
    void presentSaveNewWorkout(const VeskWorkoutRecordModel&, std::function<void()> onSaved) override {
        saved = std::move(onSaved);
    }
};

// Runs the screen with the global queue inline, so a pass over the records has ended when the call
// that started it returns. What the pass posts to the main queue still waits for drain or advance.
class ReportScreen : public VeskReportFixture {
protected:
    void SetUp() override {
        VeskReportFixture::SetUp();
        platform::DispatchQueue::setInlineForTesting(true);
    }
    void TearDown() override {
        // The screen leaves the window and its waiting blocks run while the queue is still inline
        // and the records still exist; only then are the switch and the store put back.
        platform::setRootViewController(window(), nullptr);
        drain();
        // The switch is global to the process, so it has to be off again for the tests that
        // follow.
        platform::DispatchQueue::setInlineForTesting(false);
        VeskReportFixture::TearDown();
    }
    // The screen at the root of a navigation stack in the window; loaded and appeared, not yet settled.
    template <class S = Screen>
    std::shared_ptr<S> show() {
        auto screen = platform::ViewController::make<S>();
        // The stack is kept in the fixture so that tests can see which screen was pushed on top.
        stack_ = platform::NavigationController::make<VeskBaseNavigationController>(screen);
        platform::setRootViewController(window(), stack_);
        drain();
        return screen;
    }
    template <class S = Screen>
    std::shared_ptr<S> open() {
        auto screen = show<S>();
        // Lets 0.2 seconds pass, more than the tenth of a second after which the column makes room
        // for the resume card.
        advance(0.2);
        return screen;
    }
    // Stores the working copy and its record, both under templateId, as a workout begun an hour
    // before the clock's noon. A second call replaces the first, so one unfinished workout exists
    // at a time.
    static void keepUnfinishedWorkout(int64_t templateId) {
        VeskWorkoutModel workout(templateId);
        VeskDataManager::updateWorkoutOnGoing(workout);
        VeskWorkoutRecordModel unfinished;
        unfinished.templateId = templateId;
        unfinished.startTime = ms(berlin(3, 13, 11));
        VeskDataManager::updateWorkoutRecordOnGoing(unfinished);
    }
    std::shared_ptr<platform::NavigationController> stack_;
    static std::string text(const std::shared_ptr<platform::Label>& label) { return label->text(); }
};

TEST_F(ReportScreen, ThePassSumsKeptAndComputedVolumes) {
    // 100 lb × 10 shows as 45.4 kg × 10 = 454 kg; the kept 1250 wins over its sets.
    addWorkout(berlin(3, 12, 8), 1'800'000);
    // The set alone would come to about 1362 kg, so the kept 1250 can be told apart: 454 + 1250 =
    // 1704.
    auto kept = addWorkout(berlin(3, 13, 8), 1'800'000, {{300, 10}});
    kept.totalSIWeight = 1250;
    // Saved under the same timeStamp, so the stored row is updated and the count stays 2.
    ASSERT_TRUE(kept.saveToDB());
    const auto figures = Screen::reportFigures(VeskDataManager::getWorkoutRecords(), 1);
    EXPECT_EQ(figures.countText, "2");
    EXPECT_EQ(figures.minutesText, "60");
    EXPECT_EQ(figures.volumeText, "1704");
    // The two workouts lie on different days, and the history takes the one of the 13th.
    EXPECT_EQ(figures.latestDay.size(), 1u);

    // An empty list gives a "0" in each text rather than a blank, and no rows.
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
    int passes = 0;
    platform::rx::DisposeBag bag;
    // Each pass sends the count once, so counting its values counts the passes.
    screen->resultView()->totalCount.asObservable().subscribe([&](const std::string&) { ++passes; }).disposed(bag);
    // Subscribing delivers the current value at once, which is not a new pass, so the counter
    // starts over.
    passes = 0;
    EXPECT_EQ(text(screen->resultView()->workoutTotalView()->valueLabel()), "2");
    EXPECT_EQ(text(screen->resultView()->durationTotalView()->valueLabel()), "60");
    // Two workouts of 454 kg each.
    EXPECT_EQ(text(screen->resultView()->weightTotalView()->valueLabel()), "908");
    EXPECT_EQ(text(screen->weekView()->todayDuration()->valueLabel()), "30");
    ASSERT_EQ(screen->historyView()->cells().size(), 1u);
    keepPNG("report-screen-en");

    // The history card is at the bottom of the column, so it is scrolled into view before its
    // button can be tapped.
    screen->bgview()->setContentOffset(screen->bgview()->maximumContentOffset());
    window()->layoutIfNeeded();
    keepPNG("report-screen-history-en");
    EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("report.history.more")));
    advance(0.5);
    ASSERT_TRUE(screen->menuOnWorkoutRecord());
    // The screen remembers the record whose menu is open, and the deletion acts on that one.
    EXPECT_EQ(screen->menuOnWorkoutRecord()->timeStamp, latest.timeStamp);
    EXPECT_TRUE(driver().tap(platform::ViewQuery::withText("Delete")));
    advance(0.5);
    // Deleting asks for a confirmation first; the half seconds between the taps let each sheet
    // come and go.
    EXPECT_TRUE(driver().tap(platform::ViewQuery::withText("Yes")));
    advance(0.5);
    EXPECT_EQ(changes, 1);
    // The deletion is announced to the whole app, and the screen must not answer its own
    // announcement with a second pass.
    EXPECT_EQ(passes, 1) << "one pass for the screen's own deletion";
    EXPECT_EQ(text(screen->resultView()->workoutTotalView()->valueLabel()), "1");
    // Today's only workout is gone; the one left is from the 12th, which the chart still counts.
    EXPECT_EQ(text(screen->weekView()->todayDuration()->valueLabel()), "0");
    EXPECT_EQ(screen->resultView()->chartView()->dataSource().back().back()->times, 1);
    ASSERT_EQ(screen->historyView()->cells().size(), 1u);
    // With nothing left on the 13th, the 12th becomes the latest day and the history falls back to
    // it.
    EXPECT_EQ(screen->historyView()->cells()[0]->record().startTime, ms(berlin(3, 12, 8)));
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

// The first entry is 4 by default and turns into 9 when the unfinished workout has the record's
// templateId. For plan 101 it is 4 again, while 5 and 6 do not change.
TEST_F(ReportScreen, TheMenuContinuesAnUnfinishedWorkoutOfTheSamePlanOnly) {
    const auto record = addWorkout(berlin(3, 12, 8));
    EXPECT_EQ(Screen::menuTypesForRecord(record), (std::vector<int64_t>{4, 5, 6}));
    keepUnfinishedWorkout(record.templateId);
    EXPECT_EQ(Screen::menuTypesForRecord(record), (std::vector<int64_t>{9, 5, 6}));
    keepUnfinishedWorkout(101);
    EXPECT_EQ(Screen::menuTypesForRecord(record), (std::vector<int64_t>{4, 5, 6}));
}

TEST_F(ReportScreen, ARowOpensItsDetailAndSaveAsNewShowsTheToastOnceTheSheetSaved) {
    const auto record = addWorkout(berlin(3, 13, 8));
    auto screen = open<SavingReport>();
    // Scrolled down so that the row can be reached by a tap.
    screen->bgview()->setContentOffset(screen->bgview()->maximumContentOffset());
    window()->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("report.history.row")));
    advance(0.5);
    auto detail = std::dynamic_pointer_cast<VeskRecordDetailController>(stack_->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->record().timeStamp, record.timeStamp);
    EXPECT_EQ(detail->from(), "daily");
    // Back to the report before the menu is opened, so the rest of the test acts on the visible
    // screen.
    stack_->popViewControllerAnimated(false);
    advance(0.5);

    // Opening the menu stores the record that didSelectWithMenu works on, so it has to come first.
    // The rectangle merely places the menu.
    screen->showRecordMenu(record, {300, 400, 18, 18});
    advance(0.5);
    screen->didSelectWithMenu(VeskMenuModel(VeskMenuModel::kSaveAsNewWorkout));
    // Stops the test if no block was handed over, since calling an empty function would throw.
    ASSERT_TRUE(screen->saved);
    // Choosing the entry is not enough for the toast; it has to wait until the block of the sheet
    // has run.
    EXPECT_FALSE(driver().find(platform::ViewQuery::withText("Saved as a new workout")));
    screen->saved();
    advance(0.5);
    EXPECT_TRUE(driver().find(platform::ViewQuery::withText("Saved as a new workout")));
    advance(5);
}

// One case with an unfinished workout, where the card shows, and one without, where it stays
// hidden.
struct InsetCase {
    const char* name;
    bool unfinished;
};
class ReportResumeCard : public ReportScreen, public ::testing::WithParamInterface<InsetCase> {};

TEST_P(ReportResumeCard, TheColumnMakesRoomForItATenthOfASecondAfterAppearing) {
    addWorkout(berlin(3, 13, 8));
    if (GetParam().unfinished) keepUnfinishedWorkout(101);
    // Uses show and not open, because open lets 0.2 seconds pass and the moment before the inset
    // changes would be missed.
    auto screen = show();
    EXPECT_EQ(screen->pauseCardView()->isHidden(), !GetParam().unfinished);
    // Still 0 in both cases, even with the card already visible.
    EXPECT_EQ(screen->bgview()->contentInset().bottom, 0);
    advance(0.1);
    const double card = screen->pauseCardView()->frame().height();
    // The inset equals the card's height, so the end of the column can be scrolled clear of it;
    // without a card it stays 0.
    EXPECT_EQ(screen->bgview()->contentInset().bottom, GetParam().unfinished ? card : 0);
    if (GetParam().unfinished) {
        // Guards against a card without height, for which the comparison above would hold
        // trivially.
        EXPECT_GT(card, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Workouts, ReportResumeCard,
                         ::testing::Values(InsetCase{"Unfinished", true}, InsetCase{"None", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportScreen, MidnightChangesNothingUntilAReload) {
    addWorkout(berlin(3, 13, 8), 1'800'000);
    auto screen = open();
    // Collects the background colors of the weekday circles, a compact way to see whether a day's
    // mark has moved.
    const auto marks = [&] {
        std::vector<std::optional<platform::Color>> circles;
        for (const auto& day : screen->weekView()->weekdayViews())
            circles.push_back(day->dayLabel()->backgroundColor());
        return circles;
    };
    const auto before = marks();
    EXPECT_EQ(text(screen->weekView()->todayDuration()->valueLabel()), "30");
    // Half past midnight on the 14th: the stored workout is now yesterday's, but the screen keeps
    // its 30 minutes and its circles because nothing tells it to load again.
    clock().setWallMs(ms(berlin(3, 14, 0, 30)));
    advance(1);
    EXPECT_EQ(text(screen->weekView()->todayDuration()->valueLabel()), "30");
    EXPECT_EQ(marks(), before);
    // The refresh notification starts a new pass, which counts from the new day and finds no
    // workout in it.
    platform::NotificationCenter::defaultCenter().post("kRefreshReportVC");
    advance(0.2);
    EXPECT_EQ(text(screen->weekView()->todayDuration()->valueLabel()), "0") << "yesterday's workout";
}

// Two passes run at once on real threads and may finish in either order, so the test does not
// expect a certain count. It checks that both deliver and that the label agrees with whichever
// value came last.
TEST_F(ReportScreen, OverlappingPassesOnTheGlobalQueueBothDeliverAndTheLastWins) {
    addWorkout(berlin(3, 12, 8), 1'800'000);
    auto screen = open();
    // The subscriber below runs on the threads of the passes, so the vector is shared with the
    // test's own thread.
    std::mutex lock;
    std::vector<std::string> delivered;
    platform::rx::DisposeBag bag;
    screen->resultView()
        ->totalCount.asObservable()
        .subscribe([&](const std::string& count) {
            std::lock_guard<std::mutex> hold(lock);
            delivered.push_back(count);
        })
        .disposed(bag);
    // The record list is the last value a pass hands over before its main-queue block.
    std::atomic<int> lists{0};
    screen->resultView()->workouts.asObservable().subscribe([&](const auto&) { ++lists; }).disposed(bag);
    const auto deliveries = [&] {
        std::lock_guard<std::mutex> hold(lock);
        return delivered.size();
    };
    // Both subscriptions have already received the current value, so the new deliveries are
    // counted from here.
    const size_t start = deliveries();
    const int startLists = lists;
    platform::DispatchQueue::setInlineForTesting(false);
    // The second workout is stored while this pass may still be reading, so its count may or may
    // not include it.
    screen->refreshData();
    addWorkout(berlin(3, 13, 8), 1'800'000);
    screen->refreshData();
    // The global queue stays real to the end: a pass still finishing posts to the main queue, never inline.
    for (int i = 0; i < 500 && lists < startLists + 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(deliveries(), start + 2);
    // Both passes' main-queue blocks run before the screen is looked at.
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        drain();
    }
    std::string last;
    {
        // The value is copied under the lock, and the label is then compared without holding it.
        std::lock_guard<std::mutex> hold(lock);
        last = delivered.back();
    }
    EXPECT_EQ(text(screen->resultView()->workoutTotalView()->valueLabel()), last);
    // One row whichever pass was last, since the 12th and the 13th hold one workout each.
    EXPECT_EQ(screen->historyView()->cells().size(), 1u);
}

// The report with the give-up question left out: the names it would ask about are kept.
class AskingReport : public Screen {
public:
    // One entry for each time the screen wanted to ask; the answer is left to the test, which
    // calls sure.
    std::vector<std::string> questions;

protected:
    void presentWorkoutOnAlert(const std::string& workoutName) override { questions.push_back(workoutName); }
};

// Restarting while a workout of another plan is unfinished takes two steps: the choice in the menu
// only asks, and sure then gives the old workout up and opens the logger.
TEST_F(ReportScreen, RestartOverAnotherPlansUnfinishedWorkoutAsksAndGivesItUpOnlyWhenSure) {
    const auto record = addWorkout(berlin(3, 12, 8));
    // Plan 101 differs from the record's templateId, so the menu offers a restart and not a
    // continuation.
    keepUnfinishedWorkout(101);
    auto screen = open<AskingReport>();
    EXPECT_FALSE(screen->pauseCardView()->isHidden());
    int away = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "kWorkoutAwayStatusChanged", [&](const platform::Notification&) { ++away; });
    // Events from opening the screen are dropped, so the one counted below comes from the restart.
    platform::Analytics::clearRecordedEvents();
    screen->showRecordMenu(record, {300, 400, 18, 18});
    advance(0.5);
    screen->didSelectWithMenu(VeskMenuModel(VeskMenuModel::kRestart));
    advance(0.5);
    ASSERT_EQ(screen->questions.size(), 1u);
    // The start is already logged when the question appears, before the answer is known. Its item
    // id joins the workout's id, the place "daily", the user's profile and "1" with bars.
    const auto starts = platform::Analytics::recordedEvents("workout_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].parameters.get("item_id").stringValue(),
              VeskDataManager::getDataCollectWorkoutId(record.templateId) + "|daily|" +
                  VeskDataManager::getDataCollectUserProfile() + "|1");
    // Not sure yet (the question's cancel): the unfinished workout stays and nothing opens.
    EXPECT_TRUE(VeskDataManager::isHaveOnGoingWorkout());
    // The report is still alone on the stack, so no logger was pushed behind the question.
    EXPECT_EQ(stack_->viewControllers().size(), 1u);
    EXPECT_EQ(away, 0);

    // Takes the place of the question's yes and goes on with the restart remembered from the menu.
    screen->sure();
    advance(0.5);
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    // Giving the workout up is announced once, and the resume card disappears with it.
    EXPECT_EQ(away, 1);
    EXPECT_TRUE(screen->pauseCardView()->isHidden());
    auto logger = std::dynamic_pointer_cast<VeskWorkoutLoggerViewController>(stack_->topViewController());
    ASSERT_TRUE(logger);
    // The logger opens with a temporary lesson built from the record and does not take up earlier
    // progress.
    EXPECT_TRUE(logger->isTemp());
    EXPECT_FALSE(logger->isContinue());
    ASSERT_TRUE(logger->lesson());
    ASSERT_EQ(logger->lesson()->exercises().size(), 1u) << "the record's exercises";
    // The bench press comes from the exercise row that addWorkout stored, not from plan 101.
    EXPECT_EQ(logger->lesson()->exercises()[0]->actionId, kBench);
    // Whatever working copy the logger keeps now, the one given up is gone.
    if (auto kept = VeskDataManager::getWorkoutOnGoing()) {
        EXPECT_NE(kept->workoutId, 101);
    }
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

// The other way out of an unfinished workout: the logger takes it up again, so it stays stored,
// whereas a restart removes it.
TEST_F(ReportScreen, TheResumeCardContinuesTheUnfinishedWorkout) {
    addWorkout(berlin(3, 12, 8));
    keepUnfinishedWorkout(101);
    auto screen = open();
    ASSERT_FALSE(screen->pauseCardView()->isHidden());
    // The card's button needs its final frame before the driver can hit it.
    window()->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("pauseCard.continue")));
    advance(0.5);
    auto logger = std::dynamic_pointer_cast<VeskWorkoutLoggerViewController>(stack_->topViewController());
    ASSERT_TRUE(logger);
    EXPECT_TRUE(logger->isContinue());
    EXPECT_TRUE(VeskDataManager::isHaveOnGoingWorkout());
}

TEST_F(ReportScreen, TheFinishPagesCloseLandsOnThisTab) {
    addWorkout(berlin(3, 13, 8));
    auto tabs = platform::ViewController::make<VeskTabBarController>();
    // The tab bar becomes the root itself, so show is not used and stack_ stays empty; TearDown
    // takes the root down in the same way.
    platform::setRootViewController(window(), tabs);
    drain();
    // The tab bar controller answers this notification by selecting the report's tab, at index 3.
    platform::NotificationCenter::defaultCenter().post("kGoToHistory");
    drain();
    advance(0.2);
    EXPECT_EQ(tabs->selectedIndex(), 3);
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    ASSERT_TRUE(stack);
    // The report is the first screen of that tab's own navigation stack.
    auto screen = std::dynamic_pointer_cast<Screen>(stack->viewControllers().front());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->historyView()->cells().size(), 1u);
    EXPECT_EQ(text(screen->resultView()->workoutTotalView()->valueLabel()), "1");

    // The column scrolls its last row out from under the tab bar.
    screen->bgview()->setContentOffset(screen->bgview()->maximumContentOffset());
    window()->layoutIfNeeded();
    const auto& row = *screen->historyView()->cells().back();
    // The row and the bar sit in different views, so both are converted to window coordinates
    // before their edges are compared.
    const double rowBottom = row.convertRectToView(row.bounds(), nullptr).maxY();
    const auto& bar = *tabs->tabBar();
    EXPECT_LE(rowBottom, bar.convertRectToView(bar.bounds(), nullptr).minY());
}

}  // namespace
