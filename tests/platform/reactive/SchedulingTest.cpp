// Time and threads: debounce and throttle on the manual clock, the main scheduler, observeOn, and relays
// fed from many threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/RunLoop.h"
#include "platform/reactive/Observable.h"
#include "platform/reactive/Sources.h"
#include "platform/reactive/Subjects.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;
using rx::BehaviorRelay;
using rx::MainScheduler;
using rx::PublishSubject;

namespace {

class SchedulingTest : public testsupport::MainLoopFixture {};

TEST_F(SchedulingTest, DebounceGivesTheLastValueOnceTheInputIsQuietAndFlushesAtTheEnd) {
    PublishSubject<int> typed;
    std::vector<int> seen;
    bool completed = false;
    typed.asObservable().debounce(0.3).subscribe([&](int v) { seen.push_back(v); }, {}, [&] { completed = true; });
    typed.onNext(1);
    advance(0.1);
    typed.onNext(2);
    advance(0.2);
    // The clock stands at 0.3 here, and each value restarts the wait. At 0.59 nothing has come
    // yet; at 0.6, exactly 0.3 after this value, 3 comes out alone.
    typed.onNext(3);
    advance(0.29);
    EXPECT_TRUE(seen.empty());
    advance(0.01);
    EXPECT_EQ(seen, (std::vector<int>{3}));
    typed.onNext(4);
    // Completion does not wait for the quiet period: the pending 4 is delivered first, then the
    // end.
    typed.onCompleted();
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
    EXPECT_TRUE(completed);
    // Moving past the old deadline shows that 4 is not delivered a second time.
    advance(1);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SchedulingTest, ThrottleLetsTheFirstTapThroughAndDropsTheRestOfTheWindow) {
    PublishSubject<int> taps;
    std::vector<int> seen;
    // The window opens with 1 at time 0. Values at 0.2 and 0.49 are dropped, not kept for later; 4
    // arrives at 0.5 and opens a new window, which drops 5 at 0.6.
    taps.asObservable().throttle(0.5).subscribe([&](int v) { seen.push_back(v); });
    taps.onNext(1);
    advance(0.2);
    taps.onNext(2);
    advance(0.29);
    taps.onNext(3);
    advance(0.01);
    taps.onNext(4);  // 0.5 s after the first
    advance(0.1);
    taps.onNext(5);
    EXPECT_EQ(seen, (std::vector<int>{1, 4}));
}

TEST_F(SchedulingTest, TheMainSchedulerRunsAtOnceOnMainAndKeepsOrderFromElsewhere) {
    std::vector<int> order;
    MainScheduler::instance().schedule([&] { order.push_back(1); });
    EXPECT_EQ(order, (std::vector<int>{1}));  // immediate on the main thread

    std::thread([&] {
        // i is captured by value because the blocks run only at the drain, long after the loop
        // variable is gone.
        for (int i = 2; i <= 4; ++i) MainScheduler::instance().schedule([&order, i] { order.push_back(i); });
    }).join();
    MainScheduler::instance().schedule([&] { order.push_back(5); });  // queued work first: no jumping ahead
    EXPECT_EQ(order.size(), 1u);
    drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(SchedulingTest, WorkTheMainQueueDroppedNoLongerHoldsLaterWorkBack) {
    int ran = 0;
    // Scheduling from another thread queues the block, which makes later work on main wait behind
    // it.
    std::thread([&] { MainScheduler::instance().schedule([&] { ++ran; }); }).join();
    RunLoop::main().resetForTesting();  // the queued block goes unrun
    // If the dropped block still counted as pending, this one would be queued and ran would be 0
    // on the next line.
    MainScheduler::instance().schedule([&] { ran += 10; });
    EXPECT_EQ(ran, 10);  // at once, as on an empty queue
    drain();
    // A result of 11 here would mean the dropped block had run after all.
    EXPECT_EQ(ran, 10);
}

TEST_F(SchedulingTest, ObserveOnMainDeliversBackgroundValuesOnMainInOrder) {
    PublishSubject<int> results;
    std::vector<int> seen;
    // This is atomic because a failure would write it from the sending thread while the test runs
    // on main.
    std::atomic<bool> offMain{false};
    results.asObservable().observeOnMain().subscribe([&](int v) {
        if (!RunLoop::isMainThread()) offMain = true;
        seen.push_back(v);
    });
    std::thread([&] {
        for (int i = 0; i < 100; ++i) results.onNext(i);
    }).join();
    // Delivering this at once would put 100 ahead of the values still queued, so it has to join
    // the end of the queue.
    results.onNext(100);  // from main, after the queued ones
    drain();
    ASSERT_EQ(seen.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
    EXPECT_FALSE(offMain);
}

TEST_F(SchedulingTest, ARelayTakesValuesFromManyThreadsOneAtATime) {
    BehaviorRelay<int> relay(0);
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<int> received{0};
    auto subscription = relay.asObservable().subscribe([&](int) {
        // The counter goes above 1 only if two threads are in the callback together, which is what
        // the relay has to prevent.
        if (++inside > 1) overlapped = true;
        ++received;
        --inside;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&relay, t] {
            for (int i = 1; i <= 250; ++i) relay.accept(t * 1000 + i);
        });
    }
    for (auto& t : threads) t.join();
    // The extra 1 is the starting value given on subscription: 1 + 8 * 250 = 2001.
    EXPECT_EQ(received, 1 + 8 * 250);
    EXPECT_FALSE(overlapped);
    // The last accept of all must be the final one of some thread, such as 3250 from thread 3, so
    // the remainder is 250 whichever thread finishes last.
    EXPECT_EQ(relay.value() % 1000, 250);  // some thread's last value
    subscription.dispose();
}

TEST_F(SchedulingTest, NotificationsAndObservedPropertiesAsStreams) {
    std::vector<std::string> names;
    auto subscription = rx::fromNotification("kRecordChanged").subscribe([&](const Notification& n) {
        names.push_back(n.name);
    });
    NotificationCenter::defaultCenter().post("kRecordChanged");
    NotificationCenter::defaultCenter().post("kOther");
    subscription.dispose();
    NotificationCenter::defaultCenter().post("kRecordChanged");
    EXPECT_EQ(names, (std::vector<std::string>{"kRecordChanged"}));

    // This is the platform's observed property, a different type from the rx stream that
    // fromProperty makes of it.
    platform::Observable<double> contentHeight(10);
    std::vector<double> heights;
    auto watching = rx::fromProperty(contentHeight).distinctUntilChanged().subscribe([&](double h) {
        heights.push_back(h);
    });
    contentHeight = 20;
    contentHeight = 20;
    watching.dispose();
    contentHeight = 30;
    // 10 comes on subscribing, the repeated 20 passes once, and 30 is set after disposal.
    EXPECT_EQ(heights, (std::vector<double>{10, 20}));
    EXPECT_EQ(contentHeight.observerCount(), 0u);
}

}  // namespace
