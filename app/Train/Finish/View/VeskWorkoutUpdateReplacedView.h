#pragma once
// VeskWorkoutUpdateReplacedView: the row of an exercise put in place of a plan exercise: "From" the replaced
// exercise's name (dimmed), "To" the new one's.
#include <memory>
#include <string>

#include "app/Train/Finish/View/VeskWorkoutValueChangedView.h"

class VeskWorkoutUpdateReplacedView : public VeskWorkoutValueChangedView {
public:
    VeskWorkoutUpdateReplacedView();
    std::string className() const override { return "VeskWorkoutUpdateReplacedView"; }

    void configWithModel(const VeskWorkoutChangedViewModel& model) override;

    virtual const std::shared_ptr<platform::Label>& fromLabel();
    virtual const std::shared_ptr<platform::Label>& toLabel();
    virtual const std::shared_ptr<platform::Label>& originalNameLabel();
    virtual const std::shared_ptr<platform::Label>& newNameLabel();
    virtual void setContentUI();

private:
    std::shared_ptr<platform::Label> fromLabel_, toLabel_, originalNameLabel_, newNameLabel_;
};
