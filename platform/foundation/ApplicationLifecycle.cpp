#include "platform/foundation/ApplicationLifecycle.h"

#include <atomic>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"

namespace platform {

struct ApplicationLifecycle::State {
    // Atomic so that other threads can read it; changes come from the main thread.
    std::atomic<ApplicationState> state{ApplicationState::Inactive};
    std::atomic<bool> terminating{false};
};

ApplicationLifecycle::ApplicationLifecycle() : state_(std::make_shared<State>()) {}

ApplicationLifecycle& ApplicationLifecycle::shared() {
    static ApplicationLifecycle* instance = new ApplicationLifecycle();
    return *instance;
}

ApplicationState ApplicationLifecycle::state() const { return state_->state; }
bool ApplicationLifecycle::isTerminating() const { return state_->terminating; }

namespace {

void post(const char* name) { NotificationCenter::defaultCenter().post(name); }

}  // namespace

void ApplicationLifecycle::resignActive() {
    if (state_->state != ApplicationState::Active) return;
    post(UIApplicationWillResignActiveNotification);
    state_->state = ApplicationState::Inactive;
}

void ApplicationLifecycle::becomeActive() {
    if (state_->state != ApplicationState::Inactive || state_->terminating) return;
    state_->state = ApplicationState::Active;
    post(UIApplicationDidBecomeActiveNotification);
}

void ApplicationLifecycle::enterBackground() {
    resignActive();
    if (state_->state != ApplicationState::Inactive) return;
    state_->state = ApplicationState::Background;
    post(UIApplicationDidEnterBackgroundNotification);
}

void ApplicationLifecycle::enterForeground() {
    if (state_->state != ApplicationState::Background || state_->terminating) return;
    post(UIApplicationWillEnterForegroundNotification);
    state_->state = ApplicationState::Inactive;
}

void ApplicationLifecycle::restore() {
    enterForeground();
    becomeActive();
}

void ApplicationLifecycle::terminate() {
    if (state_->terminating.exchange(true)) return;
    enterBackground();
    post(UIApplicationWillTerminateNotification);
}

void ApplicationLifecycle::resetForTesting(ApplicationState state) {
    state_->state = state;
    state_->terminating = false;
}

}  // namespace platform
