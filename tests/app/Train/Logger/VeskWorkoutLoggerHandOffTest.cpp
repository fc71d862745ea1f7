// The plan page's start opens the logger on the plan, or continues the kept working copy of the same plan.
#include <gtest/gtest.h>

#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskWorkoutDetailViewController.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

// The parameter tells whether a working copy of the plan was kept before the start.
class VeskLoggerHandOff : public VeskLoggerFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(VeskLoggerHandOff, StartOpensTheLogger) {
    bool kept = GetParam();
    auto plan = storedPlan();
    std::shared_ptr<VeskWorkoutModel> going;
    if (kept) {
        // The tick goes into a copy, so the plan handed to the page has no finished set. A count
        // of 1 further down can then come only from the kept copy.
        going = plan->copy();
        going->exercises()[0]->roundList[0]->isFinished = true;
        VeskDataManager::updateWorkoutOnGoing(*going);
        VeskWorkoutRecordModel record;
        // The record carries the id of the same plan, which is what lets the logger go on with it.
        record.templateId = kPlanId;
        record.startTime = platform::Clock::nowMs() - 60000;
        record.timeStamp = platform::Clock::nowMs() - 30000;
        VeskDataManager::updateWorkoutRecordOnGoing(record);
    }
    auto page = platform::ViewController::make<VeskWorkoutDetailViewController>();
    // The page gets the plan in both cases and is told nothing of the kept copy, which has to be
    // found in the stored data.
    page->lesson = plan;
    navigation_->pushViewController(page, false);
    settle(1);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("detail.start")));
    settle(1);
    auto logger = std::dynamic_pointer_cast<VeskWorkoutLoggerViewController>(topController());
    ASSERT_TRUE(logger);
    EXPECT_EQ(logger->isContinue(), kept);
    EXPECT_EQ(logger->lessonCopy()->workoutId, kPlanId);
    EXPECT_EQ(logger->lessonCopy()->finishedSetCount(), kept ? 1 : 0);
    EXPECT_TRUE(logger->timer());
    // Away since its save: 30 s, and the second the push took.
    EXPECT_NEAR(double(logger->historyModel()->awayTime), kept ? 31000 : 0, 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskLoggerHandOff, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ContinuesTheKeptCopy" : "StartsThePlan"; });

}  // namespace
