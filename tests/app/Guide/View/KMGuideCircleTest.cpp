// The progress ring on the manual clock, in its 0.02 s ticks.
#include <gtest/gtest.h>

#include <map>

#include "app/Guide/View/KMGuideCircle.h"
#include "tests/support/MainLoopFixture.h"

namespace {

class RingListener : public CircularProgressDelegate {
public:
    void CircularProgressEnd() override { ++ends; }
    bool respondsToTimeLeftChanage() const override { return true; }
    void timeLeftChanage(int64_t percentage) override {
        reports.push_back(percentage);
        ++perPercent[percentage];
    }
    std::vector<int64_t> reports;
    std::map<int64_t, int> perPercent;
    int ends = 0;
};

class GuideRing : public testsupport::MainLoopFixture {
protected:
    std::shared_ptr<KMGuideCircle> ring(std::array<double, 4> points, double seconds) {
        auto r = std::make_shared<KMGuideCircle>(platform::Rect{0, 0, 230, 230});
        r->setTotalMinuteTime(seconds);
        r->setSplitPoints(points);
        r->setDelegate(listener_);
        return r;
    }
    // Runs the ring tick by tick until it reports its end; the number of ticks.
    int runToEnd(KMGuideCircle& r) {
        int ticks = 0;
        while (listener_->ends == 0 && ticks < 5000) {
            advance(0.02);
            ++ticks;
            EXPECT_LE(r.percentage(), 100);
        }
        return ticks;
    }
    std::shared_ptr<RingListener> listener_ = std::make_shared<RingListener>();
};

TEST_F(GuideRing, TheGeneratingTimingReportsFullAtTick380AndEndsAt381) {
    auto r = ring({32, 69, 105, 105}, 4);
    EXPECT_DOUBLE_EQ(r->radius(), 90);
    r->startTimer();
    const int ticks = runToEnd(*r);
    EXPECT_EQ(ticks, 381);
    ASSERT_EQ(listener_->reports.size(), 380u);
    EXPECT_EQ(listener_->reports.back(), 100);
    EXPECT_EQ(listener_->reports[378], 99);
    EXPECT_EQ(listener_->ends, 1);
    EXPECT_FALSE(r->isTimerRunning());
    EXPECT_EQ(r->percentText(), "100%") << "the time left is just below 0";
    // The scripted pauses: 1 tick on 0, 12 before a split point, 52 on it, 2 elsewhere.
    EXPECT_EQ(listener_->perPercent[0], 1);
    EXPECT_EQ(listener_->perPercent[10], 2);
    EXPECT_EQ(listener_->perPercent[30], 12);
    EXPECT_EQ(listener_->perPercent[32], 52);
    EXPECT_EQ(listener_->perPercent[69], 52);
    EXPECT_EQ(listener_->perPercent[99], 2) << "points above 104 never slow it";
    advance(1);
    EXPECT_EQ(listener_->ends, 1);
}

TEST_F(GuideRing, TheRegenerationTimingReportsFullAfter510Ticks) {
    auto r = ring({26, 55, 78, 100}, 4);
    r->startTimer();
    EXPECT_EQ(runToEnd(*r), 511);
    EXPECT_EQ(listener_->reports.size(), 510u) << "10.2 s";
    EXPECT_EQ(listener_->perPercent[100], 1) << "the fourth point itself is not slow";
    EXPECT_EQ(listener_->perPercent[97], 12);
}

TEST_F(GuideRing, ZerosStandForTwentyFortySeventyAndAHundred) {
    auto r = ring({0, 0, 0, 0}, 4);
    r->startTimer();
    runToEnd(*r);
    for (int64_t p : {20, 40, 70}) EXPECT_EQ(listener_->perPercent[p], 52) << p;
    for (int64_t p : {18, 38, 68, 98}) EXPECT_EQ(listener_->perPercent[p], 12) << p;
    EXPECT_EQ(listener_->perPercent[50], 2);
}

TEST_F(GuideRing, StartingTwiceKeepsTheSpeedAndPausingStops) {
    auto r = ring({32, 69, 105, 105}, 4);
    r->startTimer();
    r->startTimer();
    advance(0.2);
    EXPECT_EQ(listener_->reports.size(), 10u);
    r->pauseTimer();
    advance(0.2);
    EXPECT_EQ(listener_->reports.size(), 10u);
    r->stopTimer();
    EXPECT_EQ(r->percentText(), "0%");
}

TEST_F(GuideRing, ARingLetGoOfMidCountGoesAndReportsNothingMore) {
    auto r = ring({32, 69, 105, 105}, 4);
    std::weak_ptr<KMGuideCircle> weak = r;
    r->startTimer();
    advance(0.2);
    ASSERT_EQ(listener_->reports.size(), 10u);
    r.reset();
    EXPECT_TRUE(weak.expired()) << "its running timer does not keep it";
    advance(1);
    EXPECT_EQ(listener_->reports.size(), 10u);
    EXPECT_EQ(listener_->ends, 0);
}

TEST_F(GuideRing, AZeroTotalEndsAtTheFirstTickFull) {
    auto r = ring({32, 69, 105, 105}, 0);
    EXPECT_EQ(r->percentText(), "100%");
    r->startTimer();
    advance(0.02);
    drain();
    EXPECT_EQ(listener_->ends, 1);
    EXPECT_TRUE(listener_->reports.empty());
    EXPECT_FALSE(r->isTimerRunning());
}

}  // namespace
