#pragma once
// Application: the one application object (the platform's UIApplication): its delegate, the windows of the
// main screen and the key window, the application state (kept by ApplicationLifecycle, whose notices the
// application passes on to its delegate), actions sent up the responder chain, and opening addresses.
//
// The application is the responder after every window once it launched. Opening addresses goes to the
// opener the program installs (setURLOpener; the vesk program installs the recording URLOpener of the
// services); without one nothing can be opened. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

namespace platform {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // The delegate's window (made on first access by the app's own delegate).
    virtual std::shared_ptr<Window> window() { return nullptr; }
    virtual bool didFinishLaunchingWithOptions(const Value& options) {
        (void)options;
        return true;
    }
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationWillTerminate() {}
};

class Application : public Responder {
public:
    static Application& shared();
    static const std::shared_ptr<Application>& sharedPointer();
    std::string className() const override { return "UIApplication"; }

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    // Joins the responder chain, passes the life-cycle notices on to the delegate and tells it
    // didFinishLaunchingWithOptions; returns its answer.
    bool launch(const Value& options = Value());

    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const;
    ApplicationState applicationState() const { return ApplicationLifecycle::shared().state(); }

    // sendAction:to:from:forEvent: (no target: the first responder and up the chain).
    bool sendAction(std::string_view action, const std::shared_ptr<Responder>& target, Object* sender,
                    const Event* event = nullptr) {
        return Responder::sendAction(action, target, sender, event);
    }

    // openURL:, openURL:options:completionHandler: (options are not looked at) and canOpenURL:.
    void openURL(const std::string& url, const Value& options = Value(), std::function<void(bool)> completion = {});
    bool canOpenURL(std::string_view url) const;
    struct URLOpening {
        std::function<bool(std::string_view)> canOpen;
        std::function<void(const std::string&, std::function<void(bool)>)> open;
    };
    void setURLOpener(URLOpening opener) { opener_ = std::move(opener); }

    // The key window's root followed through what each presents, to the last one; with `stopBelow`, the walk
    // stays below the first presented controller it accepts (a sheet nothing may present on).
    ViewControllerPtr topMostPresentedController(
        const std::function<bool(const ViewController&)>& stopBelow = {}) const;

    void resetForTesting();

private:
    std::shared_ptr<ApplicationDelegate> delegate_;
    URLOpening opener_;
    std::vector<NotificationToken> lifecycleTokens_;
};

}  // namespace platform
