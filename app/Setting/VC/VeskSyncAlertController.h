#pragma once
// VeskSyncAlertController: the notice that the cloud backup was made by a newer version of the app. A white
// card in the middle of a darkened screen with a title, a sentence saying what each choice does, and the
// update and continue buttons; a tap on the backdrop cancels. It only reports the choice: each closure runs
// once the notice has gone (an unset one does nothing). The three touch subscriptions hold the notice
// weakly and end with it.
#include <functional>
#include <memory>
#include <string>

#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/reactive/Disposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskSyncAlertController : public VeskCustomPresentBaseViewController {
public:
    using Closure = std::function<void()>;

    std::string className() const override { return "VeskSyncAlertController"; }

    void setContinueClosure(Closure closure) { continueClosure_ = std::move(closure); }
    void setUpdateClosure(Closure closure) { updateClosure_ = std::move(closure); }
    void setCancelClosure(Closure closure) { cancelClosure_ = std::move(closure); }

    void viewDidLoad() override;
    // Backdrop and card transparent, the card at 1.3 times its size; then the backdrop to half and the card
    // to its size; on the way out both transparent.
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const std::shared_ptr<platform::Button>& updateButton() const { return updateButton_; }
    const std::shared_ptr<platform::Button>& continueButton() const { return continueButton_; }

private:
    // Dismisses the notice, then runs the closure chosen.
    void close(Closure VeskSyncAlertController::*closure);

    std::shared_ptr<platform::Control> bgView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> desLabel_;
    std::shared_ptr<platform::Button> updateButton_;
    std::shared_ptr<platform::Button> continueButton_;
    platform::rx::DisposeBag disposeBag_;
    Closure continueClosure_;
    Closure updateClosure_;
    Closure cancelClosure_;
};
