#include "platform/foundation/Timer.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "platform/foundation/Clock.h"

namespace platform {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kShortestInterval = 0.0001;

}  // namespace

Timer::Timer(double interval, bool repeats, Block block)
    : interval_(interval > 0 ? interval : kShortestInterval),
      repeats_(repeats),
      block_(std::make_shared<Block>(std::move(block))),
      fireTime_(Clock::monotonicNow() + interval_) {}

Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::make(double interval, bool repeats, Block block) {
    return std::shared_ptr<Timer>(new Timer(interval, repeats, std::move(block)));
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Block block) {
    auto timer = make(interval, repeats, std::move(block));
    RunLoop::main().addTimer(timer, RunLoopMode::Default);
    return timer;
}

void Timer::runBlock() {
    // A copy keeps the block alive while it runs, even when it invalidates its own timer.
    auto block = block_;
    if (block && *block) (*block)(*this);
}

void Timer::fire() {
    assert(RunLoop::isMainThread());
    if (!valid_) return;
    // The block may invalidate this timer and let go of its last owner (a countdown that closes its screen
    // on the first tick): the timer stays until this function is done with it.
    auto self = weakFrom(this).lock();
    runBlock();
    if (!repeats_) invalidate();
}

void Timer::fireFromRunLoop() {
    if (!valid_) return;
    runBlock();
    if (!repeats_) invalidate();
}

void Timer::invalidate() {
    assert(RunLoop::isMainThread());
    if (!valid_) return;
    auto self = weakFrom(this).lock();  // the run loop may hold the last reference, released below
    valid_ = false;
    auto block = std::move(block_);
    RunLoop::EntryId entry = entry_;
    entry_ = 0;
    if (entry) RunLoop::main().cancel(entry);  // the run loop lets go of this timer
    // The block (and the target it holds) goes when this function returns, unless it is running now.
}

Date Timer::fireDate() const {
    double fireTime = fireTime_;
    if (entry_) {
        if (auto t = RunLoop::main().fireTimeOf(entry_)) fireTime = *t;
    }
    if (!std::isfinite(fireTime)) return distantFuture();
    auto clock = Clock::current();
    return Date::fromMilliseconds(clock->wallNowMs()).addingSeconds(fireTime - clock->monotonic());
}

void Timer::setFireDate(Date date) {
    assert(RunLoop::isMainThread());
    if (date >= distantFuture()) {
        fireTime_ = kInfinity;
    } else {
        auto clock = Clock::current();
        fireTime_ = clock->monotonic() + date.secondsSince(Date::fromMilliseconds(clock->wallNowMs()));
    }
    if (entry_) RunLoop::main().reschedule(entry_, fireTime_);
}

}  // namespace platform
