// The base screens on a shown tab stack: the transition guard, the back swipe's rules, the tab bar on pushed
// screens, the navigation bar per screen, the banner hook, and the sheets' animations.
#include <memory>
#include <string>
#include <vector>

#include "app/shell/VeskBaseNavigationController.h"
#include "app/shell/VeskBaseViewController.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TabBarController.h"
#include "tests/app/Tool/VeskLanguageScope.h"
#include "tests/platform/ui/AnimatedDriverFixture.h"

using namespace platform;

namespace {

// A screen that may refuse the back swipe and run its own back action instead.
class Screen : public VeskBaseViewController {
public:
    // With `ownBack` set, the call counts as one run of the screen's own action and the false
    // answer keeps the swipe from popping. Otherwise the swipe may go ahead and nothing is
    // counted.
    bool backGestureShouldRespond() override {
        if (ownBack) ++ownBackRuns;
        return !ownBack;
    }
    bool ownBack = false;
    int ownBackRuns = 0;
};

class VeskHistoryViewControllerStub : public VeskBaseViewController {
public:
    // Reports the history screen's class name, the one thing that sets this stub apart from
    // `OtherScreen`. The banner test relies on the base class telling the two apart by it.
    std::string className() const override { return "VeskHistoryViewController"; }
    void gotBanner() override { ++banners; }
    int banners = 0;
};

class OtherScreen : public VeskBaseViewController {
public:
    void gotBanner() override { ++banners; }
    int banners = 0;
};

// Shows a tab bar controller with two tabs, each a base navigation stack over a plain `Screen`.
// Tests work on the first stack through `nav` and `root`, and move the animation clock by hand
// with `advance`.
class BaseScreensTest : public uitest::AnimatedDriverFixture {
protected:
    void SetUp() override {
        AnimatedDriverFixture::SetUp();
        root = std::make_shared<Screen>();
        nav = NavigationController::make<VeskBaseNavigationController>(root);
        tabs = ViewController::make<TabBarController>();
        tabs->setViewControllers({nav, NavigationController::make<VeskBaseNavigationController>(
                                           ViewControllerPtr(std::make_shared<Screen>()))});
        setRootViewController(window(), tabs);
        // Lets the root screen finish appearing, so that a test starts from a settled stack with
        // no transition pending.
        drain();
    }
    void TearDown() override {
        // Takes the screens off the window while the base fixture is still set up, so their
        // disappearing runs before its teardown.
        setRootViewController(window(), nullptr);
        AnimatedDriverFixture::TearDown();
    }
    // A finger from the leading edge most of the way across.
    void swipeBack() {
        // Starts 4 points from the edge, where an edge pan can begin, and travels far enough to
        // complete the pop. The half second afterwards lets the transition settle whether it
        // completes or is cancelled.
        driver().drag({4, 400}, {330, 400}, 0.3);
        advance(0.5);
    }

    std::shared_ptr<Screen> root;
    std::shared_ptr<VeskBaseNavigationController> nav;
    std::shared_ptr<TabBarController> tabs;
};

// While an animated push runs, further pushes and pops are dropped, not queued. The second push
// adds nothing, the pop returns null, and the stack stays at root and `first` until the clock
// passes the push duration.
TEST_F(BaseScreensTest, AnAnimatedPushHoldsTheStackUntilThePushedScreenAppears) {
    auto first = std::make_shared<Screen>();
    nav->pushViewController(first, true);
    nav->pushViewController(std::make_shared<Screen>(), true);  // a double tap
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);   // a pop asked during the push
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewControllerPtr>{root, first}));
    advance(NavigationController::kPushDuration + 0.01);
    EXPECT_TRUE(first->isVisible());
    auto second = std::make_shared<Screen>();
    // Accepted because `first` has appeared by now, which released the stack. The new screen is on
    // top at once, before its own animation has run.
    nav->pushViewController(second, true);
    EXPECT_EQ(nav->topViewController(), second);
}

TEST_F(BaseScreensTest, PushesAndPopsWithoutAnimationNeverHoldTheStack) {
    // Without animation each move is complete when the call returns, so two pushes in a row both
    // count: 1 + 2 = 3 screens. Popping one leaves 2, and the pop to root then returns the 1
    // screen it removed.
    nav->pushViewController(std::make_shared<Screen>(), false);
    EXPECT_FALSE(nav->viewTransitionInProgress());
    nav->pushViewController(std::make_shared<Screen>(), false);
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_NE(nav->popViewControllerAnimated(false), nullptr);
    EXPECT_FALSE(nav->viewTransitionInProgress());
    EXPECT_EQ(nav->popToRootViewControllerAnimated(false).size(), 1u);
    EXPECT_FALSE(nav->viewTransitionInProgress());
}

// The guard normally ends when the pushed screen appears. This stack is in no window, so only the
// time limit can release it; without that limit it would refuse every later animated move.
TEST_F(BaseScreensTest, AStackWhosePushedScreenNeverAppearsMovesAgainAfterTheTimeOut) {
    auto offscreen = NavigationController::make<VeskBaseNavigationController>(
        ViewControllerPtr(std::make_shared<Screen>()));
    offscreen->view();  // loaded, never shown: the pushed screen cannot appear
    offscreen->pushViewController(std::make_shared<Screen>(), true);
    // Dropped, as the first push still holds the stack, so the size stays at the root plus one.
    offscreen->pushViewController(std::make_shared<Screen>(), true);
    EXPECT_EQ(offscreen->viewControllers().size(), 2u);
    advance(NavigationController::kTransitionGuardTimeout + 0.01);
    offscreen->pushViewController(std::make_shared<Screen>(), true);
    EXPECT_EQ(offscreen->viewControllers().size(), 3u);
}

TEST_F(BaseScreensTest, TheBackSwipeNeverStartsOnARootAndPopsAPushedScreen) {
    // On a root there is nothing to pop. The same gesture that pops further down must leave the
    // stack and the root's visibility as they were.
    swipeBack();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(root->isVisible());

    auto pushed = std::make_shared<Screen>();
    nav->pushViewController(pushed, true);
    advance(0.4);
    // The recognizer holds its delegate weakly, so it has to be locked before comparing. The cast
    // to the delegate base matters too: with multiple inheritance that base can sit at another
    // address than the `Screen` itself.
    auto delegate = nav->interactivePopGestureRecognizer()->delegate().lock();
    EXPECT_EQ(delegate.get(), static_cast<GestureRecognizerDelegate*>(pushed.get()));
    swipeBack();
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewControllerPtr>{root}));
    // The root took the swipe back once it appeared again.
    EXPECT_EQ(nav->interactivePopGestureRecognizer()->delegate().lock().get(),
              static_cast<GestureRecognizerDelegate*>(root.get()));
}

TEST_F(BaseScreensTest, AScreenWithItsOwnBackActionRunsItInsteadOfBeingSwipedAway) {
    auto logger = std::make_shared<Screen>();
    // Makes the screen refuse the swipe. It then has to stay on top and visible, with its own
    // action run exactly once for the whole drag and not once per touch move.
    logger->ownBack = true;
    nav->pushViewController(logger, true);
    advance(0.4);
    swipeBack();
    EXPECT_EQ(nav->topViewController(), logger);
    EXPECT_TRUE(logger->isVisible());
    EXPECT_EQ(logger->ownBackRuns, 1);
}

// The root keeps the tab bar while pushed screens hide it. The check after 0.1 s falls in the
// middle of the pop: the bar has to be back by then, not only once the root has fully appeared.
TEST_F(BaseScreensTest, TheTabBarShowsOnlyOnTheRootAndComesBackDuringAnAnimatedPopToRoot) {
    auto tabBar = tabs->tabBar();
    auto b = std::make_shared<Screen>(), c = std::make_shared<Screen>();
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    EXPECT_FALSE(root->hidesBottomBarWhenPushed());
    EXPECT_TRUE(b->hidesBottomBarWhenPushed());
    EXPECT_TRUE(tabBar->isHidden());

    nav->popToRootViewControllerAnimated(true);
    advance(0.1);
    EXPECT_FALSE(tabBar->isHidden());  // during the pop
    advance(0.3);
    EXPECT_FALSE(tabBar->isHidden());
    EXPECT_TRUE(root->isVisible());
}

// The push of `c` still holds the stack, so the pop is dropped and returns an empty list. A
// dropped pop must not touch the top screen's tab bar flag either, or the bar would show under
// `c`, which stays on top.
TEST_F(BaseScreensTest, APopToRootDroppedByTheGuardLeavesTheTopScreenHidingTheTabBar) {
    auto b = std::make_shared<Screen>(), c = std::make_shared<Screen>();
    nav->pushViewController(b, false);
    nav->pushViewController(c, true);
    EXPECT_TRUE(nav->popToRootViewControllerAnimated(true).empty());
    EXPECT_TRUE(c->hidesBottomBarWhenPushed());
    advance(0.4);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
}

TEST_F(BaseScreensTest, EachScreenShowsOrHidesTheBarAndSetsItsBackgroundAndStatusBar) {
    EXPECT_EQ(root->view()->backgroundColor(), Color::fromHex("#F2F2F4"));
    EXPECT_EQ(nav->view()->backgroundColor(), Color::whiteColor());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    auto bare = std::make_shared<Screen>();
    // Set before the push, because the bar and the status style are applied as the screen comes
    // in. The checks below run without moving the clock, so both must have changed when the push
    // returns.
    bare->setIsNavigationBarHide(true);
    bare->setIsStatusLight(true);
    nav->pushViewController(bare, true);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(nav->preferredStatusBarStyle(), StatusBarStyle::LightContent);
    // Finishes the push first; the guard would drop the pop below otherwise.
    advance(0.4);
    root->setIsStatusLight(false);
    // The root's own settings are back as soon as the pop starts, again checked before any time
    // passes.
    bare->popView();
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_EQ(nav->preferredStatusBarStyle(), StatusBarStyle::DarkContent);
}

TEST_F(BaseScreensTest, AStackReadsRightToLeftWhenTheAppLanguageDoes) {
    VeskLanguageScope language("en");
    auto english = NavigationController::make<VeskBaseNavigationController>(ViewControllerPtr(std::make_shared<Screen>()));
    EXPECT_FALSE(english->view()->isRightToLeft());
    // The direction is checked on a stack created after the switch. The test says nothing about
    // whether a stack that already exists, such as `english`, turns around.
    VeskLanguageScope::set("ar");
    auto arabic = NavigationController::make<VeskBaseNavigationController>(ViewControllerPtr(std::make_shared<Screen>()));
    EXPECT_TRUE(arabic->view()->isRightToLeft());
    EXPECT_EQ(arabic->view()->backgroundColor(), Color::whiteColor());
}

TEST_F(BaseScreensTest, PopViewPopsAnimatedAndTellsSpeechToStop) {
    int stops = 0;
    // The observer captures `stops` by reference, so it is removed at the end of the test before
    // that variable goes out of scope.
    auto token = NotificationCenter::defaultCenter().addObserver("NOSpeechStop", [&](const Notification&) { ++stops; });
    auto pushed = std::make_shared<Screen>();
    // Pushed without animation so the stack is free. An animated push would still be holding it,
    // and the pop inside `popView` would be dropped.
    nav->pushViewController(pushed, false);
    pushed->popView();
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(nav->viewTransitionInProgress());
    advance(0.4);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(BaseScreensTest, OnlyTheHistoryScreenHearsThatABannerIsReadyOnceHoweverOftenItAppears) {
    auto history = std::make_shared<VeskHistoryViewControllerStub>();
    auto other = std::make_shared<OtherScreen>();
    nav->pushViewController(history, false);
    nav->pushViewController(other, false);
    // Its second appearance must not register a second time: one post has to reach the history
    // screen once, not twice. `other` has appeared as well and still hears nothing.
    nav->popViewControllerAnimated(false);  // history appears a second time
    NotificationCenter::defaultCenter().post("GOTBANNER");
    EXPECT_EQ(history->banners, 1);
    EXPECT_EQ(other->banners, 0);
}

// ---- Sheets ----

class Sheet : public VeskCustomPresentBaseViewController {
public:
    // The hooks set only the end states, and the base class animates between them: from 0 to 1
    // when presenting, and back to 0 on dismissal. Each also logs its name, so a test can check
    // the order in which they ran.
    void beforeAnimation() override {
        calls.push_back("before");
        view()->setAlpha(0);
    }
    void afterAnimation() override {
        calls.push_back("after");
        view()->setAlpha(1);
    }
    void dismissAnimation() override {
        calls.push_back("dismiss");
        view()->setAlpha(0);
    }
    std::vector<std::string> calls;
};

TEST_F(BaseScreensTest, ASheetWithItsTimesUnsetMovesAQuarterOfASecondEachWay) {
    auto sheet = std::make_shared<Sheet>();
    EXPECT_EQ(sheet->modalPresentationStyle(), ModalPresentationStyle::Custom);
    bool presented = false, dismissed = false;
    root->presentViewController(sheet, true, [&] { presented = true; });
    EXPECT_TRUE(root->view()->window());  // the screen underneath stays
    // The checks at 0.24 s and 0.26 s bracket the default of a quarter second. At 0.24 s the
    // completion has not run, and the opacity on screen is still on its way to 1.
    advance(0.24);
    EXPECT_FALSE(presented);
    // Reads the presentation state, since the view's own alpha already holds the final value while
    // the animation runs.
    EXPECT_GT(sheet->view()->layer().presentationState().opacity, 0.5);
    EXPECT_LT(sheet->view()->layer().presentationState().opacity, 1.0);
    advance(0.02);
    EXPECT_TRUE(presented);
    // A time left unset reads as the default once the sheet has been presented.
    EXPECT_EQ(sheet->presentAnimationTime(), VeskCustomPresentBaseViewController::kDefaultAnimationTime);

    sheet->dismissViewControllerAnimated(true, [&] { dismissed = true; });
    advance(0.24);
    EXPECT_FALSE(dismissed);
    // The sheet has to stay in the window until its dismissal has finished, or the fade would have
    // nothing to show.
    EXPECT_TRUE(sheet->view()->window());
    advance(0.02);
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(sheet->view()->window());
    EXPECT_EQ(sheet->calls, (std::vector<std::string>{"before", "after", "dismiss"}));
}

TEST_F(BaseScreensTest, ASheetTakesTheTimesItIsGiven) {
    auto sheet = std::make_shared<Sheet>();
    sheet->setPresentAnimationTime(0.5);
    sheet->setDismissAnimationTime(0.1);
    bool presented = false, dismissed = false;
    root->presentViewController(sheet, true, [&] { presented = true; });
    advance(0.45);
    EXPECT_FALSE(presented);
    advance(0.1);
    EXPECT_TRUE(presented);
    sheet->dismissViewControllerAnimated(true, [&] { dismissed = true; });
    advance(0.11);
    EXPECT_TRUE(dismissed);
}

}  // namespace
