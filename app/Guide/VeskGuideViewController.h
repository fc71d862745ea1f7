#pragma once
// The first-run questionnaire's screen, pushed onto the launch stack when the questionnaire was never
// completed. For now it holds the questionnaire's place: its title and a continue button that goes on to the
// tab bar. Nothing is stored, so the next start asks again.
#include <memory>
#include <string>

#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class VeskGuideViewController : public VeskBaseViewController {
public:
    std::string className() const override { return "VeskGuideViewController"; }

    void viewDidLoad() override;
    bool backGestureShouldRespond() override { return false; }

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& continueButton() const { return continueButton_; }

private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> continueButton_;
};
