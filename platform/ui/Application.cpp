/*
 * Ties the delegate, the windows and address opening to one shared object. launch must run before
 * the delegate hears of life-cycle changes: it joins the responder chain, registers the observers
 * and then asks the delegate for its answer. Window queries are passed to the main screen, and
 * addresses go to the installed opener.
 */
#include "platform/ui/Application.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {

const std::shared_ptr<Application>& Application::sharedPointer() {
    // Made on first use and kept for the rest of the process; shared() refers to this same object.
    static const std::shared_ptr<Application> app = std::make_shared<Application>();
    return app;
}

Application& Application::shared() { return *sharedPointer(); }

bool Application::launch(const Value& options) {
    Window::setApplicationResponder(weakFrom(static_cast<Responder*>(this)));
    auto& center = NotificationCenter::defaultCenter();
    // Dropping the observers of an earlier launch keeps the delegate from being told each notice
    // twice.
    for (const auto& token : lifecycleTokens_) center.removeObserver(token);
    lifecycleTokens_.clear();
    auto forward = [this, &center](const char* name, void (ApplicationDelegate::*call)()) {
        lifecycleTokens_.push_back(center.addObserver(name, [this, call](const Notification&) {
            // The delegate is looked up when the notice arrives, so one set after launch is served
            // too. The local copy keeps it alive during the call even if the call replaces it.
            if (auto d = delegate_) ((*d).*call)();
        }));
    };
    forward(UIApplicationWillResignActiveNotification, &ApplicationDelegate::applicationWillResignActive);
    forward(UIApplicationDidBecomeActiveNotification, &ApplicationDelegate::applicationDidBecomeActive);
    forward(UIApplicationDidEnterBackgroundNotification, &ApplicationDelegate::applicationDidEnterBackground);
    forward(UIApplicationWillEnterForegroundNotification, &ApplicationDelegate::applicationWillEnterForeground);
    forward(UIApplicationWillTerminateNotification, &ApplicationDelegate::applicationWillTerminate);
    // The observers are already in place here, so notices posted while the delegate finishes
    // launching reach it. Without a delegate the launch counts as successful.
    return delegate_ ? delegate_->didFinishLaunchingWithOptions(options) : true;
}

std::vector<std::shared_ptr<Window>> Application::windows() const { return Screen::main()->windows(); }

std::shared_ptr<Window> Application::keyWindow() const { return Screen::main()->keyWindow(); }

void Application::openURL(const std::string& url, const Value&, std::function<void(bool)> completion) {
    if (opener_.open) {
        opener_.open(url, std::move(completion));
        return;
    }
    // With no opener the answer is false, delivered later on the main queue and not from inside
    // this call.
    if (completion) DispatchQueue::main().async([completion] { completion(false); });
}

bool Application::canOpenURL(std::string_view url) const { return opener_.canOpen && opener_.canOpen(url); }

ViewControllerPtr Application::topMostPresentedController(
    const std::function<bool(const ViewController&)>& stopBelow) const {
    auto window = keyWindow();
    auto top = window ? rootViewController(*window) : nullptr;
    while (top) {
        auto next = top->presentedViewController();
        // If the root presents A and A presents B, a stopBelow that accepts B yields A. The root
        // itself is never put to the test, and without a key window the result is null.
        if (!next || (stopBelow && stopBelow(*next))) break;
        top = next;
    }
    return top;
}

// Forwarding stays off after this until launch runs again.
void Application::resetForTesting() {
    auto& center = NotificationCenter::defaultCenter();
    for (const auto& token : lifecycleTokens_) center.removeObserver(token);
    lifecycleTokens_.clear();
    delegate_ = nullptr;
    opener_ = {};
}

}  // namespace platform
