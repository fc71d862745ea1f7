/*
 * Wraps a plain block in the callback the platform timer expects. The two overloads without a
 * repeats argument pass false to the fuller ones, which check the block and make the timer.
 */
#include "app/Tool/VeskBlockTimer.h"

namespace VeskBlockTimer {

namespace {

// Drops the timer argument the block has no use for. The block must not be empty, as calling an
// empty std::function throws.
platform::Timer::Block timerFire(FireBlock block) {
    return [block = std::move(block)](platform::Timer&) { block(); };
}

}  // namespace

std::shared_ptr<platform::Timer> qn_scheduledTimerWithTimeInterval(double interval, FireBlock block) {
    return qn_scheduledTimerWithTimeInterval(interval, false, std::move(block));
}

std::shared_ptr<platform::Timer> qn_timerWithTimeInterval(double interval, FireBlock block) {
    return qn_timerWithTimeInterval(interval, false, std::move(block));
}

std::shared_ptr<platform::Timer> qn_scheduledTimerWithTimeInterval(double interval, bool repeats, FireBlock block) {
    // Checked before wrapping, because the callback timerFire returns counts as set even around an
    // empty block.
    if (!block) return nullptr;
    return platform::Timer::scheduled(interval, repeats, timerFire(std::move(block)));
}

std::shared_ptr<platform::Timer> qn_timerWithTimeInterval(double interval, bool repeats, FireBlock block) {
    if (!block) return nullptr;
    return platform::Timer::make(interval, repeats, timerFire(std::move(block)));
}

}  // namespace VeskBlockTimer
