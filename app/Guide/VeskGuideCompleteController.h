#pragma once
// The generating page the questionnaire's end pushes: the ring starts when the page appears
// ("guide_generating_show") and, a second after it is full, the result page is pushed. There is no way back.
#include <memory>

#include "app/Guide/View/VeskGuideCompleteView.h"
#include "app/shell/VeskBaseViewController.h"

class VeskGuideCompleteController : public VeskBaseViewController, public VeskGuideCompleteViewDelegate {
public:
    std::string className() const override { return "VeskGuideCompleteController"; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool backGestureShouldRespond() override { return false; }
    void progressFinished() override;

    const std::shared_ptr<VeskGuideCompleteView>& contentView() const { return contentView_; }

private:
    std::shared_ptr<VeskGuideCompleteView> contentView_;
};
