#pragma once
// Window: the root of a view tree on a screen (the platform's UIWindow), kept small here: level, key status,
// visibility, the safe area, the first responder and the delivery of touches. Root view controllers and
// their transitions come with the controller package, built on the root view kept here.
//
// A window starts hidden; makeKeyAndVisible() shows it in front of its level and makes it the key window.
// Levels order windows on the screen: normal, status bar, alert and above (alert + 1 is simply a higher
// number). The root view stays behind every other subview: views added straight to the window (tagged
// overlays: toasts, HUDs, banners) stay in front of it when the root is replaced, and behind the windows of
// higher levels.
#include <functional>
#include <memory>

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform {

class GestureArena;

class Window : public View {
public:
    static constexpr double kLevelNormal = 0;
    static constexpr double kLevelStatusBar = 1000;
    static constexpr double kLevelAlert = 2000;

    // A window over the whole screen (the main screen when none is given).
    explicit Window(std::shared_ptr<Screen> screen = nullptr);
    Window(const Rect& frame, std::shared_ptr<Screen> screen);
    ~Window() override;
    static std::shared_ptr<Window> make(std::shared_ptr<Screen> screen = nullptr) {
        return std::make_shared<Window>(std::move(screen));
    }
    std::string className() const override { return "UIWindow"; }

    const std::shared_ptr<Screen>& screen() const { return screen_; }

    // The root view: sized to the window and kept at the back; replacing it removes the old one.
    const ViewPtr& rootView() const { return rootView_; }
    void setRootView(ViewPtr view);
    // Points of the screen to the window's coordinates and back.
    Point convertPointFromScreen(Point point) const;
    Point convertPointToScreen(Point point) const;
    double windowLevel() const { return level_; }
    void setWindowLevel(double level);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    // Told when the window becomes or stops being the key window.
    virtual void becomeKeyWindow() {}
    virtual void resignKeyWindow() {}
    void setHidden(bool hidden) override;

    // The screen's safe area where it overlaps the window, as insets from the window's bounds.
    EdgeInsets windowSafeAreaInsets() const;

    std::shared_ptr<Responder> firstResponder() const { return firstResponder_.lock(); }
    // Delivers the touches of an event: a touch that begins goes to the view hit-tested under it, and stays
    // with that view until it ends.
    virtual void sendEvent(const Event& event);

    // Arbitrates between the gesture recognisers and the views; sendEvent gives it every event first.
    GestureArena& gestureArena();

    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<Window> responderWindow() const override;
    // The responder after every window (the application, once it exists).
    static void setApplicationResponder(WeakRef<Responder> application);
    // Told whenever a hidden window is shown (the controllers start their root's appearance there).
    static void setShownHandler(std::function<void(Window&)> handler);

private:
    friend class Responder;
    friend class View;
    void setFirstResponder(const std::shared_ptr<Responder>& responder) { firstResponder_ = responder; }
    void join();

    std::shared_ptr<Screen> screen_;
    ViewPtr rootView_;
    double level_ = kLevelNormal;
    bool joined_ = false;
    WeakRef<Responder> firstResponder_;
    std::unique_ptr<GestureArena> gestures_;
};

}  // namespace platform
