// The resume card on the tab pages and the open-workout question on the pages that start a workout, with the
// real logger: away shows the card, continue opens the kept workout at its set, quitting takes the card
// away; another plan's start asks first, and only yes gives up the open workout.
#include <gtest/gtest.h>

#include "app/Daily/VeskRecordDetailController.h"
#include "app/Daily/VeskReportViewController.h"
#include "app/Train/Pause/VeskTrainPauseCardView.h"
#include "app/Train/Pause/VeskWorkoutOnAlertController.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskCustomWorkoutListController.h"
#include "app/plans/VeskWorkoutDetailViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using Logger = VeskWorkoutLoggerViewController;

// The two tab pages that carry a resume card; the hand-off test runs once for each.
enum class Host { Custom, Report };
// Drives the hand-off by taps alone: pause() opens the sheet from the logger, and choose() taps a
// row on whichever sheet is showing.
class VeskResumeHandOff : public VeskLoggerFixture, public ::testing::WithParamInterface<Host> {
protected:
    // Rows are found by identifier and not by text, so the language does not matter. The second of
    // settling lets the sheet close and the next screen arrive before the test looks at it.
    void choose(const char* key) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(std::string("pauseQuit.") + key)));
        settle(1);
    }
    void pause() {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("logger.back")));
        settle(1);
    }
    // Makes the page the only controller on the stack, so leaving the logger comes back to it. The
    // card is returned as a plain view, which lets both page types share one signature; the test
    // casts it back.
    platform::ViewPtr hostPage() {
        if (GetParam() == Host::Custom) {
            auto tab = platform::ViewController::make<VeskCustomWorkoutListController>();
            navigation_->setViewControllers({tab}, false);
            settle();
            return tab->pauseCardView();
        }
        auto tab = platform::ViewController::make<VeskReportViewController>();
        navigation_->setViewControllers({tab}, false);
        settle();
        return tab->pauseCardView();
    }
};

TEST_P(VeskResumeHandOff, AwayShowsTheCardWhoseContinueOpensTheKeptWorkoutAtItsSet) {
    auto card = std::dynamic_pointer_cast<VeskTrainPauseCardView>(hostPage());
    ASSERT_TRUE(card);
    // Nothing is open yet, so the card has to start hidden; otherwise its showing up later would
    // prove nothing.
    EXPECT_TRUE(card->isHidden());
    auto logger = open(storedPlan());
    // Ticks off the first set of the first exercise. This is the mark by which the continued
    // workout is recognised further down.
    tick(*logger, 0, 0);
    pause();
    choose("away_for_a_while");
    // The logger has left the stack and the tab page is on top again, the same page object that
    // owns the card.
    ASSERT_EQ(topController(), navigation_->viewControllers().front());
    logger.reset();  // gone with the stack, as in the app
    settle();
    EXPECT_FALSE(card->isHidden());
    EXPECT_EQ(card->nameLabel()->text(), "Leg day");

    // A second logger is opened here, since the test let go of the first. The ticked set must
    // therefore come from the kept workout and not from an object that stayed alive.
    ASSERT_TRUE(driver().tap(card->continueButton()));
    settle(1);
    auto continued = std::dynamic_pointer_cast<Logger>(topController());
    ASSERT_TRUE(continued);
    EXPECT_TRUE(continued->isContinue());
    EXPECT_EQ(continued->lessonCopy()->workoutId, kPlanId);
    EXPECT_EQ(continued->lessonCopy()->finishedSetCount(), 1) << "the kept working copy, at its set";

    // The same key is tapped twice because both sheets have a quit row: the first tap leads from
    // the pause sheet to the quit sheet, the second gives up the workout there.
    pause();
    choose("quit");
    choose("quit");
    EXPECT_FALSE(VeskDataManager::isHaveOnGoingWorkout());
    EXPECT_TRUE(card->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Pages, VeskResumeHandOff, ::testing::Values(Host::Custom, Host::Report),
                         [](const auto& info) { return info.param == Host::Custom ? "Custom" : "Report"; });

// These tests start with plan 42 left open and then try to start the stored plan from three
// different pages. Each has to raise the question before the logger, and yes has to lead to a new
// workout, not a continued one.
class VeskOpenWorkoutHandOff : public VeskLoggerFixture {
protected:
    // The pages here load their rows on the global queue and show their buttons only then; the pool's
    // answer must not race the drained main queue, so it runs each block at once (the fixture puts the
    // queue back on its pool at the end).
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        platform::DispatchQueue::setInlineForTesting(true);
    }
    // An open workout of another plan, left away.
    static void keepOtherWorkout() {
        VeskWorkoutModel other(42);
        VeskDataManager::updateWorkoutOnGoing(other);
        VeskWorkoutRecordModel record;
        record.templateId = 42;
        record.title = "Push day";
        record.timeStamp = platform::Clock::nowMs() - 1000;
        VeskDataManager::updateWorkoutRecordOnGoing(record);
    }
    // A finished workout of the stored plan.
    static VeskWorkoutRecordModel storeDoneRecord() {
        VeskWorkoutRecordModel done;
        done.templateId = kPlanId;
        done.title = "Leg day";
        done.startTime = platform::Clock::nowMs() - 7'200'000;
        done.timeStamp = platform::Clock::nowMs() - 3'600'000;
        done.duration = 3'600'000;
        // EXPECT rather than ASSERT, because the function returns a value and a fatal assertion
        // needs a void one.
        EXPECT_TRUE(done.saveToDB());
        return done;
    }
    // Null when nothing is presented and also when something else is, so the tests can use it to
    // check both that the question is there and that it has gone.
    std::shared_ptr<VeskWorkoutOnAlertController> question() const {
        return std::dynamic_pointer_cast<VeskWorkoutOnAlertController>(presented());
    }
};

TEST_F(VeskOpenWorkoutHandOff, ThePlanPageAsksAndOnlyYesReplacesTheOpenWorkout) {
    auto plan = storedPlan();
    keepOtherWorkout();
    auto page = platform::ViewController::make<VeskWorkoutDetailViewController>();
    // The plan is handed over before the push, so it is there when the page loads.
    page->lesson = plan;
    navigation_->pushViewController(page, false);
    settle(1);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("detail.start")));
    settle();
    ASSERT_TRUE(question());
    // The question names the workout that would be given up, not the plan whose page is showing.
    EXPECT_EQ(question()->nameLabel()->text(), "Push day");
    ASSERT_TRUE(driver().tap(question()->cancelButton()));
    settle();
    // After cancel both halves are checked: the plan's page is still on top, and the record of
    // plan 42 is still kept.
    EXPECT_EQ(topController(), page);
    EXPECT_EQ(VeskDataManager::getWorkoutRecordOnGoing()->templateId, 42);

    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("detail.start")));
    settle();
    // Counted just before yes, so that notices sent earlier in the test do not matter; giving up
    // the open workout must add at least one.
    const int before = awayNotices();
    ASSERT_TRUE(driver().tap(question()->sureButton()));
    settle(1);
    EXPECT_FALSE(question());
    EXPECT_GT(awayNotices(), before);
    auto logger = std::dynamic_pointer_cast<Logger>(topController());
    ASSERT_TRUE(logger);
    // Not a continuation: the working copy and the history record both belong to the stored plan,
    // so nothing of plan 42 has been carried over.
    EXPECT_FALSE(logger->isContinue());
    EXPECT_EQ(logger->lessonCopy()->workoutId, kPlanId);
    EXPECT_EQ(logger->historyModel()->templateId, kPlanId);
}

TEST_F(VeskOpenWorkoutHandOff, TheReportAsksBeforeDoingAnotherPlansRecordAgain) {
    // Called for its effect alone. The finished record refers to this plan by kPlanId, so the plan
    // has to be stored before the record is done again.
    storedPlan();
    const VeskWorkoutRecordModel done = storeDoneRecord();
    keepOtherWorkout();
    auto report = platform::ViewController::make<VeskReportViewController>();
    navigation_->setViewControllers({report}, false);
    settle();
    EXPECT_FALSE(report->pauseCardView()->isHidden()) << "the open workout's card";
    // Opens the record's menu directly with a made-up anchor rectangle, which spares the test from
    // finding the row; the restart entry is then tapped as a user would.
    report->showRecordMenu(done, platform::Rect{0, 0, 10, 10});
    settle();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("Restart")));
    settle(1);
    ASSERT_TRUE(question());
    ASSERT_TRUE(driver().tap(question()->sureButton()));
    settle(1);
    // The report page is still on the stack below the logger, so its card can be checked after the
    // new workout has opened.
    EXPECT_TRUE(report->pauseCardView()->isHidden()) << "the cards go with the given-up workout";
    auto logger = std::dynamic_pointer_cast<Logger>(topController());
    ASSERT_TRUE(logger);
    EXPECT_FALSE(logger->isContinue());
    EXPECT_EQ(logger->lessonCopy()->showTitle(), "Leg day") << "the record's workout, done again";
}

// The same rule as on the report page, reached through the detail page's own button. The record
// and its origin are set before the push, so that the page loads with them.
TEST_F(VeskOpenWorkoutHandOff, TheRecordDetailAsksBeforeDoingAnotherPlansRecordAgain) {
    storedPlan();
    const VeskWorkoutRecordModel done = storeDoneRecord();
    keepOtherWorkout();
    auto detail = platform::ViewController::make<VeskRecordDetailController>();
    detail->setRecord(done);
    detail->setFrom("history");
    navigation_->pushViewController(detail, false);
    settle(1);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("recordDetail.again")));
    settle(1);
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->nameLabel()->text(), "Push day");
    ASSERT_TRUE(driver().tap(question()->sureButton()));
    settle(1);
    auto logger = std::dynamic_pointer_cast<Logger>(topController());
    ASSERT_TRUE(logger);
    // As with the other two pages, yes must open a new workout, and the title shows that it is the
    // finished record's and not "Push day".
    EXPECT_FALSE(logger->isContinue());
    EXPECT_EQ(logger->lessonCopy()->showTitle(), "Leg day");
}

}  // namespace
