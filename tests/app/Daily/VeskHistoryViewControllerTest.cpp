// The workout history headless on the manual clock: its weeks under the calendar, the banner room, the
// show event, and the record menu's restart, continue and delete with their hand-overs recorded; a reused
// row reports its new record only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Daily/VeskHistoryViewController.h"
#include "app/Daily/VeskReportViewController.h"
#include "app/Daily/Views/VeskHistoryCell.h"
#include "app/Daily/Views/VeskHistorySectionHeaderView.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertController.h"
#include "tests/app/plans/VeskPlansFixture.h"
#include "tests/support/DateEnvironment.h"

namespace {

// The screen with its hand-overs and its refreshes recorded.
class History : public VeskHistoryViewController {
public:
    // Each list keeps what one hand-over received, in order: the plan for the logger, the workout
    // name in the question, and the time stamp of the opened record. An empty list therefore
    // proves that the step did not happen.
    std::vector<std::shared_ptr<VeskWorkoutModel>> loggers;
    std::vector<std::string> questions;
    std::vector<int64_t> details;
    int loads = 0;

    // Counts the call and still runs the real loading, so the list behaves as usual while a test
    // counts its refreshes.
    void loadData() override {
        ++loads;
        VeskHistoryViewController::loadData();
    }

protected:
    // These three replace the base methods without calling them, so no further screen or alert
    // opens over the history. A test that needs an answer to the question has to give it itself
    // through sure().
    void openRecordDetail(const VeskWorkoutRecordModel& record) override { details.push_back(record.timeStamp); }
    void openLogger(const std::shared_ptr<VeskWorkoutModel>& plan) override { loggers.push_back(plan); }
    void presentWorkoutOnAlert(const std::string& name) override { questions.push_back(name); }
};

// Monday 16 June 2025, noon GMT.
int64_t day(unsigned month, unsigned d, int hour = 9) {
    // Start times are in milliseconds, hence the factor of 1000. Without an hour the workout
    // starts at 9.
    return static_cast<int64_t>(testsupport::wallTime(2025, month, d, hour).secondsSince1970 * 1000);
}

class VeskHistoryViewControllerTest : public VeskPlansFixture {
protected:
    // The clock is set before any workout is stored. With Monday as first day, 11 and 13 June fall
    // in the week of 9 to 15 June and 3 June in the week of 2 to 8 June. The tests rely on this:
    // section 0 has two rows and section 1 has one.
    void SetUp() override {
        VeskPlansFixture::SetUp();
        clock().setWallMs(day(6, 16, 12));
        storeDefaultPlans();
        VeskDataManager::setFirstDayOfWeek(2);
        // Two weeks: Wednesday 11 June (plan 101) and Friday 13 June (101); Tuesday 3 June (102).
        addFinishedWorkout(101, day(6, 11), {10001}, 100);
        addFinishedWorkout(101, day(6, 13), {10001}, 100);
        addFinishedWorkout(102, day(6, 3), {10001}, 100);
    }
    void TearDown() override {
        // The last test of this class turns inline running on. It is turned off here, not at the
        // end of that test, so a failed assertion there cannot leave it on for later tests.
        platform::DispatchQueue::setInlineForTesting(false);
        VeskPlansFixture::TearDown();
    }
    std::shared_ptr<History> open() {
        auto screen = host<History>();
        drain();
        window()->layoutIfNeeded();
        return screen;
    }
    // The row, scrolled into view.
    std::shared_ptr<VeskHistoryCell> row(History& screen, int64_t section, int64_t index) {
        // The table hands out cells for rows on screen, so the row is scrolled up and laid out
        // first. The result is null if there is still no cell or it has another type.
        screen.tableView()->scrollToRowAtIndexPath({section, index}, platform::TableViewScrollPosition::Top, false);
        window()->layoutIfNeeded();
        return std::dynamic_pointer_cast<VeskHistoryCell>(screen.tableView()->cellForRowAtIndexPath({section, index}));
    }
    // Taps the row's more button and the menu entry with this text, and lets the menu go.
    void choose(History& screen, int64_t section, int64_t index, const std::string& entry) {
        // A failed ASSERT leaves this helper but not the test that called it, so one early failure
        // here can be followed by more in the caller.
        auto cell = row(screen, section, index);
        ASSERT_TRUE(cell);
        cell->dataView()->moreButton()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
        // The menu is given half a second to appear before it is checked and tapped, and the same
        // time to leave, so that the next step does not meet it on screen.
        advance(0.5);
        ASSERT_TRUE(screen.menuVC() && screen.menuVC()->isPresented());
        ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(entry)));
        advance(0.5);
    }
    static std::string parameterOf(const platform::AnalyticsEvent& event) {
        return event.parameters.get("item_id").stringValue();
    }

    // As a member it is built before SetUp() runs, so the dates stored there are already made
    // under GMT.
    testsupport::ScopedDateEnvironment dates_{"GMT"};
};

TEST_F(VeskHistoryViewControllerTest, ListsTheWeeksNewestFirstUnderTheCalendarWithRoomForTheBanner) {
    auto screen = open();
    // The records are grouped by week: the first index is the section, the second the row.
    ASSERT_EQ(screen->records().size(), 2u);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(screen->records()[0][0].startTime, day(6, 13)) << "newest time stamp first";
    auto header = std::dynamic_pointer_cast<VeskHistorySectionHeaderView>(screen->tableView()->headerViewForSection(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->weekLabel()->text(), "Jun 9 - Jun 15");
    EXPECT_EQ(header->countLabel()->text(), "2");
    EXPECT_EQ(header->workoutLabel()->text(), "Workouts");
    EXPECT_DOUBLE_EQ(screen->tableView()->contentInset().bottom, VeskHistoryViewController::kBannerRoom);
    ASSERT_TRUE(screen->calendar());
    EXPECT_TRUE(screen->tableView()->tableHeaderView()->viewWithAccessibilityIdentifier("calendar.title"));
    // The table's header view is 35 higher than the calendar it holds.
    EXPECT_DOUBLE_EQ(screen->tableView()->tableHeaderView()->bounds().height(), screen->calendar()->bounds().height() + 35);
    EXPECT_EQ(screen->navigationView()->nameLabel()->text(), "History");
    auto shows = platform::Analytics::recordedEvents("daily_history_show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].parameters.get("item_id").stringValue(), "") << "no opener, no parameter";
    keepPNG("history-weeks");

    // A tap on a row hands its record over on the next turn.
    auto tapped = row(*screen, 1, 0);
    ASSERT_TRUE(tapped);
    tapped->dataView()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    // The tap itself reports nothing yet. The record is handed over when the queue runs.
    EXPECT_TRUE(screen->details.empty());
    drain();
    // The expected time stamp is one hour, 3,600,000 ms, after the start: this workout began at
    // 9:00 and is stamped 10:00.
    EXPECT_EQ(screen->details, std::vector<int64_t>{day(6, 3) + 3'600'000});
}

TEST_F(VeskHistoryViewControllerTest, DeletingTheLastRecordOfAWeekDropsItsSectionWithOneNoticeAndOneRefresh) {
    auto screen = open();
    // Opening the screen loads too, so the count is taken after that and the delete is measured
    // against it.
    const int loadsBefore = screen->loads;
    int notices = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "kRecordChanged", [&](const platform::Notification&) { ++notices; });
    choose(*screen, 1, 0, "Delete");
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("Yes")));
    advance(0.5);
    // Both counts are exact: a second notice, or a reload for the delete on top of one for the
    // notice, would fail here.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(screen->loads, loadsBefore + 1);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 1);
    EXPECT_EQ(VeskDataManager::getWorkoutRecords().size(), 2u);
    const auto& marked = screen->calendar()->allWorkout();
    EXPECT_NE(std::find(marked.begin(), marked.end(), "20250603"), marked.end()) << "marked until the screen opens again";
    // The observer writes to a local variable by reference, so it has to be removed before the
    // test returns.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(VeskHistoryViewControllerTest, NoAtTheDeleteQuestionChangesNothing) {
    auto screen = open();
    choose(*screen, 0, 0, "Delete");
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("No")));
    advance(0.5);
    EXPECT_EQ(VeskDataManager::getWorkoutRecords().size(), 3u);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 2);
}

TEST_F(VeskHistoryViewControllerTest, ThisPlansUnfinishedWorkoutIsContinuedOnItsWorkingCopy) {
    VeskWorkoutRecordModel onGoing;
    // The unfinished record and the working copy share this number, which ties them together. The
    // record's plan is 101, the same as that of row 0 in section 0, and so the menu offers
    // "Continue" there.
    onGoing.timeStamp = 1750000000000;
    onGoing.templateId = 101;
    VeskDataManager::updateWorkoutRecordOnGoing(onGoing);
    VeskDataManager::updateWorkoutOnGoing(VeskWorkoutModel(1750000000000));
    auto screen = open();
    choose(*screen, 0, 0, "Continue");
    ASSERT_EQ(screen->loggers.size(), 1u);
    // The logger gets the working copy, known by its own number, and not plan 101 itself. No
    // question is asked, as nothing is given up.
    EXPECT_EQ(screen->loggers[0]->workoutId, 1750000000000);
    EXPECT_TRUE(screen->questions.empty());
    auto starts = platform::Analytics::recordedEvents("workout_start");
    ASSERT_EQ(starts.size(), 1u);
    // The parameter joins the workout's id, "hs", the user profile and a last digit, which is 2
    // for Continue here and 1 for Restart in the next test.
    EXPECT_EQ(parameterOf(starts[0]), VeskDataManager::getDataCollectWorkoutId(101) + "|hs|" +
                                          VeskDataManager::getDataCollectUserProfile() + "|2");
}

TEST_F(VeskHistoryViewControllerTest, RestartOverAnotherPlansUnfinishedWorkoutAsksAndGivesItUpOnConfirmation) {
    // The workout left unfinished here belongs to another plan than 102, the plan of the row in
    // section 1, so Restart has to ask before it replaces it.
    keepUnfinishedWorkout();
    auto screen = open();
    int away = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "kWorkoutAwayStatusChanged", [&](const platform::Notification&) { ++away; });
    choose(*screen, 1, 0, "Restart");
    ASSERT_EQ(screen->questions, std::vector<std::string>{"Push day"});
    EXPECT_TRUE(screen->loggers.empty());
    // The start event is already recorded while the question is open, before the user has agreed.
    EXPECT_EQ(parameterOf(platform::Analytics::recordedEvents("workout_start").at(0)),
              VeskDataManager::getDataCollectWorkoutId(102) + "|hs|" + VeskDataManager::getDataCollectUserProfile() + "|1");

    // Answers the question by hand, as the alert was recorded and not shown. The unfinished
    // workout is then dropped, one status notice goes out and the logger opens.
    screen->sure();
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    EXPECT_EQ(away, 1);
    ASSERT_EQ(screen->loggers.size(), 1u);
    ASSERT_EQ(screen->loggers[0]->exercises().size(), 1u) << "the record's exercises";
    EXPECT_EQ(screen->loggers[0]->exercises()[0]->actionId, 10001);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(VeskHistoryViewControllerTest, WithoutAnUnfinishedWorkoutRestartOpensTheRecordsExercisesAndTheOpenerIsSent) {
    // The screen is built here and not through open(), because its opener must be set before it
    // appears: the show event is sent then and carries the opener.
    auto screen = platform::ViewController::make<History>();
    screen->setFrom("total");
    stack_ = platform::NavigationController::make<platform::NavigationController>(screen);
    platform::setRootViewController(window(), stack_);
    drain();
    EXPECT_EQ(platform::Analytics::recordedEvents("daily_history_show").at(0).parameters.get("item_id").stringValue(),
              "total");
    // Row 1 of section 0 is the workout of 11 June.
    choose(*screen, 0, 1, "Restart");
    ASSERT_EQ(screen->loggers.size(), 1u);
    EXPECT_EQ(screen->loggers[0]->exercises().size(), 1u);
    EXPECT_TRUE(screen->questions.empty());
}

TEST_F(VeskHistoryViewControllerTest, WithoutRecordsTheListShowsOnlyTheCalendarWithItsRoom) {
    // Clears the three workouts from SetUp() before the screen opens, so its first load finds
    // nothing.
    for (auto record : VeskDataManager::getWorkoutRecords()) VeskDataManager::deleteWorkoutRecord(record);
    auto screen = open();
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    // The calendar belongs to the table's header view and not to a section, so it stays when there
    // are no sections.
    EXPECT_TRUE(screen->tableView()->tableHeaderView());
    EXPECT_DOUBLE_EQ(screen->tableView()->contentInset().bottom, VeskHistoryViewController::kBannerRoom);
}

TEST_F(VeskHistoryViewControllerTest, AReusedRowReportsItsNewRecordOnly) {
    auto cell = VeskBaseTableViewCell::create<VeskHistoryCell>();
    window()->rootView()->addSubview(cell);
    cell->setFrame({0, 100, 375, 90});
    std::vector<int64_t> taps, menus;
    const auto records = VeskDataManager::getWorkoutRecords();
    // Configured twice in a row, as when a table reuses a row. The second record must replace the
    // first in the data, the taps and the background.
    cell->config(records[0], false);
    cell->config(records[1], true);
    cell->recordTapedClosure = [&](const VeskWorkoutRecordModel& r) { taps.push_back(r.timeStamp); };
    cell->recordMenuClosure = [&](const VeskWorkoutRecordModel& r, const platform::Rect&) { menus.push_back(r.timeStamp); };
    drain();
    window()->layoutIfNeeded();
    cell->dataView()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    cell->dataView()->moreButton()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    // One entry in each list shows that nothing from the first record still answers. The cell
    // calls its closures at once, with no drain in between.
    EXPECT_EQ(taps, std::vector<int64_t>{records[1].timeStamp});
    EXPECT_EQ(menus, std::vector<int64_t>{records[1].timeStamp});
    EXPECT_EQ(cell->dataView()->record().timeStamp, records[1].timeStamp);
    EXPECT_EQ(cell->bgImageView()->backgroundColor(), platform::Color::clearColor()) << "the last row of its week";
}

TEST_F(VeskHistoryViewControllerTest, TheReportTabOpensTheHistoryFromItsTotalsThisWeekAndViewAll) {
    // Stays on for this test until TearDown() turns it off.
    platform::DispatchQueue::setInlineForTesting(true);
    auto report = host<VeskReportViewController>();
    drain();
    window()->layoutIfNeeded();
    // Waits for the push, reads which opener the history was given, then pops it so the next entry
    // starts from the report again. Without a history on top the result is nullopt, which differs
    // from a history with an empty opener.
    auto opened = [&]() -> std::optional<std::string> {
        advance(0.6);
        auto history = std::dynamic_pointer_cast<VeskHistoryViewController>(stack_->topViewController());
        if (!history) return std::nullopt;
        EXPECT_TRUE(history->hidesBottomBarWhenPushed());
        auto from = history->from();
        stack_->popViewControllerAnimated(false);
        drain();
        return from;
    };
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("report.total.workouts")));
    EXPECT_EQ(opened(), "total");
    // The week card and the "view all" entry are triggered through their closures, while the total
    // above is tapped on screen.
    report->weekView()->tapClosure();
    EXPECT_EQ(opened(), "this_week");
    report->historyView()->seeAllClosure();
    EXPECT_EQ(opened(), "see all");
}

}  // namespace
