#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/DispatchTimerSource.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "tests/support/MainLoopFixture.h"

using platform::DispatchQueue;
using platform::DispatchTimerSource;
using platform::RunLoop;
using platform::RunLoopMode;
using platform::Timer;

namespace {

class FakeScreen : public platform::Object {
public:
    std::vector<std::string>* log = nullptr;
};

class RunLoopTest : public testsupport::MainLoopFixture {
protected:
    std::vector<std::string> log;
    std::function<void()> note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // The fire time of each entry, in seconds from the test's start.
    std::function<void()> stamp(std::string what) {
        return [this, what, start = clock().monotonic()] {
            char buf[32];
            std::snprintf(buf, sizeof buf, "@%.2f", clock().monotonic() - start);
            log.push_back(what + buf);
        };
    }
};

}  // namespace

TEST_F(RunLoopTest, EverythingTimedFiresInTimeOrderAndFirstScheduledFirstOnTies) {
    auto screen = std::make_shared<FakeScreen>();
    auto source = DispatchTimerSource::make();
    source->setTimer(0.5, 0);
    source->setEventHandler(stamp("source"));

    auto timer = Timer::scheduled(0.5, false, [f = stamp("timer")](Timer&) { f(); });
    DispatchQueue::main().after(0.2, stamp("after"));
    platform::performAfter(screen, "perform", 0.5, [f = stamp("perform")](FakeScreen&) { f(); });
    source->resume();  // the source joins the 0.5 s tie last: it starts when resumed
    DispatchQueue::main().after(1.0, stamp("late"));
    DispatchQueue::main().async(stamp("async"));

    advance(0.49);
    EXPECT_EQ(log, (std::vector<std::string>{"async@0.00", "after@0.20"}));
    advance(0.61);
    EXPECT_EQ(log, (std::vector<std::string>{"async@0.00", "after@0.20", "timer@0.50", "perform@0.50", "source@0.50",
                                             "late@1.00"}));
    EXPECT_DOUBLE_EQ(clock().monotonic(), platform::ManualClock::kDefaultMonotonic + 1.1);
    EXPECT_EQ(clock().wallNowMs(), platform::ManualClock::kDefaultWallMs + 1100);
}

TEST_F(RunLoopTest, BlocksQueuedByAnEntryRunBeforeTheNextEntry) {
    DispatchQueue::main().after(1.0, [this] {
        log.push_back("first");
        DispatchQueue::main().async(note("queued by first"));
        DispatchQueue::main().after(0, note("after 0 by first"));
    });
    DispatchQueue::main().after(1.0, note("second"));
    advance(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "queued by first", "after 0 by first", "second"}));
}

TEST_F(RunLoopTest, MainQueueIsFirstInFirstOutAcrossNestedBlocks) {
    auto& main = DispatchQueue::main();
    main.async([&] {
        log.push_back("a");
        main.async(note("c"));
    });
    main.async(note("b"));
    EXPECT_TRUE(log.empty());  // next turn, never at once
    EXPECT_EQ(drain(), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RunLoopTest, CancelledEntriesNeverFire) {
    auto screen = std::make_shared<FakeScreen>();
    auto timer = Timer::scheduled(0.3, true, [this](Timer&) { log.push_back("timer"); });
    auto source = DispatchTimerSource::make();
    source->setTimer(0, 1);
    source->setEventHandler(note("source"));
    source->resume();
    platform::performAfter(screen, "hide", 1, [this](FakeScreen&) { log.push_back("hide"); });
    platform::performAfter(screen, "show", 1, [this](FakeScreen&) { log.push_back("show"); });
    auto id = RunLoop::main().schedule(clock().monotonic() + 0.1, 0, RunLoopMode::Common, note("entry"));

    timer->invalidate();
    source->cancel();
    platform::cancelPrevious(*screen, "hide");
    RunLoop::main().cancel(id);
    advance(5);
    EXPECT_EQ(log, (std::vector<std::string>{"show"}));
    EXPECT_EQ(platform::DelayedPerform::shared().pendingCount(screen->serial()), 0u);
}

TEST_F(RunLoopTest, DefaultModeWaitsWhileTrackingAndCommonModeDoesNot) {
    auto& loop = RunLoop::main();
    auto banner = Timer::make(1.0, true, [f = stamp("banner")](Timer&) { f(); });
    auto camera = Timer::make(1.0, true, [f = stamp("camera")](Timer&) { f(); });
    loop.addTimer(banner, RunLoopMode::Default);
    loop.addTimer(camera, RunLoopMode::Common);
    DispatchQueue::main().after(1.5, stamp("after"));  // dispatched blocks run in every mode

    loop.setCurrentMode(RunLoopMode::Tracking);
    advance(3.5);
    EXPECT_EQ(log, (std::vector<std::string>{"camera@1.00", "after@1.50", "camera@2.00", "camera@3.00"}));
    log.clear();

    // Back in the default mode, the late banner fires once at once, then keeps its schedule.
    loop.setCurrentMode(RunLoopMode::Default);
    advance(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"banner@3.50", "camera@4.00", "banner@4.00"}));
}

TEST_F(RunLoopTest, DelayedCallsWaitWhileTracking) {
    auto screen = std::make_shared<FakeScreen>();
    platform::performAfter(screen, "reset", 0.5, [this](FakeScreen&) { log.push_back("reset"); });
    RunLoop::main().setCurrentMode(RunLoopMode::Tracking);
    advance(2);
    EXPECT_TRUE(log.empty());
    RunLoop::main().setCurrentMode(RunLoopMode::Default);
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"reset"}));
}

TEST_F(RunLoopTest, RepeatingEntriesKeepTheirPhaseAndSkipMissedTimes) {
    auto& loop = RunLoop::main();
    double start = clock().monotonic();
    loop.schedule(start + 1, 1, RunLoopMode::Common, stamp("tick"));
    advance(2.5);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@1.00", "tick@2.00"}));
    log.clear();
    // The main thread is busy for 3.7 s (the clock moves without the loop): one late tick, then on phase.
    clock().advance(3.7);
    advance(0.9);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@6.20", "tick@7.00"}));
}

TEST_F(RunLoopTest, DeadTargetsOfDelayedCallsAreSkipped) {
    auto screen = std::make_shared<FakeScreen>();
    platform::performAfter(screen, "giveUp", 60, [this](FakeScreen&) { log.push_back("giveUp"); });
    screen.reset();
    advance(61);
    EXPECT_TRUE(log.empty());
}

TEST_F(RunLoopTest, CancelPreviousWithoutKeyCancelsEveryCallOfTheTarget) {
    auto a = std::make_shared<FakeScreen>();
    auto b = std::make_shared<FakeScreen>();
    platform::performAfter(a, "x", 1, [this](FakeScreen&) { log.push_back("a.x"); });
    platform::performAfter(a, "y", 2, [this](FakeScreen&) { log.push_back("a.y"); });
    platform::performAfter(b, "x", 1, [this](FakeScreen&) { log.push_back("b.x"); });
    platform::cancelPrevious(*a);
    advance(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b.x"}));
}

TEST_F(RunLoopTest, AnEntryMayRescheduleOrCancelItselfWhileFiring) {
    auto& loop = RunLoop::main();
    int runs = 0;
    RunLoop::EntryId id = 0;
    id = loop.schedule(clock().monotonic() + 1, 1, RunLoopMode::Common, [&] {
        ++runs;
        if (runs == 1) loop.reschedule(id, clock().monotonic() + 5);  // replaces the regular next time
        if (runs == 2) loop.cancel(id);
    });
    advance(5.5);
    EXPECT_EQ(runs, 1);
    advance(0.5);
    EXPECT_EQ(runs, 2);
    advance(10);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(loop.contains(id));
}

TEST(RunLoop, AdvanceNeedsTheManualClock) {
    EXPECT_THROW(RunLoop::main().advance(1), std::logic_error);
    EXPECT_TRUE(RunLoop::isMainThread());
    bool onMain = true;
    std::thread([&] { onMain = RunLoop::isMainThread(); }).join();
    EXPECT_FALSE(onMain);
}

TEST(RunLoop, RunsUntilStoppedOnTheSystemClock) {
    auto& loop = RunLoop::main();
    loop.resetForTesting();
    std::vector<int> seen;
    DispatchQueue::main().after(0.02, [&] { seen.push_back(2); });
    DispatchQueue::main().async([&] { seen.push_back(1); });
    std::thread([&] { DispatchQueue::main().after(0.03, [&] { loop.stop(); }); }).join();
    loop.run();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    loop.resetForTesting();
}
