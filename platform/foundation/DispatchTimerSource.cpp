#include "platform/foundation/DispatchTimerSource.h"

#include <cassert>

#include "platform/foundation/Clock.h"

namespace platform {

std::shared_ptr<DispatchTimerSource> DispatchTimerSource::make() {
    return std::shared_ptr<DispatchTimerSource>(new DispatchTimerSource());
}

DispatchTimerSource::~DispatchTimerSource() { cancel(); }

void DispatchTimerSource::setTimer(double startSeconds, double intervalSeconds, double /*leewaySeconds*/) {
    assert(RunLoop::isMainThread());
    if (cancelled_) return;
    start_ = Clock::monotonicNow() + (startSeconds > 0 ? startSeconds : 0);
    interval_ = intervalSeconds > 0 ? intervalSeconds : 0;
    timerSet_ = true;
    arm();
}

void DispatchTimerSource::setEventHandler(std::function<void()> handler) {
    // Replaced in place, so a scheduled tick runs the new handler.
    *handler_ = std::move(handler);
}

void DispatchTimerSource::setCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }

void DispatchTimerSource::resume() {
    assert(RunLoop::isMainThread());
    if (cancelled_ || resumed_) return;
    resumed_ = true;
    arm();
}

void DispatchTimerSource::arm() {
    if (!resumed_ || !timerSet_ || cancelled_) return;
    auto& loop = RunLoop::main();
    if (entry_ && loop.reschedule(entry_, start_)) return;
    // The tick holds the handler, never the source: the source's owner decides how long it lives.
    entry_ = loop.schedule(start_, interval_, RunLoopMode::Common, [handler = handler_] {
        auto h = *handler;  // a copy, so the handler may replace itself while it runs
        if (h) h();
    });
}

void DispatchTimerSource::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    if (entry_) RunLoop::main().cancel(entry_);
    entry_ = 0;
    *handler_ = nullptr;
    if (cancelHandler_) RunLoop::main().enqueue(std::move(cancelHandler_));
}

}  // namespace platform
