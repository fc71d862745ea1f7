#pragma once
// The launch screen's content on the accent colour: the logo, the tagline under it, the maker's wordmark and
// two swinging dots near the bottom. Sizes follow the screen width (k = width / 375).
//
// Once built, the view starts its animation on the next turn of the main queue (when it is in the window):
// the dots swap places back and forth every 0.5 s for as long as the view lives, while the logo, tagline and
// wordmark fade in over 2 s and the logo slides down by 20·k. When that ends, the delegate hears
// animationFinished on the next turn of the main queue.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {
class MakerConstraint;
}

class VeskLaunchViewDelegate {
public:
    virtual ~VeskLaunchViewDelegate() = default;
    virtual void animationFinished() = 0;
};

class VeskLaunchView : public platform::View {
public:
    // The view with its content built, its animation scheduled for the next turn of the main queue.
    static std::shared_ptr<VeskLaunchView> make(const platform::Rect& frame = {});
    explicit VeskLaunchView(const platform::Rect& frame = {});
    std::string className() const override { return "VeskLaunchView"; }

    const std::shared_ptr<platform::ImageView>& logoImageView() const { return logoImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& wordsImageView() const { return wordsImageView_; }
    const platform::ViewPtr& animateContainerView() const { return animateContainerView_; }
    const platform::ViewPtr& leftView() const { return leftView_; }
    const platform::ViewPtr& rightView() const { return rightView_; }

    void setDelegate(std::weak_ptr<VeskLaunchViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Starts the swing of the dots and the fade-in (scheduled by the view itself once it is built).
    void startAnimate();

private:
    void buildContent();

    std::shared_ptr<platform::ImageView> logoImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> wordsImageView_;
    platform::ViewPtr animateContainerView_;
    platform::ViewPtr leftView_;
    platform::ViewPtr rightView_;
    std::shared_ptr<platform::MakerConstraint> logoTop_;
    std::weak_ptr<VeskLaunchViewDelegate> delegate_;
};
