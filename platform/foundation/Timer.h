#pragma once
// Timer: the run-loop timer (the platform's NSTimer). Main thread only.
//
// A timer fires its block after its interval, once or repeatedly, while it is scheduled on the main run
// loop in a mode the loop is running in. Its fire date is set when it is made (now + interval), so a timer
// added to the loop late fires at once. A repeating timer keeps its schedule: a fire that is late (the loop
// was busy or tracking) does not move the later ones, and missed fires are skipped. Setting the fire date to
// distantFuture() pauses it; setting a date again resumes it.
//
// The timer holds its block, and through it its target, until it is invalidated; the run loop holds a
// scheduled timer. A non-repeating timer invalidates itself after it fires. An interval of 0 or less is
// taken as 0.0001 seconds.
#include <functional>
#include <memory>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

class Timer : public Object {
public:
    using Block = std::function<void(Timer&)>;

    // timerWithTimeInterval:repeats:block: — made, not scheduled.
    static std::shared_ptr<Timer> make(double interval, bool repeats, Block block);
    // timerWithTimeInterval:target:selector:userInfo:repeats: — the timer retains the target.
    template <class T>
    static std::shared_ptr<Timer> make(double interval, std::shared_ptr<T> target, void (T::*action)(Timer&),
                                       bool repeats) {
        return make(interval, repeats, [target = std::move(target), action](Timer& t) { ((*target).*action)(t); });
    }
    // scheduledTimerWithTimeInterval:… — made and added to the main run loop in the default mode.
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Block block);
    template <class T>
    static std::shared_ptr<Timer> scheduled(double interval, std::shared_ptr<T> target, void (T::*action)(Timer&),
                                            bool repeats) {
        auto timer = make(interval, std::move(target), action, repeats);
        RunLoop::main().addTimer(timer, RunLoopMode::Default);
        return timer;
    }

    ~Timer() override;
    std::string className() const override { return "NSTimer"; }

    // Runs the block now. A repeating timer keeps its schedule; a non-repeating one is invalidated.
    // Does nothing on an invalid timer.
    void fire();
    // Stops the timer for good: it leaves the run loop and releases its block (and target).
    void invalidate();
    bool isValid() const { return valid_; }

    double timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    // The next fire date on the wall clock; distantFuture() while paused.
    Date fireDate() const;
    void setFireDate(Date date);

private:
    Timer(double interval, bool repeats, Block block);
    friend class RunLoop;
    void fireFromRunLoop();
    void runBlock();

    double interval_;
    bool repeats_;
    bool valid_ = true;
    std::shared_ptr<Block> block_;
    double fireTime_;  // monotonic; +infinity when paused
    RunLoop::EntryId entry_ = 0;
};

}  // namespace platform
