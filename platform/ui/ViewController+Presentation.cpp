// Presenting and dismissing controllers: where the presented view goes, the appearance calls in the
// platform's order, the transition styles' own animations and custom animators.
#include <algorithm>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// Seconds for the built-in cover and dissolve; a custom animator sets its own time.
constexpr double kModalDuration = 0.3;

// Only these two styles send the presenter appearance calls and hide its view once the presented
// view is in place. With the others the presenter stays on screen and hears nothing.
bool hidesPresenter(ModalPresentationStyle style) {
    return style == ModalPresentationStyle::FullScreen || style == ModalPresentationStyle::CurrentContext;
}

bool inCurrentContext(ModalPresentationStyle style) {
    return style == ModalPresentationStyle::CurrentContext || style == ModalPresentationStyle::OverCurrentContext;
}

// What a custom animator sees of one presentation or dismissal. Just one of the two views is set:
// presenting passes no from view and dismissing passes no to view, because the presenter's own
// view stays where it is and is not the animator's to move.
class TransitionContext : public ViewControllerContextTransitioning {
public:
    TransitionContext(ViewPtr container, ViewControllerPtr from, ViewControllerPtr to, ViewPtr fromView, ViewPtr toView,
                      bool animated, std::function<void(bool)> done)
        : container_(std::move(container)),
          from_(std::move(from)),
          to_(std::move(to)),
          fromView_(std::move(fromView)),
          toView_(std::move(toView)),
          animated_(animated),
          done_(std::move(done)) {}

    ViewPtr containerView() const override { return container_; }
    ViewControllerPtr viewControllerForKey(Key key) const override { return key == Key::From ? from_ : to_; }
    ViewPtr viewForKey(Key key) const override { return key == Key::From ? fromView_ : toView_; }
    bool isAnimated() const override { return animated_; }
    bool transitionWasCancelled() const override { return cancelled_; }
    // A controller whose view moves ends at the container's bounds when it arrives and at an empty
    // rect when it leaves. The presenter, whose view is not handed over, gets its current frame,
    // or an empty rect while its view is not loaded.
    Rect finalFrameForViewController(const ViewController& controller) const override {
        if (&controller == to_.get() && toView_) return container_->bounds();
        if (&controller == from_.get() && fromView_) return Rect();
        return controller.viewIfLoaded() ? controller.viewIfLoaded()->frame() : Rect();
    }
    void completeTransition(bool finished) override {
        if (!done_) return;
        // Set before the callback runs, so that animationEnded and the finish step can already
        // read transitionWasCancelled.
        cancelled_ = !finished;
        // Taken out of the member before the call, so a second completeTransition, even one made
        // from inside the callback, finds nothing to run.
        auto done = std::move(done_);
        done_ = nullptr;
        done(finished);
    }

private:
    ViewPtr container_;
    ViewControllerPtr from_, to_;
    ViewPtr fromView_, toView_;
    bool animated_;
    bool cancelled_ = false;
    std::function<void(bool)> done_;
};

// Runs the animator with a context that lives until it completes (a turn after, for animators that still
// read it after completeTransition).
void runAnimator(const std::shared_ptr<ViewControllerAnimatedTransitioning>& animator, ViewPtr container,
                 ViewControllerPtr from, ViewControllerPtr to, ViewPtr fromView, ViewPtr toView, bool animated,
                 std::function<void(bool)> finish) {
    // A shared cell that owns the context, while the context's callback owns the cell. This loop
    // keeps the context alive for however long the animation takes, and completion breaks it. An
    // animator must therefore call completeTransition in the end: without it the finish step never
    // runs and the controllers stay marked as being presented or dismissed.
    auto keep = std::make_shared<std::shared_ptr<TransitionContext>>();
    auto context = std::make_shared<TransitionContext>(
        std::move(container), std::move(from), std::move(to), std::move(fromView), std::move(toView), animated,
        [finish = std::move(finish), animator, keep](bool done) {
            animator->animationEnded(done);
            finish(done);
            DispatchQueue::main().async([keep] { keep->reset(); });
        });
    *keep = context;
    // The animator runs for unanimated changes too, because it is the one that places the views
    // and completes the transition.
    if (animated)
        animator->animateTransition(*context);
    else
        View::performWithoutAnimation([&] { animator->animateTransition(*context); });
}

// The first navigation stack moving its screens, from `c` up its parents and down its shown children.
std::shared_ptr<NavigationController> movingNavigation(const ViewControllerPtr& c) {
    // The walk starts at `c` itself, so a stack asked to present finds its own transition.
    for (auto p = c; p; p = p->parentViewController())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p); nav && nav->isTransitioning()) return nav;
    // Taken from the back, so this goes depth first. Children whose view is not loaded or not in a
    // window are skipped with everything below them. `c` must not be null.
    std::vector<ViewControllerPtr> queue{c};
    while (!queue.empty()) {
        auto next = queue.back();
        queue.pop_back();
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(next); nav && nav->isTransitioning()) return nav;
        for (const auto& child : next->childViewControllers())
            if (child->isViewLoaded() && child->viewIfLoaded()->window()) queue.push_back(child);
    }
    return nullptr;
}

}  // namespace

// Does the work behind presentViewController and dismissViewControllerAnimated. It is a friend of
// ViewController, since it keeps the links and flags of several controllers in step: the
// presenter's presented_, and the presented one's presenting_, container and being-presented or
// being-dismissed marks.
struct PresentationDriver {
    // Picks who really presents. With a screen in a stack in a tab bar, FullScreen asked of the
    // screen makes the tab bar the presenter. OverCurrentContext takes the nearest controller that
    // defines a context, the screen itself included, and falls back to the tab bar when none does.
    static ViewControllerPtr presenterFor(ViewController& source, ModalPresentationStyle style) {
        auto self = sharedFrom(&source);
        if (inCurrentContext(style)) {
            for (auto c = self; c; c = c->parentViewController())
                if (c->definesPresentationContext()) return c;
        }
        auto top = self;
        while (auto p = top->parentViewController()) top = p;
        return top;
    }

    // Waits or refuses first, then builds the container, links the two controllers, sends the
    // will-calls and moves the view. Everything that follows the movement is in `finish`,
    // whichever way the view was moved. A refused request only logs, or returns for a null
    // controller, and its completion does not run.
    static void present(ViewController& source, ViewControllerPtr controller, bool animated,
                        ViewController::Completion completion) {
        if (!controller) return;
        auto self = sharedFrom(&source);
        // The whole request is made again after the stack has settled, so presenter and window are
        // looked up afresh. The source is held weakly: if it is gone by then, nothing is
        // presented.
        if (auto nav = movingNavigation(self)) {
            std::weak_ptr<ViewController> weak = self;
            nav->whenTransitionEnds([weak, controller, animated, completion] {
                if (auto s = weak.lock()) s->presentViewController(controller, animated, completion);
            });
            return;
        }
        // The source is itself on its way in or out. The request waits in its queue, which
        // runPending empties when that change ends.
        if (self->beingPresented_ || self->beingDismissed_) {
            std::weak_ptr<ViewController> weak = self;
            self->afterModalTransition_.push_back([weak, controller, animated, completion] {
                if (auto s = weak.lock()) s->presentViewController(controller, animated, completion);
            });
            return;
        }
        if (controller->presenting_.lock() || controller->parentViewController()) {
            Log::warning("Application tried to present a controller that is presented already or has a parent");
            return;
        }
        auto style = controller->modalPresentationStyle();
        auto presenter = presenterFor(source, style);
        // One presenter holds one presented controller. To put C above B while A presents B, ask
        // B: having no parent, it becomes the presenter itself.
        if (presenter->presented_) {
            Log::warning("Attempt to present " + controller->className() + " on " + presenter->className() +
                         " which is already presenting");
            return;
        }
        auto presenterView = presenter->view();
        auto window = presenterView->window();
        if (!window) {
            Log::warning("Attempt to present " + controller->className() + " whose presenter's view is not in a window");
            return;
        }
        ViewPtr container;
        // A defined context confines the presentation to the presenter's view. Without one, even
        // the current-context styles cover the whole window.
        if (inCurrentContext(style) && presenter->definesPresentationContext()) {
            container = std::make_shared<View>(presenterView->bounds());
            presenterView->addSubview(container);
        } else {
            container = std::make_shared<View>(window->bounds());
            window->addSubview(container);
        }
        container->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
        container->setBackgroundColor(std::nullopt);

        // The links and the flag are set before the view loads and the will-calls go out, so
        // overrides of viewDidLoad and viewWillAppear can already ask for the presenter and
        // isBeingPresented. Only presented_ owns; the way back is weak, so the pair forms no
        // cycle.
        presenter->presented_ = controller;
        controller->presenting_ = presenter;
        controller->presentationContainer_ = container;
        controller->beingPresented_ = true;
        controller->presenterViewHidden_ = false;
        // Loads the view here if needed, which puts viewDidLoad ahead of viewWillAppear.
        const auto& view = controller->view();
        bool hide = hidesPresenter(style);
        if (hide) presenter->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);

        // Shared by the custom animator, the built-in animations and the unanimated path. It holds
        // both controllers and the container until the movement is over.
        auto finish = [presenter, controller, container, hide, completion](bool finished) {
            controller->beingPresented_ = false;
            if (!finished) {
                // Undone: the presenter stays as it was.
                controller->beginAppearanceTransition(false, false);
                controller->endAppearanceTransition();
                if (hide) {
                    presenter->beginAppearanceTransition(true, false);
                    presenter->endAppearanceTransition();
                }
                container->removeFromSuperview();
                presenter->presented_ = nullptr;
                controller->presenting_.reset();
                controller->presentationContainer_ = nullptr;
                runPending(*controller);
                return;
            }
            // A custom animator may complete without having added the view; it goes into the
            // container now, before did-appear.
            if (controller->viewIfLoaded() && !controller->viewIfLoaded()->superview())
                container->addSubview(controller->view());
            controller->endAppearanceTransition();
            if (hide) {
                presenter->endAppearanceTransition();
                // Hidden only now, because the presenter shows behind the arriving view during the
                // movement. The flag remembers that this presentation did it, so that dismissal
                // knows to show the view again.
                if (auto v = presenter->viewIfLoaded()) {
                    v->setHidden(true);
                    controller->presenterViewHidden_ = true;
                }
            }
            controller->setNeedsStatusBarAppearanceUpdate();
            // Runs before the waiting requests, when the flag is cleared and the did-calls are
            // out.
            if (completion) completion();
            runPending(*controller);
        };

        auto delegate = controller->transitioningDelegate();
        auto animator = delegate ? delegate->animationControllerForPresentedController(controller, presenter, self)
                                 : nullptr;
        if (animator) {
            // The view is not in the container yet: adding and placing it is left to the animator.
            runAnimator(animator, container, presenter, controller, nullptr, view, animated, finish);
            return;
        }
        view->setFrame(container->bounds());
        view->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
        container->addSubview(view);
        // Lays the content out at its final size before anything moves, so the animation carries
        // only the alpha or the frame.
        view->layoutIfNeeded();
        if (!animated) {
            finish(true);
            return;
        }
        if (controller->modalTransitionStyle() == ModalTransitionStyle::CrossDissolve) {
            view->setAlpha(0);
            View::animateWithDuration(kModalDuration, [view] { view->setAlpha(1); }, finish);
        } else {
            // Starts one container height below its place: in a container 568 high, a view that
            // ends at y = 0 starts at y = 568. The transition styles other than CrossDissolve all
            // take this path.
            Rect end = view->frame();
            view->setFrame(end.offsetBy(0, container->bounds().height()));
            View::animateWithDuration(kModalDuration, 0, kViewAnimationOptionCurveEaseOut,
                                      [view, end] { view->setFrame(end); }, finish);
        }
    }

    // Finds the presenter, collects all that stands above it, sends the will-calls, moves the
    // topmost view away and leaves the clearing up to `finish`.
    static void dismiss(ViewController& source, bool animated, ViewController::Completion completion) {
        auto self = sharedFrom(&source);
        // If A presents B and B presents C, asking A removes B and C, while asking B or C removes
        // only C. A child of a presented controller reaches the presenter through its parents.
        ViewControllerPtr presenter = self->presented_ ? self : self->presentingViewController();
        // Nothing is presented, so the completion runs at once and callers can rely on it.
        if (!presenter || !presenter->presented_) {
            if (completion) completion();
            return;
        }
        auto target = presenter->presented_;
        // The target is still moving. The request goes into the target's queue, not the source's,
        // as it is the target's change that has to end first.
        if (target->beingPresented_ || target->beingDismissed_) {
            std::weak_ptr<ViewController> weak = self;
            target->afterModalTransition_.push_back([weak, animated, completion] {
                if (auto s = weak.lock()) s->dismissViewControllerAnimated(animated, completion);
            });
            return;
        }
        // Everything above the target goes too: the top one animates, the ones between vanish.
        std::vector<ViewControllerPtr> chain{target};
        while (chain.back()->presented_) chain.push_back(chain.back()->presented_);
        // Only this one's view is animated, while the links of the whole chain are cleared.
        auto top = chain.back();
        // Marked before the will-calls, so overrides can read isBeingDismissed and the status
        // bar's style search already passes over these controllers.
        for (const auto& c : chain) c->beingDismissed_ = true;
        bool reveal = target->presenterViewHidden_;
        // Shown before the movement starts, since the leaving view uncovers it.
        if (auto v = presenter->viewIfLoaded(); v && reveal) v->setHidden(false);
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            if (auto v = chain[i]->viewIfLoaded(); v && chain[i]->presenterViewHidden_) v->setHidden(false);
            // With B, C and D in the chain, C's container is hidden at i = 0 (2 < 3) and D's is
            // kept visible at i = 1 (3 < 3 fails), so that D can animate.
            if (chain[i + 1]->presentationContainer_) chain[i + 1]->presentationContainer_->setHidden(i + 2 < chain.size());
        }
        // From the top down, then the presenter. Controllers that had already disappeared under a
        // full-screen one ignore this, so they get no second will-disappear.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->beginAppearanceTransition(false, animated);
        if (reveal) presenter->beginAppearanceTransition(true, animated);

        // The copied chain owns its controllers, so they survive the clearing of the presented_
        // links below, which may be their last other owners.
        auto finish = [presenter, chain, reveal, completion](bool finished) {
            auto top = chain.back();
            if (!finished) {
                for (const auto& c : chain) c->beingDismissed_ = false;
                for (const auto& c : chain) {
                    c->beginAppearanceTransition(true, false);
                    c->endAppearanceTransition();
                }
                if (reveal) {
                    presenter->beginAppearanceTransition(false, false);
                    presenter->endAppearanceTransition();
                    // Covered again, so the view goes back to hidden, as the presentation had left
                    // it.
                    if (auto v = presenter->viewIfLoaded()) v->setHidden(true);
                }
                for (const auto& c : chain) runPending(*c);
                return;
            }
            // The views leave first, so did-disappear finds them off screen. The presenter's
            // did-appear comes last.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                auto c = *it;
                if (c->presentationContainer_) c->presentationContainer_->removeFromSuperview();
                if (auto v = c->viewIfLoaded(); v && v->superview()) v->removeFromSuperview();
            }
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->endAppearanceTransition();
            if (reveal) presenter->endAppearanceTransition();
            // The links and flags are cleared before the completion, so it can present something
            // new from the same presenter.
            presenter->presented_ = nullptr;
            for (const auto& c : chain) {
                c->presented_ = nullptr;
                c->presenting_.reset();
                c->presentationContainer_ = nullptr;
                c->presenterViewHidden_ = false;
                c->beingDismissed_ = false;
            }
            presenter->setNeedsStatusBarAppearanceUpdate();
            if (completion) completion();
            for (const auto& c : chain) runPending(*c);
        };

        // The target's delegate decides, but it is asked about the topmost controller, whose view
        // is the one that moves.
        auto delegate = target->transitioningDelegate();
        auto animator = delegate ? delegate->animationControllerForDismissedController(top) : nullptr;
        auto view = top->view();
        if (animator) {
            auto container = top->presentationContainer_ ? top->presentationContainer_ : view->superview();
            runAnimator(animator, container, top, presenter, view, nullptr, animated, finish);
            return;
        }
        if (!animated) {
            finish(true);
            return;
        }
        if (top->modalTransitionStyle() == ModalTransitionStyle::CrossDissolve) {
            View::animateWithDuration(kModalDuration, [view] { view->setAlpha(0); }, finish);
        } else {
            // Far enough to clear the space the view lies in: with a superview 568 high, a view at
            // y = 0 ends at y = 568. A view without a superview moves by its own height.
            double height = view->superview() ? view->superview()->bounds().height() : view->bounds().height();
            Rect end = view->frame().offsetBy(0, height);
            View::animateWithDuration(kModalDuration, 0, kViewAnimationOptionCurveEaseIn,
                                      [view, end] { view->setFrame(end); }, finish);
        }
    }

    static void runPending(ViewController& c) {
        // The queue is emptied before its blocks run, because a block may queue again on the same
        // controller. Take two dismissals that waited for a presentation: the first starts an
        // animated dismissal, and the second finds the target moving and joins the queue anew, to
        // run when that ends.
        auto pending = std::move(c.afterModalTransition_);
        c.afterModalTransition_.clear();
        for (auto& block : pending) block();
    }
};

void ViewController::presentViewController(ViewControllerPtr controller, bool animated, Completion completion) {
    PresentationDriver::present(*this, std::move(controller), animated, std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated, Completion completion) {
    PresentationDriver::dismiss(*this, animated, std::move(completion));
}

}  // namespace platform
