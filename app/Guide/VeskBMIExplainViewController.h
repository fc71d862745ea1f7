#pragma once
// VeskBMIExplainViewController: the small black bubble that explains the body-mass index, shown over the
// weight question just above the card's info button with a pointer aimed at it. It fades in, and goes away
// on a tap anywhere (the transparent backdrop takes every touch, so the page under it stays undimmed but
// untouchable) or by itself 5 seconds after it was shown.
//
// showInFrame gives the anchor, in the coordinates of the presenting screen's full-screen view; it must be
// called before the bubble is presented, because the view is laid out from it when it loads. The bubble
// always sits above the anchor, whatever room there is.
#include <memory>
#include <string>

#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskBMIExplainViewController : public VeskCustomPresentBaseViewController {
public:
    std::string className() const override { return "VeskBMIExplainViewController"; }

    void showInFrame(const platform::Rect& frame) { indicatorFrame_ = frame; }
    // Dismisses the bubble animated while it is still presented; nothing otherwise.
    void disAppear();

    void viewDidLoad() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    const platform::Rect& indicatorFrame() const { return indicatorFrame_; }
    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ImageView>& indicatorImgView() const { return indicatorImgView_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }

private:
    void setOpacity(double bubble, double text);

    platform::Rect indicatorFrame_;
    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::ImageView> indicatorImgView_;
    std::shared_ptr<platform::Label> desLabel_;
};
