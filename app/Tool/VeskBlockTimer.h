#pragma once
// Timers that run a block taking no arguments, over the run-loop timer. The timer holds only the block (never
// the caller), until it is invalidated; a repeating timer must be invalidated by its owner. A null block gives
// no timer and nothing is scheduled. Main thread only.
#include <functional>
#include <memory>

#include "platform/foundation/Timer.h"

namespace VeskBlockTimer {

using FireBlock = std::function<void()>;

// Scheduled on the main run loop (default mode), not repeating.
std::shared_ptr<platform::Timer> qn_scheduledTimerWithTimeInterval(double interval, FireBlock block);
// Made, not scheduled, not repeating.
std::shared_ptr<platform::Timer> qn_timerWithTimeInterval(double interval, FireBlock block);
std::shared_ptr<platform::Timer> qn_scheduledTimerWithTimeInterval(double interval, bool repeats, FireBlock block);
// Made, not scheduled: the caller adds it to the run loop (the camera's recording clock).
std::shared_ptr<platform::Timer> qn_timerWithTimeInterval(double interval, bool repeats, FireBlock block);

}  // namespace VeskBlockTimer
