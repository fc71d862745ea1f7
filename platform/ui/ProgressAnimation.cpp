/*
 * Calls a step function from a repeating run loop entry until the duration has passed or stop() is
 * called. Both ends, and a start that finishes at once, go through finish(), which cancels the
 * entry, drops the self-reference and hands over the completion.
 */
#include "platform/ui/ProgressAnimation.h"

#include <algorithm>

#include "platform/foundation/Clock.h"
#include "platform/ui/AnimationEngine.h"

namespace platform {

std::shared_ptr<ProgressAnimation> ProgressAnimation::start(double duration, MediaTimingFunction timing, Step step,
                                                            Completion completion) {
    std::shared_ptr<ProgressAnimation> a(new ProgressAnimation());
    a->start_ = Clock::monotonicNow();
    a->duration_ = duration;
    a->timing_ = timing;
    a->step_ = std::move(step);
    a->completion_ = std::move(completion);
    a->running_ = true;
    a->self_ = a;
    if (duration <= 0 || AnimationEngine::finishesAnimationsAtOnce()) {
        if (a->step_) a->step_(1);
        a->finish(true);
        return a;
    }
    // The run loop's closure holds the animation weakly; self_ alone keeps it alive until
    // finish().
    std::weak_ptr<ProgressAnimation> weak = a;
    a->entry_ = RunLoop::main().schedule(a->start_ + kFrameInterval, kFrameInterval, RunLoopMode::Common, [weak] {
        if (auto self = weak.lock()) self->tick();
    });
    return a;
}

ProgressAnimation::~ProgressAnimation() {
    if (entry_) RunLoop::main().cancel(entry_);
}

void ProgressAnimation::tick() {
    if (!running_) return;
    // Progress comes from the clock, not from counting ticks, so a late tick jumps ahead and the
    // duration holds.
    double t = (Clock::monotonicNow() - start_) / duration_;
    if (t > 1 - 1e-9) t = 1;  // the frame that lands on the end, give or take rounding
    if (step_) step_(t >= 1 ? 1.0 : timing_.evaluate(t));
    if (t >= 1) finish(true);
}

void ProgressAnimation::stop() {
    if (running_) finish(false);
}

void ProgressAnimation::finish(bool finished) {
    running_ = false;
    if (entry_) RunLoop::main().cancel(entry_);
    entry_ = 0;
    // Moved out before the call, so a second finish() finds no completion to run, and keep holds
    // the object meanwhile.
    auto completion = std::move(completion_);
    auto keep = std::move(self_);
    if (!completion) return;
    // At the end of a step the completion runs in the same turn; an immediate finish on the next turn.
    if (finished && duration_ > 0 && !AnimationEngine::finishesAnimationsAtOnce())
        completion(true);
    else
        RunLoop::main().enqueue([completion, keep, finished] { completion(finished); });
}

}  // namespace platform
