#pragma once
// VeskCustomDismissAnimator: dismisses a sheet of VeskCustomPresentBaseViewController. Its leaving state
// (dismissAnimation) is animated over animateTime; the transition completes when that animation ends, and
// the sheet's view leaves with it.
#include "app/shell/VeskSheetAnimator.h"

class VeskCustomDismissAnimator : public VeskSheetAnimator {
public:
    void animateTransition(platform::ViewControllerContextTransitioning& context) override;
};
