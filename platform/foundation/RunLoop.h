#pragma once
// RunLoop: the main thread's loop. It runs main-queue blocks (first in, first out, on the next turn) and
// timed entries — run-loop timers, delayed blocks and calls, dispatch timer sources — in the order of their
// fire times on the monotonic clock, first scheduled first on ties.
//
// Modes: the loop runs in the default mode, or in the tracking mode while a scroll view is being dragged.
// An entry scheduled in the default mode waits while the loop tracks and fires late once it is back;
// an entry in the common modes fires in both. Main-queue blocks run in every mode.
//
// The real program calls run() (or runOnce() from the host's event loop). Tests install a ManualClock and
// call advance(seconds), which moves the clock to each fire time in turn and fires what falls due, or
// drainMainQueue(), which runs everything that is due without moving the clock.
//
// Blocks and entries may be added from any thread; the loop runs them on the main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class Timer;

enum class RunLoopMode : unsigned { Default = 1, Tracking = 2, Common = 3 };

class RunLoop {
public:
    using EntryId = uint64_t;

    static RunLoop& main();
    // Whether the calling thread is the main thread (the one that started the program).
    static bool isMainThread();

    // The mode the loop runs in: Default or Tracking (Common is a set of modes, not one to run in).
    RunLoopMode currentMode() const;
    void setCurrentMode(RunLoopMode mode);

    // A main-queue block for the next turn.
    void enqueue(std::function<void()> block);

    // Timers (main thread): addTimer schedules a valid timer in a mode (again: in one more mode).
    void addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode = RunLoopMode::Default);
    // Whether the timer is scheduled here, in any mode.
    bool containsTimer(const Timer& timer) const;

    // Timed entries, for the classes built on the loop. fireTime is on the monotonic clock; an interval
    // above 0 repeats the entry, each next fire time one interval after the last scheduled one (times missed
    // while the loop was busy or in another mode are skipped, not fired in a burst).
    EntryId schedule(double fireTime, double interval, RunLoopMode modes, std::function<void()> action);
    void addModes(EntryId id, RunLoopMode modes);
    // Moves an entry to a new fire time (also from inside its own action). False when it is gone.
    bool reschedule(EntryId id, double fireTime);
    void cancel(EntryId id);
    bool contains(EntryId id) const;
    std::optional<double> fireTimeOf(EntryId id) const;

    // Tests: runs queued blocks and the entries due now, until nothing is left; returns how many ran.
    size_t drainMainQueue();
    // Tests, with a ManualClock installed: moves the clock forward by seconds, stopping at each fire time
    // on the way to fire what falls due, draining the main queue after each. Throws std::logic_error when
    // the installed clock is not a ManualClock.
    void advance(double seconds);

    // The real program: turns until stop() is called.
    void run();
    void stop();
    // One turn: runs the blocks queued so far and the entries due now; when nothing ran, waits up to
    // maxWaitSeconds for work to arrive and runs that. Returns whether anything ran.
    bool runOnce(double maxWaitSeconds);
    // Called (from any thread) when a block or entry is added, so a host waiting for its own events can
    // wake up and call runOnce().
    void setWakeHandler(std::function<void()> handler);
    // The earliest fire time among entries that can fire in the current mode.
    std::optional<double> nextFireTime() const;

    // Drops every queued block and entry and returns to the default mode.
    void resetForTesting();

private:
    RunLoop();
    struct State;
    bool fireNext(double limit, bool moveClock);
    size_t runQueued(size_t max);
    std::shared_ptr<State> state_;
};

}  // namespace platform
