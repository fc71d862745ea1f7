#pragma once
// AdNetwork: the simulated ad network behind every ad SDK the app's adapters call. It serves full-screen ads
// (FullScreenAd), banners (BannerAd) and native ads (NativeAd) from scripts per ad unit, so tests and the
// desktop decide fill, delays, errors, expiry and failures to show.
//
// A unit without a script of its own gets the default script (filled at once unless set). scriptNext()
// queues one-time scripts for a unit, used by its next loads before its standing script. Without a network
// (Reachability) or with the network set unavailable, loads fail with kAdErrorNetworkError.
//
// Answers and events come on the main queue (after the script's delay, on the run loop's clock), except where
// a script asks for an answer inside the load call. Only one full-screen ad is on screen at a time.
//
// The visual side is installed by the layer that draws ads: setFullScreenPresenter() is told of each ad
// shown, and its screen calls the ad's recordClick(), earnReward() and dismiss(). Every load, show,
// impression, click and close is recorded.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/AdScript.h"
#include "platform/services/Error.h"

namespace platform {

class FullScreenAd;

struct AdCall {
    // "start", "load", "loaded", "failed", "present", "failToPresent", "impression", "paid", "click",
    // "reward", "dismiss", "expire", "play" (a native ad's video started).
    std::string event;
    AdFormat format = AdFormat::Banner;
    std::string adUnitID;
};

class AdNetwork {
public:
    // The start status: adapter class name → {"state": 1 ready, "description", "latency"}.
    using StartCompletion = std::function<void(const Dict& adapterStatuses)>;
    using FullScreenPresenter =
        std::function<void(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Object>& viewController)>;

    static AdNetwork& shared();

    // startWithCompletionHandler: answers after the start latency; later calls answer too.
    void start(StartCompletion completion);
    bool isStarted() const;
    void setStartLatency(double seconds);

    // The SDK's application settings.
    void setApplicationMuted(bool muted);
    bool isApplicationMuted() const;
    void setApplicationManagesAudioSession(bool manages);
    bool applicationManagesAudioSession() const;

    void setScript(std::string_view adUnitID, AdScript script);
    void scriptNext(std::string_view adUnitID, AdScript script);
    void setDefaultScript(AdScript script);
    void setAvailable(bool available);

    void setFullScreenPresenter(FullScreenPresenter presenter);

    std::vector<AdCall> calls() const;
    size_t count(std::string_view event, std::string_view adUnitID = {}) const;
    void clearCalls();

    static void resetForTesting();

    // The ad classes' side.
    AdScript takeScript(const std::string& adUnitID);
    // The script the unit's next load takes, left in place.
    AdScript peekScript(const std::string& adUnitID) const;
    // The standing scripts, by unit.
    std::vector<std::pair<std::string, AdScript>> scripts() const;
    std::optional<Error> loadFailure(const std::string& adUnitID, const AdScript& script) const;
    void record(std::string_view event, AdFormat format, std::string_view adUnitID);
    FullScreenPresenter fullScreenPresenter() const;
    // The full-screen ad on screen (none when none is).
    std::shared_ptr<FullScreenAd> presentedAd() const;
    void setPresentedAd(const std::shared_ptr<FullScreenAd>& ad);
    // Runs block as the script says: inside the call, or on the main queue after its delay.
    static void answer(const AdScript& script, std::function<void()> block);
    // A response identifier for a new ad.
    std::string nextResponseIdentifier();

private:
    AdNetwork();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
