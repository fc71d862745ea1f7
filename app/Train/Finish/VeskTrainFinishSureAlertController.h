#pragma once
// VeskTrainFinishSureAlertController: the sheet that asks before a workout with done and undone sets is
// finished: the completed and incomplete set counts side by side, finish and cancel. It slides up from the
// bottom; finish dismisses it and, once it is gone, runs the finish block. Cancel and the backdrop only close.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/data/VeskWorkoutModel.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskTrainFinishSureAlertController : public VeskCustomPresentBaseViewController {
public:
    std::string className() const override { return "VeskTrainFinishSureAlertController"; }

    // Before the view loads: the counts are taken when it is built.
    void configWithWorkout(std::shared_ptr<VeskWorkoutModel> workout) { workout_ = std::move(workout); }
    void setFinishBlock(std::function<void()> block) { finishBlock_ = std::move(block); }

    // The sentence with the lower-cased "completed sets" text highlighted where it first occurs.
    static platform::AttributedString tipText(bool rightToLeft);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    void finishAction();
    void cancelAction();
    void bgClicked();

    const std::shared_ptr<platform::Label>& leftNumLabel() const { return leftNumLabel_; }
    const std::shared_ptr<platform::Label>& leftSetLabel() const { return leftSetLabel_; }
    const std::shared_ptr<platform::Label>& rightNumLabel() const { return rightNumLabel_; }
    const std::shared_ptr<platform::Label>& rightSetLabel() const { return rightSetLabel_; }
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }
    const platform::ViewPtr& contentView() const { return contentView_; }

private:
    void setContentUI();
    void placeSheet(bool shown);

    std::shared_ptr<VeskWorkoutModel> workout_;
    std::function<void()> finishBlock_;
    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr contentView_, leftContainerView_, rightContainerView_, lineView_;
    std::shared_ptr<platform::Label> titleLabel_, subTitleLabel_, leftNumLabel_, leftSetLabel_, rightNumLabel_,
        rightSetLabel_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Button> finishButton_, cancelButton_;
};
