#pragma once
// The questionnaire's last page, pushed by the generating page: its start button makes the tab bar the
// window's root, replacing the whole questionnaire. It sends "guide_result_show" (also as a core event)
// when it appears, and cannot be swiped away.
#include <memory>

#include "app/Guide/View/VeskGuideResultView.h"
#include "app/shell/VeskBaseViewController.h"

class VeskGuideResultController : public VeskBaseViewController, public VeskGuideResultViewDelegate {
public:
    std::string className() const override { return "VeskGuideResultController"; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool backGestureShouldRespond() override { return false; }
    void start() override { goIntoHomePage(); }
    void goIntoHomePage();

    const std::shared_ptr<VeskGuideResultView>& resultView() const { return resultView_; }

private:
    std::shared_ptr<VeskGuideResultView> resultView_;
};
