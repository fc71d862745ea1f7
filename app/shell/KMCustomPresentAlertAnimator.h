#pragma once
// KMCustomPresentAlertAnimator: presents a sheet of VeskCustomPresentBaseViewController. The sheet takes its
// start state (beforeAnimation), its view goes into the transition's container, and its end state
// (afterAnimation) is animated over animateTime; the transition completes when that animation ends.
#include "app/shell/VeskSheetAnimator.h"

class KMCustomPresentAlertAnimator : public VeskSheetAnimator {
public:
    void animateTransition(platform::ViewControllerContextTransitioning& context) override;
};
