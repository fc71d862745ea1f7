#pragma once
// VeskRPEExplainViewController: the small sheet behind the effort panel's question mark. A white card with a
// title, a paragraph on the effort scale and a closing button over a darkened screen, placed in the middle
// of the room the panel leaves above itself (centred on the whole screen when it does not fit there). A tap
// on the button or on the backdrop closes it; it reports nothing.
#include <memory>
#include <string>

#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/reactive/Disposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskRPEExplainViewController : public VeskCustomPresentBaseViewController {
public:
    std::string className() const override { return "VeskRPEExplainViewController"; }

    double rpeBoardHeight() const { return rpeBoardHeight_; }
    void setRpeBoardHeight(double height) { rpeBoardHeight_ = height; }

    // The card's height estimate H: the title's part, the paragraph's part and the button's 47.
    double estimatedCardHeight() const;
    // The card's top from the screen's top, when the estimate fits above the panel; none: centred.
    std::optional<double> cardTop() const;

    void viewDidLoad() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }

private:
    void close();

    std::shared_ptr<platform::Control> bgView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> desLabel_;
    std::shared_ptr<platform::Button> getBtn_;
    platform::rx::DisposeBag disposeBag_;
    double rpeBoardHeight_ = 0;
};
