#pragma once
// VeskWorkoutUpdateAddedView: the row of an exercise added during the workout: its name under the title.
#include <string>

#include "app/Train/Finish/View/VeskWorkoutValueChangedView.h"

class VeskWorkoutUpdateAddedView : public VeskWorkoutValueChangedView {
public:
    VeskWorkoutUpdateAddedView();
    std::string className() const override { return "VeskWorkoutUpdateAddedView"; }

    void configWithModel(const VeskWorkoutChangedViewModel& model) override;
    virtual void setContentUI();
};
