#pragma once
// DispatchTimerSource: a timer source on the main queue (the platform's dispatch timer source).
//
// It is made suspended; setTimer() gives its start (seconds from now, 0 for at once), interval and leeway,
// and resume() starts it. Its event handler runs on the main queue at the start and then every interval,
// in every run-loop mode (times missed while the main thread was busy are skipped, not run in a burst).
// cancel() stops it for good and queues the cancel handler on the main queue. The source stops when its
// owner lets it go: the destructor cancels it, so a pending tick never reaches a dead owner.
// The handlers are what the source holds; give them weak references to their screens.
#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

class DispatchTimerSource : public Object {
public:
    static std::shared_ptr<DispatchTimerSource> make();
    ~DispatchTimerSource() override;
    std::string className() const override { return "OS_dispatch_source"; }

    // Leeway is accepted for the design's calls; ticks here are always on time.
    void setTimer(double startSeconds, double intervalSeconds, double leewaySeconds = 0);
    void setEventHandler(std::function<void()> handler);
    void setCancelHandler(std::function<void()> handler);
    void resume();
    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isResumed() const { return resumed_; }

private:
    DispatchTimerSource() = default;
    void arm();

    std::shared_ptr<std::function<void()>> handler_ = std::make_shared<std::function<void()>>();
    std::function<void()> cancelHandler_;
    double start_ = 0;
    double interval_ = 0;
    bool timerSet_ = false;
    bool resumed_ = false;
    bool cancelled_ = false;
    RunLoop::EntryId entry_ = 0;
};

}  // namespace platform
