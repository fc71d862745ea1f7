#pragma once
// ProgressAnimation: a value that its owner moves itself, step by step on the clock, where the model value
// must pass through every step (a scroll view's animated content offset, whose scroll callbacks see each
// offset). It calls `step` with the eased progress (0 … 1) every 1/60 s on the main run loop in the common
// modes, last with 1 at the end, then `completion` with true; stop() ends it early (completion false, on the
// next turn). With AnimationEngine::setFinishesAnimationsAtOnce it steps to 1 at once.
//
// A content offset kept as the bounds origin needs none of this inside an animation block: it animates there
// as "bounds" does, in the presentation only.
#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/MediaTimingFunction.h"

namespace platform {

class ProgressAnimation : public Object, public std::enable_shared_from_this<ProgressAnimation> {
public:
    using Step = std::function<void(double progress)>;
    using Completion = std::function<void(bool finished)>;
    static constexpr double kFrameInterval = 1.0 / 60;

    // Starts at once; the animation keeps itself alive while it runs. A duration of 0 or less steps to 1 now.
    static std::shared_ptr<ProgressAnimation> start(double duration, MediaTimingFunction timing, Step step,
                                                    Completion completion = {});
    ~ProgressAnimation() override;
    std::string className() const override { return "ProgressAnimation"; }

    void stop();
    bool isRunning() const { return running_; }

private:
    ProgressAnimation() = default;
    void tick();
    void finish(bool finished);

    double start_ = 0, duration_ = 0;
    MediaTimingFunction timing_;
    Step step_;
    Completion completion_;
    bool running_ = false;
    RunLoop::EntryId entry_ = 0;
    std::shared_ptr<ProgressAnimation> self_;
};

}  // namespace platform
