#pragma once
// The first screen after every start and after a reset: the animated splash on the accent colour. When its
// animation ends it hands over to the tab bar (questionnaire complete) or pushes the questionnaire onto its
// own navigation stack, where the launch screen stays below it.
#include <memory>
#include <string>

#include "app/shell/VeskBaseViewController.h"
#include "app/shell/VeskLaunchView.h"

class VeskLaunchViewController : public VeskBaseViewController, public VeskLaunchViewDelegate {
public:
    std::string className() const override { return "VeskLaunchViewController"; }

    // Made on first access, with this screen as its delegate.
    const std::shared_ptr<VeskLaunchView>& launchView();

    void viewDidLoad() override;
    // "splash_show" on every appearance; "splash_show_first" too on the first launch of an install.
    void viewDidAppear(bool animated) override;
    // The back swipe never starts here.
    bool backGestureShouldRespond() override { return false; }

    void animationFinished() override;

private:
    std::shared_ptr<VeskLaunchView> launchView_;
};
