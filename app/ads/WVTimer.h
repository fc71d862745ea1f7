#pragma once
// A repeating or one-shot timer that can be paused and resumed and does not keep its target alive. It runs in
// the run loop's default mode only, so it does not fire while a scroll is tracking. A pause moves the fire
// date to the distant future; a resume fires one full interval later (the time left at the pause is not
// kept). Misuse (pausing twice, resuming without a pause, scheduling after invalidation) is a logged no-op
// answering NO. Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"

namespace platform {
class Timer;
}

class WVTimer : public platform::Object {
public:
    using Selector = std::function<void(platform::Object& target)>;

    // Made, not scheduled.
    static std::shared_ptr<WVTimer> timerWithTimeInterval(double interval, const std::shared_ptr<platform::Object>& target,
                                                          Selector selector, bool repeats);
    ~WVTimer() override;
    std::string className() const override { return "WVTimer"; }

    // Sends the selector to the target, when it is still there.
    void timerDidFire();
    // Adds the timer to the main run loop in its mode; NO once invalidated.
    bool scheduleNow();
    bool isValid() const;
    bool isScheduled() const;
    void invalidate();
    bool pause();
    bool resume();
    double initialTimeInterval() const { return timeInterval_; }
    bool isPaused() const { return isPaused_; }
    const std::optional<platform::Date>& pauseDate() const { return pauseDate_; }
    platform::RunLoopMode runLoopMode() const { return runLoopMode_; }
    // The inner timer's next fire date (none without one).
    std::optional<platform::Date> fireDate() const;

private:
    bool isPaused_ = false;
    double timeInterval_ = 0;
    std::shared_ptr<platform::Timer> timer_;
    std::optional<platform::Date> pauseDate_;
    std::weak_ptr<platform::Object> target_;
    Selector selector_;
    platform::RunLoopMode runLoopMode_ = platform::RunLoopMode::Default;
};
