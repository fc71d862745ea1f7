#pragma once
// Custom presentation transitions (the platform's transitioning delegate, animated transitioning and
// transition context). A presented controller's transitioning delegate may return an animator for its
// presentation and for its dismissal; the animator gets a context with the container view (where the
// presented view goes), the two controllers and their views, and reports the end with completeTransition.
// Without an animator the transition style's own animation runs. Main thread only.
#include <memory>

#include "platform/ui/ViewController.h"

namespace platform {

class ViewControllerContextTransitioning {
public:
    enum class Key { From, To };
    virtual ~ViewControllerContextTransitioning() = default;
    // The view the transition takes place in: the presented view belongs here while it is shown.
    virtual ViewPtr containerView() const = 0;
    virtual ViewControllerPtr viewControllerForKey(Key key) const = 0;
    // The presented controller's view on its side of the transition (null on the presenter's side, whose
    // view stays where it is).
    virtual ViewPtr viewForKey(Key key) const = 0;
    virtual bool isAnimated() const = 0;
    virtual bool isInteractive() const { return false; }
    virtual bool transitionWasCancelled() const = 0;
    // The frame a controller's view ends the transition with (the container's bounds for the presented one).
    virtual Rect finalFrameForViewController(const ViewController& controller) const = 0;
    // Told once by the animator when its animation ends: the presentation or dismissal completes (finished)
    // or is undone.
    virtual void completeTransition(bool finished) = 0;
};

class ViewControllerAnimatedTransitioning {
public:
    virtual ~ViewControllerAnimatedTransitioning() = default;
    virtual double transitionDuration(const ViewControllerContextTransitioning* context) const = 0;
    virtual void animateTransition(ViewControllerContextTransitioning& context) = 0;
    virtual void animationEnded(bool completed) { (void)completed; }
};

class ViewControllerTransitioningDelegate {
public:
    virtual ~ViewControllerTransitioningDelegate() = default;
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        const ViewControllerPtr& presented, const ViewControllerPtr& presenting, const ViewControllerPtr& source) {
        (void)presented;
        (void)presenting;
        (void)source;
        return nullptr;
    }
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        const ViewControllerPtr& dismissed) {
        (void)dismissed;
        return nullptr;
    }
};

}  // namespace platform
