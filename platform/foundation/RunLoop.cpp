#include "platform/foundation/RunLoop.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace platform {

namespace {

std::thread::id mainThreadId() {
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}
// Taken while the program loads, on the main thread, before anything else can ask.
[[maybe_unused]] const std::thread::id loadedOn = mainThreadId();

// A drain that runs this many blocks and entries without settling has a block that keeps re-queuing itself.
constexpr size_t kSettleLimit = 1'000'000;

using Action = std::shared_ptr<std::function<void()>>;

struct Entry {
    double fireTime = 0;
    uint64_t order = 0;
    double interval = 0;
    unsigned modes = 0;
    Action action;
    bool firing = false;
    bool rescheduled = false;
};

using Key = std::tuple<double, uint64_t, RunLoop::EntryId>;

}  // namespace

struct RunLoop::State {
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    std::unordered_map<EntryId, Entry> entries;
    std::set<Key> byTime;
    EntryId nextId = 1;
    uint64_t nextOrder = 1;
    RunLoopMode mode = RunLoopMode::Default;
    bool stopRequested = false;
    std::function<void()> wakeHandler;

    void insert(EntryId id, Entry& e, double fireTime) {
        e.fireTime = fireTime;
        e.order = nextOrder++;
        byTime.emplace(fireTime, e.order, id);
    }
    // Wakes a waiting run() and the host; called with the mutex released.
    void notify() {
        wake.notify_all();
        std::function<void()> handler;
        {
            std::lock_guard lock(mutex);
            handler = wakeHandler;
        }
        if (handler) handler();
    }
};

RunLoop::RunLoop() : state_(std::make_shared<State>()) {}

RunLoop& RunLoop::main() {
    static RunLoop* loop = new RunLoop();  // never destroyed: blocks may arrive until the process ends
    return *loop;
}

bool RunLoop::isMainThread() { return std::this_thread::get_id() == mainThreadId(); }

RunLoopMode RunLoop::currentMode() const {
    std::lock_guard lock(state_->mutex);
    return state_->mode;
}

void RunLoop::setCurrentMode(RunLoopMode mode) {
    assert(mode != RunLoopMode::Common);
    {
        std::lock_guard lock(state_->mutex);
        state_->mode = mode == RunLoopMode::Tracking ? RunLoopMode::Tracking : RunLoopMode::Default;
    }
    state_->notify();
}

void RunLoop::enqueue(std::function<void()> block) {
    if (!block) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.push_back(std::move(block));
    }
    state_->notify();
}

RunLoop::EntryId RunLoop::schedule(double fireTime, double interval, RunLoopMode modes, std::function<void()> action) {
    EntryId id;
    {
        std::lock_guard lock(state_->mutex);
        id = state_->nextId++;
        Entry& e = state_->entries[id];
        e.interval = interval > 0 ? interval : 0;
        e.modes = static_cast<unsigned>(modes);
        e.action = std::make_shared<std::function<void()>>(std::move(action));
        state_->insert(id, e, std::isnan(fireTime) ? 0 : fireTime);
    }
    state_->notify();
    return id;
}

void RunLoop::addModes(EntryId id, RunLoopMode modes) {
    {
        std::lock_guard lock(state_->mutex);
        auto it = state_->entries.find(id);
        if (it == state_->entries.end()) return;
        it->second.modes |= static_cast<unsigned>(modes);
    }
    state_->notify();
}

bool RunLoop::reschedule(EntryId id, double fireTime) {
    {
        std::lock_guard lock(state_->mutex);
        auto it = state_->entries.find(id);
        if (it == state_->entries.end()) return false;
        Entry& e = it->second;
        if (e.firing) {
            e.rescheduled = true;
        } else {
            state_->byTime.erase(Key(e.fireTime, e.order, id));
        }
        state_->insert(id, e, std::isnan(fireTime) ? 0 : fireTime);
    }
    state_->notify();
    return true;
}

void RunLoop::cancel(EntryId id) {
    Action dropped;  // destroyed after the lock is released: its captures may call back into the loop
    std::lock_guard lock(state_->mutex);
    auto it = state_->entries.find(id);
    if (it == state_->entries.end()) return;
    Entry& e = it->second;
    if (!e.firing || e.rescheduled) state_->byTime.erase(Key(e.fireTime, e.order, id));
    dropped = std::move(e.action);
    state_->entries.erase(it);
}

bool RunLoop::contains(EntryId id) const {
    std::lock_guard lock(state_->mutex);
    return state_->entries.count(id) != 0;
}

std::optional<double> RunLoop::fireTimeOf(EntryId id) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->entries.find(id);
    if (it == state_->entries.end()) return std::nullopt;
    return it->second.fireTime;
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode) {
    assert(isMainThread());
    if (!timer || !timer->isValid()) return;
    if (timer->entry_ && contains(timer->entry_)) {
        addModes(timer->entry_, mode);
        return;
    }
    double interval = timer->repeats() ? timer->timeInterval() : 0;
    timer->entry_ = schedule(timer->fireTime_, interval, mode, [timer] { timer->fireFromRunLoop(); });
}

bool RunLoop::containsTimer(const Timer& timer) const { return timer.entry_ && contains(timer.entry_); }

size_t RunLoop::runQueued(size_t max) {
    size_t ran = 0;
    while (ran < max) {
        std::function<void()> block;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->queue.empty()) break;
            block = std::move(state_->queue.front());
            state_->queue.pop_front();
        }
        block();
        ++ran;
    }
    return ran;
}

bool RunLoop::fireNext(double limit, bool moveClock) {
    EntryId id = 0;
    double fireTime = 0;
    Action action;
    {
        std::lock_guard lock(state_->mutex);
        unsigned mode = static_cast<unsigned>(state_->mode);
        for (auto it = state_->byTime.begin(); it != state_->byTime.end(); ++it) {
            if (std::get<0>(*it) > limit) break;
            Entry& e = state_->entries[std::get<2>(*it)];
            if (!(e.modes & mode)) continue;
            id = std::get<2>(*it);
            fireTime = e.fireTime;
            e.firing = true;
            e.rescheduled = false;
            action = e.action;
            state_->byTime.erase(it);
            break;
        }
    }
    if (!action) return false;
    if (moveClock) {
        if (auto manual = std::dynamic_pointer_cast<ManualClock>(Clock::current())) manual->advanceTo(fireTime);
    }

    // Whatever the action does (cancel itself, reschedule, throw), the entry is settled afterwards.
    struct Settle {
        State& s;
        EntryId id;
        double fireTime;
        ~Settle() {
            Action dropped;
            std::lock_guard lock(s.mutex);
            auto it = s.entries.find(id);
            if (it == s.entries.end()) return;
            Entry& e = it->second;
            e.firing = false;
            if (e.rescheduled) {
                e.rescheduled = false;
            } else if (e.interval > 0) {
                // Keep the phase of the schedule; skip times already past.
                double now = Clock::monotonicNow();
                double next = fireTime + e.interval;
                if (next <= now) next += std::floor((now - next) / e.interval + 1) * e.interval;
                if (next <= now) next += e.interval;
                s.insert(id, e, next);
            } else {
                dropped = std::move(e.action);
                s.entries.erase(it);
            }
        }
    } settle{*state_, id, fireTime};
    (*action)();
    return true;
}

size_t RunLoop::drainMainQueue() {
    size_t ran = 0;
    for (;;) {
        ran += runQueued(kSettleLimit);
        if (!fireNext(Clock::monotonicNow(), false)) break;
        if (++ran > kSettleLimit) throw std::runtime_error("RunLoop: the main queue does not settle");
    }
    return ran;
}

void RunLoop::advance(double seconds) {
    auto manual = std::dynamic_pointer_cast<ManualClock>(Clock::current());
    if (!manual) throw std::logic_error("RunLoop::advance needs a ManualClock installed");
    double target = manual->monotonic() + (seconds > 0 ? seconds : 0);
    size_t ran = 0;
    for (;;) {
        ran += runQueued(kSettleLimit);
        if (!fireNext(target, true)) break;
        if (++ran > kSettleLimit) throw std::runtime_error("RunLoop: the main queue does not settle");
    }
    manual->advanceTo(target);
}

bool RunLoop::runOnce(double maxWaitSeconds) {
    auto turn = [this] {
        size_t queued;
        {
            std::lock_guard lock(state_->mutex);
            queued = state_->queue.size();
        }
        // Blocks queued during this turn wait for the next one, so a block that re-queues itself cannot
        // starve the host's events.
        bool ran = runQueued(queued) > 0;
        double now = Clock::monotonicNow();
        size_t fired = 0;
        while (fired < kSettleLimit && fireNext(now, false)) ++fired;
        return ran || fired > 0;
    };
    if (turn()) return true;
    {
        std::unique_lock lock(state_->mutex);
        if (state_->queue.empty() && !state_->stopRequested) {
            double wait = maxWaitSeconds > 0 ? maxWaitSeconds : 0;
            unsigned mode = static_cast<unsigned>(state_->mode);
            for (const auto& key : state_->byTime) {
                if (!(state_->entries[std::get<2>(key)].modes & mode)) continue;
                wait = std::min(wait, std::max(0.0, std::get<0>(key) - Clock::monotonicNow()));
                break;
            }
            state_->wake.wait_for(lock, std::chrono::duration<double>(wait));
        }
    }
    return turn();
}

void RunLoop::run() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopRequested = false;
    }
    for (;;) {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->stopRequested) break;
        }
        runOnce(1.0);
    }
}

void RunLoop::stop() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopRequested = true;
    }
    state_->wake.notify_all();
}

void RunLoop::setWakeHandler(std::function<void()> handler) {
    std::lock_guard lock(state_->mutex);
    state_->wakeHandler = std::move(handler);
}

std::optional<double> RunLoop::nextFireTime() const {
    std::lock_guard lock(state_->mutex);
    unsigned mode = static_cast<unsigned>(state_->mode);
    for (const auto& key : state_->byTime) {
        if (state_->entries[std::get<2>(key)].modes & mode) return std::get<0>(key);
    }
    return std::nullopt;
}

void RunLoop::resetForTesting() {
    std::deque<std::function<void()>> queue;
    std::unordered_map<EntryId, Entry> entries;
    std::lock_guard lock(state_->mutex);
    queue.swap(state_->queue);
    entries.swap(state_->entries);
    state_->byTime.clear();
    state_->mode = RunLoopMode::Default;
    state_->stopRequested = false;
}

}  // namespace platform
