#pragma once
// NavigationController: a stack of screens (the platform's UINavigationController). The top screen's view
// fills the controller's view; a 44-point bar with the top screen's title sits under the status bar unless
// hidden. Pushes slide the new screen in from the trailing side in kPushDuration (mirrored in right-to-left),
// pops slide it back.
//
// The transition guard is the controller's own: while viewTransitionInProgress() is set, push and pop do
// nothing (pops return nothing). An animated push or pop sets it; the next screen to appear in the stack
// clears it before its viewDidAppear, and a time-out clears it when a pushed screen never appears (a stack
// that is not shown). A presentation asked for while a transition runs waits for its end.
//
// The back swipe: interactivePopGestureRecognizer() is a screen-edge pan on the leading edge. Without a
// delegate of its own the controller decides: it starts only with two or more screens, no transition
// running, and when the top screen's backGestureShouldRespond() answers yes. Its progress moves both
// screens; released past half way (or flung) the pop completes, else it is cancelled and the top screen
// appears again.
//
// With the tab bar: a pushed screen whose hidesBottomBarWhenPushed is set (or any screen under it above the
// root) hides the tab bar, which slides away with the old screen and comes back with the pop.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace platform {

class Label;
class ScreenEdgePanGestureRecognizer;

class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;
    NavigationBar();
    std::string className() const override { return "UINavigationBar"; }
    void setTitle(const std::string& title);
    std::string title() const;
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<Label> titleLabel_;
    ViewPtr hairline_;
};

class NavigationController : public ViewController, public GestureRecognizerDelegate {
public:
    static constexpr double kPushDuration = 0.35;
    // How long the guard waits for a pushed screen to appear before it lets go.
    static constexpr double kTransitionGuardTimeout = 1.0;

    NavigationController();
    explicit NavigationController(ViewControllerPtr root);
    ~NavigationController() override;
    std::string className() const override { return "UINavigationController"; }
    template <class T = NavigationController, class... A>
    static std::shared_ptr<T> make(A&&... args) {
        return std::make_shared<T>(std::forward<A>(args)...);
    }

    // ---- The stack ----
    const std::vector<ViewControllerPtr>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated = false);
    ViewControllerPtr topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The top screen, or what it presents.
    ViewControllerPtr visibleViewController() const;
    virtual void pushViewController(ViewControllerPtr controller, bool animated);
    // Each returns what left the stack (nothing when nothing could go or a transition runs).
    virtual ViewControllerPtr popViewControllerAnimated(bool animated);
    virtual std::vector<ViewControllerPtr> popToRootViewControllerAnimated(bool animated);
    virtual std::vector<ViewControllerPtr> popToViewController(const ViewControllerPtr& controller, bool animated);

    // ---- The transition guard ----
    bool viewTransitionInProgress() const { return guard_; }
    void setViewTransitionInProgress(bool inProgress);
    // Whether a push or pop animation (or the back swipe) is moving the screens now.
    bool isTransitioning() const { return transitioning_; }
    // Runs the block once no transition runs (at once when none does).
    void whenTransitionEnds(std::function<void()> block);

    // ---- The bar ----
    const std::shared_ptr<NavigationBar>& navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // ---- The back swipe ----
    const std::shared_ptr<ScreenEdgePanGestureRecognizer>& interactivePopGestureRecognizer();
    // 0 … 1 while the back swipe moves the screens, else 0.
    double interactiveProgress() const { return interactiveProgress_; }

    // ---- ViewController ----
    void loadView() override;
    void viewDidLayoutSubviews() override;
    ViewControllerPtr childViewControllerForStatusBarStyle() const override { return topViewController(); }
    StatusBarStyle preferredStatusBarStyle() const override;

    // GestureRecognizerDelegate: the back swipe's default rule.
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

protected:
    std::vector<ViewControllerPtr> appearanceChildren() const override;

private:
    enum class Direction { Push, Pop };
    void transition(ViewControllerPtr from, ViewControllerPtr to, Direction direction, bool animated,
                    std::function<void()> stackChange);
    void finishTransition();
    void placeContent(ViewController& controller) const;
    Rect contentFrameFor(const ViewController& controller) const;
    void startGuardTimeout();
    bool stackHidesBottomBar() const;
    void updateTabBar(bool animated, Direction direction, double duration);
    void backSwipe(GestureRecognizer& recognizer);
    void barTitleFromTop();
    bool shown() const;

    std::vector<ViewControllerPtr> stack_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    bool guard_ = false;
    uint64_t guardGeneration_ = 0;
    bool transitioning_ = false;
    std::vector<std::function<void()>> afterTransition_;
    std::shared_ptr<ScreenEdgePanGestureRecognizer> backGesture_;
    double interactiveProgress_ = 0;
    // The back swipe's pair of screens while it runs.
    ViewControllerPtr swipeFrom_;
    ViewControllerPtr swipeTo_;
};

}  // namespace platform
