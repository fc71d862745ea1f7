#pragma once
// Schedulers: where and when operators deliver. MainScheduler::instance() runs work on the main thread: at
// once when called there with nothing of its own still queued, otherwise on the main queue, so work keeps
// the order it was given in. Its time is the main run loop's clock (Clock::monotonicNow), which a test's
// ManualClock drives, so debounce and throttle run on virtual time there.
#include <atomic>
#include <functional>

#include "platform/reactive/Disposable.h"

namespace platform::rx {

class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual double now() const = 0;
    virtual void schedule(std::function<void()> work) const = 0;
    // The work does not run once the returned disposable is disposed.
    virtual Disposable scheduleAfter(double seconds, std::function<void()> work) const = 0;
    // Whether work given now would run at once on the calling thread.
    virtual bool runsImmediately() const { return false; }
};

class MainScheduler : public Scheduler {
public:
    static const MainScheduler& instance();

    double now() const override;
    void schedule(std::function<void()> work) const override;
    Disposable scheduleAfter(double seconds, std::function<void()> work) const override;
    bool runsImmediately() const override;

private:
    mutable std::atomic<long> queued_{0};
};

}  // namespace platform::rx
