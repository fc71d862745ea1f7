#include "platform/foundation/DelayedPerform.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform {

namespace {

struct Request {
    std::string key;
    RunLoop::EntryId entry;
};

}  // namespace

struct DelayedPerform::State {
    mutable std::mutex mutex;
    std::unordered_map<uint64_t, std::vector<Request>> byTarget;

    // Forgets one request; false when it was cancelled already.
    bool take(uint64_t serial, const std::shared_ptr<RunLoop::EntryId>& entryId) {
        std::lock_guard lock(mutex);
        RunLoop::EntryId entry = *entryId;
        auto it = byTarget.find(serial);
        if (it == byTarget.end()) return false;
        auto& list = it->second;
        for (auto r = list.begin(); r != list.end(); ++r) {
            if (r->entry != entry) continue;
            list.erase(r);
            if (list.empty()) byTarget.erase(it);
            return true;
        }
        return false;
    }
};

DelayedPerform::DelayedPerform() : state_(std::make_shared<State>()) {}

DelayedPerform& DelayedPerform::shared() {
    static DelayedPerform* instance = new DelayedPerform();
    return *instance;
}

void DelayedPerform::perform(std::weak_ptr<Object> target, uint64_t targetSerial, std::string key, double delaySeconds,
                             std::function<void(Object&)> action, RunLoopMode modes) {
    auto& loop = RunLoop::main();
    // The entry is registered under the lock, so a cancel from another thread sees it or the call never runs.
    std::lock_guard lock(state_->mutex);
    auto entry = std::make_shared<RunLoop::EntryId>(0);
    *entry =
        loop.schedule(Clock::monotonicNow() + (delaySeconds > 0 ? delaySeconds : 0), 0, modes,
                      [state = state_, target = std::move(target), targetSerial, entry, action = std::move(action)] {
                          if (!state->take(targetSerial, entry)) return;
                          if (auto object = target.lock()) action(*object);
                      });
    state_->byTarget[targetSerial].push_back(Request{std::move(key), *entry});
}

void DelayedPerform::cancel(uint64_t targetSerial) {
    std::vector<Request> requests;
    {
        std::lock_guard lock(state_->mutex);
        auto it = state_->byTarget.find(targetSerial);
        if (it == state_->byTarget.end()) return;
        requests = std::move(it->second);
        state_->byTarget.erase(it);
    }
    for (auto& r : requests) RunLoop::main().cancel(r.entry);
}

void DelayedPerform::cancel(uint64_t targetSerial, std::string_view key) {
    std::vector<RunLoop::EntryId> entries;
    {
        std::lock_guard lock(state_->mutex);
        auto it = state_->byTarget.find(targetSerial);
        if (it == state_->byTarget.end()) return;
        auto& list = it->second;
        for (auto r = list.begin(); r != list.end();) {
            if (r->key == key) {
                entries.push_back(r->entry);
                r = list.erase(r);
            } else {
                ++r;
            }
        }
        if (list.empty()) state_->byTarget.erase(it);
    }
    for (auto e : entries) RunLoop::main().cancel(e);
}

size_t DelayedPerform::pendingCount(uint64_t targetSerial) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->byTarget.find(targetSerial);
    return it == state_->byTarget.end() ? 0 : it->second.size();
}

void DelayedPerform::resetForTesting() {
    std::unordered_map<uint64_t, std::vector<Request>> all;
    {
        std::lock_guard lock(state_->mutex);
        all.swap(state_->byTarget);
    }
    for (auto& [serial, list] : all) {
        for (auto& r : list) RunLoop::main().cancel(r.entry);
    }
}

}  // namespace platform
