/*
 * Wraps a platform timer through weak links: the timer's block does not own the wrapper, and the
 * wrapper does not own its target. A timer is made idle, scheduleNow puts it on the main run loop,
 * and pause and resume then work by moving its fire date. Once invalidate has dropped the inner
 * timer, scheduling, pausing and resuming all answer false.
 */
#include "app/ads/WVTimer.h"

#include "app/ads/WVAdsDebugLog.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

std::shared_ptr<WVTimer> WVTimer::timerWithTimeInterval(double interval, const std::shared_ptr<platform::Object>& target,
                                                        Selector selector, bool repeats) {
    auto timer = std::make_shared<WVTimer>();
    timer->target_ = target;
    timer->selector_ = std::move(selector);
    timer->timeInterval_ = interval;
    // The inner timer owns this block and the wrapper owns the inner timer, so a strong capture
    // would be a cycle and the destructor would never run.
    std::weak_ptr<WVTimer> weak = timer;
    timer->timer_ = platform::Timer::make(interval, repeats, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->timerDidFire();
    });
    return timer;
}

WVTimer::~WVTimer() {
    // The run loop was handed the inner timer too, so dropping timer_ alone need not stop it.
    if (timer_) timer_->invalidate();
}

void WVTimer::timerDidFire() {
    auto target = target_.lock();
    if (target && selector_) selector_(*target);
}

bool WVTimer::scheduleNow() {
    if (!isValid()) {
        WVAdsDebugLog("Could not schedule invalidated WVTimer (%@).", {identityKey()});
        return false;
    }
    platform::RunLoop::main().addTimer(timer_, runLoopMode_);
    return true;
}

bool WVTimer::isValid() const { return timer_ && timer_->isValid(); }

bool WVTimer::isScheduled() const { return timer_ && platform::RunLoop::main().containsTimer(*timer_); }

void WVTimer::invalidate() {
    target_.reset();
    selector_ = nullptr;
    if (timer_) timer_->invalidate();
    timer_.reset();
}

bool WVTimer::pause() {
    if (isPaused_) {
        WVAdsDebugLog("No-op: tried to pause an WVTimer (%@) that was already paused.", {identityKey()});
        return false;
    }
    if (!isValid()) {
        WVAdsDebugLog("Cannot pause invalidated WVTimer (%@).", {identityKey()});
        return false;
    }
    if (!isScheduled()) {
        WVAdsDebugLog("No-op: tried to pause an WVTimer (%@) that was never scheduled.", {identityKey()});
        return false;
    }
    const auto now = platform::Clock::now();
    pauseDate_ = now;
    // Only for the log. With an interval of 10, a pause 4 seconds in logs 6.0 left, yet resume
    // sets the fire date to now plus 10.
    const double remaining = timer_->fireDate().secondsSince1970 - now.secondsSince1970;
    if (remaining > 0)
        WVAdsDebugLog("Paused WVTimer (%@) %.1f seconds left before firing.", {identityKey(), remaining});
    else
        WVAdsDebugLog("An WVTimer was somehow paused after it was supposed to fire.");
    // The timer stays in the run loop, merely too far off to fire.
    timer_->setFireDate(platform::distantFuture());
    isPaused_ = true;
    return true;
}

bool WVTimer::resume() {
    if (!isValid()) {
        WVAdsDebugLog("Cannot resume invalidated WVTimer (%@).", {identityKey()});
        return false;
    }
    if (!isPaused_) {
        WVAdsDebugLog("No-op: tried to resume an WVTimer (%@) that was never paused.", {identityKey()});
        return false;
    }
    WVAdsDebugLog("Resumed WVTimer (%f), should fire in %.1f seconds.", {timeInterval_, timeInterval_});
    timer_->setFireDate(platform::Clock::now().addingSeconds(timeInterval_));
    if (!isScheduled()) platform::RunLoop::main().addTimer(timer_, runLoopMode_);
    isPaused_ = false;
    return true;
}

std::optional<platform::Date> WVTimer::fireDate() const {
    if (!timer_) return std::nullopt;
    return timer_->fireDate();
}
