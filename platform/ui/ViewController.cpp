/*
 * Loads a controller's view on demand, steps it through its appearance states, and keeps the tree
 * of parents and children and the root controller of each window. Appearance calls come in pairs,
 * a begin and later an end, and each controller passes them to the children whose views are inside
 * its own. The roots sit in one process-wide list keyed by window. Replacing a root updates that
 * list first, then swaps the views between the begin and end calls; for a hidden window the calls
 * wait until it is shown. The status bar's style is found by walking down from the key window's
 * root.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace platform {

ViewController::ViewController() = default;

ViewController::~ViewController() {
    // The view and the children may be held elsewhere and outlive this controller, so their
    // references back to it are cut here. parent_ is a plain pointer and would otherwise dangle.
    if (view_) view_->setViewControllerResponder(nullptr);
    for (const auto& child : children_)
        if (child->parent_ == this) child->parent_ = nullptr;
}

ViewControllerPtr ViewController::parentViewController() const {
    // Null also while the parent is still in its constructor: no shared_ptr owns it yet, although
    // parent_ is already set. The searches built on this function find nothing then either.
    return parent_ ? std::static_pointer_cast<ViewController>(parent_->weak_from_this().lock()) : nullptr;
}

// ---- The view ----

const ViewPtr& ViewController::view() {
    if (!view_) {
        // An override must call setView before it asks for view(), which would otherwise enter
        // loadView again. An override that sets nothing gets the plain view below.
        loadView();
        if (!view_) setView(std::make_shared<View>(Screen::main()->bounds()));
        // The view is stored by now, so viewDidLoad can use view() without starting another load.
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(ViewPtr view) {
    if (view_ == view) return;
    // The old view may live on in a hierarchy, so it stops leading to this controller. It is not
    // taken out of its superview here.
    if (view_) view_->setViewControllerResponder(nullptr);
    view_ = std::move(view);
    if (view_) view_->setViewControllerResponder(weakFrom(static_cast<Responder*>(this)));
}

void ViewController::loadView() { setView(std::make_shared<View>(Screen::main()->bounds())); }

void ViewController::setTitle(std::string title) { title_ = std::move(title); }

const std::shared_ptr<TabBarItem>& ViewController::tabBarItem() {
    // Uses the title of this moment; setTitle here does not touch an item that exists already.
    if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>(title_, nullptr, nullptr);
    return tabBarItem_;
}

// ---- Appearance ----

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // Only a real change gets through. A change may turn round halfway: from Appearing, a begin
    // with false leads to Disappearing without a did-appear between, which is how an undone
    // presentation is rolled back. The state is stored before the callback, so a repeated begin
    // from inside it does nothing.
    if (appearing) {
        if (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing) return;
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing) return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Each child checks its own state, so one that is there already ignores the call.
    if (shouldAutomaticallyForwardAppearanceMethods())
        for (const auto& child : appearanceChildren()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    // Read before the callbacks, since one of them may begin another change and overwrite the
    // member.
    bool animated = appearanceAnimated_;
    if (appearance_ == Appearance::Appearing) {
        // The state and the stack's lock are settled before viewDidAppear, so an override can push
        // or pop from there.
        appearance_ = Appearance::Appeared;
        // The screen that appears lets its stack push and pop again.
        if (auto nav = navigationController()) nav->setViewTransitionInProgress(false);
        viewDidAppear(animated);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(animated);
    } else {
        return;
    }
    // The children are gathered again here. One added since the begin is still Disappeared, unless
    // its container began its change, and ignores the end.
    if (shouldAutomaticallyForwardAppearanceMethods())
        for (const auto& child : appearanceChildren()) child->endAppearanceTransition();
}

// A child whose view is not loaded is left out, not loaded for the purpose. The result is a copy,
// so callbacks may add or remove children while it is walked.
std::vector<ViewControllerPtr> ViewController::appearanceChildren() const {
    std::vector<ViewControllerPtr> out;
    if (!view_) return out;
    for (const auto& child : children_)
        if (child->view_ && child->view_->isDescendantOfView(view_.get())) out.push_back(child);
    return out;
}

// ---- Children ----

void ViewController::addChildViewController(ViewControllerPtr child) {
    if (!child || child.get() == this) return;
    if (child->parent_ == this) return;
    // The child leaves its old parent completely, hearing didMove with null, before it hears
    // willMove for this one. The by-value argument keeps it alive in between, when no parent owns
    // it.
    if (child->parent_) child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
    ViewController* parent = parent_;
    if (!parent) return;
    auto keep = weak_from_this().lock();  // the parent may hold the last reference
    auto& list = parent->children_;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const ViewControllerPtr& c) { return c.get() == this; }),
               list.end());
    // Cleared before the callback, so the override already sees a controller without a parent.
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // The search starts at the parent: a navigation controller gets an outer stack here, never
    // itself.
    for (auto p = parentViewController(); p; p = p->parentViewController())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parentViewController(); p; p = p->parentViewController())
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
    return nullptr;
}

ViewControllerPtr ViewController::presentingViewController() const {
    // Only the outermost controller of a presented tree carries presenting_, so a screen inside a
    // presented stack finds its presenter by way of the stack.
    for (const ViewController* c = this; c; c = c->parent_)
        if (auto p = c->presenting_.lock()) return p;
    return nullptr;
}

// ---- Status bar and traits ----

void ViewController::setNeedsStatusBarAppearanceUpdate() { StatusBar::shared().setNeedsStatusBarAppearanceUpdate(); }

void ViewController::setTraitCollection(const TraitCollection& traits) {
    TraitCollection old = traits_;
    traits_ = traits;
    if (!(old == traits)) traitCollectionDidChange(old);
    // A copy, because an override of traitCollectionDidChange may change the list during the loop.
    // The traits go down even when they are unchanged here, which brings children added since up
    // to date.
    auto children = children_;
    for (const auto& child : children) child->setTraitCollection(traits);
    if (auto p = presented_) p->setTraitCollection(traits);
}

// ---- Responder ----

std::shared_ptr<Responder> ViewController::nextResponder() const {
    if (auto p = parentViewController()) return p;
    if (auto p = presenting_.lock()) return p;
    if (view_) return view_->superview();
    return nullptr;
}

// Does not load the view: a controller without one has no window.
std::shared_ptr<Window> ViewController::responderWindow() const { return view_ ? view_->window() : nullptr; }

// ---- The window's root ----

namespace {

// The plain address serves for lookup and the weak reference tells whether the window still lives.
// The entry owns the root controller.
struct RootEntry {
    std::weak_ptr<Window> window;
    const Window* key = nullptr;
    ViewControllerPtr controller;
};

std::vector<RootEntry>& roots() {
    static std::vector<RootEntry> list;
    return list;
}

// Drops the entries of dead windows before comparing addresses, since a new window may get the
// address of an old one and would inherit its root. The result points into the list, so it holds
// only until the list changes.
RootEntry* rootEntry(const Window& window) {
    auto& list = roots();
    list.erase(std::remove_if(list.begin(), list.end(), [](const RootEntry& e) { return e.window.expired(); }),
               list.end());
    for (auto& e : list)
        if (e.key == &window) return &e;
    return nullptr;
}

// The controller whose status-bar style counts: the key window's root, through what it presents over the
// whole screen, down the shown children.
ViewControllerPtr statusBarController() {
    auto window = Screen::main()->keyWindow();
    if (!window) return nullptr;
    auto c = rootViewController(*window);
    while (c) {
        // What is presented is looked at before the children, at each step down. A controller on
        // its way out no longer counts, so the style beneath it applies from the start of the
        // dismissal.
        auto presented = c->presentedViewController();
        if (presented && !presented->isBeingDismissed() &&
            (presented->modalPresentationStyle() == ModalPresentationStyle::FullScreen ||
             presented->modalPresentationStyle() == ModalPresentationStyle::OverFullScreen)) {
            c = presented;
            continue;
        }
        auto child = c->childViewControllerForStatusBarStyle();
        if (!child) break;
        c = child;
    }
    return c;
}

// A root set while its window was hidden appears once the window is shown.
void rootWindowShown(Window& window) {
    auto* entry = rootEntry(window);
    if (!entry || !entry->controller) return;
    // A copy that owns the root: the appearance callbacks may set another root and change the list
    // under `entry`. If the root has appeared already, both calls below do nothing.
    auto root = entry->controller;
    root->beginAppearanceTransition(true, false);
    root->endAppearanceTransition();
    StatusBar::shared().setNeedsStatusBarAppearanceUpdate();
}

void installRootHooks() {
    Window::setShownHandler(rootWindowShown);
    // Captures nothing: the controller is searched for each time the style is asked.
    StatusBar::shared().setStyleSource([] {
        auto c = statusBarController();
        return c ? c->preferredStatusBarStyle() : StatusBarStyle::Default;
    });
}

}  // namespace

ViewControllerPtr rootViewController(const Window& window) {
    auto* entry = rootEntry(window);
    return entry ? entry->controller : nullptr;
}

void setRootViewController(const std::shared_ptr<Window>& window, ViewControllerPtr controller,
                           RootTransition transition, std::function<void()> completion) {
    installRootHooks();
    auto old = rootViewController(*window);
    // Setting the same root again sends no appearance calls and only runs the completion.
    if (old == controller) {
        if (completion) completion();
        return;
    }
    // Recorded before any callback or view change, so rootViewController names the new root from
    // here on.
    if (auto* entry = rootEntry(*window))
        entry->controller = controller;
    else
        roots().push_back({window, window.get(), controller});

    bool shown = !window->isHidden();
    // A flip needs a visible window and a controller on both sides, so a first root shows at once
    // even when Flip is asked for.
    bool animated = shown && transition == RootTransition::Flip && old && controller;
    // The will-calls do not load the view, so it is loaded here to put viewDidLoad ahead of
    // viewWillAppear.
    if (controller) controller->loadViewIfNeeded();
    if (shown) {
        if (old) old->beginAppearanceTransition(false, animated);
        if (controller) controller->beginAppearanceTransition(true, animated);
    }
    // Containers of presented controllers may lie directly in the window, beside the root view, so
    // replacing that view would leave them on screen. They are removed one by one up the chain.
    auto swap = [window, controller, old] {
        // What the old root presented goes with it.
        for (auto p = old ? old->presentedViewController() : nullptr; p; p = p->presentedViewController())
            if (p->presentationContainer_) p->presentationContainer_->removeFromSuperview();
        window->setRootView(controller ? controller->view() : nullptr);
        if (controller) controller->view()->layoutIfNeeded();
    };
    // Holds the old root until its did-disappear has run, though the list let it go earlier. The
    // finished flag is ignored: the new root stands even if the flip was cut short.
    auto finish = [shown, controller, old, completion](bool) {
        if (shown) {
            if (old) old->endAppearanceTransition();
            if (controller) controller->endAppearanceTransition();
        }
        StatusBar::shared().setNeedsStatusBarAppearanceUpdate();
        if (completion) completion();
    };
    if (animated) {
        View::transitionWithView(window, kRootFlipDuration, kViewAnimationOptionTransitionFlipFromLeft, swap, finish);
    } else {
        swap();
        finish(true);
    }
}

}  // namespace platform
