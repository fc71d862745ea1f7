#pragma once
// The row under the gender question's Next button that offers a returning user the way out of the
// questionnaire: the caption "already_our_user" between two hairlines of one device pixel, and under it the
// line "continue_with_existing_account" with a chevron (mirrored in right to left). The tappable control
// spans the row's height and exactly the label and the chevron, centred; the label and the chevron let
// touches through to it. A tap runs the owner's closure once, when one is set; the row knows nothing of
// accounts. Its height is the caption's line height + 29.
#include <functional>
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskExsitAccountEntranceView : public platform::View {
public:
    explicit VeskExsitAccountEntranceView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskExsitAccountEntranceView"; }

    std::function<void()> continueWithExsitAccountClosure;

    void continueAction(platform::Control& sender);

    const platform::ViewPtr& leftLineView() const { return leftLineView_; }
    const platform::ViewPtr& rightLineView() const { return rightLineView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& actionLabel() const { return actionLabel_; }
    const std::shared_ptr<platform::ImageView>& indicatorImageView() const { return indicatorImageView_; }
    const std::shared_ptr<platform::Control>& actionView() const { return actionView_; }

private:
    platform::ViewPtr leftLineView_, rightLineView_;
    std::shared_ptr<platform::Label> titleLabel_, actionLabel_;
    std::shared_ptr<platform::ImageView> indicatorImageView_;
    std::shared_ptr<platform::Control> actionView_;
};
