#pragma once
// The hub of the in-house libraries: the app's host object (wv_coreDelegate), the look configuration asked of
// it, the network status and the user's chosen exercise-video type.
//
// Start-up makes the app's host the core delegate:
//
//     WVWorkoutLibCoreManager::share().setWv_coreDelegate(host);   // host: std::shared_ptr to the host object
//
// The manager holds the host weakly; the libraries ask wv_coreDelegate() and get null once it is gone or
// before it is set. The shared manager starts its network monitor when it is made.
#include <cstdint>
#include <memory>
#include <mutex>

#include "app/shell/WVWorkoutLibCore/WVNetReachability.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreConfig.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreProtocol.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibProtocol.h"
#include "platform/foundation/WeakRef.h"

class WVWorkoutLibCoreManager {
public:
    // The user-defaults key of the chosen exercise-video type.
    static constexpr const char* kUserVideoType = "kUserVideoType";

    // The shared manager, made once (from any thread; its monitor reports on the main queue).
    static WVWorkoutLibCoreManager& share();
    // Forgets both delegates and the stored configuration and starts a new network monitor on the current
    // shared reachability manager (call after platform::Reachability::resetForTesting()).
    static void resetForTesting();

    // The app's host; not retained.
    std::shared_ptr<WVWorkoutLibCoreProtocol> wv_coreDelegate() const;
    void setWv_coreDelegate(platform::WeakRef<WVWorkoutLibCoreProtocol> delegate);
    // A source of exercise data; not retained. This app never sets it.
    std::shared_ptr<WVWorkoutLibProtocol> wv_workoutBaseDelegate() const;
    void setWv_workoutBaseDelegate(platform::WeakRef<WVWorkoutLibProtocol> delegate);

    // Always the core delegate's answer to workoutLibCoreConfig (null without a delegate). A configuration
    // given to setConfig is kept but never read: the host's answer is the one in effect.
    std::shared_ptr<WVWorkoutLibCoreConfig> config() const;
    void setConfig(std::shared_ptr<WVWorkoutLibCoreConfig> config);

    // Makes a network monitor, starts it and keeps it as reachability.
    void observeNetwork();
    std::shared_ptr<WVNetReachability> reachability() const;
    // The monitor's status: 0 undetermined (also before the first report), 1 not reachable, 2 Wi-Fi,
    // 3 cellular.
    int64_t networkStatus() const;

    // Stores the type under kUserVideoType: 1 and 2 real-person videos, 3 and 4 animated 3D videos.
    void setUserSelectVideoType(int64_t type);
    // The stored type; 0 when none was stored.
    int64_t getUserSelectVideoType() const;
    // Whether the stored type is a real-person one (1 or 2).
    bool isSelectVideoLivePerson() const;

private:
    WVWorkoutLibCoreManager();

    mutable std::mutex mutex_;
    platform::WeakRef<WVWorkoutLibCoreProtocol> coreDelegate_;
    platform::WeakRef<WVWorkoutLibProtocol> workoutBaseDelegate_;
    std::shared_ptr<WVWorkoutLibCoreConfig> config_;
    std::shared_ptr<WVNetReachability> reachability_;
};
