#include "platform/foundation/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace platform {

namespace {

std::mutex& installMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}

std::shared_ptr<Clock>& installed() {
    static auto* clock = new std::shared_ptr<Clock>(Clock::system());
    return *clock;
}

}  // namespace

std::shared_ptr<Clock> Clock::system() {
    static auto* clock = new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
    return *clock;
}

std::shared_ptr<Clock> Clock::current() {
    std::lock_guard lock(installMutex());
    return installed();
}

void Clock::install(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(installMutex());
    installed() = clock ? std::move(clock) : system();
}

int64_t SystemClock::wallNowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::monotonic() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct ManualClock::State {
    mutable std::mutex mutex;
    int64_t wallMs;
    double monotonic;
    // Fractions of a millisecond carried by advance(), so that many small steps add up on the wall clock.
    double wallRemainderMs = 0;
};

ManualClock::ManualClock(int64_t wallMs, double monotonicSeconds) : state_(std::make_shared<State>()) {
    state_->wallMs = wallMs;
    state_->monotonic = monotonicSeconds;
}

int64_t ManualClock::wallNowMs() const {
    std::lock_guard lock(state_->mutex);
    return state_->wallMs;
}

double ManualClock::monotonic() const {
    std::lock_guard lock(state_->mutex);
    return state_->monotonic;
}

namespace {

void moveWall(int64_t& wallMs, double& remainderMs, double seconds) {
    // Rounded to a nanosecond first, so that 4.35 s moves the wall clock by 4350 ms, not 4349.
    double ms = std::round((seconds * 1000.0 + remainderMs) * 1e6) / 1e6;
    double whole = std::floor(ms);
    wallMs += static_cast<int64_t>(whole);
    remainderMs = ms - whole;
}

}  // namespace

void ManualClock::advance(double seconds) {
    if (!(seconds > 0)) return;
    std::lock_guard lock(state_->mutex);
    state_->monotonic += seconds;
    moveWall(state_->wallMs, state_->wallRemainderMs, seconds);
}

void ManualClock::advanceTo(double monotonicSeconds) {
    std::lock_guard lock(state_->mutex);
    if (!(monotonicSeconds > state_->monotonic)) return;
    moveWall(state_->wallMs, state_->wallRemainderMs, monotonicSeconds - state_->monotonic);
    state_->monotonic = monotonicSeconds;
}

void ManualClock::setWallMs(int64_t ms) {
    std::lock_guard lock(state_->mutex);
    state_->wallMs = ms;
    state_->wallRemainderMs = 0;
}

void ManualClock::advanceWallMs(int64_t ms) {
    std::lock_guard lock(state_->mutex);
    state_->wallMs += ms;
}

void ManualClock::advanceMonotonic(double seconds) {
    if (!(seconds > 0)) return;
    std::lock_guard lock(state_->mutex);
    state_->monotonic += seconds;
}

}  // namespace platform
