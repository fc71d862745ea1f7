#pragma once
// VeskActionExplainHideConfirmController: the question asked before a custom exercise is hidden, the app's
// two-button confirmation with a title over its message: "hide this exercise?", what hiding means, and
// cancel and yes. It changes no data: cancel only closes it, yes closes it and runs the sure block once the
// card has gone. The backdrop does nothing; the card fades in from 1.3 times its size.
#include <memory>
#include <string>

#include "app/Tool/VeskCommonAlerViewViewController.h"
#include "platform/ui/Label.h"

class VeskActionExplainHideConfirmController : public VeskCommonAlerViewViewController {
public:
    std::string className() const override { return "VeskActionExplainHideConfirmController"; }

    void viewDidLoad() override;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<platform::Label> titleLabel_;
};
