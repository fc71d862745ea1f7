#include "platform/foundation/DispatchQueue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ThreadPool.h"

namespace platform {

struct DispatchQueue::State {
    State(std::string l, Kind k) : label(std::move(l)), kind(k) {}
    std::string label;
    Kind kind;
    // Serial queues: blocks waiting their turn, and whether a worker is working through them.
    std::mutex mutex;
    std::deque<std::function<void()>> pending;
    bool draining = false;
};

namespace {

std::atomic<bool> inlineForTesting{false};

// Blocks of the global and named queues queued or running (DispatchQueue::unfinishedBackgroundBlocks).
std::atomic<size_t> backgroundBlocks{0};
struct Finishing {
    ~Finishing() { --backgroundBlocks; }
};

// The queues whose blocks the calling thread is running, innermost last.
thread_local std::vector<const DispatchQueue::State*> runningQueues;

struct Running {
    explicit Running(const DispatchQueue::State* s) { runningQueues.push_back(s); }
    ~Running() { runningQueues.pop_back(); }
};

void runAs(const DispatchQueue::State* state, const std::function<void()>& block) {
    Running running(state);
    block();
}

void drainSerial(const std::shared_ptr<DispatchQueue::State>& state) {
    for (;;) {
        std::function<void()> block;
        {
            std::lock_guard lock(state->mutex);
            if (state->pending.empty()) {
                state->draining = false;
                return;
            }
            block = std::move(state->pending.front());
            state->pending.pop_front();
        }
        Finishing finishing;
        runAs(state.get(), block);
    }
}

// A block that another thread waits for, with the exception it threw, if any.
struct Waiter {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::exception_ptr error;

    std::function<void()> wrap(const std::function<void()>& block) {
        return [this, &block] {
            try {
                block();
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard lock(mutex);
            done = true;
            cv.notify_all();
        };
    }
    void wait() {
        {
            ThreadPool::BlockingScope blocking;
            std::unique_lock lock(mutex);
            cv.wait(lock, [this] { return done; });
        }
        if (error) std::rethrow_exception(error);
    }
};

}  // namespace

DispatchQueue::DispatchQueue(std::shared_ptr<State> state) : state_(std::move(state)) {}

DispatchQueue& DispatchQueue::main() {
    static DispatchQueue* q = new DispatchQueue(std::make_shared<State>("com.apple.main-thread", Kind::Main));
    return *q;
}

DispatchQueue& DispatchQueue::global() {
    static DispatchQueue* q =
        new DispatchQueue(std::make_shared<State>("com.apple.root.default-qos", Kind::Concurrent));
    return *q;
}

std::shared_ptr<DispatchQueue> DispatchQueue::create(std::string label, Kind kind) {
    if (kind == Kind::Main) kind = Kind::Serial;
    return std::make_shared<DispatchQueue>(std::make_shared<State>(std::move(label), kind));
}

const std::string& DispatchQueue::label() const { return state_->label; }
DispatchQueue::Kind DispatchQueue::kind() const { return state_->kind; }

bool DispatchQueue::isMain() { return RunLoop::isMainThread(); }
void DispatchQueue::setInlineForTesting(bool inlineBlocks) { inlineForTesting = inlineBlocks; }
bool DispatchQueue::isInlineForTesting() { return inlineForTesting; }
size_t DispatchQueue::unfinishedBackgroundBlocks() { return backgroundBlocks.load(); }

bool DispatchQueue::isCurrent() const {
    if (state_->kind == Kind::Main) return RunLoop::isMainThread();
    for (auto* s : runningQueues) {
        if (s == state_.get()) return true;
    }
    return false;
}

void DispatchQueue::async(std::function<void()> block) const {
    if (!block) return;
    switch (state_->kind) {
        case Kind::Main:
            RunLoop::main().enqueue(std::move(block));
            return;
        case Kind::Concurrent:
            if (inlineForTesting) {
                runAs(state_.get(), block);
            } else {
                ++backgroundBlocks;
                ThreadPool::shared().submit([state = state_, block = std::move(block)] {
                    Finishing finishing;
                    runAs(state.get(), block);
                });
            }
            return;
        case Kind::Serial: {
            if (inlineForTesting) {
                runAs(state_.get(), block);
                return;
            }
            bool start;
            {
                std::lock_guard lock(state_->mutex);
                ++backgroundBlocks;
                state_->pending.push_back(std::move(block));
                start = !state_->draining;
                state_->draining = true;
            }
            if (start) ThreadPool::shared().submit([state = state_] { drainSerial(state); });
            return;
        }
    }
}

void DispatchQueue::after(double delaySeconds, std::function<void()> block) const {
    if (!block) return;
    if (!(delaySeconds > 0)) {
        async(std::move(block));
        return;
    }
    auto& loop = RunLoop::main();
    double fireTime = Clock::monotonicNow() + delaySeconds;
    if (state_->kind == Kind::Main) {
        loop.schedule(fireTime, 0, RunLoopMode::Common, std::move(block));
    } else {
        DispatchQueue target(state_);
        loop.schedule(fireTime, 0, RunLoopMode::Common,
                      [target, block = std::move(block)]() mutable { target.async(std::move(block)); });
    }
}

void DispatchQueue::sync(const std::function<void()>& block) const {
    if (!block) return;
    switch (state_->kind) {
        case Kind::Main:
            if (RunLoop::isMainThread()) {
                block();
                return;
            }
            break;
        case Kind::Concurrent:
            runAs(state_.get(), block);  // a concurrent queue runs a sync block on the caller's thread
            return;
        case Kind::Serial:
            if (inlineForTesting || isCurrent()) {
                runAs(state_.get(), block);
                return;
            }
            break;
    }
    Waiter waiter;
    async(waiter.wrap(block));
    waiter.wait();
}

void runOnMain(std::function<void()> block) {
    if (!block) return;
    if (RunLoop::isMainThread()) {
        block();
    } else {
        RunLoop::main().enqueue(std::move(block));
    }
}

}  // namespace platform
