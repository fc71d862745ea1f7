#pragma once
// Cancellable delayed calls on an object (the platform's performSelector:afterDelay: and
// cancelPreviousPerformRequestsWithTarget:). A call is named by its target and a key (the selector's name);
// it runs on the main run loop in the default mode once the delay has passed, so it waits while a scroll view
// tracks. The target is held weakly: when it is gone by then, the call is skipped.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

class DelayedPerform {
public:
    static DelayedPerform& shared();

    void perform(std::weak_ptr<Object> target, uint64_t targetSerial, std::string key, double delaySeconds,
                 std::function<void(Object&)> action, RunLoopMode modes);
    // Cancels every pending call on the target, or only those with the key.
    void cancel(uint64_t targetSerial);
    void cancel(uint64_t targetSerial, std::string_view key);
    size_t pendingCount(uint64_t targetSerial) const;

    void resetForTesting();

private:
    DelayedPerform();
    struct State;
    std::shared_ptr<State> state_;
};

// performAfter(screen, "hideBanner", 2.0, [](Screen& s) { s.hideBanner(); })
template <class T>
void performAfter(const std::shared_ptr<T>& target, std::string key, double delaySeconds,
                  std::type_identity_t<std::function<void(T&)>> action, RunLoopMode modes = RunLoopMode::Default) {
    if (!target || !action) return;
    std::weak_ptr<Object> weak = target;
    DelayedPerform::shared().perform(
        std::move(weak), target->serial(), std::move(key), delaySeconds,
        [action = std::move(action)](Object& o) { action(static_cast<T&>(o)); }, modes);
}

inline void cancelPrevious(const Object& target) { DelayedPerform::shared().cancel(target.serial()); }
inline void cancelPrevious(const Object& target, std::string_view key) {
    DelayedPerform::shared().cancel(target.serial(), key);
}

}  // namespace platform
