#pragma once
// The sheet that explains the one-repetition maximum: a white card (radius 22) rising from the bottom over a
// dimmed backdrop, holding a title and a text of any length. The card is as tall as its content up to
// getContentMaxHeight and scrolls beyond; the done button stays over the card's bottom while the content
// scrolls under it. The backdrop and done both close it with the same slide down. It takes and returns
// nothing: make one and present it animated.
//
// Ids: "rmExplain.backdrop", "rmExplain.card", "rmExplain.title", "rmExplain.text", "rmExplain.done".
#include <memory>
#include <string>

#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/ScrollView.h"

class VeskGuideRMExplainController : public VeskCustomPresentBaseViewController {
public:
    VeskGuideRMExplainController();
    ~VeskGuideRMExplainController() override;
    std::string className() const override { return "VeskGuideRMExplainController"; }

    void viewDidLoad() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    // Screen height − 20 − the bottom safe area − the status bar.
    static double getContentMaxHeight();
    void bgTapWithSender();
    void doneActionWithSender();

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ScrollView>& containerView() const { return containerView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::Button>& doneButton() const { return doneButton_; }

private:
    // The card's bottom this far below (positive) or above (negative) the view's bottom.
    void placeCard(double bottom);

    std::shared_ptr<platform::Control> bgView_;
    std::shared_ptr<platform::ScrollView> containerView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::Label> titleLabel_, contentLabel_;
    std::shared_ptr<platform::Button> doneButton_;
    std::shared_ptr<platform::MakerConstraint> cardBottom_, cardHeight_;
    platform::Observation contentSizeObservation_;
};
