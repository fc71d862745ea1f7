// The totals card as the report tab hosts it, full width, its relays written from another thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/Daily/Views/VeskReportTotalResultView.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"
#include "tests/app/Daily/VeskReportFixture.h"

namespace {

using platform::ConstraintMaker;

class ReportTotals : public VeskReportFixture {
protected:
    // The width of 0 stretches the card from edge to edge of the root.
    std::shared_ptr<VeskReportTotalResultView> host() { return place(std::make_shared<VeskReportTotalResultView>(), 60, 0, 0); }
};

// The relays may be written from any thread, but the labels change on the main queue. The test
// checks the card after the writes and again after the queue has run.
TEST_F(ReportTotals, ValuesFromAnotherThreadReachTheColumnsOnTheMainQueue) {
    for (const std::string language : {"en", "ar"}) {
        setAppLanguage(language);
        auto card = host();
        // Without workouts the chart takes no height, so the background is exactly as tall as the
        // columns.
        EXPECT_EQ(card->chartView()->frame().height(), 0) << language;
        EXPECT_EQ(card->bgView()->frame().height(), card->workoutTotalView()->frame().height());
        keepPNG("report-totals-empty-" + language);

        // This record goes to the card through the relay and is never stored; its start is the one
        // field set.
        VeskWorkoutRecordModel record;
        record.startTime = ms(berlin(3, 12, 8));
        std::thread worker([&] {
            card->totalCount.accept("12");
            card->duration.accept("655");
            card->weight.accept("12.3K");
            card->workouts.accept({record});
        });
        // Joining proves that the four values were accepted, so the "0" still shown means the
        // update is waiting in the main queue, not that the worker is late.
        worker.join();
        EXPECT_EQ(card->workoutTotalView()->valueLabel()->text(), "0");
        drain();
        // The chart gets its height from a changed constraint, so the frames are right only after
        // another layout.
        root()->layoutIfNeeded();
        EXPECT_EQ(card->workoutTotalView()->valueLabel()->text(), "12");
        EXPECT_EQ(card->durationTotalView()->valueLabel()->text(), "655");
        EXPECT_EQ(card->weightTotalView()->valueLabel()->text(), "12.3K");
        EXPECT_EQ(card->chartView()->frame().height(), VeskTrainTimesChartView::heightForView());
        // The columns and the chart are stacked with 20 points of spacing in total.
        EXPECT_NEAR(card->bgView()->frame().height(),
                    card->workoutTotalView()->frame().height() + VeskTrainTimesChartView::heightForView() + 20, 0.01);
        // In Arabic the order is mirrored, which puts the workouts column to the right of the
        // volume.
        const bool firstOnTheLeft = card->workoutTotalView()->frame().minX() < card->weightTotalView()->frame().minX();
        EXPECT_EQ(firstOnTheLeft, language == "en");
        EXPECT_NEAR(card->workoutTotalView()->frame().width(), card->weightTotalView()->frame().width(), 0.01);
        advance(0.2);
        keepPNG("report-totals-" + language);
        card->removeFromSuperview();
    }
}

TEST_F(ReportTotals, TheVolumeTitleFollowsTheUnitOfEachNewValue) {
    auto card = host();
    EXPECT_EQ(card->weightTotalView()->titleLabel()->text(), "Volume (kg)");
    VeskDataManager::setUserWeightUnit(0);
    // The title is expected to change along with the next value, so a value is sent after the unit
    // is switched.
    card->weight.accept("1000");
    drain();
    EXPECT_EQ(card->weightTotalView()->titleLabel()->text(), "Volume (lbs)");
}

TEST_F(ReportTotals, EveryColumnRunsTheOneCallback) {
    auto card = host();
    int taps = 0;
    card->tapClosure = [&] { ++taps; };
    EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("report.total.duration")));
    EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("report.total.volume")));
    EXPECT_TRUE(driver().tap(platform::ViewQuery::identifier("report.total.workouts")));
    // One tap on each of the three columns adds up to 3; a column that ran the callback twice or
    // not at all would change the sum.
    EXPECT_EQ(taps, 3);
}

}  // namespace
