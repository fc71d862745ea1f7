#pragma once
// VeskWorkoutUpdateSupersetChangedView: the row of a plan superset done with other members: "From" the plan's
// members (faded, grey line) over "To" the workout's (accent line).
#include <memory>
#include <string>

#include "app/Train/Finish/View/VeskWorkoutValueChangedView.h"

class VeskWorkoutUpdateSupersetChangedView : public VeskWorkoutValueChangedView {
public:
    VeskWorkoutUpdateSupersetChangedView();
    std::string className() const override { return "VeskWorkoutUpdateSupersetChangedView"; }

    void configWithModel(const VeskWorkoutChangedViewModel& model) override;

    virtual const std::shared_ptr<platform::Label>& fromLabel();
    virtual const std::shared_ptr<platform::Label>& toLabel();
    virtual const std::shared_ptr<platform::ImageView>& fromLineView();
    virtual const std::shared_ptr<platform::ImageView>& toLineView();
    virtual const platform::ViewPtr& fromNamesView();
    virtual const platform::ViewPtr& toNamesView();
    virtual void setContentUI();

private:
    std::shared_ptr<platform::Label> fromLabel_, toLabel_;
    std::shared_ptr<platform::ImageView> fromLineView_, toLineView_;
    platform::ViewPtr fromNamesView_, toNamesView_;
};
