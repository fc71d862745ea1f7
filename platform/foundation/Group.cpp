#include "platform/foundation/Group.h"

#include <cassert>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/ThreadPool.h"

namespace platform {

struct Group::State {
    std::mutex mutex;
    std::condition_variable empty;
    long count = 0;
    std::vector<std::pair<DispatchQueue, std::function<void()>>> notifications;
};

Group::Group() : state_(std::make_shared<State>()) {}

void Group::enter() const {
    std::lock_guard lock(state_->mutex);
    ++state_->count;
}

void Group::leave() const {
    std::vector<std::pair<DispatchQueue, std::function<void()>>> due;
    {
        std::lock_guard lock(state_->mutex);
        assert(state_->count > 0 && "Group::leave without enter");
        if (state_->count <= 0) return;
        if (--state_->count > 0) return;
        due.swap(state_->notifications);
        state_->empty.notify_all();
    }
    for (auto& [queue, block] : due) queue.async(std::move(block));
}

void Group::notify(const DispatchQueue& queue, std::function<void()> block) const {
    if (!block) return;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->count > 0) {
            state_->notifications.emplace_back(queue, std::move(block));
            return;
        }
    }
    queue.async(std::move(block));
}

void Group::wait() const {
    std::unique_lock lock(state_->mutex);
    if (state_->count == 0) return;
    ThreadPool::BlockingScope blocking;
    state_->empty.wait(lock, [this] { return state_->count == 0; });
}

bool Group::wait(double timeoutSeconds) const {
    std::unique_lock lock(state_->mutex);
    if (state_->count == 0) return true;
    ThreadPool::BlockingScope blocking;
    auto timeout = std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0);
    return state_->empty.wait_for(lock, timeout, [this] { return state_->count == 0; });
}

}  // namespace platform
