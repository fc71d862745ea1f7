#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "tests/support/MainLoopFixture.h"

using platform::RunLoop;
using platform::RunLoopMode;
using platform::Timer;

namespace {

class Countdown : public platform::Object {
public:
    int ticks = 0;
    void tick(Timer&) { ++ticks; }
};

using TimerTest = testsupport::MainLoopFixture;

}  // namespace

TEST_F(TimerTest, RetainsItsTargetUntilInvalidated) {
    auto target = std::make_shared<Countdown>();
    std::weak_ptr<Countdown> weak = target;
    auto timer = Timer::scheduled(1.0, target, &Countdown::tick, true);
    target.reset();
    advance(3);
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->ticks, 3);
    timer->invalidate();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(RunLoop::main().containsTimer(*timer));
}

TEST_F(TimerTest, TheRunLoopHoldsAScheduledTimerAndANonRepeatingOneEndsAfterFiring) {
    int fired = 0;
    std::weak_ptr<Timer> weak = Timer::scheduled(0.5, false, [&](Timer&) { ++fired; });
    ASSERT_FALSE(weak.expired());
    advance(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(weak.expired());  // invalidated, and let go by the loop
    advance(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, FireRunsNowAndKeepsARepeatingSchedule) {
    int fired = 0;
    auto repeating = Timer::scheduled(1.0, true, [&](Timer&) { ++fired; });
    advance(0.6);
    repeating->fire();  // the rest countdown's first tick, at once
    EXPECT_EQ(fired, 1);
    advance(0.4);  // the regular tick at 1.0 is not moved
    EXPECT_EQ(fired, 2);

    int once = 0;
    auto single = Timer::scheduled(10, false, [&](Timer&) { ++once; });
    single->fire();
    EXPECT_FALSE(single->isValid());
    single->fire();
    advance(20);
    EXPECT_EQ(once, 1);
}

TEST_F(TimerTest, DistantFutureFireDatePausesAndANewDateResumes) {
    int fired = 0;
    auto timer = Timer::scheduled(1.0, true, [&](Timer&) { ++fired; });
    advance(1.5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer->fireDate(), platform::Clock::now().addingSeconds(0.5));

    timer->setFireDate(platform::distantFuture());
    EXPECT_EQ(timer->fireDate(), platform::distantFuture());
    advance(100);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(RunLoop::main().containsTimer(*timer));  // paused, still scheduled

    timer->setFireDate(platform::Clock::now().addingSeconds(1.0));  // resumes one full interval later
    advance(0.9);
    EXPECT_EQ(fired, 1);
    advance(0.1);
    EXPECT_EQ(fired, 2);
    advance(1.0);
    EXPECT_EQ(fired, 3);
}

TEST_F(TimerTest, AnUnscheduledTimerRunsOnlyOnceAddedAndLateAddsFireAtOnce) {
    int fired = 0;
    auto timer = Timer::make(0.5, true, [&](Timer&) { ++fired; });
    EXPECT_FALSE(RunLoop::main().containsTimer(*timer));
    advance(2);
    EXPECT_EQ(fired, 0);
    // Its fire date was set when it was made, so it is late: it fires at once, then every 0.5 s.
    RunLoop::main().addTimer(timer, RunLoopMode::Common);
    RunLoop::main().addTimer(timer, RunLoopMode::Default);  // a second mode, still one timer
    EXPECT_TRUE(RunLoop::main().containsTimer(*timer));
    drain();
    EXPECT_EQ(fired, 1);
    advance(0.5);
    EXPECT_EQ(fired, 2);

    timer->invalidate();
    RunLoop::main().addTimer(timer, RunLoopMode::Default);  // an invalid timer is not scheduled
    EXPECT_FALSE(RunLoop::main().containsTimer(*timer));
}

TEST_F(TimerTest, ABlockMayInvalidateItsOwnTimer) {
    int fired = 0;
    auto timer = Timer::scheduled(0.02, true, [&](Timer& t) {
        if (++fired == 3) t.invalidate();
    });
    std::weak_ptr<Timer> weak = timer;
    timer.reset();
    advance(1);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, FiringByHandKeepsTheTimerWhileItsBlockLetsGoOfItsLastOwner) {
    std::shared_ptr<Timer> owner;
    bool aliveInBlock = false;
    owner = Timer::scheduled(1.0, true, [&](Timer& t) {
        std::weak_ptr<Timer> self = owner;
        t.invalidate();  // the run loop lets go
        owner.reset();   // and so does the last owner
        aliveInBlock = !self.expired();
    });
    std::weak_ptr<Timer> weak = owner;
    owner->fire();
    EXPECT_TRUE(aliveInBlock);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, IntervalsOfZeroOrLessBecomeTheShortestInterval) {
    auto timer = Timer::make(0, true, [](Timer&) {});
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 0.0001);
    EXPECT_EQ(timer->className(), "NSTimer");
}
