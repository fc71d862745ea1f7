/*
 * Runs a navigation controller inside a window on the fixture's clock and checks the stack, the
 * frames and the order in which screens are told they come and go. Recording screens write their
 * calls to one shared log, and take() returns that log and empties it, so each comparison covers
 * only what happened since the last take(). Time moves only through advance(), which lets a test
 * look before, during and after a transition. The swipe tests build on the same window and stack
 * with a second screen already pushed, and the last test puts such a stack inside a tab bar
 * controller.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TabBarController.h"
#include "tests/platform/ui/ControllerTestSupport.h"

using namespace platform;
using uitest::Recording;
using Lines = std::vector<std::string>;

class NavigationTest : public uitest::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        a = controller("A");
        nav = NavigationController::make(a);
        setRootViewController(window, nav);
        // Throws away the calls logged while the root was being shown, so a test's first take()
        // starts with its own actions.
        take();
    }
    std::shared_ptr<Recording<>> a;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(NavigationTest, PushAndPopCallInThePlatformsOrderAndTakeAboutAThirdOfASecond) {
    auto b = controller("B");
    b->logLayout = true;
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(b->navigationController(), nav);
    // The push loads, announces and lays out the new screen before it returns: no time has passed
    // yet. Only B logs its layout, so A's is absent here.
    EXPECT_EQ(take(), (Lines{"B did-load", "A will-disappear", "B will-appear", "B will-layout", "B did-layout"}));
    advance(0.3);
    EXPECT_TRUE(take().empty());
    // Together with the 0.3 above this makes 0.36 seconds, which brackets the end of the
    // transition: no did- call by 0.3, both by 0.36.
    advance(0.06);
    EXPECT_EQ(take(), (Lines{"A did-disappear", "B did-appear"}));
    EXPECT_EQ(a->view()->superview(), nullptr);
    EXPECT_EQ(b->view()->frame(), nav->view()->bounds());

    // With layout logging off, the pop's log holds appearance calls alone and can be compared
    // exactly.
    b->logLayout = false;
    EXPECT_EQ(nav->popViewControllerAnimated(true), b);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(take(), (Lines{"B will-disappear", "A will-appear"}));
    advance(0.36);
    EXPECT_EQ(take(), (Lines{"B did-disappear", "A did-appear"}));
    EXPECT_EQ(b->parentViewController(), nullptr);
    EXPECT_EQ(b->view()->superview(), nullptr);
}

TEST_F(NavigationTest, ThePushedScreenSlidesInFromTheTrailingSideMirroredRightToLeft) {
    for (bool rtl : {false, true}) {
        nav->view()->setSemanticContentAttribute(rtl ? SemanticContentAttribute::ForceRightToLeft
                                                     : SemanticContentAttribute::ForceLeftToRight);
        auto b = controller("B");
        nav->pushViewController(b, true);
        advance(0.1);
        // The layer's position is its centre, so taking off half the 375 width gives how far the
        // screen still is from rest. The presentation state holds the value in flight; it is
        // positive left to right and negative right to left, hence the sign change below.
        double x = b->view()->layer().presentationState().position.x - 375 / 2.0;
        EXPECT_GT(rtl ? -x : x, 50) << "rtl " << rtl;
        // Brings the total to 0.4 seconds, past the end of the push. While the push is running a
        // pop would be dropped, and B would still be on the stack in the second round.
        advance(0.3);
        nav->popViewControllerAnimated(false);
    }
}

TEST_F(NavigationTest, PopsReturnWhatLeftTheStack) {
    auto b = controller("B"), c = controller("C"), d = controller("D");
    // Three pushes in a row work only because they are not animated; an animated one would make
    // the guard drop the next.
    for (const auto& x : {b, c, d}) nav->pushViewController(x, false);
    // The screens that left come back in stack order, lowest first: A, B, C, D popped to B gives
    // C, D.
    EXPECT_EQ(nav->popToViewController(b, false), (std::vector<ViewControllerPtr>{c, d}));
    // A target that is not on the stack pops nothing. The next line confirms it, since B is still
    // there to be returned.
    EXPECT_EQ(nav->popToViewController(controller("Z"), false), std::vector<ViewControllerPtr>{});
    EXPECT_EQ(nav->popToRootViewControllerAnimated(false), (std::vector<ViewControllerPtr>{b}));
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_TRUE(a->isVisible());
}

TEST_F(NavigationTest, TheGuardDropsPushesAndPopsUntilThePushedScreenAppears) {
    auto b = controller("B");
    nav->pushViewController(b, true);
    EXPECT_TRUE(nav->viewTransitionInProgress());
    nav->pushViewController(controller("Twice"), true);
    // A dropped pop answers null, just as a pop at the root does, so the stack is compared as
    // well.
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewControllerPtr>{a, b}));
    advance(0.36);
    EXPECT_FALSE(nav->viewTransitionInProgress());
    auto c = controller("C");
    nav->pushViewController(c, false);
    EXPECT_FALSE(nav->viewTransitionInProgress());  // not animated: never set
    EXPECT_EQ(nav->topViewController(), c);
}

TEST_F(NavigationTest, TheGuardLetsGoAfterItsTimeOutWhenAPushedScreenNeverAppears) {
    auto hidden = NavigationController::make(controller("Root"));
    hidden->view();  // loaded, never shown
    // Without a window the pushed screen gets no did-appear call, which leaves the timeout as the
    // only thing that can release the guard.
    hidden->pushViewController(controller("B"), true);
    EXPECT_TRUE(hidden->viewTransitionInProgress());
    hidden->pushViewController(controller("Dropped"), true);
    EXPECT_EQ(hidden->viewControllers().size(), 2u);
    advance(NavigationController::kTransitionGuardTimeout + 0.01);
    EXPECT_FALSE(hidden->viewTransitionInProgress());
    hidden->pushViewController(controller("C"), true);
    // Root, B and C: the dropped screen was not queued for later.
    EXPECT_EQ(hidden->viewControllers().size(), 3u);
}

TEST_F(NavigationTest, APresentationAskedForDuringAPopWaitsForItsEnd) {
    auto b = controller("B");
    nav->pushViewController(b, false);
    nav->popViewControllerAnimated(true);
    auto sheet = controller("S");
    bool presented = false;
    // The request goes to A, but the navigation controller around it ends up as the presenter, so
    // that is where the test looks.
    a->presentViewController(sheet, false, [&] { presented = true; });
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    // Clears the pop's will- calls. The log below then shows the pop finishing first, and the
    // sheet being loaded only after that.
    take();
    advance(0.36);
    EXPECT_TRUE(presented);
    EXPECT_EQ(sheet->presentingViewController(), nav);
    EXPECT_EQ(take(), (Lines{"B did-disappear", "A did-appear", "S did-load", "A will-disappear", "S will-appear",
                             "S did-appear", "A did-disappear"}));
}

TEST_F(NavigationTest, TheBarHidesPerScreenAndScreensExtendUnderIt) {
    auto bar = nav->navigationBar();
    nav->view()->layoutIfNeeded();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->frame().height(), NavigationBar::kHeight);
    auto b = controller("B");
    b->setTitle("Second");
    // With no extended edges the screen starts at the bar's lower edge instead of running under
    // it.
    b->setEdgesForExtendedLayout(kRectEdgeNone);
    nav->pushViewController(b, false);
    EXPECT_EQ(bar->title(), "Second");
    EXPECT_EQ(b->view()->frame().minY(), bar->frame().maxY());
    nav->setNavigationBarHidden(true, true);
    advance(0.2);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(nav->isNavigationBarHidden());
}

class BackSwipeTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        b = controller("B");
        // Pushed without animation so that no guard is set when the swipe begins.
        nav->pushViewController(b, false);
        renderer->renderFrame();
        take();
    }
    // Drags from the edge across to `x` and lets go after `hold` seconds there.
    void swipe(double fromX, double toX, bool release = true) {
        auto t = down({fromX, 300});
        drag(t, {toX, 300}, 20);
        // Read while the finger is still down, because letting go ends the interactive part.
        progress = nav->interactiveProgress();
        // Stopping here leaves the touch down and the transition half done, for tests that look at
        // frames in mid-drag.
        if (!release) return;
        advance(0.2);
        up(t);
        // Long enough for the completing or cancelling animation to end and the did- calls to be
        // logged.
        advance(0.4);
    }
    std::shared_ptr<Recording<>> b;
    double progress = 0;
};

TEST_F(BackSwipeTest, PastHalfwayThePopCompletes) {
    auto t = down({5, 300});
    drag(t, {250, 300}, 20);
    // The finger went from 5 to 250, so 245 of 375 points, about 0.65. The tolerance of 0.03 is
    // some 11 points, close to the 12 allowed for the frame.
    EXPECT_NEAR(nav->interactiveProgress(), 245 / 375.0, 0.03);
    EXPECT_NEAR(b->view()->frame().minX(), 245, 12);
    // Both will- calls come during the drag, while it is still open whether the pop will complete.
    EXPECT_EQ(take(), (Lines{"B will-disappear", "A will-appear"}));
    advance(0.2);
    up(t);
    advance(0.4);
    EXPECT_EQ(take(), (Lines{"B did-disappear", "A did-appear"}));
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewControllerPtr>{a}));
    EXPECT_EQ(a->view()->frame().minX(), 0);
}

TEST_F(BackSwipeTest, ShortOfHalfwayItIsCancelledAndTheTopScreenAppearsAgain) {
    // 95 of 375 points is about 0.25, short of half.
    swipe(5, 100);
    EXPECT_GT(progress, 0.2);
    // On cancelling, both screens get the opposite will- call before the did- calls, so A's
    // announced appearance is taken back and B ends as the visible one.
    EXPECT_EQ(take(), (Lines{"B will-disappear", "A will-appear", "A will-disappear", "B will-appear",
                             "A did-disappear", "B did-appear"}));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->view()->frame().minX(), 0);
    EXPECT_EQ(a->view()->superview(), nullptr);
    EXPECT_FALSE(nav->viewTransitionInProgress());
}

TEST_F(BackSwipeTest, TheScreenCanVetoItAndARootNeverStartsIt) {
    b->allowBack = false;
    // 295 points is well past halfway, so only the veto can keep B on top. The empty log shows
    // that not even the will- calls were made.
    swipe(5, 300);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_TRUE(take().empty());
    // The veto concerns the swipe; popping by code still works and leaves A as the root for the
    // second half.
    nav->popViewControllerAnimated(false);
    take();
    swipe(5, 300);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(BackSwipeTest, RightToLeftItStartsAtTheRightEdge) {
    nav->view()->setSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    nav->view()->setNeedsLayout();
    nav->view()->layoutIfNeeded();
    // The left edge, which started the pop before, now does nothing.
    swipe(5, 300);
    EXPECT_EQ(nav->topViewController(), b);
    take();
    // From 370 to 60 is 310 points, about 0.83 of the width. The finger stays down so that B's
    // frame can be read as it moves left.
    swipe(370, 60, false);
    EXPECT_NEAR(progress, 310 / 375.0, 0.03);
    EXPECT_LT(b->view()->frame().minX(), -250);
}

using BottomBarTest = uitest::ControllerTest;

TEST_F(BottomBarTest, PushedScreensThatAskForItHideTheTabBarUntilThePop) {
    auto root = controller("A");
    auto stack = NavigationController::make(root);
    auto tabs = ViewController::make<TabBarController>();
    tabs->setViewControllers({stack, NavigationController::make(ViewControllerPtr(controller("Other")))});
    setRootViewController(window, tabs);
    auto bar = tabs->tabBar();
    EXPECT_FALSE(bar->isHidden());
    auto b = controller("B");
    b->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(b, true);
    advance(0.1);
    // At rest the bar's centre is at 187.5; here it must be more than 20 points to the left of
    // that.
    EXPECT_LT(bar->layer().presentationState().position.x, 375 / 2.0 - 20);  // leaving with the old screen
    advance(0.3);
    EXPECT_TRUE(bar->isHidden());
    stack->popViewControllerAnimated(true);
    // The bar is shown again as soon as the pop starts, not when it ends, so it is there during
    // the transition.
    EXPECT_FALSE(bar->isHidden());
    advance(0.4);
    EXPECT_FALSE(bar->isHidden());
    // The slide must leave no shift behind: the bar is back at full width on the bottom of the
    // 667-point window.
    EXPECT_EQ(bar->frame(), (Rect{{0, 667 - TabBar::kHeight}, {375, TabBar::kHeight}}));
}
