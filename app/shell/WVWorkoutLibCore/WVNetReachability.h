#pragma once
// The in-house libraries' network monitor over the HTTP client's shared reachability manager. Its status is
// a plain number the libraries compare: 0 undetermined, 1 not reachable, 2 Wi-Fi, 3 cellular. It reads 0
// until the manager has made its first report.
//
// Held by a std::shared_ptr (the manager's handler holds the monitor weakly). observeNetWorking runs on the
// main thread; networkStatus may be read from any thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/Object.h"
#include "platform/services/Reachability.h"

class WVNetReachability : public platform::Object {
public:
    static constexpr int64_t kStatusUndetermined = 0;
    static constexpr int64_t kStatusNotReachable = 1;
    static constexpr int64_t kStatusWiFi = 2;
    static constexpr int64_t kStatusCellular = 3;

    // Takes the shared reachability manager, hands it a change handler that maps its statuses onto the
    // numbers above and starts it monitoring.
    void observeNetWorking();

    int64_t networkStatus() const { return networkStatus_.load(); }
    const std::shared_ptr<platform::Reachability>& netWorkingManager() const { return netWorkingManager_; }

    // The number of a platform status; none for a status this monitor does not know.
    static std::optional<int64_t> statusNumber(platform::ReachabilityStatus status);

private:
    std::shared_ptr<platform::Reachability> netWorkingManager_;
    std::atomic<int64_t> networkStatus_{kStatusUndetermined};
};
