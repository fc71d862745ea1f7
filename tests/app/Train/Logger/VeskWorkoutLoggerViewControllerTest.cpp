// The logger screen: what opening restores (record, times, focus), the clock's elapsed-time rule, the list's
// geometry, the bars' states, the unfinished workout written through and saved at every way out, and the
// workout surviving a kill.
#include <gtest/gtest.h>

#include <csignal>

#include "app/Tool/VeskDate.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"


namespace {

using Logger = VeskWorkoutLoggerViewController;

// Looked up on each call and not kept, because some tests reset the standard store midway.
platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

// Leaves an unfinished record behind as an earlier session would, so it has to be called before
// the logger is opened. The times are in milliseconds.
void storeRecord(int64_t templateId, int64_t start, int64_t timeStamp, int64_t duration, int64_t away) {
    VeskWorkoutRecordModel record;
    record.templateId = templateId;
    record.startTime = start;
    record.timeStamp = timeStamp;
    record.duration = duration;
    record.awayTime = away;
    VeskDataManager::updateWorkoutRecordOnGoing(record);
}

class VeskLogger : public VeskLoggerFixture {
protected:
    // Taps a row of the sheet on top.
    void choose(const char* key) {
        // A failed ASSERT leaves only this helper and not the test, so the test goes on and later
        // expectations may fail as well. The sheet must already be up, normally through pause().
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(std::string("pauseQuit.") + key)));
        settle(1);
    }
    void pause() {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("logger.back")));
        settle(1);
    }
};

// ---- Opening ----

TEST_F(VeskLogger, AnUnfinishedRecordOfAnotherPlanGivesANewRecordStartedNow) {
    storeRecord(42, 1000, 2000, 60000, 0);
    auto logger = loaded(storedPlan());
    ASSERT_TRUE(logger->historyModel());
    EXPECT_EQ(logger->historyModel()->templateId, kPlanId);
    // Equality can be exact because the manual clock stands still while the logger loads.
    EXPECT_EQ(logger->historyModel()->startTime, platform::Clock::nowMs());
    EXPECT_EQ(logger->historyModel()->title, "Leg day");
}

TEST_F(VeskLogger, TheSamePlansRecordIsTakenOverWithTheTimeSinceItsSaveAsAway) {
    int64_t now = platform::Clock::nowMs();
    storeRecord(kPlanId, now - 900000, now - 600000, 120000, 5000);
    auto logger = loaded(storedPlan());
    EXPECT_EQ(logger->historyModel()->startTime, now - 900000);
    // The 5,000 ms already in the record plus the 600,000 ms since its save.
    EXPECT_EQ(logger->historyModel()->awayTime, 605000);
    // Before the clock starts, the time shown is the stored duration, 120,000 ms. Counting from
    // the start would give 900 - 605 = 295.
    EXPECT_EQ(logger->seconds(), 120);
    EXPECT_EQ(logger->navigationView()->timeLabel()->text(), "02:00");
}

struct PlaceCase {
    const char* name;
    bool thirdDone;
    // The place expected after opening, with the exercise as the section and the set as the row.
    platform::IndexPath focused;
};

class VeskLoggerPlace : public VeskLoggerFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(VeskLoggerPlace, TheStoredPlaceIsFocusedWhileItsExerciseHasSetsToDo) {
    const PlaceCase& c = GetParam();
    auto plan = storedPlan();
    if (c.thirdDone)
        for (const auto& set : plan->exercises()[2]->roundList) set->isFinished = true;
    // The stored place is always the second set of the third exercise. With that exercise all done
    // the focus falls back to the first set of the first one.
    defaults().setObject(VeskDataManager::kUserWorkoutAwayInfo,
                         platform::Value(platform::Dict{{"cell", 2}, {"setIndex", 1}}));
    auto logger = open(plan);
    EXPECT_EQ(logger->currentSelectIndexPath(), c.focused) << c.name;
    const auto& exercises = logger->lessonCopy()->exercises();
    for (size_t i = 0; i < exercises.size(); ++i)
        EXPECT_EQ(exercises[i]->isFocus, int64_t(i) == c.focused.section) << c.name << " " << i;
    EXPECT_TRUE(exercises[size_t(c.focused.section)]->isOpening);
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskLoggerPlace,
                         ::testing::Values(PlaceCase{"ThirdExercise", false, {2, 1}},
                                           PlaceCase{"ThirdAllDone", true, {0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VeskLogger, AContinuedWorkoutKeepsItsEffortsAndReadsItsTemplateAgain) {
    storedPlan();
    // The effort and the tick are put on a copy, leaving the stored template without either.
    auto going = storedPlan()->copy();
    going->exercises()[0]->roundList[0]->rpe = "8";
    going->exercises()[0]->roundList[0]->isFinished = true;
    auto logger = loaded(going, true);
    EXPECT_EQ(logger->lessonCopy()->exercises()[0]->roundList[0]->rpe, "8");
    EXPECT_TRUE(logger->lessonCopy()->exercises()[0]->roundList[0]->isFinished);
    ASSERT_TRUE(logger->lesson());
    // The logger holds two models: lessonCopy() with the progress made, and lesson() with the
    // template. The second must be a separate object read anew, or the effort and the tick would
    // show up in it as well.
    EXPECT_NE(logger->lesson(), going);
    EXPECT_EQ(logger->lesson()->exercises()[0]->roundList[0]->rpe, std::nullopt);
    EXPECT_FALSE(logger->lesson()->exercises()[0]->roundList[0]->isFinished);
}

TEST_F(VeskLogger, AWorkoutWithoutExercisesFocusesNothingAndHidesTheBottomBar) {
    auto logger = open(storedPlan(0));
    // With no exercises this is just the starting value; no row stands behind it, as the section
    // count of 0 shows.
    EXPECT_EQ(logger->currentSelectIndexPath(), (platform::IndexPath{0, 0}));
    EXPECT_TRUE(logger->bottomActionView()->isHidden());
    EXPECT_TRUE(logger->shadowView()->isHidden());
    EXPECT_EQ(logger->listView()->numberOfSections(), 0);
}

class VeskLoggerFirstUse : public VeskLogger {
protected:
    // Set in the constructor, since GoogleTest runs SetUp() only afterwards.
    VeskLoggerFirstUse() { tutorialSeen_ = false; }
};

TEST_F(VeskLoggerFirstUse, TheTutorialShowsAndItsEndStartsTheClock) {
    ASSERT_FALSE(VeskDataManager::hasShowLoggerGuide());
    auto logger = open(storedPlan());
    settle(1);
    EXPECT_TRUE(presented());
    // The workout's time must not run while the tutorial covers the screen; the clock starts once
    // the tutorial has ended.
    EXPECT_FALSE(logger->timer());
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("loggerGuide.skip")));
    settle(2);
    EXPECT_EQ(presented(), nullptr);
    EXPECT_TRUE(VeskDataManager::hasShowLoggerGuide());
    EXPECT_TRUE(logger->timer());
    EXPECT_TRUE(logger->view()->isUserInteractionEnabled());
    // After the tutorial the list rests 10 points below the navigation bar.
    EXPECT_NEAR(logger->listView()->frame().minY(), logger->navigationView()->frame().maxY() + 10, 0.5);
    EXPECT_EQ(logger->currentSelectIndexPath(), (platform::IndexPath{0, 0}));
}

// ---- The clock ----

struct ClockCase {
    const char* name;
    // 0 is automatic and 1 is set by hand, for the start and for the end.
    int64_t startType, endType;
    int64_t userStart, userEnd;  // ms after the hour
    int64_t away;
    int64_t seconds;
};

class VeskLoggerClock : public VeskLoggerFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(VeskLoggerClock, CountsTheWorkoutWithoutTheTimeAway) {
    const ClockCase& c = GetParam();
    // Takes the next full hour, so the wall clock only moves forward.
    int64_t hour = platform::Clock::nowMs() / 3600000 * 3600000 + 3600000;
    clock().setWallMs(hour + 29 * 60000 + 59100);
    // The start is 0.9 s past the hour and now is 1799.1 s past it. Cutting each to whole seconds
    // gives 1799 - 0 = 1799, while cutting the difference of 1798.2 would give 1798. The record's
    // time stamp of 0 adds no time away, so only the case's own value counts.
    storeRecord(kPlanId, hour + 900, 0, 0, c.away);
    auto logger = loaded(storedPlan());
    logger->setTimes(hour + c.userStart, hour + c.userEnd, c.startType, c.endType);
    int64_t endBefore = logger->endTime();
    logger->startTimer();
    drain();
    EXPECT_EQ(logger->seconds(), c.seconds) << c.name;
    EXPECT_EQ(logger->navigationView()->timeLabel()->text(), VeskDate::hourStringWithSecond(c.seconds)) << c.name;
    // An end set by hand stays put, while an automatic end moves along with the clock.
    EXPECT_EQ(logger->endTime(), c.endType == 1 ? endBefore : platform::Clock::nowMs()) << c.name;
    // Starting twice keeps the one clock.
    auto timer = logger->timer();
    logger->startTimer();
    EXPECT_EQ(logger->timer(), timer);
    advance(10);
    // Had the second startTimer() changed the clock, ten seconds would no longer add exactly 10.
    // With the end set by hand nothing is added.
    EXPECT_EQ(logger->seconds(), c.endType == 0 ? c.seconds + 10 : c.seconds) << c.name;
}

// With 60 s away the automatic case gives 1799 - 60 = 1739. A start set an hour earlier gives 1799
// + 3600 = 5399, and an end 600 s past the hour gives 600; neither takes the time away off.
INSTANTIATE_TEST_SUITE_P(Cases, VeskLoggerClock,
                         ::testing::Values(ClockCase{"BothAutomatic", 0, 0, 0, 0, 0, 1799},
                                           ClockCase{"AwayTaken", 0, 0, 0, 0, 60000, 1739},
                                           ClockCase{"UserStartKeepsTheAway", 1, 0, -3600000, 0, 60000, 5399},
                                           ClockCase{"UserEndFreezes", 0, 1, 0, 600000, 60000, 600}),
                         [](const auto& info) { return info.param.name; });

// ---- Geometry and bars ----

TEST_F(VeskLogger, RowsAndGapsFollowTheCardsAndSupersets) {
    storedPlan();
    VeskDataManager::refreshRecentActionSetData(100, 8, 10030);
    auto plan = storedPlan();
    auto& e = plan->exercises();
    // The second and third exercises form one superset of two, with inside indexes 0 and 1, and
    // the first stands alone.
    e[1]->setSupersetId("1");
    e[1]->setSupersetInsideIndex(0);
    e[1]->setSupersetActionCount(2);
    e[2]->setSupersetId("1");
    e[2]->setSupersetInsideIndex(1);
    e[2]->setSupersetActionCount(2);
    auto logger = open(plan);
    EXPECT_DOUBLE_EQ(logger->heightForRow(1), 102);
    // From here on the name hides the fixture's open(), so no further logger can be opened in this
    // test.
    double open = logger->heightForRow(0);
    ASSERT_TRUE(row(*logger, 0, 1)->weightTF()->becomeFirstResponder());
    settle();
    // Editing a set makes its card 73 points taller, and the list has to have taken up the new
    // height as well.
    EXPECT_DOUBLE_EQ(logger->heightForRow(0), open + 73);
    EXPECT_DOUBLE_EQ(logger->listView()->rectForRowAtIndexPath({0, 0}).height(), open + 73);
    EXPECT_DOUBLE_EQ(logger->heightForFooter(0), 10);
    // The gap inside the superset may be a tiny positive number instead of an exact 0. The 10
    // points come only after a lone exercise or the last one of a superset.
    EXPECT_LT(logger->heightForFooter(1), 1e-300);
    EXPECT_DOUBLE_EQ(logger->heightForFooter(2), 10);
}

TEST_F(VeskLogger, TheFinishPillShowsFromTheFirstDoneSet) {
    auto logger = open(storedPlan());
    EXPECT_TRUE(logger->navigationView()->finishButton()->isHidden());
    tick(*logger, 0, 0);
    EXPECT_FALSE(logger->navigationView()->finishButton()->isHidden());
    // The width shows that the button has also been laid out; being unhidden alone would not make
    // it visible.
    EXPECT_GT(logger->navigationView()->finishButton()->frame().width(), 30);
}

// ---- Keeping the workout ----

TEST_F(VeskLogger, ATickIsOnDiskBeforeTheNextInput) {
    auto logger = open(storedPlan());
    // Opening writes nothing, so the workout found after the tick was stored by the tick.
    EXPECT_FALSE(hasStoredWorkout());
    tick(*logger, 0, 1);
    ASSERT_TRUE(hasStoredWorkout());
    // Writing a change through is not the same as saving on the way out: it sends no away notice
    // and sets no save type.
    EXPECT_EQ(awayNotices(), 0);
    EXPECT_FALSE(defaults().hasKey(Logger::kAppSaveOnGoingInfoType));
    // The file on disk, read afresh, holds the tick.
    platform::UserDefaults::resetStandardForTesting(platform::Sandbox::current()->preferencesPath());
    auto kept = VeskDataManager::getWorkoutOnGoing();
    ASSERT_EQ(kept->exercises().size(), 3u);
    EXPECT_TRUE(kept->exercises()[0]->roundList[1]->isFinished);
}

TEST_F(VeskLogger, TheBackgroundSavesWithTheLoggerOnTopOrUnderASheet) {
    auto logger = open(storedPlan());
    tick(*logger, 0, 0);
    platform::ApplicationLifecycle::shared().enterBackground();
    EXPECT_TRUE(hasStoredWorkout());
    EXPECT_EQ(defaults().integerForKey(Logger::kAppSaveOnGoingInfoType), Logger::kSavedAtBackground);
    EXPECT_EQ(awayNotices(), 1);
    platform::ApplicationLifecycle::shared().restore();
    settle();
    // Removes what the background save left, so the workout found further down must have been
    // stored at termination.
    VeskDataManager::clearWorkoutOnGoing();
    VeskDataManager::clearWorkoutRecordOnGoing();
    pause();
    // The pause sheet is now on top of the logger, and the save has to work from under it.
    ASSERT_EQ(presented(), logger->pauseVC());
    platform::ApplicationLifecycle::shared().terminate();
    EXPECT_TRUE(hasStoredWorkout());
    EXPECT_EQ(defaults().integerForKey(Logger::kAppSaveOnGoingInfoType), Logger::kSavedAtTerminate);
}

TEST_F(VeskLogger, AwaySavesAndLeavesToTheRoot) {
    auto logger = open(storedPlan());
    tick(*logger, 0, 0);
    // A save type left over from the background; choosing away must remove it.
    defaults().setInteger(Logger::kAppSaveOnGoingInfoType, Logger::kSavedAtBackground);
    pause();
    choose("away_for_a_while");
    EXPECT_TRUE(hasStoredWorkout());
    EXPECT_FALSE(defaults().hasKey(Logger::kAppSaveOnGoingInfoType));
    EXPECT_EQ(awayNotices(), 1);
    EXPECT_EQ(topController(), navigation_->viewControllers().front());
    EXPECT_EQ(tracker_->events.back(), (std::pair<std::string, std::string>{"pause_choice_click", "1|0|10030"}));
}

TEST_F(VeskLogger, QuitWithoutADoneSetDiscardsAndLeaves) {
    auto logger = open(storedPlan());
    row(*logger, 0, 0)->weightTF()->becomeFirstResponder();
    settle();
    // Putting the cursor into a field is enough to store the workout, so there is something for
    // quit to discard although no set is done.
    ASSERT_TRUE(hasStoredWorkout());
    pause();
    choose("quit");
    // With no set done, quit leaves at once without the quit sheet.
    EXPECT_FALSE(hasStoredWorkout());
    EXPECT_EQ(topController(), navigation_->viewControllers().front());
    // Nothing is written again once the workout is discarded.
    logger->setNeedsSaveOnGoing();
    settle();
    EXPECT_FALSE(hasStoredWorkout());
}

TEST_F(VeskLogger, QuitWithADoneSetAsksOnTheQuitSheet) {
    auto logger = open(storedPlan());
    tick(*logger, 0, 1);
    pause();
    choose("quit");
    EXPECT_EQ(presented(), logger->quitVC());
    EXPECT_EQ(logger->quitVC()->actionId(), "10030");
    // Nothing is discarded while the quit sheet still waits for an answer.
    EXPECT_TRUE(hasStoredWorkout());
    EXPECT_EQ(topController(), logger);
}

TEST_F(VeskLogger, RestartClearsAndStartsANewRecordNow) {
    auto logger = open(storedPlan());
    tick(*logger, 0, 0);
    fold(*logger, 1);
    tick(*logger, 1, 0);
    // Two minutes pass so that a start time carried over from the old record would miss the
    // one-second limit below.
    advance(120);
    pause();
    choose("restart");
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(presented());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "Restart workout?");
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("Yes")));
    settle(1);
    EXPECT_FALSE(hasStoredWorkout());
    EXPECT_EQ(logger->lessonCopy()->finishedSetCount(), 0);
    // Started when "Yes" was answered, within the last second.
    EXPECT_LE(platform::Clock::nowMs() - logger->historyModel()->startTime, 1000);
    EXPECT_EQ(logger->currentSelectIndexPath(), (platform::IndexPath{0, 0}));
}

TEST_F(VeskLogger, CloseResumesWithTheOneClock) {
    auto logger = open(storedPlan());
    auto timer = logger->timer();
    ASSERT_TRUE(timer);
    pause();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("pauseQuit.close")));
    settle(1);
    EXPECT_EQ(presented(), nullptr);
    // The pointer is the same as before the pause, so the clock was neither replaced nor doubled.
    EXPECT_EQ(logger->timer(), timer);
    EXPECT_EQ(topController(), logger);
}

TEST_F(VeskLogger, AwayAfterABackgroundSaveKeepsTheDurationAndCountsTheDayAsAway) {
    auto logger = open(storedPlan());
    tick(*logger, 0, 0);
    advance(300);
    platform::ApplicationLifecycle::shared().enterBackground();
    platform::ApplicationLifecycle::shared().restore();
    settle();
    pause();
    choose("away_for_a_while");
    auto kept = VeskDataManager::getWorkoutRecordOnGoing();
    ASSERT_TRUE(kept);
    logger.reset();
    // A day goes by with no logger alive; it must end up in the time away and not in the duration.
    clock().advanceWallMs(86400000);
    AppDelegate().resetWorkoutOnGoingInfo();
    auto repaired = VeskDataManager::getWorkoutRecordOnGoing();
    // The reset of the unfinished workout must leave the duration alone, even though a background
    // save came before the away save.
    EXPECT_EQ(repaired->duration, kept->duration);
    auto again = loaded(VeskDataManager::getWorkoutOnGoing(), true);
    // The time away already stored plus what has passed since the last save, which is at least the
    // 86,400,000 ms of the day.
    EXPECT_EQ(again->historyModel()->awayTime, kept->awayTime + platform::Clock::nowMs() - kept->timeStamp);
    EXPECT_GE(again->historyModel()->awayTime, 86400000);
    EXPECT_EQ(again->seconds(), kept->duration / 1000);
}

// ---- Kills ----

struct TickKillCase {
    const char* name;
    bool tickIt;  // else a value is typed into the set
    platform::IndexPath focus;  // where the change left the focus
};

class VeskLoggerKill : public VeskLoggerFixture, public ::testing::WithParamInterface<TickKillCase> {};

TEST_P(VeskLoggerKill, TheWorkoutSurvivesAKillRightAfterTheChange) {
    const TickKillCase& c = GetParam();
    // The fast style forks the running test, so the child starts with the fixture and the stored
    // plan as they are here. The other style would run the test again from its beginning.
    GTEST_FLAG_SET(death_test_style, "fast");
    auto plan = storedPlan();
    // The block runs in the child process. Its changes in memory never reach this one, so only
    // what it wrote to disk can be checked afterwards.
    EXPECT_EXIT(
        {
            auto logger = open(plan);
            fold(*logger, 1);
            logger->changeFocusToLoaction({1, 1});
            settle();
            if (c.tickIt) {
                tick(*logger, 1, 1);
            } else {
                auto r = row(*logger, 0, 2);
                r->weightTF()->becomeFirstResponder();
                settle();
                // The key is found by its tag, the base plus the digit 5, and its action is sent
                // directly instead of through a tap on the screen.
                std::static_pointer_cast<platform::Button>(
                    r->inputBoard()->viewWithTag(VeskInputKeyboardView::kKeyTagBase + 5))
                    ->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
            }
            // The turn is over: whatever must be on disk is.
            drain();
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // This process still holds the store from before the fork, so the file the child wrote has to
    // be loaded again.
    platform::UserDefaults::resetStandardForTesting(platform::Sandbox::current()->preferencesPath());
    auto kept = VeskDataManager::getWorkoutOnGoing();
    ASSERT_EQ(kept->exercises().size(), 3u) << c.name;
    if (c.tickIt)
        EXPECT_TRUE(kept->exercises()[1]->roundList[1]->isFinished) << c.name;
    else
        EXPECT_EQ(kept->exercises()[0]->roundList[2]->weight(), 1005) << c.name;
    auto logger = open(kept, true);
    // For the tick, the second set of the second exercise was done and the focus is then on its
    // first set. For the typed value it stays on the set that was edited.
    EXPECT_EQ(logger->currentSelectIndexPath(), c.focus) << c.name;
    if (c.tickIt) {
        EXPECT_TRUE(row(*logger, 1, 1)->selectButton()->isSelected()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskLoggerKill,
                         ::testing::Values(TickKillCase{"Ticked", true, {1, 0}}, TickKillCase{"Typed", false, {0, 2}}),
                         [](const auto& info) { return info.param.name; });

// ---- Pictures ----

class VeskLoggerPictures : public VeskLogger, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskLoggerPictures, TheScreenItsBarsAndTheSheets) {
    std::string language = GetParam();
    // Set before the logger is opened, so that its views are built in this language.
    setAppLanguage(language);
    VeskDataManager::refreshRecentActionSetData(95, 8, 10030);
    auto logger = open(storedPlan());
    // The tick does two jobs: it brings up the finish button for the pictures and makes quit ask
    // on its sheet instead of leaving at once.
    tick(*logger, 0, 0);
    ASSERT_TRUE(row(*logger, 0, 1)->weightTF()->becomeFirstResponder());
    settle(1);
    keepPNG("logger-editing-" + language);
    // Puts the keyboard away, so that the second picture shows the bottom of the screen.
    logger->view()->endEditing(true);
    settle(1);
    keepPNG("logger-" + language);
    pause();
    keepPNG("logger-pause-" + language);
    choose("quit");
    keepPNG("logger-quit-" + language);
    EXPECT_EQ(presented(), logger->quitVC());
}

INSTANTIATE_TEST_SUITE_P(Languages, VeskLoggerPictures, ::testing::Values("en", "ar"));

}  // namespace
