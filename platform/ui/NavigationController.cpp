/*
 * Keeps an ordered stack of child screens and shows the last one's view beneath a title bar. Push,
 * pop and setViewControllers() change stack_ first and then hand the old and new top to
 * transition(), which places the views, sends the appearance calls and either slides or finishes
 * at once. The back swipe runs the same steps by hand and takes the top screen off stack_ only
 * when its closing animation completes. Two flags are shared: guard_ turns away new pushes and
 * pops, while transitioning_ says that views are moving and layout must leave their frames alone.
 * Both the slide and the swipe end in finishTransition(), which clears transitioning_ and runs the
 * blocks that waited.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/DispatchQueue.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TabBarController.h"

namespace platform {

namespace {
// How far the screen underneath sits back while the one above covers it, as a share of the width.
constexpr double kParallax = 0.3;
// A released back swipe completes past this share of the width, or flung faster than this (points/s).
constexpr double kSwipeCompletes = 0.5;
constexpr double kSwipeFlingVelocity = 500;
}  // namespace

// ---- NavigationBar ----

NavigationBar::NavigationBar() {
    setBackgroundColor(Color::white(0.97));
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFontOfSize(17, SystemFontWeight::Medium));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
    hairline_ = std::make_shared<View>();
    hairline_->setBackgroundColor(Color::white(0, 0.3));
    addSubview(hairline_);
}

void NavigationBar::setTitle(const std::string& title) { titleLabel_->setText(title); }
std::string NavigationBar::title() const { return titleLabel_->text(); }

void NavigationBar::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    // The title keeps to the bottom 44 points, so the height added for the status bar stays empty
    // above it. It leaves 60 points free on either side: a bar 390 wide and 91 high puts it at
    // (60, 47), 270 wide. The max keeps the width from going negative in a bar narrower than 120.
    titleLabel_->setFrame({{60, b.height() - kHeight}, {std::max(0.0, b.width() - 120), kHeight}});
    hairline_->setFrame({{0, b.height() - 0.5}, {b.width(), 0.5}});
}

// ---- NavigationController ----

NavigationController::NavigationController() = default;

// A null root leaves the stack empty. The constructor itself makes no
// didMoveToParentViewController() call; loadView() makes it for the screen on top at that time.
NavigationController::NavigationController(ViewControllerPtr root) {
    if (root) {
        addChildViewController(root);
        stack_.push_back(std::move(root));
    }
}

NavigationController::~NavigationController() = default;

void NavigationController::loadView() {
    auto view = std::make_shared<View>(Screen::main()->bounds());
    view->setClipsToBounds(true);
    // The view must be set before the content is placed, because placeContent() and
    // contentFrameFor() work on view_. The bar goes in before the content too, so that the content
    // can be inserted below it.
    setView(view);
    view->addSubview(navigationBar());
    // setNavigationBarHidden() only records the wish while no view is loaded; it takes effect
    // here.
    bar_->setHidden(barHidden_);
    view->addGestureRecognizer(interactivePopGestureRecognizer());
    backGesture_->setEdges(view->isRightToLeft() ? kRectEdgeRight : kRectEdgeLeft);
    if (auto top = topViewController()) {
        placeContent(*top);
        top->didMoveToParentViewController(this);
    }
    barTitleFromTop();
}

const std::shared_ptr<NavigationBar>& NavigationController::navigationBar() {
    if (!bar_) bar_ = std::make_shared<NavigationBar>();
    return bar_;
}

const std::shared_ptr<ScreenEdgePanGestureRecognizer>& NavigationController::interactivePopGestureRecognizer() {
    if (!backGesture_) {
        backGesture_ = std::make_shared<ScreenEdgePanGestureRecognizer>();
        backGesture_->setEdges(kRectEdgeLeft);
        // The recognizer belongs to this controller, so its target holds the controller weakly to
        // avoid a cycle. The first call must come once a shared_ptr owns the controller: in a
        // constructor the weak pointer would be empty, and the recognizer is kept with that empty
        // target and delegate.
        std::weak_ptr<NavigationController> weak = std::static_pointer_cast<NavigationController>(
            std::static_pointer_cast<ViewController>(weak_from_this().lock()));
        backGesture_->addTarget([weak](GestureRecognizer& g) {
            if (auto self = weak.lock()) self->backSwipe(g);
        });
        backGesture_->setDelegate(std::weak_ptr<GestureRecognizerDelegate>(weak));
    }
    return backGesture_;
}

bool NavigationController::shown() const {
    // Appearing counts as shown, so a stack change made while the controller is still coming on
    // screen also sends appearance calls to its screens.
    return appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing;
}

std::vector<ViewControllerPtr> NavigationController::appearanceChildren() const {
    auto top = topViewController();
    if (top && top->isViewLoaded()) return {top};
    return {};
}

ViewControllerPtr NavigationController::visibleViewController() const {
    auto top = topViewController();
    // What the controller itself presents wins over what its top screen presents.
    if (auto p = presentedViewController()) return p;
    if (top && top->presentedViewController()) return top->presentedViewController();
    return top;
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
    auto top = topViewController();
    return top ? top->preferredStatusBarStyle() : StatusBarStyle::Default;
}

Rect NavigationController::contentFrameFor(const ViewController& controller) const {
    Rect frame = view_ ? view_->bounds() : Rect();
    // Content starts below the bar unless the screen extends under the top edge or there is no bar
    // showing. In a view of 390 by 844 with the bar ending at 91, the frame is (0, 91) with size
    // 390 by 753. The bar's frame is set in viewDidLayoutSubviews(), so the result is only as
    // current as the last layout.
    if (!(controller.edgesForExtendedLayout() & kRectEdgeTop) && !barHidden_ && bar_) {
        double top = bar_->frame().maxY();
        frame = {{frame.minX(), top}, {frame.width(), std::max(0.0, frame.height() - top)}};
    }
    return frame;
}

void NavigationController::placeContent(ViewController& controller) const {
    const auto& content = controller.view();
    content->setFrame(contentFrameFor(controller));
    content->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    // A view already in place keeps its position among its siblings; transition() and backSwipe()
    // reorder it themselves where that matters. A new one goes below the bar so that it can't
    // cover it.
    if (content->superview() == view_) return;
    if (bar_ && bar_->superview() == view_)
        view_->insertSubviewBelow(content, bar_.get());
    else
        view_->addSubview(content);
}

void NavigationController::viewDidLayoutSubviews() {
    if (backGesture_) backGesture_->setEdges(view_->isRightToLeft() ? kRectEdgeRight : kRectEdgeLeft);
    if (!bar_) return;
    double top = view_->safeAreaInsets().top;
    // The bar's frame is set before the content's because contentFrameFor() reads it. A top inset
    // of 47 gives a bar 91 high.
    bar_->setFrame({{0, 0}, {view_->bounds().width(), top + NavigationBar::kHeight}});
    // While screens move, their frames belong to the slide or the finger; setting the resting
    // frame here would make the top screen jump.
    if (!transitioning_)
        if (auto t = topViewController(); t && t->isViewLoaded()) t->viewIfLoaded()->setFrame(contentFrameFor(*t));
}

void NavigationController::barTitleFromTop() {
    if (!bar_) return;
    auto top = topViewController();
    bar_->setTitle(top ? top->title() : "");
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (hidden == barHidden_) return;
    barHidden_ = hidden;
    if (!bar_ || !isViewLoaded()) return;
    // The two flags differ while the bar fades out: barHidden_ is already true but the bar is
    // hidden only at the end. Asking for the bar back at that point finds it unhidden and just
    // restores its alpha.
    if (!animated || bar_->isHidden() == hidden) {
        bar_->setHidden(hidden);
        bar_->setAlpha(1);
        return;
    }
    // The bar has to be unhidden for either fade to be seen, and it starts from the opposite alpha
    // of the one it fades to.
    bar_->setHidden(false);
    bar_->setAlpha(hidden ? 1 : 0);
    auto bar = bar_;
    std::weak_ptr<NavigationController> weak =
        std::static_pointer_cast<NavigationController>(std::static_pointer_cast<ViewController>(shared_from_this()));
    View::animateWithDuration(
        kPushDuration / 2, [bar, hidden] { bar->setAlpha(hidden ? 0 : 1); },
        [bar, weak](bool) {
            auto self = weak.lock();
            if (!self) return;
            // Reads the current wish and not the captured one, so a call made during the fade
            // wins. Alpha returns to 1 in both cases, since the hidden flag alone decides whether
            // the bar shows.
            bar->setHidden(self->barHidden_);
            bar->setAlpha(1);
        });
}

// ---- The guard ----

void NavigationController::setViewTransitionInProgress(bool inProgress) {
    guard_ = inProgress;
    // Each set or clear makes older time-outs stale. If a push raises the guard as generation 1,
    // its end clears it as 2 and another push raises it as 3, the first timer finds 1 against 3
    // and leaves the second push's guard alone.
    ++guardGeneration_;
    if (inProgress) startGuardTimeout();
}

void NavigationController::startGuardTimeout() {
    uint64_t generation = guardGeneration_;
    std::weak_ptr<Object> weak = weak_from_this();
    DispatchQueue::main().after(kTransitionGuardTimeout, [weak, generation] {
        auto self = std::static_pointer_cast<NavigationController>(
            std::static_pointer_cast<ViewController>(weak.lock()));
        // Acts only for the generation it was started for. If screens are still moving, the wait
        // starts over with the same generation.
        if (!self || self->guardGeneration_ != generation || !self->guard_) return;
        if (self->transitioning_)
            self->startGuardTimeout();  // a back swipe held still keeps the guard
        else
            self->guard_ = false;
    });
}

void NavigationController::whenTransitionEnds(std::function<void()> block) {
    if (!block) return;
    if (!transitioning_) {
        block();
        return;
    }
    afterTransition_.push_back(std::move(block));
}

void NavigationController::finishTransition() {
    // Cleared before the waiting blocks run, so that a block can start a new transition or call
    // whenTransitionEnds() and have it run at once.
    transitioning_ = false;
    interactiveProgress_ = 0;
    // The list is emptied before the loop because a block may start a transition and queue further
    // blocks; those then wait for that transition instead of changing the vector being walked.
    auto blocks = std::move(afterTransition_);
    afterTransition_.clear();
    for (auto& b : blocks) b();
}

// ---- The stack ----

void NavigationController::pushViewController(ViewControllerPtr controller, bool animated) {
    // A push refused by the guard is dropped, not queued.
    if (!controller || guard_) return;
    // A controller can be in the stack only once; pushing it again does nothing.
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    auto from = topViewController();
    addChildViewController(controller);
    stack_.push_back(controller);
    // The guard goes up before transition(), so pushes or pops made from callbacks during it
    // already find it set.
    if (animated) setViewTransitionInProgress(true);
    transition(from, controller, Direction::Push, animated, [] {});
}

ViewControllerPtr NavigationController::popViewControllerAnimated(bool animated) {
    if (guard_ || stack_.size() < 2) return nullptr;
    auto popped = popToViewController(stack_[stack_.size() - 2], animated);
    return popped.empty() ? nullptr : popped.front();
}

std::vector<ViewControllerPtr> NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (guard_ || stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

std::vector<ViewControllerPtr> NavigationController::popToViewController(const ViewControllerPtr& controller,
                                                                        bool animated) {
    if (guard_) return {};
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    // Nothing leaves when the target isn't in the stack or is already on top.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    // The result runs from the bottom up: popping A, B, C, D to B returns C, D. The slide goes
    // straight from D to B without showing C.
    std::vector<ViewControllerPtr> popped(it + 1, stack_.end());
    auto from = stack_.back();
    // The controller argument may refer to an element of stack_, as it does when
    // popViewControllerAnimated() calls. Erasing only what follows that element keeps the
    // reference valid.
    stack_.erase(it + 1, stack_.end());
    if (animated) setViewTransitionInProgress(true);
    // The popped screens stay children until the slide is over; this block, run at the end of
    // transition(), then detaches them. Its copy of the list keeps them alive until then.
    transition(from, controller, Direction::Pop, animated, [this, popped] {
        for (const auto& c : popped) {
            c->willMoveToParentViewController(nullptr);
            if (auto v = c->viewIfLoaded(); v && v->superview().get() == view_.get()) v->removeFromSuperview();
            c->removeFromParentViewController();
        }
    });
    return popped;
}

void NavigationController::setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated) {
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    auto from = topViewController();
    auto old = stack_;
    for (const auto& c : controllers) addChildViewController(c);
    stack_ = controllers;
    auto to = topViewController();
    auto dropOld = [this, old] {
        for (const auto& c : old) {
            // Compares with stack_ as it is when the block runs, so a screen put back during the
            // slide isn't detached.
            if (std::find(stack_.begin(), stack_.end(), c) != stack_.end()) continue;
            c->willMoveToParentViewController(nullptr);
            if (auto v = c->viewIfLoaded(); v && v->superview().get() == view_.get()) v->removeFromSuperview();
            c->removeFromParentViewController();
        }
    };
    // With the same top screen only the ones beneath changed, so there is nothing to slide and no
    // appearance call to send.
    if (from == to) {
        dropOld();
        barTitleFromTop();
        return;
    }
    // A new top that was already in the old stack slides in as a pop. From A, B, C, setting A, B
    // pops, while setting A, D pushes.
    bool wasThere = std::find(old.begin(), old.end(), to) != old.end();
    transition(from, to, wasThere ? Direction::Pop : Direction::Push, animated, dropOld);
}

bool NavigationController::stackHidesBottomBar() const {
    // Starts at 1 because the root's own flag doesn't count.
    for (size_t i = 1; i < stack_.size(); ++i)
        if (stack_[i]->hidesBottomBarWhenPushed()) return true;
    return false;
}

void NavigationController::updateTabBar(bool animated, Direction direction, double duration) {
    auto tabs = tabBarController();
    // The tab bar is shared, so only the selected tab's stack may change it. The answer comes from
    // stack_, which must already hold its new content.
    if (!tabs || tabs->selectedViewController().get() != this) return;
    tabs->setTabBarHidden(stackHidesBottomBar(), animated, direction == Direction::Push, duration);
}

// Either screen may be null. stackChange runs once, after the old view is gone and the appearance
// calls have ended: within this call when nothing animates, otherwise when the slide completes.
void NavigationController::transition(ViewControllerPtr from, ViewControllerPtr to, Direction direction,
                                      bool animated, std::function<void()> stackChange) {
    if (!isViewLoaded()) {
        // Nothing shows yet: the views come when the stack's view loads.
        if (from && from != to) {
            if (auto v = from->viewIfLoaded(); v && v->superview()) v->removeFromSuperview();
        }
        stackChange();
        if (to && direction == Direction::Push) to->didMoveToParentViewController(this);
        return;
    }
    // Read once and reused in done, so that each begun appearance transition gets its matching end
    // even if the controller's own appearance changes during the slide.
    bool visible = shown();
    // A slide needs both screens and a stack on show; the first screen pushed into an empty stack
    // appears at once.
    bool anim = animated && visible && from && to && from != to;
    if (to) to->loadViewIfNeeded();
    if (visible) {
        if (from && from != to) from->beginAppearanceTransition(false, anim);
        if (to) to->beginAppearanceTransition(true, anim);
    }
    ViewPtr toView = to ? to->view() : nullptr;
    ViewPtr fromView = from && from != to ? from->viewIfLoaded() : nullptr;
    if (toView) {
        // Reset before the frame is set, since a transform left on the view would distort that
        // frame.
        toView->setTransform(AffineTransform());
        placeContent(*to);
        // Orders the pair for the slide: a pushed screen covers the old one, and a popped one
        // uncovers the screen beneath.
        if (fromView && fromView->superview() == view_) {
            if (direction == Direction::Push)
                view_->insertSubviewAbove(toView, fromView.get());
            else
                view_->insertSubviewBelow(toView, fromView.get());
        }
        // Laid out at its final size before it is moved aside, so that the slide changes only its
        // position.
        toView->layoutIfNeeded();
    }
    barTitleFromTop();
    updateTabBar(anim, direction, kPushDuration);
    auto done = [this, from, to, fromView, direction, visible, stackChange] {
        if (fromView) {
            fromView->removeFromSuperview();
            // The slide left this view off to the side; its resting frame is restored in case the
            // screen is shown again.
            fromView->setFrame(contentFrameFor(*from));
        }
        if (visible) {
            if (from && from != to) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        }
        stackChange();
        if (to && direction == Direction::Push) to->didMoveToParentViewController(this);
        setNeedsStatusBarAppearanceUpdate();
    };
    if (!anim) {
        done();
        return;
    }
    transitioning_ = true;
    // The sign mirrors the slide. In a left-to-right view 390 wide, a push brings the new screen
    // from x = 390 to 0 while the old one goes from 0 to -117; a pop runs the same paths
    // backwards. Right-to-left negates these offsets.
    double d = view_->isRightToLeft() ? -1 : 1;
    double w = view_->bounds().width();
    Rect toEnd = toView->frame();
    Rect fromStart = fromView ? fromView->frame() : Rect();
    if (direction == Direction::Push) {
        toView->setFrame(toEnd.offsetBy(d * w, 0));
    } else {
        toView->setFrame(toEnd.offsetBy(-d * w * kParallax, 0));
    }
    // done uses a bare this, so the completion holds a strong reference to keep the controller
    // alive through the slide.
    auto self = std::static_pointer_cast<NavigationController>(std::static_pointer_cast<ViewController>(shared_from_this()));
    View::animateWithDuration(
        kPushDuration, 0, kViewAnimationOptionCurveEaseInOut,
        [=] {
            toView->setFrame(toEnd);
            if (fromView)
                fromView->setFrame(fromStart.offsetBy(direction == Direction::Push ? -d * w * kParallax : d * w, 0));
        },
        [self, done](bool) {
            // Runs before finishTransition(), so waiting blocks find the views and the stack
            // settled.
            done();
            self->finishTransition();
        });
}

// ---- The back swipe ----

bool NavigationController::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    if (&recognizer != backGesture_.get()) return true;
    if (stack_.size() < 2 || transitioning_ || guard_) return false;
    // The size check above also guarantees that there is a top screen here.
    return topViewController()->backGestureShouldRespond();
}

void NavigationController::backSwipe(GestureRecognizer& recognizer) {
    auto& pan = static_cast<ScreenEdgePanGestureRecognizer&>(recognizer);
    double d = view_->isRightToLeft() ? -1 : 1;
    // At least 1 because the finger's travel is divided by it.
    double w = std::max(1.0, view_->bounds().width());
    // Used by both the moving finger and the closing animation. At progress 0 the top screen rests
    // and the lower one sits back by 0.3 of the width; at 1 the top is a full width away and the
    // lower one rests. With a width of 390, progress 0.5 puts them at 195 and -58.5. Both swipe
    // screens must be set.
    auto place = [this, d, w](double progress) {
        interactiveProgress_ = progress;
        if (auto v = swipeFrom_->viewIfLoaded()) v->setFrame(contentFrameFor(*swipeFrom_).offsetBy(d * w * progress, 0));
        if (auto v = swipeTo_->viewIfLoaded())
            v->setFrame(contentFrameFor(*swipeTo_).offsetBy(-d * w * kParallax * (1 - progress), 0));
    };
    switch (pan.state()) {
        case GestureRecognizerState::Began: {
            // Another delegate may let the swipe begin with a single screen. swipeFrom_ then stays
            // null, and the later states do nothing.
            if (stack_.size() < 2) return;
            swipeFrom_ = stack_.back();
            swipeTo_ = stack_[stack_.size() - 2];
            transitioning_ = true;
            setViewTransitionInProgress(true);
            swipeFrom_->beginAppearanceTransition(false, true);
            swipeTo_->beginAppearanceTransition(true, true);
            auto toView = swipeTo_->view();
            toView->setTransform(AffineTransform());
            placeContent(*swipeTo_);
            view_->insertSubviewBelow(toView, swipeFrom_->view().get());
            toView->layoutIfNeeded();
            if (auto tabs = tabBarController(); tabs && tabs->selectedViewController().get() == this) {
                bool hides = false;
                // Leaves out the top screen to find how the tab bar will stand after the pop: for
                // root, A, B only A is asked. The bar is set at once, and the completion sets it
                // again from the actual stack.
                for (size_t i = 1; i + 1 < stack_.size(); ++i) hides = hides || stack_[i]->hidesBottomBarWhenPushed();
                tabs->setTabBarHidden(hides, false, false, 0);
            }
            place(0);
            break;
        }
        case GestureRecognizerState::Changed:
            // Multiplying by d makes travel towards the trailing side positive in both directions;
            // the clamp stops the screens at either end.
            if (swipeFrom_) place(std::clamp(d * pan.translationInView(view_.get()).x / w, 0.0, 1.0));
            break;
        case GestureRecognizerState::Ended:
        case GestureRecognizerState::Cancelled:
        case GestureRecognizerState::Failed: {
            if (!swipeFrom_) return;
            double progress = interactiveProgress_;
            double velocity = d * pan.velocityInView(view_.get()).x;
            // Only a normal release can complete the pop. Progress 0.6 completes at any speed, 0.2
            // completes at 600 points/s but not at 300, and exactly 0.5 needs a fling.
            bool complete = pan.state() == GestureRecognizerState::Ended &&
                            (progress > kSwipeCompletes || (velocity > kSwipeFlingVelocity && progress > 0));
            auto from = swipeFrom_, to = swipeTo_;
            auto self =
                std::static_pointer_cast<NavigationController>(std::static_pointer_cast<ViewController>(shared_from_this()));
            double target = complete ? 1 : 0;
            // The time shrinks with the distance left: completing from 0.6 takes 0.35 × 0.4 = 0.14
            // s, and going back from 0.2 takes 0.07 s.
            View::animateWithDuration(
                kPushDuration * std::abs(target - progress), 0, kViewAnimationOptionCurveEaseOut,
                [place, target] { place(target); },
                [self, from, to, complete](bool) {
                    if (complete) {
                        // The swipe has left stack_ untouched until now, so a cancelled one has
                        // nothing to put back.
                        self->stack_.pop_back();
                        if (auto v = from->viewIfLoaded()) v->removeFromSuperview();
                        from->endAppearanceTransition();
                        to->endAppearanceTransition();
                        from->willMoveToParentViewController(nullptr);
                        from->removeFromParentViewController();
                        self->barTitleFromTop();
                    } else {
                        // Cancelled: the top screen appears again and the one below goes.
                        to->beginAppearanceTransition(false, false);
                        // The swipe began with the opposite calls. Both directions are reversed
                        // before either is ended, so the ends below leave the top screen appeared
                        // and the lower one disappeared.
                        from->beginAppearanceTransition(true, false);
                        if (auto v = to->viewIfLoaded()) v->removeFromSuperview();
                        to->endAppearanceTransition();
                        from->endAppearanceTransition();
                    }
                    if (auto v = from->viewIfLoaded(); v && !complete) v->setFrame(self->contentFrameFor(*from));
                    // The lower screen gets its resting frame in both outcomes; after a cancel it
                    // was left sitting back by the parallax.
                    if (auto v = to->viewIfLoaded()) v->setFrame(self->contentFrameFor(*to));
                    if (auto tabs = self->tabBarController(); tabs && tabs->selectedViewController() == self)
                        tabs->setTabBarHidden(self->stackHidesBottomBar(), false, false, 0);
                    // Released before finishTransition(), since a waiting block may start another
                    // transition.
                    self->swipeFrom_ = nullptr;
                    self->swipeTo_ = nullptr;
                    self->setNeedsStatusBarAppearanceUpdate();
                    self->finishTransition();
                });
            break;
        }
        default: break;
    }
}

}  // namespace platform
