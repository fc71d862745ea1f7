/*
 * Takes view controllers through loading, root replacement, containment, modal presentation,
 * custom transitions and trait changes, and checks mainly the order in which their callbacks
 * arrive. The controllers of a test write lines such as "A did-load" to one shared log, and take()
 * hands over the lines gathered since it was last called, so tests call it before the step of
 * interest to drop what the set-up wrote. Animated steps are checked by advancing the clock to
 * points before and after their end; steps without animation are checked at once or after a drain.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "tests/platform/ui/ControllerTestSupport.h"

using namespace platform;
using uitest::ControllerTest;
using uitest::Recording;
using Lines = std::vector<std::string>;

// The second call to view() must return the same object without loading again. Loading alone makes
// the controller the view's next responder but does not make it visible.
TEST_F(ControllerTest, TheViewLoadsOnceOnFirstAccessEvenUnpresented) {
    auto a = controller("A");
    EXPECT_FALSE(a->isViewLoaded());
    auto view = a->view();
    EXPECT_TRUE(a->isViewLoaded());
    EXPECT_EQ(a->view(), view);
    EXPECT_EQ(take(), (Lines{"A did-load"}));
    EXPECT_EQ(view->nextResponder(), a);
    EXPECT_FALSE(a->isVisible());
}

TEST_F(ControllerTest, RootReplacementAtOnceSwapsAppearanceAndReleasesTheOldRoot) {
    auto a = controller("A");
    setRootViewController(window, a);
    EXPECT_EQ(take(), (Lines{"A did-load", "A will-appear", "A did-appear"}));
    std::weak_ptr<ViewController> weakA = a;
    // The test gives up its own reference first, so weakA can expire below only if the window has
    // let go of the old root.
    a.reset();
    auto b = controller("B");
    // Adds the layout lines to B's log, which show that its view is laid out between will-appear
    // and did-appear.
    b->logLayout = true;
    setRootViewController(window, b);
    EXPECT_EQ(take(), (Lines{"B did-load", "A will-disappear", "B will-appear", "B will-layout", "B did-layout",
                             "A did-disappear", "B did-appear"}));
    EXPECT_EQ(window->rootView(), b->view());
    EXPECT_EQ(rootViewController(*window), b);
    EXPECT_TRUE(weakA.expired());
}

// The views are swapped at once, but both did- callbacks and the completion wait for the flip. The
// checks at 0.4 s and 0.6 s stand on either side of its half second.
TEST_F(ControllerTest, RootReplacementWithTheFlipEndsAfterHalfASecond) {
    setRootViewController(window, controller("A"));
    take();
    auto b = controller("B");
    bool done = false;
    setRootViewController(window, b, RootTransition::Flip, [&] { done = true; });
    EXPECT_EQ(take(), (Lines{"B did-load", "A will-disappear", "B will-appear"}));
    EXPECT_EQ(window->rootView(), b->view());
    advance(0.4);
    EXPECT_FALSE(done);
    advance(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(take(), (Lines{"A did-disappear", "B did-appear"}));
}

// Setting a root loads its view even in a hidden window; the appearance callbacks are held back
// until the window is shown.
TEST_F(ControllerTest, ARootSetOnAHiddenWindowAppearsWhenTheWindowIsShown) {
    auto hidden = Window::make(screen);
    auto a = controller("A");
    setRootViewController(hidden, a);
    EXPECT_EQ(take(), (Lines{"A did-load"}));
    hidden->makeKeyAndVisible();
    EXPECT_EQ(take(), (Lines{"A will-appear", "A did-appear"}));
    setRootViewController(hidden, nullptr);
}

// A child shares its parent's appearance only if its view is inside the parent's. In each phase
// the parent is told before the child.
TEST_F(ControllerTest, ChildrenHearTheParentsAppearanceWhileTheirViewsAreInside) {
    auto parent = controller("P");
    auto inside = controller("C");
    auto outside = controller("D");
    for (const auto& child : {inside, outside}) {
        parent->addChildViewController(child);
        child->didMoveToParentViewController(parent.get());
    }
    parent->view()->addSubview(inside->view());
    // Loads D's view without adding it, so that D's silence below comes from being outside the
    // parent's view and not from having no view.
    outside->view();
    take();
    setRootViewController(window, parent);
    EXPECT_EQ(take(), (Lines{"P will-appear", "C will-appear", "P did-appear", "C did-appear"}));
    EXPECT_EQ(inside->parentViewController(), parent);
    EXPECT_EQ(inside->nextResponder(), parent);

    // Taking a child out runs in this order: it is told of the coming nil parent, its view leaves,
    // and then it is removed from the parent.
    inside->willMoveToParentViewController(nullptr);
    inside->view()->removeFromSuperview();
    inside->removeFromParentViewController();
    EXPECT_EQ(inside->parentViewController(), nullptr);
    EXPECT_EQ(parent->childViewControllers(), (std::vector<ViewControllerPtr>{outside}));
}

// Pairs a style with the full list of lines expected from both controllers, so a callback too many
// fails as surely as a missing one.
struct StyleCase {
    const char* name;
    ModalPresentationStyle style;
    Lines present;
    Lines dismiss;
};

class PresentationStyles : public ControllerTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(PresentationStyles, PresentAndDismissCallInThePlatformsOrder) {
    const auto& c = GetParam();
    auto a = controller("A");
    // Lets the OverCurrentContext case settle on A, so A is the presenter for all the styles and
    // the checks below can be shared.
    a->setDefinesPresentationContext(true);
    setRootViewController(window, a);
    auto b = controller("B");
    b->setModalPresentationStyle(c.style);
    // Drops A's lines only. B's view has not been loaded yet, so "B did-load" belongs to the
    // presentation.
    take();
    bool presented = false;
    a->presentViewController(b, true, [&] { presented = true; });
    EXPECT_TRUE(b->isBeingPresented());
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(b->presentingViewController(), a);
    // Longer than the transition, whose length the test does not fix exactly.
    advance(0.35);
    EXPECT_TRUE(presented);
    EXPECT_FALSE(b->isBeingPresented());
    EXPECT_EQ(take(), c.present);
    EXPECT_EQ(b->view()->frame(), window->bounds());
    EXPECT_EQ(b->nextResponder(), a);

    bool dismissed = false;
    b->dismissViewControllerAnimated(true, [&] {
        dismissed = true;
        // Written to the same log as the callbacks, so the comparison below also proves that the
        // completion runs after the last of them.
        log->push_back("completion");
    });
    EXPECT_TRUE(b->isBeingDismissed());
    advance(0.1);
    EXPECT_FALSE(dismissed);
    // Together with the 0.1 s above this makes 0.35 s, as long as the presentation was given.
    advance(0.25);
    Lines expected = c.dismiss;
    expected.push_back("completion");
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_FALSE(b->isPresented());
    EXPECT_EQ(b->view()->window(), nullptr);
    // A full-screen presentation hides the presenter's view, so dismissing has to show it again.
    EXPECT_FALSE(a->view()->isHidden());
}

// B covers A here, so A disappears as well. Its did-disappear comes last, after B has appeared,
// and on the way back its did-appear is last.
const Lines kCoveringPresent{"B did-load", "A will-disappear", "B will-appear", "B did-appear", "A did-disappear"};
const Lines kCoveringDismiss{"B will-disappear", "A will-appear", "B did-disappear", "A did-appear"};
// A stays visible behind B and so gets no callbacks.
const Lines kOverPresent{"B did-load", "B will-appear", "B did-appear"};
const Lines kOverDismiss{"B will-disappear", "B did-disappear"};

INSTANTIATE_TEST_SUITE_P(
    Styles, PresentationStyles,
    ::testing::Values(StyleCase{"FullScreen", ModalPresentationStyle::FullScreen, kCoveringPresent, kCoveringDismiss},
                      StyleCase{"OverFullScreen", ModalPresentationStyle::OverFullScreen, kOverPresent, kOverDismiss},
                      StyleCase{"OverCurrentContext", ModalPresentationStyle::OverCurrentContext, kOverPresent,
                                kOverDismiss},
                      StyleCase{"Custom", ModalPresentationStyle::Custom, kOverPresent, kOverDismiss}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, OverCurrentContextPresentsInsideTheControllerThatDefinesIt) {
    auto root = controller("R");
    auto context = controller("C");
    root->addChildViewController(context);
    context->view()->setFrame({{0, 100}, {375, 300}});
    root->view()->addSubview(context->view());
    context->didMoveToParentViewController(root.get());
    context->setDefinesPresentationContext(true);
    auto inner = controller("I");
    context->addChildViewController(inner);
    context->view()->addSubview(inner->view());
    setRootViewController(window, root);

    auto sheet = controller("S");
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
    inner->presentViewController(sheet, false);
    EXPECT_EQ(sheet->presentingViewController(), context);
    EXPECT_TRUE(sheet->view()->isDescendantOfView(context->view().get()));
    // The size of C's view, not of the window, shows where the sheet was placed.
    EXPECT_EQ(sheet->view()->frame().size, (Size{375, 300}));

    // A full-screen presentation from the same screen goes to the window, from the top of the parents.
    sheet->dismissViewControllerAnimated(false);
    auto full = controller("F");
    inner->presentViewController(full, false);
    EXPECT_EQ(full->presentingViewController(), root);
    EXPECT_EQ(full->view()->window(), window);
    EXPECT_TRUE(root->view()->isHidden());
}

// A presents B and B presents C. Dismissing from A takes both off in one transition: C was on top
// and disappears, A appears, and B, already covered by C, hears nothing.
TEST_F(ControllerTest, APresenterPresentsOneControllerAtATimeAndDismissingBelowTakesTheChain) {
    auto a = controller("A");
    setRootViewController(window, a);
    auto b = controller("B");
    auto c = controller("C");
    a->presentViewController(b, false);
    a->presentViewController(controller("X"), false);  // refused: A presents already
    EXPECT_EQ(a->presentedViewController(), b);
    b->presentViewController(c, false);
    EXPECT_EQ(c->presentingViewController(), b);
    take();
    bool done = false;
    a->dismissViewControllerAnimated(true, [&] { done = true; });
    advance(0.35);
    EXPECT_TRUE(done);
    EXPECT_EQ(take(), (Lines{"C will-disappear", "A will-appear", "C did-disappear", "A did-appear"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(b->presentedViewController(), nullptr);
    EXPECT_EQ(c->view()->window(), nullptr);
    EXPECT_EQ(b->view()->window(), nullptr);
}

// The frame is final while the opacity is still between its ends, so the view fades in place and
// does not slide. The wide bounds ask only that the fade is under way at 0.15 s.
TEST_F(ControllerTest, CrossDissolveFadesTheViewInAndOut) {
    auto a = controller("A");
    setRootViewController(window, a);
    auto b = controller("B");
    b->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    a->presentViewController(b, true);
    advance(0.15);
    double midway = b->view()->layer().presentationState().opacity;
    EXPECT_GT(midway, 0.05);
    EXPECT_LT(midway, 0.95);
    EXPECT_EQ(b->view()->frame(), window->bounds());
    advance(0.2);
    EXPECT_EQ(b->view()->alpha(), 1);
}

namespace {

// Slides the presented view in from the right over a set time and reports what its context held.
class SlideAnimator : public ViewControllerAnimatedTransitioning {
public:
    // The notes are kept by reference, so the list handed in must outlive the animator.
    explicit SlideAnimator(bool presenting, std::vector<std::string>& notes) : presenting_(presenting), notes_(notes) {}
    double transitionDuration(const ViewControllerContextTransitioning*) const override { return 0.25; }
    void animateTransition(ViewControllerContextTransitioning& context) override {
        auto container = context.containerView();
        // The view that moves is the arriving one when presenting and the leaving one when
        // dismissing.
        auto key = presenting_ ? ViewControllerContextTransitioning::Key::To : ViewControllerContextTransitioning::Key::From;
        auto view = context.viewForKey(key);
        notes_.push_back(std::string(presenting_ ? "present " : "dismiss ") +
                         (context.viewControllerForKey(key)->view() == view ? "view of controller" : "other view") +
                         (context.isAnimated() ? ", animated" : ""));
        // The view's resting place. In a container 375 wide, presenting runs from x 375 to 0 and
        // dismissing from 0 to 375.
        Rect end = container->bounds();
        if (presenting_) {
            view->setFrame(end.offsetBy(end.width(), 0));
            // The animator has to put the arriving view into the container itself.
            container->addSubview(view);
        }
        // The completion holds a plain pointer, so the context must stay alive until
        // completeTransition is called. It captures nothing of the animator, which may be gone by
        // then.
        auto* ctx = &context;
        View::animateWithDuration(
            transitionDuration(&context),
            [=, this] { view->setFrame(presenting_ ? end : end.offsetBy(end.width(), 0)); },
            [ctx](bool finished) { ctx->completeTransition(finished); });
    }

private:
    bool presenting_;
    std::vector<std::string>& notes_;
};

// Makes a new animator for each direction. Both write to the same list here, so the notes read in
// the order in which the transitions ran.
class SlideDelegate : public ViewControllerTransitioningDelegate {
public:
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        const ViewControllerPtr&, const ViewControllerPtr&, const ViewControllerPtr&) override {
        return std::make_shared<SlideAnimator>(true, notes);
    }
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        const ViewControllerPtr&) override {
        return std::make_shared<SlideAnimator>(false, notes);
    }
    std::vector<std::string> notes;
};

}  // namespace

TEST_F(ControllerTest, ACustomTransitionRunsTheDelegatesAnimatorsAndEndsOnCompleteTransition) {
    auto a = controller("A");
    setRootViewController(window, a);
    auto delegate = std::make_shared<SlideDelegate>();
    auto b = controller("B");
    b->setModalPresentationStyle(ModalPresentationStyle::Custom);
    b->setTransitioningDelegate(delegate);
    take();
    bool presented = false;
    a->presentViewController(b, true, [&] { presented = true; });
    // Half of the 0.25 s slide. The centre goes from 562.5 to 187.5, so it should be near 375; the
    // slack of 40 leaves room for the curve.
    advance(0.125);
    EXPECT_NEAR(b->view()->layer().presentationState().position.x, 375 / 2.0 + 375 / 2.0, 40);
    EXPECT_FALSE(presented);
    // Reaches 0.275 s, just past the slide, when the animator's completion ends the transition and
    // only then lets the presented callback run.
    advance(0.15);
    EXPECT_TRUE(presented);
    EXPECT_EQ(b->view()->frame(), window->bounds());
    EXPECT_EQ(take(), (Lines{"B did-load", "B will-appear", "B did-appear"}));

    bool dismissed = false;
    b->dismissViewControllerAnimated(true, [&] { dismissed = true; });
    advance(0.3);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(b->view()->window(), nullptr);
    EXPECT_EQ(delegate->notes, (Lines{"present view of controller, animated", "dismiss view of controller, animated"}));
}

// The same animators run with animated set to false. They still ask for a 0.25 s animation, but it
// must be over after a drain, with the clock standing still.
TEST_F(ControllerTest, ACustomTransitionWithoutAnimationEndsOnTheNextTurnAndLetsGoOfItsControllers) {
    auto a = controller("A");
    setRootViewController(window, a);
    auto delegate = std::make_shared<SlideDelegate>();
    auto b = controller("B");
    std::weak_ptr<ViewController> weak = b;
    b->setModalPresentationStyle(ModalPresentationStyle::Custom);
    b->setTransitioningDelegate(delegate);
    bool presented = false;
    a->presentViewController(b, false, [&] { presented = true; });
    drain();
    EXPECT_TRUE(presented) << "no time passed";
    // The shown position equals the model's, so no slide is left running on the layer.
    EXPECT_EQ(b->view()->layer().presentationState().position, b->view()->layer().position());
    EXPECT_EQ(b->view()->frame(), window->bounds());

    bool dismissed = false;
    b->dismissViewControllerAnimated(false, [&] { dismissed = true; });
    drain();
    EXPECT_TRUE(dismissed) << "no time passed";
    EXPECT_EQ(b->view()->window(), nullptr);
    EXPECT_EQ(delegate->notes, (Lines{"present view of controller", "dismiss view of controller"}));
    // Drops the test's own reference. The delegate is still alive here, so a controller held by
    // anything reachable from it or by a finished transition would keep weak from expiring.
    b.reset();
    EXPECT_TRUE(weak.expired()) << "no transition context is left holding the controller";
}

// The navigation controller stands between the window and A, so the bar has to ask through it to
// find A's style. The changes are made without animation, and the bar must follow each at once:
// dark for A, light while B covers it, dark again after.
TEST_F(ControllerTest, ThePresentedFullScreenControllerDecidesTheStatusBarStyle) {
    auto a = controller("A");
    a->style = StatusBarStyle::DarkContent;
    auto nav = NavigationController::make(a);
    setRootViewController(window, nav);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::DarkContent);
    auto b = controller("B");
    b->style = StatusBarStyle::LightContent;
    nav->presentViewController(b, false);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::LightContent);
    b->dismissViewControllerAnimated(false);
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::DarkContent);
}

TEST_F(ControllerTest, TraitChangesReachChildrenAndPresentedControllersOnce) {
    // Counts the calls, so a change reported twice can be told from one reported once.
    struct Traits : ViewController {
        int changes = 0;
        void traitCollectionDidChange(const TraitCollection&) override { ++changes; }
    };
    auto parent = std::make_shared<Traits>();
    auto child = std::make_shared<Traits>();
    parent->addChildViewController(child);
    TraitCollection dark;
    dark.userInterfaceStyle = UserInterfaceStyle::Dark;
    parent->setTraitCollection(dark);
    // The same traits again are no change, so neither counter may move.
    parent->setTraitCollection(dark);
    EXPECT_EQ(parent->changes, 1);
    EXPECT_EQ(child->changes, 1);
    EXPECT_EQ(child->traitCollection().userInterfaceStyle, UserInterfaceStyle::Dark);
}
