#pragma once
// VeskCustomPresentBaseViewController: the base of every sheet and popup that presents over the current
// screen with its own animation. It is its own transitioning delegate, presents in the custom style (the
// screen underneath stays), and hands the two animators its durations.
//
// A sheet puts itself in its start state in beforeAnimation (before its view goes on screen), in its end
// state in afterAnimation (inside the presenting animation) and in its leaving state in dismissAnimation
// (inside the dismissing animation). Subclasses that override loadView call the base's.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransitioning.h"

class VeskCustomPresentBaseViewController : public platform::ViewController,
                                            public platform::ViewControllerTransitioningDelegate {
public:
    static constexpr double kDefaultAnimationTime = 0.25;

    VeskCustomPresentBaseViewController();
    std::string className() const override { return "VeskCustomPresentBaseViewController"; }

    // Seconds; an unset (0) time reads as kDefaultAnimationTime and is kept as that from then on.
    double presentAnimationTime();
    void setPresentAnimationTime(double seconds) { presentAnimationTime_ = seconds; }
    double dismissAnimationTime();
    void setDismissAnimationTime(double seconds) { dismissAnimationTime_ = seconds; }

    // Without overrides, a sheet given a bottom card (setBottomCard) lets it rise from below the screen until
    // its bottom meets the screen's while the backdrop fades to 0.5, and sends it back down on dismissal.
    virtual void beforeAnimation();
    virtual void afterAnimation();
    virtual void dismissAnimation();

    void loadView() override;

    // A black backdrop control over the whole view (added first, so it lies under the content); a tap on it
    // runs onTap. The sheet fades it itself.
    std::shared_ptr<platform::Control> addBackdrop(const char* identifier, std::function<void()> onTap);

    // ViewControllerTransitioningDelegate
    std::shared_ptr<platform::ViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        const platform::ViewControllerPtr& presented, const platform::ViewControllerPtr& presenting,
        const platform::ViewControllerPtr& source) override;
    std::shared_ptr<platform::ViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        const platform::ViewControllerPtr& dismissed) override;

protected:
    // The card (full width, cardHeight high) and the backdrop that the default hooks move; the card is placed
    // below the screen at once.
    void setBottomCard(platform::ViewPtr backdrop, platform::ViewPtr card, double cardHeight);
    // Lays a popup card 15 in from both sides of the view, centred upright, or with its top at `top`.
    void placeCenteredCard(platform::View& card, std::optional<double> top);

private:
    void placeBottomCard(bool shown);

    platform::ViewPtr bottomBackdrop_;
    platform::ViewPtr bottomCard_;
    double bottomCardHeight_ = 0;
    double presentAnimationTime_ = 0;
    double dismissAnimationTime_ = 0;
};
