#pragma once
// VeskWorkoutUpdateSupersetRemovedView: the row of a plan superset gone from the workout: its members' names,
// faded, beside the grey superset line crossed by the remove sign.
#include <memory>
#include <string>

#include "app/Train/Finish/View/VeskWorkoutValueChangedView.h"

class VeskWorkoutUpdateSupersetRemovedView : public VeskWorkoutValueChangedView {
public:
    VeskWorkoutUpdateSupersetRemovedView();
    std::string className() const override { return "VeskWorkoutUpdateSupersetRemovedView"; }

    void configWithModel(const VeskWorkoutChangedViewModel& model) override;

    virtual const platform::ViewPtr& namesView();
    virtual const std::shared_ptr<platform::ImageView>& lineView();
    virtual const std::shared_ptr<platform::ImageView>& deleteIconImageView();
    virtual void setContentUI();

private:
    platform::ViewPtr namesView_;
    std::shared_ptr<platform::ImageView> lineView_, deleteIconImageView_;
};
