#pragma once
// VeskSheetAnimator: what the two sheet animators share, the animation time that is also the transition's
// duration.
#include "platform/ui/ViewControllerTransitioning.h"

class VeskSheetAnimator : public platform::ViewControllerAnimatedTransitioning {
public:
    double animateTime() const { return animateTime_; }
    void setAnimateTime(double seconds) { animateTime_ = seconds; }

    double transitionDuration(const platform::ViewControllerContextTransitioning*) const override {
        return animateTime_;
    }

private:
    double animateTime_ = 0;
};
