#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Group.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/Once.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Semaphore.h"
#include "platform/foundation/ThreadPool.h"
#include "tests/support/MainLoopFixture.h"

using platform::DispatchQueue;
using platform::Group;
using platform::Semaphore;

namespace {

class DispatchQueueTest : public testsupport::MainLoopFixture {
protected:
    // Drives the main loop until the flag is set (background work is on real threads).
    void drainUntil(const std::atomic<bool>& flag) {
        for (int i = 0; i < 20000 && !flag; ++i) {
            drain();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        drain();
        ASSERT_TRUE(flag) << "background work did not finish";
    }
};

}  // namespace

TEST_F(DispatchQueueTest, GlobalWorkRunsOffMainAndComesBackOnTheMainQueue) {
    std::atomic<bool> done{false};
    std::atomic<bool> workerWasMain{true};
    bool resultOnMain = false;
    DispatchQueue::global().async([&] {
        workerWasMain = DispatchQueue::isMain();
        DispatchQueue::main().async([&] {
            resultOnMain = DispatchQueue::isMain();
            done = true;
        });
    });
    drainUntil(done);
    EXPECT_FALSE(workerWasMain);
    EXPECT_TRUE(resultOnMain);
}

TEST_F(DispatchQueueTest, SyncOntoMainFromBackgroundWaitsForTheBlock) {
    std::atomic<bool> finished{false};
    int value = 0;
    std::atomic<bool> ranOnMain{false};
    DispatchQueue::global().async([&] {
        DispatchQueue::main().sync([&] {
            ranOnMain = DispatchQueue::isMain();
            value = 42;
        });
        // The block has run when sync returns.
        EXPECT_EQ(value, 42);
        finished = true;
    });
    drainUntil(finished);
    EXPECT_TRUE(ranOnMain);
    // From the main thread itself, sync onto main runs at once instead of waiting for itself.
    bool ran = false;
    DispatchQueue::main().sync([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(DispatchQueueTest, MainSchedulerRunsAtOnceOnMainAndQueuesFromElsewhere) {
    bool ran = false;
    platform::runOnMain([&] { ran = true; });
    EXPECT_TRUE(ran);
    std::atomic<bool> fromBackground{false};
    std::thread([&] { platform::runOnMain([&] { fromBackground = true; }); }).join();
    EXPECT_FALSE(fromBackground);
    drain();
    EXPECT_TRUE(fromBackground);
}

TEST_F(DispatchQueueTest, SerialQueueRunsOneBlockAtATimeInOrder) {
    auto queue = DispatchQueue::create("com.vesk.serial", DispatchQueue::Kind::Serial);
    std::vector<int> order;
    std::atomic<int> inside{0};
    std::atomic<bool> overlap{false};
    Group group;
    for (int i = 0; i < 200; ++i) {
        group.enter();
        queue->async([&, i] {
            if (++inside > 1) overlap = true;
            order.push_back(i);
            EXPECT_TRUE(queue->isCurrent());
            --inside;
            group.leave();
        });
    }
    ASSERT_TRUE(group.wait(10.0));
    EXPECT_FALSE(overlap);
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
    EXPECT_FALSE(queue->isCurrent());
    // sync from inside the queue runs at once rather than waiting for itself.
    std::atomic<bool> nested{false};
    queue->sync([&] { queue->sync([&] { nested = true; }); });
    EXPECT_TRUE(nested);
}

TEST_F(DispatchQueueTest, NamedConcurrentQueueRunsBlocksSideBySide) {
    auto queue = DispatchQueue::create("WVDownloadQueueActions", DispatchQueue::Kind::Concurrent);
    EXPECT_EQ(queue->label(), "WVDownloadQueueActions");
    // Two blocks that each wait for the other can only finish when they run at the same time.
    Semaphore a, b;
    Group group;
    group.enter();
    group.enter();
    queue->async([&] {
        a.signal();
        EXPECT_TRUE(b.wait(10.0));
        group.leave();
    });
    queue->async([&] {
        b.signal();
        EXPECT_TRUE(a.wait(10.0));
        group.leave();
    });
    EXPECT_TRUE(group.wait(10.0));
}

TEST_F(DispatchQueueTest, ThePoolGrowsWhileItsWorkersBlock) {
    // More blocks than the pool's base size each wait until all of them have started: without new workers
    // for the blocked ones this never finishes (each request loop of a transfer phase waits like this).
    const int n = 12;
    Semaphore started;
    Semaphore release;
    Group group;
    for (int i = 0; i < n; ++i) {
        group.enter();
        DispatchQueue::global().async([&] {
            started.signal();
            EXPECT_TRUE(release.wait(10.0));
            group.leave();
        });
    }
    for (int i = 0; i < n; ++i) ASSERT_TRUE(started.wait(10.0)) << "only " << i << " blocks started";
    for (int i = 0; i < n; ++i) release.signal();
    EXPECT_TRUE(group.wait(10.0));
    EXPECT_LE(platform::ThreadPool::shared().threadCount(), platform::ThreadPool::kMaxThreads);
}

TEST_F(DispatchQueueTest, AfterOnAnyQueueWaitsForTheMainLoopClock) {
    DispatchQueue::setInlineForTesting(true);
    std::vector<std::string> log;
    DispatchQueue::global().after(1.0, [&] { log.push_back("global"); });
    DispatchQueue::main().after(0.5, [&] { log.push_back("main"); });
    advance(0.9);
    EXPECT_EQ(log, (std::vector<std::string>{"main"}));
    advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"main", "global"}));
}

TEST_F(DispatchQueueTest, InlineModeRunsBackgroundBlocksAtOnceOnTheCaller) {
    DispatchQueue::setInlineForTesting(true);
    auto serial = DispatchQueue::create("serial");
    bool global = false, named = false;
    DispatchQueue::global().async([&] {
        global = DispatchQueue::isMain();  // at once, on the calling (main) thread
    });
    serial->async([&] { named = serial->isCurrent(); });
    EXPECT_TRUE(global);
    EXPECT_TRUE(named);
}

// Background blocks count as unfinished from async() until they have run, queued or running, on the global
// queue and on named queues; blocks run inline count not at all.
TEST_F(DispatchQueueTest, BackgroundBlocksAreUnfinishedUntilTheyHaveRun) {
    auto countBecomes = [](size_t n) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (DispatchQueue::unfinishedBackgroundBlocks() != n && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        return DispatchQueue::unfinishedBackgroundBlocks() == n;
    };
    ASSERT_TRUE(countBecomes(0));
    Semaphore first, second;
    auto serial = DispatchQueue::create("serial");
    DispatchQueue::global().async([&] { first.wait(); });
    serial->async([&] { second.wait(); });
    serial->async([] {});  // waits its turn behind the held block
    EXPECT_EQ(DispatchQueue::unfinishedBackgroundBlocks(), 3u);
    first.signal();
    EXPECT_TRUE(countBecomes(2));
    second.signal();
    EXPECT_TRUE(countBecomes(0));

    DispatchQueue::setInlineForTesting(true);
    DispatchQueue::global().async([] { EXPECT_EQ(DispatchQueue::unfinishedBackgroundBlocks(), 0u); });
    serial->async([] { EXPECT_EQ(DispatchQueue::unfinishedBackgroundBlocks(), 0u); });
}

TEST(Group, NotifiesOnItsQueueOnceEmptyAndIgnoresExtraLeaves) {
    testsupport::ManualTime time;
    Group group;
    int notified = 0;
    group.notify(DispatchQueue::main(), [&] { ++notified; });  // empty already: queued at once
    group.enter();
    group.enter();
    group.notify(DispatchQueue::main(), [&] { ++notified; });
    time.drain();
    EXPECT_EQ(notified, 1);
    group.leave();
    EXPECT_FALSE(group.wait(0.001));
    group.leave();
    EXPECT_TRUE(group.wait(0.001));
    EXPECT_EQ(notified, 1);  // on the main queue, not inside leave()
    time.drain();
    EXPECT_EQ(notified, 2);
#ifdef NDEBUG
    group.leave();  // unbalanced: ignored, the count stays at zero
    group.enter();
    EXPECT_FALSE(group.wait(0.001));
    group.leave();
#endif
}

TEST(Semaphore, CountsAndTimesOut) {
    Semaphore s(2);
    EXPECT_TRUE(s.wait(0));
    EXPECT_TRUE(s.wait(0));
    EXPECT_FALSE(s.wait(0.005));
    std::thread([s] { s.signal(); }).join();
    s.wait();
    EXPECT_FALSE(s.wait(0));
}

TEST(Sync, CallOnceRunsOnceAcrossThreads) {
    platform::OnceFlag flag;
    std::atomic<int> runs{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([&] { platform::callOnce(flag, [&] { ++runs; }); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(runs, 1);
}

TEST(Sync, SynchronizedLocksOneObjectAndNestsOnOneThread) {
    platform::Object shared, other;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 1000; ++k) {
                platform::Synchronized outer(shared);
                platform::Synchronized nested(shared);  // recursive on one thread
                platform::Synchronized unrelated(other);
                ++counter;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 4000);
}
