#include "platform/ui/Window.h"

#include <algorithm>
#include <map>

#include "platform/ui/GestureArena.h"

namespace platform {
namespace {

std::function<void(Window&)>& shownHandler() {
    static std::function<void(Window&)> handler;
    return handler;
}

WeakRef<Responder>& applicationResponder() {
    static WeakRef<Responder> app;
    return app;
}

}  // namespace

Window::Window(std::shared_ptr<Screen> screen) : Window(Rect(), std::move(screen)) {
    setFrame(screen_->bounds());
}

Window::Window(const Rect& frame, std::shared_ptr<Screen> screen)
    : View(frame), screen_(screen ? std::move(screen) : Screen::main()) {
    window_ = this;
    View::setHidden(true);
}

Window::~Window() {
    if (joined_) screen_->windowOrderChanged();
}

void Window::join() {
    screen_->bringToFront(*this);
    joined_ = true;
}

void Window::setRootView(ViewPtr view) {
    if (view == rootView_) return;
    if (rootView_ && rootView_->superview().get() == this) rootView_->removeFromSuperview();
    rootView_ = std::move(view);
    if (!rootView_) return;
    rootView_->setFrame(bounds());
    insertSubviewAt(rootView_, 0);
}

Point Window::convertPointFromScreen(Point point) const {
    return layer().modelState().toSuperlayer().inverted().apply(point);
}

Point Window::convertPointToScreen(Point point) const { return layer().modelState().toSuperlayer().apply(point); }

void Window::setWindowLevel(double level) {
    if (level == level_) return;
    level_ = level;
    if (joined_) screen_->windowOrderChanged();
}

void Window::setHidden(bool hidden) {
    bool wasHidden = isHidden();
    View::setHidden(hidden);
    if (wasHidden && !hidden) join();
    if (hidden && isKeyWindow()) screen_->setKeyWindow(nullptr);
    if (wasHidden && !hidden && shownHandler()) shownHandler()(*this);
}

void Window::setShownHandler(std::function<void(Window&)> handler) { shownHandler() = std::move(handler); }

void Window::makeKeyAndVisible() {
    // A window already shown comes to the front of its level again.
    if (isHidden())
        setHidden(false);
    else
        join();
    makeKeyWindow();
}

void Window::makeKeyWindow() {
    if (!joined_) join();
    screen_->setKeyWindow(this);
}

bool Window::isKeyWindow() const { return screen_->keyWindow().get() == this; }

EdgeInsets Window::windowSafeAreaInsets() const {
    Rect screenSafe = screen_->bounds().inset(screen_->profile().safeAreaInsets);
    Rect f = frame();
    return {std::max(0.0, screenSafe.minY() - f.minY()), std::max(0.0, screenSafe.minX() - f.minX()),
            std::max(0.0, f.maxY() - screenSafe.maxY()), std::max(0.0, f.maxX() - screenSafe.maxX())};
}

GestureArena& Window::gestureArena() {
    if (!gestures_) gestures_ = std::make_unique<GestureArena>(*this);
    return *gestures_;
}

void Window::sendEvent(const Event& event) {
    // Touches that begin find their view first; the gesture recognisers see the event before the views, and
    // then each view gets its touches of one phase together (those the recognisers leave it).
    for (const auto& touch : event.allTouches()) {
        if (touch->window().get() != this) continue;
        if (touch->phase() == TouchPhase::Began && !touch->view())
            touch->setView(hitTest(touch->locationInView(nullptr), &event));
    }
    GestureArena& arena = gestureArena();
    arena.eventArrived(event);
    std::map<std::pair<uint64_t, int>, std::pair<ViewPtr, TouchSet>> groups;
    std::vector<std::pair<uint64_t, int>> order;
    for (const auto& touch : event.allTouches()) {
        if (touch->window().get() != this) continue;
        auto view = touch->view();
        if (!view || touch->phase() == TouchPhase::Stationary || !arena.deliversToView(*touch)) continue;
        auto key = std::make_pair(view->serial(), static_cast<int>(touch->phase()));
        auto [it, inserted] = groups.try_emplace(key, view, TouchSet{});
        if (inserted) order.push_back(key);
        it->second.second.push_back(touch);
    }
    for (const auto& key : order) {
        auto& [view, touches] = groups[key];
        switch (static_cast<TouchPhase>(key.second)) {
            case TouchPhase::Began: view->touchesBegan(touches, &event); break;
            case TouchPhase::Moved: view->touchesMoved(touches, &event); break;
            case TouchPhase::Ended: view->touchesEnded(touches, &event); break;
            case TouchPhase::Cancelled: view->touchesCancelled(touches, &event); break;
            case TouchPhase::Stationary: break;
        }
    }
    arena.eventDone();
}

std::shared_ptr<Responder> Window::nextResponder() const {
    if (auto c = viewControllerResponder()) return c;
    return applicationResponder().lock();
}

std::shared_ptr<Window> Window::responderWindow() const {
    return std::static_pointer_cast<Window>(std::const_pointer_cast<Object>(weak_from_this().lock()));
}

void Window::setApplicationResponder(WeakRef<Responder> application) { applicationResponder() = std::move(application); }

}  // namespace platform
