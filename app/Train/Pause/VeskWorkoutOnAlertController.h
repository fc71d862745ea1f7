#pragma once
// VeskWorkoutOnAlertController: the question a page asks before another workout replaces the open one: a
// centred card that names the open workout and asks whether to start the new one. It grows in from 1.3 times
// its size over a dimmed backdrop. Cancel and the backdrop only close it; yes closes it and, once it is gone,
// tells the delegate (sure), which gives up the open workout and starts its own.
#include <memory>
#include <string>

#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

class VeskWorkoutOnAlertControllerDelegate {
public:
    virtual ~VeskWorkoutOnAlertControllerDelegate() = default;
    virtual void sure() = 0;
};

class VeskWorkoutOnAlertController : public VeskCustomPresentBaseViewController {
public:
    std::string className() const override { return "VeskWorkoutOnAlertController"; }

    // Before presentation.
    void setWorkoutName(std::string name) { workoutName_ = std::move(name); }
    const std::string& workoutName() const { return workoutName_; }
    void setDelegate(platform::WeakRef<VeskWorkoutOnAlertControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Made with the open workout's name and the delegate, presented animated over the presenter.
    static std::shared_ptr<VeskWorkoutOnAlertController> presentOver(
        platform::ViewController& presenter, platform::WeakRef<VeskWorkoutOnAlertControllerDelegate> delegate,
        std::string workoutName);

    void viewDidLoad() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    void bgClicked();
    void cancelAction();
    void sureAction();

    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::Button>& sureButton() const { return sureButton_; }

private:
    void setContentUI();

    std::string workoutName_;
    platform::WeakRef<VeskWorkoutOnAlertControllerDelegate> delegate_;
    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::Label> titleLabel_, nameLabel_, desLabel_;
    std::shared_ptr<platform::Button> cancelButton_, sureButton_;
};
