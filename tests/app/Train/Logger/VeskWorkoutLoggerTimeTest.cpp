// The logger's side of the start and end time editor, headless on the manual clock in a pinned time zone: the
// title block opens the editor with the record's times, the clock refreshes it every second, a saved manual
// end freezes the shown time, a manual start stops subtracting the time away, the times survive a kill in the
// unfinished workout, and the finish stores them.
#include <gtest/gtest.h>

#include <memory>

#include "app/Tool/VeskDate.h"
#include "app/Train/Time/VeskWorkoutTimeEditController.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"
#include "tests/support/DateEnvironment.h"


namespace {

using Logger = VeskWorkoutLoggerViewController;

class VeskLoggerTimes : public VeskLoggerFixture {
protected:
    // An unfinished workout of the plan started 30 minutes ago, saved 10 minutes ago after 20 minutes: the 10
    // minutes since count as away.
    std::shared_ptr<Logger> openAway() {
        const int64_t now = platform::Clock::nowMs();
        VeskWorkoutRecordModel record;
        record.templateId = kPlanId;
        record.startTime = now - 1'800'000;
        record.timeStamp = now - 600'000;
        record.duration = 1'200'000;
        VeskDataManager::updateWorkoutRecordOnGoing(record);
        return open(storedPlan(), true);
    }
    std::shared_ptr<VeskWorkoutTimeEditController> openEditor(Logger& logger) {
        EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("logger.time")));
        settle();
        auto editor = std::dynamic_pointer_cast<VeskWorkoutTimeEditController>(presented());
        EXPECT_TRUE(editor);
        // The editor on screen has to be the one the logger holds, because the logger's clock
        // refreshes it through that pointer.
        EXPECT_TRUE(platform::same(editor, logger.timeVC()));
        return editor;
    }
    std::string shown(Logger& logger) { return logger.navigationView()->timeLabel()->text(); }

    // As a member it is in force before SetUp() runs and until the fixture is destroyed.
    testsupport::ScopedDateEnvironment environment_{"GMT"};
};

TEST_F(VeskLoggerTimes, TheTitleOpensTheEditorWithTheRecordsTimesAndTheClockRefreshesIt) {
    auto logger = openAway();
    ASSERT_EQ(logger->historyModel()->awayTime, 600'000);
    auto editor = openEditor(*logger);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->awayTime(), 600'000);
    EXPECT_EQ(editor->startTime(), logger->historyModel()->startTime);
    const int64_t opened = editor->duration();
    EXPECT_EQ(opened, static_cast<int64_t>(logger->seconds()));
    // 1800 s since the start less 600 s away gives 1200 s. Opening the screen and the editor may
    // add a little, hence no exact value.
    EXPECT_GE(opened, 1200);
    EXPECT_EQ(editor->timeLabel()->text(), shown(*logger));
    advance(3);
    EXPECT_EQ(editor->duration(), opened + 3) << "every tick of the logger's clock reaches the editor";
    EXPECT_EQ(editor->timeLabel()->text(), shown(*logger));
    const double seconds = logger->seconds();

    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("timeEdit.cancel")));
    settle();
    EXPECT_FALSE(logger->timeVC()) << "dropped once closed";
    // Type 0 means automatic: cancelling leaves the start as it was.
    EXPECT_EQ(logger->startTimeControlType(), 0);
    EXPECT_GE(logger->seconds(), seconds) << "nothing handed back";
}

TEST_F(VeskLoggerTimes, ASavedManualEndFreezesTheTimeUntilTheTimesChangeAgain) {
    auto logger = openAway();
    const int64_t start = logger->historyModel()->startTime;
    const int64_t end = start + 900'000;
    // The last two arguments are the control types of start and end, 1 for set by hand and 0 for
    // automatic. The end is 900,000 ms after the start, which gives 900 s; with the 600 s away
    // taken off it would be 300.
    logger->selectWithStartTime(start, end, 0, 1);
    EXPECT_EQ(logger->seconds(), 900) << "at once, without the time away";
    EXPECT_EQ(shown(*logger), VeskDate::hourStringWithSecond(900));
    // Five ticks of the clock must not move a time whose end was set by hand.
    advance(5);
    EXPECT_EQ(logger->seconds(), 900);
    EXPECT_EQ(shown(*logger), VeskDate::hourStringWithSecond(900));

    logger->selectWithStartTime(start, 0, 0, 0);
    // Start and now are each cut to whole seconds before subtracting, as the logger does. From
    // 10.9 s to 12.1 s this counts 12 - 10 = 2, where cutting the difference of 1.2 would give 1.
    const auto automatic = [&] { return platform::Clock::nowMs() / 1000 - start / 1000 - 600; };
    EXPECT_EQ(logger->seconds(), automatic()) << "both automatic: the time away counts again";
    advance(1);
    EXPECT_EQ(logger->seconds(), automatic());
}

TEST_F(VeskLoggerTimes, AManualStartStopsSubtractingTheTimeAway) {
    auto logger = openAway();
    const int64_t start = platform::Clock::nowMs() - 3'600'000;
    logger->selectWithStartTime(start, 0, 1, 0);
    // The start lies 3,600,000 ms back, so the full 3600 s count; the 600 s away would have left
    // 3000.
    EXPECT_EQ(logger->seconds(), 3600);
    advance(2);
    EXPECT_EQ(logger->seconds(), 3602);
    EXPECT_EQ(shown(*logger), VeskDate::hourStringWithSecond(3602));
}

TEST_F(VeskLoggerTimes, SavedTimesSurviveAKillAndReachTheRecord) {
    auto logger = openAway();
    auto editor = openEditor(*logger);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(driver().tap(editor->endItemView()->backgroundControl()));
    settle();
    ASSERT_TRUE(driver().tap(editor->switchView()->manualButton()));
    settle();
    // Read before saving, because the editor is closed and dropped afterwards.
    const int64_t end = editor->endTimeNow();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("timeEdit.save")));
    settle();
    EXPECT_FALSE(logger->timeVC());
    EXPECT_EQ(logger->endTimeControlType(), 1);
    // The logger keeps the end in whole seconds, still written in milliseconds: 1,234,567 becomes
    // 1,234,000.
    EXPECT_EQ(logger->endTime(), end / 1000 * 1000);

    // What is on disk now is what a new process finds.
    auto info = platform::UserDefaults::standardUserDefaults().objectForKey(VeskDataManager::kUserWorkoutAwayInfo);
    ASSERT_TRUE(info.isDict());
    EXPECT_EQ(info["endTimeControlType"].integerValue(), 1);
    EXPECT_EQ(info["endTime"].integerValue(), logger->endTime());
    // The first logger is taken off the stack and let go, so the second can have the times only
    // from what was stored. The minute that follows would show up in an end that still ran with
    // the clock.
    navigation_->popToRootViewControllerAnimated(false);
    logger.reset();
    settle();
    advance(60);
    auto again = open(storedPlan(), true);
    EXPECT_EQ(again->endTimeControlType(), 1);
    EXPECT_EQ(again->endTime(), end / 1000 * 1000);

    // Work sent to a dispatch queue now runs on the spot, so the record is stored by the time it
    // is read. The switch is global and has to be set back for the tests that follow.
    platform::DispatchQueue::setInlineForTesting(true);
    for (const auto& e : again->lessonCopy()->exercises())
        for (const auto& s : e->roundList) s->isFinished = true;
    again->goFinishVC();
    settle(1);
    platform::DispatchQueue::setInlineForTesting(false);
    const auto records = VeskDataManager::getWorkoutRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].timeStamp, again->endTime()) << "the record ends at the set end";
}

}  // namespace
