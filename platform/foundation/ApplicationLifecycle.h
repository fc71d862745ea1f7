#pragma once
// ApplicationLifecycle: whether the application is active, inactive or in the background (the platform's
// application state), and the notices of each change. The state changes only through the operations below,
// which the host calls for its window events (focus lost and gained, minimised, restored, closed); debug keys
// and tests call the same operations. Each change posts its notice on the default centre, synchronously on
// the calling thread (the main thread): "will" notices while the old state still holds, "did" notices
// once the new one does. An operation that does not apply to the current state does nothing.
//
//   resignActive()     active → inactive                       will-resign-active
//   becomeActive()     inactive → active                       did-become-active
//   enterBackground()  (resign first when active) → background did-enter-background
//   enterForeground()  background → inactive                   will-enter-foreground
//   terminate()        (resign, enter background) → will-terminate
// The host's mapping: focus loss → resignActive; focus gain → becomeActive; minimise → enterBackground;
// restore → enterForeground + becomeActive; close or SIGTERM/SIGINT → terminate, then exit.
#include <memory>

namespace platform {

enum class ApplicationState { Active, Inactive, Background };

class ApplicationLifecycle {
public:
    static ApplicationLifecycle& shared();

    ApplicationState state() const;
    bool isTerminating() const;

    void resignActive();
    void becomeActive();
    void enterBackground();
    void enterForeground();
    void terminate();
    // The host's window restored from minimised: enterForeground() then becomeActive().
    void restore();

    // Sets the state without notices (a test starts from Active by default) and clears terminating.
    void resetForTesting(ApplicationState state = ApplicationState::Active);

private:
    ApplicationLifecycle();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
