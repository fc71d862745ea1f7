#pragma once
// VeskWorkoutUpdateRemovedView: the row of a plan exercise the workout left out: its name under the title.
#include <string>

#include "app/Train/Finish/View/VeskWorkoutValueChangedView.h"

class VeskWorkoutUpdateRemovedView : public VeskWorkoutValueChangedView {
public:
    VeskWorkoutUpdateRemovedView();
    std::string className() const override { return "VeskWorkoutUpdateRemovedView"; }

    void configWithModel(const VeskWorkoutChangedViewModel& model) override;
    virtual void setContentUI();
};
