#pragma once
// VeskCommonAlerViewViewController: the app's two-button confirmation, a white card with a message and a
// cancel and a confirm button in the middle of the dimmed screen. Set the three texts (before or after it is
// on screen) and the block to run on confirmation, then present it animated.
//
// Cancel only closes it; confirm closes it and runs sureBlock once the dismissal has finished (once per
// confirmation, also when confirm is sent again while it closes). A tap on the dimmed area does nothing.
// Presented, the card shrinks into place from 1.3 times its size while the screen darkens to half black.
#include <functional>
#include <memory>
#include <string>

#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

class VeskCommonAlerViewViewController : public VeskCustomPresentBaseViewController {
public:
    std::string className() const override { return "VeskCommonAlerViewViewController"; }

    const std::string& contentStr() const { return contentStr_; }
    void setContentStr(std::string text);
    const std::string& cancelTitle() const { return cancelTitle_; }
    void setCancelTitle(std::string title);
    const std::string& certainTitle() const { return certainTitle_; }
    void setCertainTitle(std::string title);
    const std::function<void()>& sureBlock() const { return sureBlock_; }
    void setSureBlock(std::function<void()> block) { sureBlock_ = std::move(block); }

    // The buttons' actions.
    void cancelAction();
    void sureAction();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::Button>& sureButton() const { return sureButton_; }

private:
    std::shared_ptr<platform::Button> makeButton(const std::string& title, const char* identifier);

    std::string contentStr_, cancelTitle_, certainTitle_;
    std::function<void()> sureBlock_;
    bool closing_ = false;

    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::Label> messageLabel_;
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<platform::Button> sureButton_;
};
