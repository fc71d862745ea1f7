#include "platform/foundation/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

namespace {

thread_local ThreadPool* currentPool = nullptr;
constexpr auto kIdleExit = std::chrono::seconds(10);

}  // namespace

struct ThreadPool::State {
    mutable std::mutex mutex;
    std::condition_variable work;
    std::deque<std::function<void()>> tasks;
    size_t base = 2;
    size_t threads = 0;
    size_t idle = 0;
    size_t blocked = 0;

    // Workers that are running blocks and not waiting in one of our waits.
    size_t running() const { return threads - idle - blocked; }
};

ThreadPool::ThreadPool() : state_(std::make_shared<State>()) {
    state_->base = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8);
}

ThreadPool& ThreadPool::shared() {
    static ThreadPool* pool = new ThreadPool();  // never destroyed: workers are detached and outlive main()
    return *pool;
}

void ThreadPool::spawnLocked() {
    State& s = *state_;
    ++s.threads;
    std::thread([this, state = state_] {
        currentPool = this;
        std::unique_lock lock(state->mutex);
        for (;;) {
            while (state->tasks.empty()) {
                ++state->idle;
                bool woke = state->work.wait_for(lock, kIdleExit, [&] { return !state->tasks.empty(); });
                --state->idle;
                if (!woke && state->threads > state->base) {
                    --state->threads;
                    return;
                }
            }
            auto task = std::move(state->tasks.front());
            state->tasks.pop_front();
            lock.unlock();
            task();
            task = nullptr;  // its captures go before the next task starts
            lock.lock();
        }
    }).detach();
}

void ThreadPool::submit(std::function<void()> block) {
    if (!block) return;
    std::lock_guard lock(state_->mutex);
    State& s = *state_;
    s.tasks.push_back(std::move(block));
    if (s.idle > 0) s.work.notify_one();
    if (s.tasks.size() > s.idle && s.running() < s.base && s.threads < kMaxThreads) spawnLocked();
}

size_t ThreadPool::threadCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->threads;
}

bool ThreadPool::isWorkerThread() const { return currentPool == this; }

ThreadPool::BlockingScope::BlockingScope() : pool_(currentPool) {
    if (!pool_) return;
    std::lock_guard lock(pool_->state_->mutex);
    State& s = *pool_->state_;
    ++s.blocked;
    if (s.tasks.size() > s.idle && s.running() < s.base && s.threads < kMaxThreads) pool_->spawnLocked();
}

ThreadPool::BlockingScope::~BlockingScope() {
    if (!pool_) return;
    std::lock_guard lock(pool_->state_->mutex);
    --pool_->state_->blocked;
}

}  // namespace platform
