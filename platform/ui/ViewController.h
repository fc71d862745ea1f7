#pragma once
// ViewController: the owner of one screen's view and its life cycle (the platform's UIViewController).
//
// The view loads on first access (loadView, then viewDidLoad), also while the controller is shown nowhere.
// Appearance runs through beginAppearanceTransition / endAppearanceTransition, which call will/did appear and
// disappear once per change and pass them on to the children whose views are shown (containers choose them:
// a navigation stack its top, a tab bar its selected tab). The containers and presentation call them in the
// platform's order:
//   push B over A:      A will-disappear, B will-appear, (B lays out), A did-disappear, B did-appear
//   pop back to A:      B will-disappear, A will-appear, B did-disappear, A did-appear
//   present B from A:   A will-disappear, B will-appear, B did-appear, A did-disappear
//                       (styles that keep the presenter's view, over full screen, over current context and
//                       custom, leave A out; dismissal mirrors presentation)
//   tab switch A → B:   A will-disappear, B will-appear, A did-disappear, B did-appear
//   root replacement:   as a tab switch, when the window is shown (else once it is shown)
// viewWillLayoutSubviews / viewDidLayoutSubviews come around every layout pass of the view.
//
// Controllers live in std::shared_ptr (make<T>()); a container owns its children and a presenter what it
// presents, while parent and presenter are weak back references. In the responder chain a controller comes
// after its view and leads to its parent, else its presenter, else its view's superview. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace platform {

class NavigationController;
class TabBarController;
class ViewController;
class ViewControllerTransitioningDelegate;
using ViewControllerPtr = std::shared_ptr<ViewController>;

// The platform's raw values.
enum class ModalPresentationStyle : int64_t {
    FullScreen = 0,
    PageSheet = 1,
    FormSheet = 2,
    CurrentContext = 3,
    Custom = 4,
    OverFullScreen = 5,
    OverCurrentContext = 6,
    Popover = 7,
    None = -1,
    Automatic = -2,
};

enum class ModalTransitionStyle : int64_t { CoverVertical = 0, FlipHorizontal = 1, CrossDissolve = 2, PartialCurl = 3 };

// UIInterfaceOrientationMask bits.
enum InterfaceOrientationMask : uint32_t {
    kInterfaceOrientationMaskPortrait = 1u << 1,
    kInterfaceOrientationMaskPortraitUpsideDown = 1u << 2,
    kInterfaceOrientationMaskLandscapeRight = 1u << 3,
    kInterfaceOrientationMaskLandscapeLeft = 1u << 4,
    kInterfaceOrientationMaskLandscape = (1u << 3) | (1u << 4),
    kInterfaceOrientationMaskAll = 0x1E,
    kInterfaceOrientationMaskAllButUpsideDown = 0x1A,
};

enum class InterfaceOrientation : int64_t { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 4, LandscapeRight = 3 };

enum class UserInterfaceStyle : int64_t { Unspecified = 0, Light = 1, Dark = 2 };

// The traits a controller hears about in traitCollectionDidChange (UITraitCollection), kept small.
struct TraitCollection {
    UserInterfaceStyle userInterfaceStyle = UserInterfaceStyle::Light;
    UserInterfaceLayoutDirection layoutDirection = UserInterfaceLayoutDirection::LeftToRight;
    double displayScale = 0;
    bool operator==(const TraitCollection&) const = default;
};

enum class RootTransition { None, Flip };
inline constexpr double kRootFlipDuration = 0.5;

class ViewController : public Responder {
public:
    ViewController();
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;
    std::string className() const override { return "UIViewController"; }
    bool isViewController() const override { return true; }

    template <class T = ViewController, class... A>
    static std::shared_ptr<T> make(A&&... args) {
        return std::make_shared<T>(std::forward<A>(args)...);
    }

    // ---- The view ----
    // Loads the view when it is not loaded yet.
    const ViewPtr& view();
    ViewPtr viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { (void)view(); }
    // Replaces the view (the controller becomes its next responder); a null view loads again on next access.
    void setView(ViewPtr view);
    // Makes the view: the default is a plain view of the main screen's size; overrides call setView.
    virtual void loadView();
    virtual void viewDidLoad() {}

    const std::string& title() const { return title_; }
    virtual void setTitle(std::string title);
    // What this controller's tab shows in a tab bar (made on first use, titled with the title).
    const std::shared_ptr<TabBarItem>& tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item) { tabBarItem_ = std::move(item); }

    // ---- Appearance ----
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    void viewWillLayoutSubviews() override {}
    void viewDidLayoutSubviews() override {}
    // Starts (will-appear or will-disappear) and ends (did-…) a change of appearance; a start that does not
    // change anything and an end with nothing started do nothing.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // Whether the view is shown (did-appear came and no will-disappear since).
    bool isVisible() const { return appearance_ == Appearance::Appeared; }
    // Whether appearance calls go on to the shown children by themselves (true).
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }

    // ---- Children ----
    ViewControllerPtr parentViewController() const;
    const std::vector<ViewControllerPtr>& childViewControllers() const { return children_; }
    // Adds a child (taking it from its old parent) and tells it willMoveToParentViewController; the caller
    // adds its view and then calls didMoveToParentViewController.
    void addChildViewController(ViewControllerPtr child);
    // Removes this controller from its parent and tells it didMoveToParentViewController(null); the caller
    // calls willMoveToParentViewController(null) first and removes the view.
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) { (void)parent; }
    virtual void didMoveToParentViewController(ViewController* parent) { (void)parent; }
    // The nearest navigation or tab controller up the parents (through a presented navigation stack's
    // root as well).
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // ---- Presentation (ViewController+Presentation.cpp) ----
    using Completion = std::function<void()>;
    // Presents over this controller (or over the controller defining the context, for the current-context
    // styles). A controller presenting already, or one already presented, presents nothing and says so in
    // the log. Asked while a navigation transition of the presenter runs, it waits for its end.
    void presentViewController(ViewControllerPtr controller, bool animated, Completion completion = {});
    // From a presenter: dismisses what it presents (and everything above it). From a presented controller
    // with nothing above: asks its presenter. The completion runs after the animation.
    void dismissViewControllerAnimated(bool animated, Completion completion = {});
    ViewControllerPtr presentedViewController() const { return presented_; }
    // The controller that presents this one or one of its parents.
    ViewControllerPtr presentingViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    // Whether this controller is still presented: some presenter holds it (or one of its parents).
    bool isPresented() const { return presentingViewController() != nullptr; }
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
    std::shared_ptr<ViewControllerTransitioningDelegate> transitioningDelegate() const {
        return transitioningDelegate_.lock();
    }
    void setTransitioningDelegate(std::weak_ptr<ViewControllerTransitioningDelegate> delegate) {
        transitioningDelegate_ = std::move(delegate);
    }
    bool definesPresentationContext() const { return definesPresentationContext_; }
    void setDefinesPresentationContext(bool defines) { definesPresentationContext_ = defines; }

    // ---- Status bar, bars, orientation, traits ----
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // The child whose style counts instead of this controller's (none; containers name their shown child).
    virtual ViewControllerPtr childViewControllerForStatusBarStyle() const { return nullptr; }
    void setNeedsStatusBarAppearanceUpdate();
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    // RectEdge bits the view extends under the bars with (all by default).
    uint32_t edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(uint32_t edges) { edgesForExtendedLayout_ = edges; }
    // Answered for the system's sake; the screen here never rotates.
    virtual bool shouldAutorotate() const { return true; }
    virtual uint32_t supportedInterfaceOrientations() const { return kInterfaceOrientationMaskPortrait; }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
        return InterfaceOrientation::Portrait;
    }
    const TraitCollection& traitCollection() const { return traits_; }
    // Sets the traits of this controller and its children (and what they present), telling each
    // traitCollectionDidChange with the old traits when they changed.
    void setTraitCollection(const TraitCollection& traits);
    virtual void traitCollectionDidChange(const TraitCollection& previous) { (void)previous; }

    // ---- Back swipe ----
    // Asked before the navigation back swipe starts over this screen: false keeps it from starting.
    virtual bool backGestureShouldRespond() { return true; }

    // ---- Responder ----
    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<Window> responderWindow() const override;

protected:
    // Which children hear this controller's appearance calls: by default those whose views lie in its view.
    virtual std::vector<ViewControllerPtr> appearanceChildren() const;

private:
    friend class NavigationController;
    friend class TabBarController;
    friend struct PresentationDriver;
    friend void setRootViewController(const std::shared_ptr<Window>&, ViewControllerPtr, RootTransition,
                                      std::function<void()>);
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewPtr view_;
    std::string title_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    // The parent, which clears this when it lets the child go or dies; a plain pointer, so that a container
    // can take its first children in its constructor.
    ViewController* parent_ = nullptr;
    std::vector<ViewControllerPtr> children_;

    // Presentation state.
    ViewControllerPtr presented_;
    std::weak_ptr<ViewController> presenting_;
    ViewPtr presentationContainer_;
    bool presenterViewHidden_ = false;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    // Asked for while this controller was being presented or dismissed: run once that is over.
    std::vector<std::function<void()>> afterModalTransition_;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    std::weak_ptr<ViewControllerTransitioningDelegate> transitioningDelegate_;
    bool definesPresentationContext_ = false;

    bool hidesBottomBarWhenPushed_ = false;
    uint32_t edgesForExtendedLayout_ = 0xF;
    TraitCollection traits_;
};

// The window's root controller, kept with the window (its view becomes the window's root view).
ViewControllerPtr rootViewController(const Window& window);
// Makes `controller` the root: the old root disappears and the new one appears (once the window is shown),
// with a 0.5 s flip from the left or at once; the old root is released when it is done.
void setRootViewController(const std::shared_ptr<Window>& window, ViewControllerPtr controller,
                           RootTransition transition = RootTransition::None, std::function<void()> completion = {});

}  // namespace platform
