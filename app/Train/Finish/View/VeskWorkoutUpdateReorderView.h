#pragma once
// VeskWorkoutUpdateReorderView: the row of exercises done in another order: the title alone, wrapping over as
// many lines as it needs, with the check mark centred beside it.
#include <string>

#include "app/Train/Finish/View/VeskWorkoutValueChangedView.h"

class VeskWorkoutUpdateReorderView : public VeskWorkoutValueChangedView {
public:
    VeskWorkoutUpdateReorderView();
    std::string className() const override { return "VeskWorkoutUpdateReorderView"; }

    virtual void setContentUI();
};
