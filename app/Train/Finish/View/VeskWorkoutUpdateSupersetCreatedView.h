#pragma once
// VeskWorkoutUpdateSupersetCreatedView: the row of a superset the plan has not: its members' names beside
// the accent-coloured superset line.
#include <memory>
#include <string>

#include "app/Train/Finish/View/VeskWorkoutValueChangedView.h"

class VeskWorkoutUpdateSupersetCreatedView : public VeskWorkoutValueChangedView {
public:
    VeskWorkoutUpdateSupersetCreatedView();
    std::string className() const override { return "VeskWorkoutUpdateSupersetCreatedView"; }

    void configWithModel(const VeskWorkoutChangedViewModel& model) override;

    virtual const platform::ViewPtr& namesView();
    virtual const std::shared_ptr<platform::ImageView>& lineView();
    virtual void setContentUI();

private:
    platform::ViewPtr namesView_;
    std::shared_ptr<platform::ImageView> lineView_;
};
