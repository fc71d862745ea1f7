#pragma once
// Reachability: whether the network can be reached, and over what (the platform's network reachability
// manager of the HTTP client).
//
// The process has one network state. On the desktop it is Wi-Fi unless the host or a test injects another
// one with setNetworkStatus(); NotReachable makes the HTTP client and the service stand-ins fail as a device
// without a network does (NSURLErrorNotConnectedToInternet), so the app's offline paths can be exercised.
//
// A manager reports nothing until it monitors. startMonitoring() reports the current state once, and every
// later change, to the change block, always on the main queue; networkReachabilityStatus() reads Unknown
// until that first report has run. Managers are used on the main thread; setNetworkStatus() may be called
// from any thread.
#include <functional>
#include <memory>

#include "platform/foundation/Object.h"

namespace platform {

// The raw values of the platform's reachability statuses.
enum class ReachabilityStatus : int { Unknown = -1, NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

class Reachability : public Object {
public:
    using ChangeBlock = std::function<void(ReachabilityStatus)>;

    // sharedManager: one manager for the process.
    static std::shared_ptr<Reachability> sharedManager();
    // manager: a manager of its own.
    static std::shared_ptr<Reachability> manager();

    void startMonitoring();
    void stopMonitoring();
    bool isMonitoring() const;

    ReachabilityStatus networkReachabilityStatus() const;
    bool isReachable() const;
    bool isReachableViaWWAN() const;
    bool isReachableViaWiFi() const;

    // setReachabilityStatusChangeBlock: called on the main queue with each reported state.
    void setReachabilityStatusChangeBlock(ChangeBlock block);

    // The network the device is on: ReachableViaWiFi at start.
    static ReachabilityStatus networkStatus();
    static void setNetworkStatus(ReachabilityStatus status);
    static bool isOffline() { return networkStatus() == ReachabilityStatus::NotReachable; }

    // Back to Wi-Fi; the shared manager is replaced and every manager stops hearing changes.
    static void resetForTesting();

    Reachability();
    ~Reachability() override;

private:
    void report(ReachabilityStatus status);
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
