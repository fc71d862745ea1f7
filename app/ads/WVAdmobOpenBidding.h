#pragma once
// The first network's start on behalf of a format manager when open bidding is on: the managers call it in
// place of their first walk step while the network has not reported its own start, and their block runs that
// step. It leaves the init manager's admobInitStatus alone.
#include <functional>

namespace platform::admob {
struct InitializationStatus;
}

class WVAdmobOpenBidding {
public:
    using Completion = std::function<void(const platform::admob::InitializationStatus&)>;

    static void startOBWithCompletionHandler(Completion completion);
    // In ads debug mode one line per mediation adapter of the start status: class name, description, latency.
    static void logAdapterStatuses(const platform::admob::InitializationStatus& status);
};
