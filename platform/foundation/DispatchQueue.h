#pragma once
// DispatchQueue: where blocks run.
//   main()      the main queue: blocks run on the main thread, on the next turn of the main run loop, in order;
//   global()    the default-priority global queue: blocks run concurrently on the thread pool;
//   create()    a named queue of our own, serial (one block at a time, in order) or concurrent.
// after(delay) hands the block to its queue once the delay has passed on the main run loop's clock, so under
// a ManualClock it waits for the test's advance(). sync() waits for the block; on the main queue from the main
// thread, or on a serial queue from inside itself, it runs the block at once instead of waiting forever.
// Every operation may be called from any thread.
//
// Tests can make the global and named queues run each block at once on the calling thread
// (setInlineForTesting), so that background work finishes before async() returns.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class DispatchQueue {
public:
    enum class Kind { Main, Serial, Concurrent };

    static DispatchQueue& main();
    static DispatchQueue& global();
    static std::shared_ptr<DispatchQueue> create(std::string label, Kind kind = Kind::Serial);

    const std::string& label() const;
    Kind kind() const;

    void async(std::function<void()> block) const;
    void after(double delaySeconds, std::function<void()> block) const;
    void sync(const std::function<void()>& block) const;
    // Whether the calling thread is running a block of this queue (for main: is the main thread).
    bool isCurrent() const;

    static bool isMain();
    static void setInlineForTesting(bool inlineBlocks);
    static bool isInlineForTesting();
    // Blocks handed to the global and named queues that have not finished running, process-wide (for tests,
    // which wait for 0 to know the background work has ended).
    static size_t unfinishedBackgroundBlocks();

    struct State;
    explicit DispatchQueue(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> state_;
};

// The main scheduler: runs the block at once when called on the main thread, else queues it on the main queue.
void runOnMain(std::function<void()> block);

}  // namespace platform
