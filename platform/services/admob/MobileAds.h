#pragma once
// The first network's SDK, as thin classes over the simulated network (AdNetwork): MobileAds starts it and
// holds its application settings; Request, the ad loaders of each format (FullScreenAdLoaders.h), BannerView
// and AdLoader take the calls the network's adapters make. registerAdmobClasses() registers the classes that
// are looked up by name.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform::admob {

struct VersionNumber {
    int64_t majorVersion = 0;
    int64_t minorVersion = 0;
    int64_t patchVersion = 0;
};

// One mediation adapter's start state: 0 not ready, 1 ready. A rewarded mediation adapter's status also
// carries its versions, and its set-up error's text as the description.
struct AdapterStatus {
    int64_t state = 0;
    std::string description;
    double latency = 0;
    VersionNumber adapterVersion = {};
    VersionNumber adSDKVersion = {};
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapterStatusesByClassName;
};

class MobileAds {
public:
    using StartCompletion = std::function<void(const InitializationStatus&)>;

    static MobileAds& sharedInstance();

    VersionNumber versionNumber() const { return {11, 2, 0}; }
    void setApplicationMuted(bool muted);
    bool applicationMuted() const;
    // audioVideoManager.audioSessionIsApplicationManaged
    void setAudioSessionIsApplicationManaged(bool managed);
    bool audioSessionIsApplicationManaged() const;
    // startWithCompletionHandler: (on the main queue, after the network's start latency, once the rewarded
    // mediation adapters the network's scripts name have answered their set-up; see MediationAdapter.h).
    void startWithCompletionHandler(StartCompletion completion);

private:
    MobileAds() = default;
};

// A plain ad request, with the extras of mediation networks registered on it.
class Request : public Object {
public:
    static std::shared_ptr<Request> request() { return std::make_shared<Request>(); }
    void registerAdNetworkExtras(std::shared_ptr<Object> extras) {
        if (extras) extras_.push_back(std::move(extras));
    }
    const std::vector<std::shared_ptr<Object>>& networkExtras() const { return extras_; }
    std::string className() const override { return "AdmobRequest"; }

private:
    std::vector<std::shared_ptr<Object>> extras_;
};

// "AdmobRequest", "AdmobBannerView", "AdmobAdLoader", "AdmobNativeAdView", "AdmobMediaView", "AdmanagerRequest",
// "AdmanagerBannerView".
void registerAdmobClasses();

}  // namespace platform::admob
