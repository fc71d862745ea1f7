#include "platform/foundation/Semaphore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/foundation/ThreadPool.h"

namespace platform {

struct Semaphore::State {
    std::mutex mutex;
    std::condition_variable cv;
    long count;
};

Semaphore::Semaphore(long initial) : state_(std::make_shared<State>()) { state_->count = initial; }

void Semaphore::signal() const {
    std::lock_guard lock(state_->mutex);
    ++state_->count;
    state_->cv.notify_one();
}

void Semaphore::wait() const {
    std::unique_lock lock(state_->mutex);
    if (state_->count <= 0) {
        ThreadPool::BlockingScope blocking;
        state_->cv.wait(lock, [this] { return state_->count > 0; });
    }
    --state_->count;
}

bool Semaphore::wait(double timeoutSeconds) const {
    std::unique_lock lock(state_->mutex);
    if (state_->count <= 0) {
        ThreadPool::BlockingScope blocking;
        auto timeout = std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0);
        if (!state_->cv.wait_for(lock, timeout, [this] { return state_->count > 0; })) return false;
    }
    --state_->count;
    return true;
}

}  // namespace platform
